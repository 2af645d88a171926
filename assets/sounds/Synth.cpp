#include "assets/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace mew::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double timeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }

// Direct-form biquad whose coefficients are refreshed every few samples from a curve.
class Biquad {
 public:
  enum class Kind { Low, High, Band };
  Biquad(Kind kind, double q) : kind_(kind), q_(q) {}
  void tune(double freq) {
    freq = std::clamp(freq, 20.0, 0.45 * kSampleRate);
    const double w0 = kTwoPi * freq / kSampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    double b0, b1, b2;
    switch (kind_) {
      case Kind::Low: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case Kind::High: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
  }
  double run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void filter(SoundBuffer& buf, Biquad::Kind kind, const Curve& freq, double q) {
  Biquad f(kind, q);
  for (size_t i = 0; i < buf.size(); ++i) {
    if (i % 16 == 0) f.tune(freq(timeOf(i)));
    buf[i] = static_cast<float>(f.run(buf[i]));
  }
}

}  // namespace

Curve constant(double v) {
  return [v](double) { return v; };
}

Curve points(std::vector<std::pair<double, double>> pts) {
  std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return [pts](double t) {
    if (pts.empty()) return 0.0;
    if (t <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i) {
      if (t <= pts[i].first) {
        const double span = pts[i].first - pts[i - 1].first;
        const double u = span > 0 ? (t - pts[i - 1].first) / span : 1.0;
        return pts[i - 1].second + (pts[i].second - pts[i - 1].second) * u;
      }
    }
    return pts.back().second;
  };
}

Curve glide(double from, double to, double seconds) {
  return [=](double t) {
    if (t >= seconds || seconds <= 0) return to;
    return from * std::pow(to / from, t / seconds);
  };
}

Curve pluckEnvelope(double attack, double decay) {
  return [=](double t) {
    if (t < attack) return attack > 0 ? t / attack : 1.0;
    return std::exp(-(t - attack) / decay);
  };
}

Curve ahr(double attack, double length, double release) {
  return [=](double t) {
    if (t < 0 || t >= length) return 0.0;
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1.0;
  };
}

SoundBuffer additive(double seconds, const Curve& freq, const Curve& amp, const std::vector<Partial>& partials,
                     double startPhase) {
  SoundBuffer out(seconds);
  double phase = startPhase;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double f = freq(t);
    double s = 0.0;
    for (const Partial& p : partials) {
      if (f * p.ratio >= 0.45 * kSampleRate) continue;
      double g = p.gain;
      if (p.decay > 0) g *= std::exp(-t / p.decay);
      s += g * std::sin(phase * p.ratio);
    }
    out[i] = static_cast<float>(s * amp(t));
    phase += kTwoPi * f / kSampleRate;
    if (phase > 1e6) phase = std::fmod(phase, kTwoPi);
  }
  return out;
}

SoundBuffer sine(double seconds, const Curve& freq, const Curve& amp) {
  return additive(seconds, freq, amp, {{1.0, 1.0}});
}

SoundBuffer noise(double seconds, NoiseColor color, Rng& rng) {
  SoundBuffer out(seconds);
  double b0 = 0, b1 = 0, b2 = 0, brown = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double w = rng.white();
    double v = w;
    if (color == NoiseColor::Pink) {
      b0 = 0.99765 * b0 + w * 0.0990460;
      b1 = 0.96300 * b1 + w * 0.2965164;
      b2 = 0.57000 * b2 + w * 1.0526913;
      v = (b0 + b1 + b2 + w * 0.1848) * 0.25;
    } else if (color == NoiseColor::Brown) {
      brown = (brown + 0.02 * w) / 1.02;
      v = brown * 3.5;
    }
    out[i] = static_cast<float>(v);
  }
  return out;
}

void lowpass(SoundBuffer& buf, const Curve& cutoff, double q) { filter(buf, Biquad::Kind::Low, cutoff, q); }
void highpass(SoundBuffer& buf, const Curve& cutoff, double q) { filter(buf, Biquad::Kind::High, cutoff, q); }
void bandpass(SoundBuffer& buf, const Curve& centre, double q) { filter(buf, Biquad::Kind::Band, centre, q); }

void shape(SoundBuffer& buf, const Curve& amp) {
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<float>(buf[i] * amp(timeOf(i)));
}

void echo(SoundBuffer& buf, double delaySeconds, double feedback, double wet, bool circular) {
  const size_t n = buf.size();
  const size_t d = static_cast<size_t>(delaySeconds * kSampleRate);
  if (d == 0 || n == 0) return;
  const std::vector<float> dry(buf.samples());
  // The delay line holds dry + feedback * (line one delay earlier). A circular line reads across
  // the loop's end and settles after a few turns; an open one needs a single pass.
  auto earlier = [&](const std::vector<double>& line, size_t i) {
    if (i >= d) return line[i - d];
    return circular ? line[(i + n - d % n) % n] : 0.0;
  };
  std::vector<double> line(n, 0.0);
  const int passes = circular ? 6 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < n; ++i) line[i] = dry[i] + feedback * earlier(line, i);
  for (size_t i = 0; i < n; ++i) buf[i] = static_cast<float>(dry[i] + wet * earlier(line, i));
}

void saturate(SoundBuffer& buf, double drive) {
  const double norm = std::tanh(drive);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<float>(std::tanh(buf[i] * drive) / norm);
}

SoundBuffer grains(double seconds, const Curve& density, double grainSeconds, double lowHz, double highHz, Rng& rng) {
  SoundBuffer out(seconds);
  double t = 0.0;
  while (t < seconds) {
    const double rate = std::max(1e-3, density(t));
    t += -std::log(1.0 - rng.uniform() * 0.999) / rate;
    if (t >= seconds) break;
    const double len = grainSeconds * rng.range(0.6, 1.4);
    const double freq = lowHz * std::pow(highHz / lowHz, rng.uniform());
    SoundBuffer g = noise(len, NoiseColor::White, rng);
    bandpass(g, constant(freq), 4.0);
    shape(g, pluckEnvelope(0.0005, len / 4));
    out.mix(g, t, rng.range(0.4, 1.0) * 3.0);
  }
  out.resize(seconds);
  return out;
}

SoundBuffer bell(double freq, double seconds, double brightness) {
  const double b = brightness;
  return additive(seconds, constant(freq), pluckEnvelope(0.002, seconds / 3),
                  {{1.0, 1.0}, {2.0, 0.45 * b, seconds / 5}, {3.01, 0.22 * b, seconds / 8},
                   {4.23, 0.14 * b, seconds / 12}, {5.43, 0.08 * b, seconds / 16}, {6.8, 0.05 * b, seconds / 24}});
}

SoundBuffer pluck(double freq, double seconds, double brightness) {
  const double b = brightness;
  return additive(seconds, constant(freq), pluckEnvelope(0.003, seconds / 3.5),
                  {{1.0, 1.0}, {2.0, 0.25 * b, seconds / 10}, {3.98, 0.3 * b, seconds / 20}, {9.1, 0.08 * b, 0.02}});
}

SoundBuffer padNote(double freq, double seconds, double attack, double release) {
  const double total = seconds + release;
  Curve env = [=](double t) {
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t < seconds) return 1.0;
    return std::max(0.0, 1.0 - (t - seconds) / release);
  };
  SoundBuffer a = additive(total, constant(freq * 1.003), env, {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4, 0.05}});
  SoundBuffer b = additive(total, constant(freq * 0.997), env, {{1, 1.0}, {2, 0.3}, {3, 0.1}}, 1.3);
  a.mix(b, 0.0);
  a.gain(0.5);
  return a;
}

SoundBuffer voice(double seconds, const VoiceShape& s, Rng& rng) {
  SoundBuffer out(seconds);
  double phase = 0.0;
  const double vibPhase0 = rng.range(0, kTwoPi);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double vib = 1.0 + s.vibratoDepth * std::sin(vibPhase0 + kTwoPi * s.vibratoHz * t);
    const double f0 = s.f0(t) * vib;
    const double F[3] = {s.f1(t), s.f2(t), s.f3(t)};
    const double G[3] = {1.0, 0.7, 0.25};
    double v = 0.0;
    for (int k = 1; k * f0 < 9000.0; ++k) {
      const double fk = k * f0;
      double w = 0.0;
      for (int j = 0; j < 3; ++j) {
        const double bw = 90.0 + 0.08 * F[j];
        const double x = (fk - F[j]) / bw;
        w += G[j] / (1.0 + x * x);
      }
      w *= std::pow(static_cast<double>(k), -0.6 / s.brightness);
      v += w * std::sin(phase * k);
    }
    out[i] = static_cast<float>(v * s.amp(t));
    phase += kTwoPi * f0 / kSampleRate;
    if (phase > 1e6) phase = std::fmod(phase, kTwoPi);
  }
  if (s.breath > 0) {
    SoundBuffer air = noise(seconds, NoiseColor::White, rng);
    SoundBuffer air2 = air;
    bandpass(air, s.f1, 3.0);
    bandpass(air2, s.f2, 4.0);
    air.mix(air2, 0.0, 0.8);
    shape(air, s.amp);
    out.normalize(1.0);
    air.normalize(1.0);
    out.mix(air, 0.0, s.breath);
  }
  return out;
}

SoundBuffer meow(double seconds, std::vector<std::pair<double, double>> pitch, Rng& rng, double breath, bool closedEnd,
                 double vibrato) {
  for (auto& p : pitch) p.first *= seconds;
  const double L = seconds;
  VoiceShape s;
  s.f0 = points(pitch);
  s.amp = points({{0, 0}, {0.06 * L, 0.55}, {0.25 * L, 1.0}, {0.7 * L, 0.85}, {0.9 * L, 0.35}, {L, 0}});
  // "m" (low, nasal) -> "ee" (high second formant) -> "ah" (wide open) -> "ow" (rounded) or open.
  const double endF1 = closedEnd ? 700 : 1150;
  const double endF2 = closedEnd ? 1100 : 1800;
  s.f1 = points({{0, 450}, {0.15 * L, 650}, {0.45 * L, 1250}, {0.75 * L, 1100}, {L, endF1}});
  s.f2 = points({{0, 1500}, {0.15 * L, 2700}, {0.45 * L, 1900}, {0.75 * L, 1600}, {L, endF2}});
  s.f3 = constant(3600);
  s.vibratoHz = rng.range(5.0, 7.0);
  s.vibratoDepth = vibrato;
  s.breath = breath;
  return voice(seconds, s, rng);
}

SoundBuffer purr(double seconds, double rate, Rng& rng) {
  SoundBuffer rumble = noise(seconds, NoiseColor::Brown, rng);
  lowpass(rumble, constant(500), 0.8);
  const double ph = rng.range(0, 1);
  shape(rumble, [=](double t) {
    const double p = std::fmod(t * rate + ph, 1.0);
    const double pulse = std::pow(std::sin(kPi * p), 3.0);
    return 0.25 + 0.75 * pulse;
  });
  SoundBuffer tone = additive(seconds, constant(rate * 2), constant(1.0), {{1, 0.6}, {2, 0.5}, {3, 0.4}, {4, 0.3}, {6, 0.2}, {8, 0.1}});
  rumble.normalize(1.0);
  tone.normalize(1.0);
  rumble.mix(tone, 0.0, 0.35);
  return rumble;
}

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace mew::sound
