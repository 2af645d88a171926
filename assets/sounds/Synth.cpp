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
  void setQ(double q) { q_ = q; }
  void tune(double freq) {
    freq = std::clamp(freq, 20.0, 0.45 * kSampleRate);
    const double w0 = kTwoPi * freq / kSampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    double b0, b1, b2;
    switch (kind_) {
      case Kind::Low:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
        break;
      case Kind::High:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
        break;
      default:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
  }
  double run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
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

SoundBuffer additive(double seconds, const Curve& freq, const Curve& amp,
                     const std::vector<Partial>& partials, double startPhase) {
  // Each partial is a unit phasor turned by its step every sample, and its own decay a factor per
  // sample: a sine and an exponential per partial only when the frequency changes (glides), never
  // for held notes, which is most of the music.
  struct State {
    double re, im;  // phasor
    double stepRe, stepIm;
    double gain, fall;  // current gain and its factor per sample
    bool audible;
  };
  SoundBuffer out(seconds);
  std::vector<State> st;
  for (const Partial& p : partials)
    st.push_back({std::cos(startPhase * p.ratio), std::sin(startPhase * p.ratio), 1.0, 0.0, p.gain,
                  p.decay > 0 ? std::exp(-1.0 / (p.decay * kSampleRate)) : 1.0, true});
  double lastF = -1.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double f = freq(t);
    if (f != lastF) {
      for (size_t k = 0; k < st.size(); ++k) {
        const double w = kTwoPi * f * partials[k].ratio / kSampleRate;
        st[k].stepRe = std::cos(w);
        st[k].stepIm = std::sin(w);
        st[k].audible = f * partials[k].ratio < 0.45 * kSampleRate;
      }
      lastF = f;
    }
    double s = 0.0;
    for (State& p : st) {
      if (p.audible) s += p.gain * p.im;
      const double re = p.re * p.stepRe - p.im * p.stepIm;
      p.im = p.re * p.stepIm + p.im * p.stepRe;
      p.re = re;
      p.gain *= p.fall;
    }
    if (i % 1024 == 1023)  // keep the phasors on the unit circle against rounding drift
      for (State& p : st) {
        const double r = std::sqrt(p.re * p.re + p.im * p.im);
        p.re /= r;
        p.im /= r;
      }
    out[i] = static_cast<float>(s * amp(t));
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

SoundBuffer grains(double seconds, const Curve& density, double grainSeconds, double lowHz, double highHz,
                   Rng& rng) {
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
                  {{1.0, 1.0},
                   {2.0, 0.45 * b, seconds / 5},
                   {3.01, 0.22 * b, seconds / 8},
                   {4.23, 0.14 * b, seconds / 12},
                   {5.43, 0.08 * b, seconds / 16},
                   {6.8, 0.05 * b, seconds / 24}});
}

SoundBuffer pluck(double freq, double seconds, double brightness) {
  const double b = brightness;
  return additive(
      seconds, constant(freq), pluckEnvelope(0.003, seconds / 3.5),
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

namespace {

// A band-limited sawtooth step correction (polyBLEP) for a phase in [0, 1) advancing by `dt`.
double polyBlep(double p, double dt) {
  if (p < dt) {
    const double x = p / dt;
    return x + x - x * x - 1.0;
  }
  if (p > 1.0 - dt) {
    const double x = (p - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Slowly wandering random value, mostly within [-1, 1]: white noise through a one-pole smoother,
// rescaled to a standard deviation of 0.4 (the smoother's own output shrinks with its corner).
class Wander {
 public:
  Wander(double hz, Rng& rng)
      : k_(1.0 - std::exp(-kTwoPi * hz / kSampleRate)),
        scale_(0.4 / std::sqrt(k_ / (2.0 - k_) / 3.0)),
        rng_(rng) {}
  double next() {
    v_ += k_ * (rng_.white() - v_);
    return std::clamp(v_ * scale_, -1.0, 1.0);
  }

 private:
  double k_;
  double scale_;
  double v_ = 0.0;
  Rng& rng_;
};

}  // namespace

SoundBuffer voice(double seconds, const VoiceShape& s, Rng& rng) {
  // Source and filter, as a throat makes a vowel: a glottal-like source (a band-limited sawtooth,
  // a little of it through a one-pole lowpass for the tilt, with some jitter and shimmer), plus
  // breath noise that puffs with each glottal opening, goes through parallel resonances at the
  // formant frequencies.
  const size_t n = static_cast<size_t>(seconds * kSampleRate + 0.5);
  std::vector<double> source(n, 0.0);
  std::vector<double> air(n, 0.0);
  const double vibPhase0 = rng.range(0, kTwoPi);
  Wander jitter(30.0, rng), shimmer(20.0, rng);
  // Spectral tilt of the source: a one-pole lowpass whose corner rises with brightness.
  const double tiltHz = 900.0 * s.brightness;
  const double tiltK = 1.0 - std::exp(-kTwoPi * tiltHz / kSampleRate);
  double phase = rng.uniform(), tilt = 0.0, airLp = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double vib = 1.0 + s.vibratoDepth * std::sin(vibPhase0 + kTwoPi * s.vibratoHz * t);
    const double f0 = std::max(20.0, s.f0(t) * vib * (1.0 + 0.006 * jitter.next()));
    const double dt = f0 / kSampleRate;
    // Falling sawtooth: the sharp rise of each period is the glottal closure that carries harmonics.
    double saw = 1.0 - 2.0 * phase;
    saw += polyBlep(phase, dt);
    tilt += tiltK * (saw - tilt);
    const double a = s.amp(t) * (1.0 + 0.05 * shimmer.next());
    source[i] = a * (0.9 * saw + 0.1 * tilt * 2.0);
    // Breath: high-passed noise, louder while the glottis is open (the first part of each period).
    const double w = rng.white();
    airLp += 0.25 * (w - airLp);
    const double open = 0.45 + 0.55 * std::pow(std::sin(kPi * phase), 2.0);
    air[i] = s.amp(t) * (w - airLp) * open;
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
  // Level the two parts against each other before `breath` mixes them.
  auto rms = [](const std::vector<double>& v) {
    double e = 0;
    for (double x : v) e += x * x;
    return std::sqrt(e / std::max<size_t>(1, v.size())) + 1e-12;
  };
  const double airGain = s.breath / rms(air) * rms(source) * 2.5;
  for (size_t i = 0; i < n; ++i) source[i] += airGain * air[i];

  // Parallel formant resonators; bandwidths widen with frequency as in a real vocal tract.
  struct Formant {
    const Curve* centre;
    double gain;
  };
  const Curve f4 = [&](double t) { return std::max(s.f3(t) * 1.3, 4500.0); };
  const Formant formants[] = {{&s.f1, 0.55}, {&s.f2, 1.0}, {&s.f3, 0.7}, {&f4, 0.35}};
  SoundBuffer out(seconds);
  for (const Formant& f : formants) {
    Biquad bp(Biquad::Kind::Band, 1.0);
    for (size_t i = 0; i < n; ++i) {
      if (i % 16 == 0) {
        const double fc = (*f.centre)(timeOf(i));
        bp.setQ(fc / (100.0 + 0.12 * fc));
        bp.tune(fc);
      }
      out[i] = static_cast<float>(out[i] + f.gain * bp.run(source[i]));
    }
  }
  return out;
}

SoundBuffer meow(double seconds, std::vector<std::pair<double, double>> pitch, Rng& rng, double breath,
                 bool closedEnd, double vibrato) {
  for (auto& p : pitch) p.first *= seconds;
  const double L = seconds;
  VoiceShape s;
  s.f0 = points(pitch);
  s.amp = points({{0, 0}, {0.06 * L, 0.45}, {0.25 * L, 1.0}, {0.7 * L, 0.85}, {0.9 * L, 0.35}, {L, 0}});
  // A kitten's short vocal tract puts its formants higher than a person's. The mouth goes from
  // "m" (closed, nasal) through "ee" (high second formant) and "ah" (wide open, high first
  // formant) to "ow" (rounded, both low), or stays open when `closedEnd` is false.
  const double endF1 = closedEnd ? 750 : 1250;
  const double endF2 = closedEnd ? 1250 : 2000;
  s.f1 = points({{0, 450}, {0.15 * L, 750}, {0.45 * L, 1450}, {0.75 * L, 1200}, {L, endF1}});
  s.f2 = points({{0, 1600}, {0.15 * L, 3000}, {0.45 * L, 2200}, {0.75 * L, 1700}, {L, endF2}});
  s.f3 = points({{0, 3800}, {0.15 * L, 4300}, {L, 3700}});
  s.vibratoHz = rng.range(5.0, 7.0);
  s.vibratoDepth = vibrato;
  s.breath = breath;
  s.brightness = 1.2;
  return voice(seconds, s, rng);
}

SoundBuffer purr(double seconds, double rate, Rng& rng) {
  // A purr is the larynx snapping shut `rate` times a second on both the in- and the out-breath:
  // a train of low, damped pulses (each exciting a chest-and-throat resonance) with breath noise
  // gated by the same pulses, the out-breath a little stronger than the in-breath.
  const size_t n = static_cast<size_t>(seconds * kSampleRate + 0.5);
  SoundBuffer src(seconds);
  double phase = rng.uniform();
  Wander jitter(8.0, rng);
  const double breathPhase = rng.uniform();
  for (size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double breathCycle = 0.5 + 0.5 * std::sin(kTwoPi * (t / 1.4 + breathPhase));
    const double pulse = std::pow(std::max(0.0, std::sin(kPi * phase)), 6.0);
    src[i] = static_cast<float>((0.6 + 0.4 * breathCycle) * (pulse * 0.8 + 0.5 * pulse * rng.white()));
    phase += rate * (1.0 + 0.05 * jitter.next()) / kSampleRate;
    if (phase >= 1.0) phase -= 1.0;
  }
  SoundBuffer chest = src, throat = src;
  bandpass(chest, constant(rng.range(140, 170)), 1.5);
  bandpass(throat, constant(rng.range(550, 650)), 2.5);
  lowpass(src, constant(900));
  highpass(src, constant(60));
  chest.normalize(1.0);
  throat.normalize(1.0);
  src.normalize(1.0);
  chest.mix(throat, 0.0, 0.45);
  chest.mix(src, 0.0, 0.25);
  // The pulse rate itself (about 25 Hz) is felt rather than heard, and small speakers cannot play
  // it: keep the audible rumble of its harmonics.
  highpass(chest, constant(70), 0.7);
  return chest;
}

double loudness(const SoundBuffer& buf) {
  SoundBuffer weighted = buf;
  highpass(weighted, constant(100), 0.5);
  SoundBuffer presence = weighted;
  bandpass(presence, constant(3000), 0.7);
  weighted.mix(presence, 0.0, 0.6);
  const size_t block = kSampleRate / 100;
  std::vector<double> energy;
  for (size_t at = 0; at < weighted.size(); at += block) {
    const size_t end = std::min(weighted.size(), at + block);
    double e = 0;
    for (size_t i = at; i < end; ++i) e += static_cast<double>(weighted[i]) * weighted[i];
    energy.push_back(e / static_cast<double>(end - at));
  }
  if (energy.empty()) return -200.0;
  const double gate = *std::max_element(energy.begin(), energy.end()) * 1e-3;
  double sum = 0;
  size_t count = 0;
  for (double e : energy)
    if (e >= gate) sum += e, ++count;
  return 10.0 * std::log10(std::max(1e-20, sum / std::max<size_t>(1, count)));
}

namespace {

// Multiplies by a gain that dips just enough for every sample to stay within `ceiling`, easing in
// and out of each dip over a few milliseconds both ways (so the dip starts before the peak).
void limit(SoundBuffer& buf, double ceiling, bool circular) {
  const size_t n = buf.size();
  if (n == 0) return;
  std::vector<double> g(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::fabs(buf[i]);
    g[i] = a > ceiling ? ceiling / a : 1.0;
  }
  const double k = 1.0 - std::exp(-1.0 / (0.004 * kSampleRate));
  const int rounds = circular ? 2 : 1;
  for (int r = 0; r < rounds; ++r) {
    double e = circular ? g[n - 1] : 1.0;
    for (size_t i = 0; i < n; ++i) g[i] = e = std::min(g[i], e + (1.0 - e) * k);
    e = circular ? g[0] : 1.0;
    for (size_t i = n; i-- > 0;) g[i] = e = std::min(g[i], e + (1.0 - e) * k);
  }
  for (size_t i = 0; i < n; ++i) buf[i] = static_cast<float>(buf[i] * g[i]);
}

}  // namespace

void levelTo(SoundBuffer& buf, double targetDb, double ceiling, bool circular) {
  if (buf.peak() < 1e-9) return;
  for (int round = 0; round < 8; ++round) {
    buf.gain(std::pow(10.0, (targetDb - loudness(buf)) / 20.0));
    if (buf.peak() <= ceiling) return;
    limit(buf, ceiling * 0.999, circular);
  }
  // Still over after the rounds (an extreme crest): the ceiling wins over the loudness.
  buf.normalize(ceiling);
}

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace mew::sound
