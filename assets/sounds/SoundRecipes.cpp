/*
 * Defines the sounds as functions that draw on an Rng, and turns a chosen one into a finished
 * buffer. Helper functions build common textures such as taps, rubs, water and motors;
 * makeRecipes() combines them into one named entry per file. SoundRecipes::all() builds that table
 * once, find() looks a name up in it, and render() seeds the generator from the name, runs the
 * recipe, treats its ends as a one-shot or a loop, and levels it last. Each recipe takes its
 * random numbers from one stream, so adding or moving a draw alters what is drawn after it.
 */
#include "assets/sounds/SoundRecipes.h"

#include <algorithm>
#include <cmath>

#include "assets/sounds/Synth.h"

namespace mew::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Building blocks shared by several recipes.

// A soft tap or pop: a sine dropping from f0 to f1 with a tiny click on top.
SoundBuffer tap(double f0, double f1, double seconds, Rng& rng, double click = 0.25) {
  // The pitch drop takes the first 40 percent: a 0.12 s tap from 950 to 520 Hz gets there in 0.048
  // s. A longer tap therefore also falls more slowly.
  SoundBuffer body = additive(seconds, glide(f0, f1, seconds * 0.4), pluckEnvelope(0.001, seconds / 4),
                              {{1, 1.0}, {2, 0.2, seconds / 8}});
  SoundBuffer tick = noise(0.006, NoiseColor::White, rng);
  highpass(tick, constant(3000));
  shape(tick, pluckEnvelope(0.0003, 0.0015));
  body.mix(tick, 0.0, click);
  return body;
}

// A whoosh: pink noise through a band that sweeps from `fromHz` to `toHz`, swelling and fading.
SoundBuffer whoosh(double seconds, double fromHz, double toHz, Rng& rng, double q = 1.6,
                   double peakAt = 0.55) {
  SoundBuffer w = noise(seconds, NoiseColor::Pink, rng);
  bandpass(w, glide(fromHz, toHz, seconds), q);
  const double L = seconds;
  shape(w, points({{0, 0}, {peakAt * L, 1.0}, {L, 0}}));
  // The half-sine on top of the ramps takes the gain smoothly to zero at both ends. min() holds
  // the angle at pi, since a larger one would make the gain negative.
  shape(w, [L](double t) { return std::sin(kPi * std::min(1.0, t / L)); });
  return w;
}

// Strokes of rubbing: each stroke is band-passed noise swelling and fading while its band drifts.
SoundBuffer rub(double seconds, int strokes, double lowHz, double highHz, Rng& rng, double q = 1.2,
                NoiseColor color = NoiseColor::Pink) {
  SoundBuffer out(seconds);
  const double len = seconds / strokes;
  for (int i = 0; i < strokes; ++i) {
    // Starts stay on an even grid while a stroke lasts 80 to 105 percent of its slot, so some
    // leave a gap and some overlap the next. With 1.26 s and 6 strokes, a slot is 0.21 s and a
    // stroke 0.168 to 0.2205 s.
    const double strokeLen = len * rng.range(0.8, 1.05);
    SoundBuffer s = noise(strokeLen, color, rng);
    const bool forward = i % 2 == 0;
    bandpass(s, glide(forward ? lowHz : highHz, forward ? highHz : lowHz, strokeLen), q);
    // pow() of a negative base with exponent 1.5 is NaN, so min() keeps the angle within pi and
    // the sine from going below zero.
    shape(s, [strokeLen](double t) { return std::pow(std::sin(kPi * std::min(1.0, t / strokeLen)), 1.5); });
    out.mix(s, i * len, rng.range(0.75, 1.0));
  }
  // A last stroke longer than its slot makes mix() grow the buffer, so this cuts it back to the
  // length asked for.
  out.resize(seconds);
  return out;
}

// A water drop "plip": a sine gliding up fast with a short ring.
SoundBuffer plip(double freq, double seconds = 0.12) {
  return additive(seconds, glide(freq, freq * 2.4, seconds * 0.5), pluckEnvelope(0.001, seconds / 3),
                  {{1, 1.0}, {2, 0.1}});
}

// Running water: filtered noise with bubbles popping in it.
SoundBuffer water(double seconds, Rng& rng, double bubblesPerSecond, double lowHz, double highHz) {
  SoundBuffer flow = noise(seconds, NoiseColor::Pink, rng);
  const double ph = rng.range(0, 6.28);
  // The band swings 25 percent either side of the geometric mean of the two limits, a little over
  // once a second. For 500 and 1600 Hz the mean is 894 Hz, so it moves between about 671 and 1118
  // Hz. The random phase varies where the swing starts.
  bandpass(
      flow, [=](double t) { return std::sqrt(lowHz * highHz) * (1.0 + 0.25 * std::sin(ph + t * 7.1)); }, 0.6);
  flow.normalize(0.6);
  SoundBuffer out(seconds);
  out.mix(flow, 0.0);
  double t = 0.0;
  while (bubblesPerSecond > 0) {
    // Taking the log of a uniform number spaces the bubbles irregularly, at about bubblesPerSecond
    // on average. The factor 0.999 keeps the argument above 0.001, so the log stays finite and no
    // gap exceeds about 6.9 / bubblesPerSecond, or 0.77 s at 9 a second.
    t += -std::log(1.0 - rng.uniform() * 0.999) / bubblesPerSecond;
    // A bubble may start just over 0.05 s before the end and last 0.08 s, so the resize below
    // trims any overhang.
    if (t >= seconds - 0.05) break;
    out.mix(plip(rng.range(lowHz, highHz), rng.range(0.03, 0.08)), t, rng.range(0.2, 0.5));
  }
  out.resize(seconds);
  return out;
}

// A squelch of cream or paste: low noise through a resonance that slides, with a wet pop.
SoundBuffer squelch(double seconds, Rng& rng, double fromHz, double toHz) {
  SoundBuffer s = noise(seconds, NoiseColor::Brown, rng);
  bandpass(s, glide(fromHz, toHz, seconds), 5.0);
  shape(s, points({{0, 0}, {0.1 * seconds, 1}, {0.7 * seconds, 0.7}, {seconds, 0}}));
  // Scaled to full peak before the pop joins, so that 0.5 is the pop's level relative to the
  // noise, however much the narrow band took away.
  s.normalize(1.0);
  SoundBuffer pop =
      additive(0.06, glide(toHz * 0.5, toHz * 1.2, 0.05), pluckEnvelope(0.001, 0.015), {{1, 1}});
  // The pop starts at three quarters and lasts 0.06 s, so a squelch shorter than 0.24 s comes out
  // longer than asked: 0.15 s becomes 0.1725 s.
  s.mix(pop, seconds * 0.75, 0.5);
  return s;
}

// A soft thud: a low sine knock with a little body noise.
SoundBuffer thud(double freq, double seconds, Rng& rng, double noiseLevel = 0.4) {
  // The knock starts at 1.6 times freq and settles in 0.04 s whatever the length: 140 Hz begins at
  // 224 Hz. The noise is cut at eight times freq, so higher thuds are also brighter.
  SoundBuffer k = additive(seconds, glide(freq * 1.6, freq, 0.04), pluckEnvelope(0.001, seconds / 5),
                           {{1, 1}, {2.3, 0.3, 0.02}});
  SoundBuffer n = noise(seconds * 0.5, NoiseColor::Pink, rng);
  lowpass(n, constant(freq * 8));
  shape(n, pluckEnvelope(0.001, seconds / 10));
  k.mix(n, 0.0, noiseLevel);
  return k;
}

// A motor: a buzzy harmonic hum whose speed follows `speed` (0..1), with a little hiss.
SoundBuffer motor(double seconds, double baseHz, const Curve& speed, Rng& rng, double hiss = 0.3) {
  // At speed 0 the pitch is still 35 percent of baseHz, so it is the gain curve that silences a
  // stopped motor. For 900 Hz the pitch runs from 315 to 900 Hz.
  Curve f = [=](double t) { return baseHz * (0.35 + 0.65 * speed(t)); };
  // Full loudness comes at a speed of about 0.71, before full pitch, so a motor spinning up is
  // loud first and keeps climbing.
  Curve a = [=](double t) { return std::min(1.0, speed(t) * 1.4); };
  SoundBuffer m =
      additive(seconds, f, a, {{1, 1.0}, {2, 0.6}, {3, 0.45}, {4, 0.3}, {5, 0.25}, {6, 0.15}, {8, 0.1}});
  lowpass(m, constant(baseHz * 6), 0.9);
  SoundBuffer n = noise(seconds, NoiseColor::Pink, rng);
  bandpass(
      n, [=](double t) { return baseHz * 8 * (0.4 + 0.6 * speed(t)); }, 1.0);
  shape(n, a);
  m.normalize(1.0);
  n.normalize(1.0);
  m.mix(n, 0.0, hiss);
  return m;
}

// An upward run of chimes.
SoundBuffer chimes(const std::vector<double>& notes, double step, double ring, double brightness = 1.0) {
  // Leaves room for a whole ring after the last start: four notes 0.07 s apart with a 0.6 s ring
  // give 0.88 s. The level drops by 0.03 a note, so a list of more than 34 notes would turn the
  // gain negative.
  SoundBuffer out(step * notes.size() + ring);
  for (size_t i = 0; i < notes.size(); ++i)
    out.mix(bell(midi(notes[i]), ring, brightness), step * i, 1.0 - 0.03 * i);
  return out;
}

// Twinkles: high bells at random pentatonic notes with a breath of shimmer.
SoundBuffer sparkle(double seconds, int count, Rng& rng, double lowNote = 84, double highNote = 103) {
  static const int pent[] = {0, 2, 4, 7, 9};
  SoundBuffer out(seconds);
  for (int i = 0; i < count; ++i) {
    // The random note moves up to the next allowed pitch class, at most two semitones away: 101
    // becomes 103. Truncating to int keeps the draw below highNote, so with the default of 103 the
    // result never passes it.
    int note = static_cast<int>(rng.range(lowNote, highNote));
    while (std::find(std::begin(pent), std::end(pent), note % 12) == std::end(pent)) ++note;
    // Starts are spread over the first 60 percent, each up to 0.03 s late, and a bell is given no
    // more ring than the time left.
    const double at = (seconds * 0.6) * i / count + rng.range(0, 0.03);
    out.mix(bell(midi(note), std::min(0.6, seconds - at), 0.6), at, rng.range(0.4, 0.8));
  }
  SoundBuffer shimmer = noise(seconds, NoiseColor::White, rng);
  highpass(shimmer, constant(7000));
  shape(shimmer, points({{0, 0}, {0.1 * seconds, 0.12}, {seconds, 0}}));
  out.mix(shimmer, 0.0);
  out.resize(seconds);
  return out;
}

// A "brass" note for fanfares: bright harmonics with a soft swell.
SoundBuffer horn(double freq, double seconds) {
  SoundBuffer h = additive(seconds, constant(freq), ahr(0.03, seconds, seconds * 0.4),
                           {{1, 1.0}, {2, 0.7}, {3, 0.5}, {4, 0.35}, {5, 0.25}, {6, 0.15}, {7, 0.1}});
  // The filter opens from 800 to 3500 Hz in 0.08 s for a brassy onset, then closes a little.
  // seconds must exceed 0.08 for the points to stay in time order; the shortest call uses 0.16.
  lowpass(h, points({{0, 800}, {0.08, 3500}, {seconds, 2200}}), 0.8);
  return h;
}

// A cartoon spring: a sine wobbling in pitch as it rises or falls.
SoundBuffer boing(double seconds, double fromHz, double toHz, double wobbleHz) {
  Curve base = glide(fromHz, toHz, seconds * 0.8);
  Curve f = [=](double t) {
    // The 12 percent wobble fades as exp(-4t): after 0.45 s it is down to about 2 percent, so the
    // spring settles onto the plain glide.
    return base(t) * (1.0 + 0.12 * std::exp(-t * 4.0) * std::sin(2 * kPi * wobbleHz * t));
  };
  return additive(seconds, f, pluckEnvelope(0.003, seconds / 3), {{1, 1}, {2, 0.15}});
}

// A click: a very short resonant ping.
SoundBuffer click(double freq, double seconds, Rng& rng) {
  SoundBuffer c = noise(seconds, NoiseColor::White, rng);
  bandpass(c, constant(freq), 6.0);
  shape(c, pluckEnvelope(0.0003, seconds / 6));
  return c;
}

// A happy little giggle: short chirps following the pitch list.
SoundBuffer giggle(const std::vector<double>& pitches, double step, Rng& rng) {
  SoundBuffer out(step * pitches.size() + 0.2);
  for (size_t i = 0; i < pitches.size(); ++i) {
    const double p = pitches[i];
    // Each chirp takes 85 percent of its step, leaving a short gap, and arcs through 0.9, 1.12 and
    // 0.95 times its pitch: 800 gives 720, 896 and 760. The level drops by 0.08 a chirp, so a list
    // of more than 13 would turn the gain negative.
    out.mix(meow(step * 0.85, {{0, p * 0.9}, {0.4, p * 1.12}, {1, p * 0.95}}, rng, 0.15, false, 0.01),
            step * i, 1.0 - 0.08 * i);
  }
  return out;
}

// Melodies on a music box, with a soft plucked bass; `notes` are (beat, midi, beats).
struct Note {
  double beat;
  double note;
  double beats;
};

SoundBuffer musicBox(const std::vector<Note>& notes, double beatSeconds, double length, double ring = 1.4,
                     double brightness = 0.55) {
  SoundBuffer out(length);
  for (const Note& n : notes) {
    // Long notes outlast the minimum ring: at 0.625 s a beat, 2 beats give 1.875 s, while 1 beat
    // would give 0.94 s and so keeps the default 1.4 s.
    const double dur = std::max(ring, n.beats * beatSeconds * 1.5);
    SoundBuffer b = bell(midi(n.note), dur, brightness);
    SoundBuffer p = pluck(midi(n.note), dur * 0.7, brightness + 0.05);
    b.mix(p, 0.0, 0.6);
    out.mix(b, n.beat * beatSeconds, 0.5);
  }
  return out;
}

// Drum kit voices for the music, kept soft: a kick (a sine dropping into the bass, with a felt
// click), a brushed snare (a short band of noise over a small drum body) and a hi-hat (high,
// metallic noise: open when `seconds` is long).
SoundBuffer kick(Rng& rng) {
  SoundBuffer k = additive(0.3, glide(150, 52, 0.06), pluckEnvelope(0.002, 0.09), {{1, 1}});
  SoundBuffer felt = noise(0.02, NoiseColor::Pink, rng);
  lowpass(felt, constant(2500));
  shape(felt, pluckEnvelope(0.0005, 0.004));
  k.mix(felt, 0.0, 0.3);
  return k;
}

SoundBuffer brushSnare(Rng& rng) {
  SoundBuffer s = noise(0.22, NoiseColor::White, rng);
  bandpass(s, constant(3200), 0.6);
  shape(s, pluckEnvelope(0.004, 0.05));
  s.normalize(1.0);
  s.mix(additive(0.12, glide(240, 190, 0.05), pluckEnvelope(0.001, 0.03), {{1, 1}, {1.6, 0.4}}), 0.0, 0.5);
  return s;
}

SoundBuffer hat(double seconds, Rng& rng) {
  SoundBuffer h = noise(seconds, NoiseColor::White, rng);
  highpass(h, constant(7000), 0.9);
  // The copy is taken after the high-pass and before the mix, so it holds just the bright noise; a
  // narrow band of it at 9500 Hz adds the metallic tone.
  SoundBuffer ring = h;
  bandpass(ring, constant(9500), 4.0);
  h.mix(ring, 0.0, 0.8);
  shape(h, pluckEnvelope(0.0008, seconds / 4));
  // Scaling after the envelope makes the 0.04 s and 0.3 s hats peak alike, so the mix levels in
  // mainMusic() alone set their balance.
  h.normalize(1.0);
  return h;
}

// ---------------------------------------------------------------------------------------------
// The background music: a gentle 40-second loop in F major at 96 beats a minute: pad chords,
// a music-box melody doubled by a glockenspiel, a soft bass and a light drum kit, all folded so
// that the end flows into the start.

SoundBuffer mainMusic(Rng& rng) {
  // A beat is 0.625 s and a bar 2.5 s, so 16 bars make 40 s. Changing the number of bars means
  // changing the chord table and the 64 beats of melody with it.
  const double beat = 60.0 / 96.0;
  const double bar = 4 * beat;
  const int bars = 16;
  const double loopLength = bars * bar;
  // Chord roots per bar (midi) and whether minor.
  struct Chord {
    int root;
    bool minor;
  };
  const Chord chords[bars] = {{53, false}, {50, true},  {46, false}, {48, false}, {53, false}, {45, true},
                              {46, false}, {48, false}, {50, true},  {46, false}, {53, false}, {48, false},
                              {46, false}, {48, false}, {53, false}, {48, false}};
  const std::vector<Note> melody = {
      // bars 1-4
      {0, 81, 1},
      {1, 84, 1},
      {2, 81, 0.5},
      {2.5, 79, 0.5},
      {3, 77, 1},
      {4, 77, 1},
      {5, 81, 1.5},
      {6.5, 79, 0.5},
      {7, 77, 0.5},
      {7.5, 74, 0.5},
      {8, 74, 1},
      {9, 77, 1},
      {10, 81, 1},
      {11, 79, 1},
      {12, 79, 1.5},
      {13.5, 76, 0.5},
      {14, 72, 2},
      // bars 5-8
      {16, 81, 1},
      {17, 84, 1},
      {18, 89, 1},
      {19, 88, 0.5},
      {19.5, 86, 0.5},
      {20, 84, 1.5},
      {21.5, 81, 0.5},
      {22, 76, 1},
      {23, 81, 1},
      {24, 82, 1},
      {25, 81, 0.5},
      {25.5, 79, 0.5},
      {26, 77, 1},
      {27, 74, 1},
      {28, 76, 1},
      {29, 79, 1},
      {30, 84, 2},
      // bars 9-12
      {32, 86, 1},
      {33, 84, 0.5},
      {33.5, 81, 0.5},
      {34, 77, 1},
      {35, 81, 1},
      {36, 82, 1.5},
      {37.5, 81, 0.5},
      {38, 79, 1},
      {39, 77, 1},
      {40, 81, 0.5},
      {40.5, 84, 0.5},
      {41, 89, 1},
      {42, 84, 1},
      {43, 81, 1},
      {44, 79, 2},
      {46, 76, 0.5},
      {46.5, 77, 0.5},
      {47, 79, 1},
      // bars 13-16
      {48, 77, 1},
      {49, 82, 1},
      {50, 86, 1},
      {51, 84, 1},
      {52, 84, 1},
      {53, 79, 1},
      {54, 76, 1},
      {55, 79, 1},
      {56, 81, 2},
      {58, 84, 1},
      {59, 81, 1},
      {60, 79, 1.5},
      {61.5, 81, 0.5},
      {62, 79, 1},
      {63, 76, 1},
  };
  // The three extra seconds hold notes that ring past the last bar: the final melody note starts
  // at 39.375 s and is given a ring of 1.4 s. wrapInto() later moves that tail to the start.
  SoundBuffer out(loopLength + 3.0);
  out.mix(musicBox(melody, beat, loopLength + 3.0, 1.4, 1.0), 0.0, 0.9);

  for (int b = 0; b < bars; ++b) {
    const Chord& c = chords[b];
    const int third = c.minor ? 3 : 4;
    // Voice the triad between A3 and A4.
    std::vector<int> tones = {c.root + 12, c.root + 12 + third, c.root + 12 + 7};
    // Tones drop by octaves until they fit: root 53 gives 65, 69 and 72, and 72 becomes 60. Every
    // chord in the table then lies between 57 and 69, so neighbouring pads stay close together.
    // The list keeps the order root, third, fifth.
    for (int& t : tones)
      while (t > 69) t -= 12;
    for (int t : tones) out.mix(padNote(midi(t), bar, 0.6, 1.0), b * bar, 0.16);
    // Bass: root on beat 1 and a fifth or root on beat 3, plucked softly an octave or two down.
    int bassRoot = c.root;
    while (bassRoot > 45) bassRoot -= 12;
    out.mix(pluck(midi(bassRoot), beat * 2.2, 0.3), b * bar, 0.5);
    // The second bass note is an octave up where b is even and a fifth up where it is odd: bar 0
    // plays 41 then 53, bar 1 plays 38 then 45. Its lower level keeps beat 1 the heavier.
    out.mix(pluck(midi(bassRoot + (b % 2 ? 7 : 12)), beat * 1.8, 0.3), b * bar + 2 * beat, 0.38);
    // A light arpeggio in the second and fourth phrases.
    if ((b / 4) % 2 == 1) {
      // b / 4 is the phrase, so this covers b = 4 to 7 and 12 to 15. Three tones do not divide
      // eight eighths evenly, so the figure runs 0, 1, 2, 0, 1, 2, 0, 1 and starts from the root
      // again in each bar.
      for (int e = 0; e < 8; ++e) {
        const int tone = tones[e % 3] + 12;
        out.mix(pluck(midi(tone), beat, 0.4), b * bar + e * beat / 2, 0.12);
      }
    }
    // A light kit: a soft kick on beats 1 and 3, a brushed snare on 2 and 4, closed hi-hats on
    // every eighth (the off-beats a touch louder), and a little open hat before each phrase.
    for (int q = 0; q < 4; ++q) {
      const double at = b * bar + q * beat;
      if (q % 2 == 0)
        out.mix(kick(rng), at, 0.3);
      else
        out.mix(brushSnare(rng), at, 0.22);
      for (int h = 0; h < 2; ++h) out.mix(hat(0.04, rng), at + h * beat / 2, h ? 0.2 : 0.12);
    }
    // b counts from 0, so this falls in the last bar of each four, half a beat before the next
    // phrase, on top of the closed hat there.
    if (b % 4 == 3) out.mix(hat(0.3, rng), b * bar + 3.5 * beat, 0.14);
  }
  // A glockenspiel doubling the melody an octave up: the bright top of the mix.
  for (const Note& n : melody) out.mix(bell(midi(n.note + 12), 0.8, 1.0), n.beat * beat, 0.22);
  // Everything must be mixed in before this fold, which adds the overhang to the opening bar where
  // a repeat would sound it. The echo follows, so echo() is handed exactly one loop: 40 s, or
  // 1,764,000 samples.
  out.wrapInto(static_cast<size_t>(loopLength * kSampleRate + 0.5));
  echo(out, beat * 0.75, 0.3, 0.22, true);
  return out;
}

// A short bright tune for the radio.
SoundBuffer radioTune(Rng&) {
  const double beat = 0.5;
  const std::vector<Note> tune = {{0, 72, 0.5},   {0.5, 76, 0.5}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 84, 1},
                                  {3, 81, 0.5},   {3.5, 79, 0.5}, {4, 77, 0.5}, {4.5, 81, 0.5}, {5, 84, 0.5},
                                  {5.5, 81, 0.5}, {6, 79, 1},     {7, 76, 0.5}, {7.5, 74, 0.5}, {8, 72, 2}};
  SoundBuffer out = musicBox(tune, beat, 4.5, 1.0);
  const int roots[] = {48, 48, 53, 55, 48};
  for (int i = 0; i < 9; ++i) {
    const int r = roots[std::min(4, i / 2)];
    out.mix(pluck(midi(r - 12 + (i % 2 ? 7 : 0)), 0.45, 0.4), i * beat, 0.45);
  }
  // The radio repeats it every 4.5 s: end within that time.
  out.resize(4.4);
  // The cut has to come first, because fadeOut() counts back from the current end. The last note
  // starts at 4.0 s with 1.5 s of ring; after the cut the tune fades from 3.8 to 4.4 s.
  out.fadeOut(0.6);
  return out;
}

// A bell alarm ringing in bursts (a hammer striking two bells very fast).
SoundBuffer alarm(double seconds, int bursts, Rng& rng) {
  SoundBuffer out(seconds);
  const double burst = seconds / bursts;
  for (int b = 0; b < bursts; ++b) {
    // The hammer works for 70 percent of a burst and the rest is a pause. With 1.8 s and 2 bursts,
    // each burst is 0.9 s and holds twelve strikes within 0.63 s. A 0.12 s bell overlaps the next
    // two strikes, which blurs them into one ring.
    const double ringLen = burst * 0.7;
    for (double t = 0; t < ringLen; t += 1.0 / 18.0) {
      const double f = (static_cast<int>(t * 18) % 2) ? 1568 : 1760;
      out.mix(bell(f, 0.12, 0.5), b * burst + t, 0.5);
    }
  }
  (void)rng;
  return out;
}

// ---------------------------------------------------------------------------------------------
// The recipes, one per file.

std::vector<SoundRecipe> makeRecipes() {
  std::vector<SoundRecipe> r;
  // Every recipe gets a loopFade of 0.06, but render() reads it for loops only. Such a loop comes
  // out 0.06 s shorter than its recipe draws it: 3.0 s becomes 2.94 s. The name is both the key
  // for find() and the random seed, so its odd spelling and spaces matter.
  auto add = [&r](const char* file, std::function<SoundBuffer(Rng&)> make, bool loop = false) {
    r.push_back({file, std::move(make), loop, 0.06});
  };

  // Interface: taps, presses, panels and tools sliding in.
  add("Tap_Button.mp3", [](Rng& g) { return tap(950, 520, 0.12, g); });
  add("Button_Press.mp3", [](Rng& g) {
    SoundBuffer s = tap(620, 360, 0.16, g, 0.15);
    s.mix(tap(930, 700, 0.1, g, 0.0), 0.035, 0.5);
    return s;
  });
  add("Button_Scale.mp3", [](Rng&) { return boing(0.45, 300, 720, 11); });
  add("PanelIn.mp3", [](Rng& g) {
    SoundBuffer s = whoosh(0.45, 350, 2600, g);
    s.mix(sine(0.4, glide(260, 520, 0.4), ahr(0.05, 0.4, 0.2)), 0.0, 0.08);
    return s;
  });
  add("PanelOut.mp3", [](Rng& g) {
    SoundBuffer s = whoosh(0.45, 2600, 350, g, 1.6, 0.4);
    s.mix(sine(0.4, glide(520, 260, 0.4), ahr(0.02, 0.4, 0.25)), 0.0, 0.08);
    return s;
  });
  add("Tool_Exit.mp3", [](Rng& g) {
    SoundBuffer s = whoosh(0.5, 700, 2200, g, 2.0, 0.45);
    s.mix(tap(700, 900, 0.08, g, 0.0), 0.38, 0.25);
    return s;
  });
  add("Throw_SFX.mp3", [](Rng& g) { return whoosh(0.35, 1800, 500, g, 1.8, 0.35); });
  add("item_pick_up.mp3", [](Rng& g) {
    SoundBuffer s = additive(0.25, glide(420, 1100, 0.12), pluckEnvelope(0.002, 0.06), {{1, 1}, {2, 0.2}});
    s.mix(tap(1400, 1200, 0.05, g, 0.1), 0.1, 0.3);
    return s;
  });
  add("Put_Sfx.mp3", [](Rng& g) { return thud(180, 0.22, g, 0.5); });
  add("DropItem.mp3", [](Rng& g) {
    SoundBuffer s = click(3200, 0.05, g);
    s.mix(plip(1300, 0.05), 0.0, 0.4);
    return s;
  });
  add("Trash_Object.mp3", [](Rng& g) {
    SoundBuffer s = thud(140, 0.35, g, 0.7);
    SoundBuffer rattle = grains(0.3, constant(60), 0.01, 1500, 4500, g);
    s.mix(rattle, 0.03, 0.35);
    return s;
  });
  add("HammerTap.mp3", [](Rng& g) {
    SoundBuffer s = thud(220, 0.2, g, 0.6);
    s.mix(click(1800, 0.03, g), 0.0, 0.5);
    return s;
  });
  add("Rat_Hammer_Action.mp3", [](Rng& g) {
    SoundBuffer s = thud(160, 0.25, g, 0.8);
    // Recipes often let mix() grow the buffer instead of reserving the length first. Here a 0.25 s
    // thud becomes 0.75 s, as the boing runs from 0.05 to 0.5 s and the sparkle from 0.25 to 0.75
    // s.
    s.mix(boing(0.45, 700, 240, 14), 0.05, 0.6);
    s.mix(sparkle(0.5, 4, g, 88, 100), 0.25, 0.5);
    return s;
  });
  add("snd_knife_select.mp3", [](Rng& g) {
    // Partials at 1.47, 2.09, 2.9 and 3.7 times the base are not whole multiples, which makes the
    // ring sound like metal rather than like a sung or bowed note.
    SoundBuffer s = additive(0.55, constant(2350), pluckEnvelope(0.002, 0.14),
                             {{1, 1.0}, {1.47, 0.6}, {2.09, 0.4}, {2.9, 0.3}, {3.7, 0.2}});
    s.mix(whoosh(0.18, 3000, 7000, g, 2.0), 0.0, 0.6);
    return s;
  });
  add("nail_clipper.mp3", [](Rng& g) {
    SoundBuffer s = click(4200, 0.04, g);
    s.mix(click(2600, 0.05, g), 0.035, 0.7);
    return s;
  });
  add("WKP_Lamp_OffOn.mp3", [](Rng& g) {
    SoundBuffer s = click(2100, 0.04, g);
    s.mix(thud(400, 0.06, g, 0.2), 0.0, 0.4);
    return s;
  });
  add("curtain Open.mp3", [](Rng& g) {
    SoundBuffer s = whoosh(0.6, 900, 3200, g, 0.9, 0.5);
    for (int i = 0; i < 5; ++i) s.mix(bell(2800 + 300 * i, 0.1, 0.3), 0.05 + 0.08 * i, 0.12);
    return s;
  });
  add("door_open.mp3", [](Rng& g) {
    // A short creak (a bowed, wobbling resonance) and the latch.
    Curve f = [](double t) { return 330 + 90 * std::sin(2 * kPi * 3.5 * t) + 60 * t; };
    SoundBuffer creak =
        additive(0.7, f, ahr(0.05, 0.7, 0.25), {{1, 1}, {2, 0.7}, {3, 0.5}, {4, 0.4}, {5, 0.3}});
    bandpass(creak, constant(1300), 1.2);
    SoundBuffer s = click(1500, 0.05, g);
    // The band-pass changes the creak's level, so it is brought to full peak before 0.6 sets its
    // share against the click.
    creak.normalize(1.0);
    s.mix(creak, 0.08, 0.6);
    return s;
  });
  add("door_close.mp3", [](Rng& g) {
    SoundBuffer s = thud(110, 0.4, g, 0.7);
    s.mix(click(1700, 0.05, g), 0.06, 0.6);
    return s;
  });
  add("Machine_ON_OFF.mp3", [](Rng& g) {
    SoundBuffer s = click(1800, 0.05, g);
    s.mix(additive(0.12, constant(1320), ahr(0.005, 0.12, 0.04), {{1, 1}, {3, 0.2}}), 0.06, 0.5);
    s.mix(additive(0.16, constant(1760), ahr(0.005, 0.16, 0.06), {{1, 1}, {3, 0.2}}), 0.2, 0.5);
    return s;
  });
  add("beep_01.mp3", [](Rng&) {
    return additive(0.16, constant(2093), ahr(0.004, 0.16, 0.03), {{1, 1}, {3, 0.15}});
  });
  add("Wronge_Ans.mp3", [](Rng&) {
    SoundBuffer s =
        additive(0.3, constant(midi(64)), ahr(0.01, 0.3, 0.1), {{1, 1}, {2, 0.3}, {3, 0.35}, {5, 0.15}});
    s.mix(additive(0.45, glide(midi(60), midi(58), 0.45), ahr(0.01, 0.45, 0.25),
                   {{1, 1}, {2, 0.3}, {3, 0.35}, {5, 0.15}}),
          0.28);
    lowpass(s, constant(2500));
    return s;
  });

  // Successes and celebrations.
  add("Sparkle.mp3", [](Rng& g) { return sparkle(1.0, 9, g); });
  add("tool_particle.mp3", [](Rng& g) {
    SoundBuffer s = chimes({84, 88, 91, 96}, 0.07, 0.6);
    s.mix(sparkle(0.7, 4, g, 96, 106), 0.15, 0.35);
    return s;
  });
  add("View_Done_Particle.mp3", [](Rng& g) {
    // A small fanfare: a rising call, then a held major chord with chimes over it.
    SoundBuffer s(2.2);
    const double call[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) s.mix(horn(midi(call[i]), 0.16), 0.14 * i, 0.5);
    for (double n : {72.0, 76.0, 79.0, 84.0}) s.mix(horn(midi(n), 1.4), 0.45, 0.32);
    s.mix(chimes({84, 88, 91, 96, 100}, 0.08, 0.9, 0.7), 0.45, 0.35);
    s.mix(sparkle(1.4, 8, g), 0.6, 0.3);
    return s;
  });

  // Kitten voices. Happy ones rise and chirp; sad ones fall slowly with a wavering pitch.
  add("New_Cat_Happ_1.mp3", [](Rng& g) {
    // The pitch lists given to meow() run from 0 to 1 whatever the length, while points() curves
    // in this table use seconds. A meow can be lengthened by its duration alone; a noise or
    // voice() layer needs its points moved as well.
    return meow(0.6, {{0, 620}, {0.35, 920}, {0.7, 840}, {1, 700}}, g);
  });
  add("New_Cat_Happ_2.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.22, {{0, 660}, {0.5, 840}, {1, 780}}, g, 0.1, false);
    s.mix(meow(0.55, {{0, 680}, {0.3, 1000}, {0.75, 920}, {1, 760}}, g), 0.24);
    return s;
  });
  add("New_Cat_Happ_3.mp3", [](Rng& g) {
    return meow(0.65, {{0, 610}, {0.5, 720}, {0.85, 1000}, {1, 1040}}, g, 0.06, false);
  });
  add("New_Cat_Happ_4.mp3", [](Rng& g) {
    SoundBuffer s = purr(0.7, 26, g);
    // The gain has to come before the mix: it lowers the purr alone to 0.35, and the meow then
    // joins unscaled.
    s.gain(0.35);
    s.mix(meow(0.45, {{0, 720}, {0.4, 1040}, {1, 880}}, g, 0.08, false), 0.35);
    return s;
  });
  add("New_Cat_Sad.mp3", [](Rng& g) {
    return meow(1.1, {{0, 720}, {0.2, 770}, {0.6, 610}, {1, 450}}, g, 0.1, true, 0.045);
  });
  add("New_Cat_Sad_2.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.5, {{0, 700}, {0.3, 740}, {1, 560}}, g, 0.1, true, 0.04);
    s.mix(meow(0.85, {{0, 690}, {0.25, 720}, {0.7, 540}, {1, 420}}, g, 0.12, true, 0.05), 0.6);
    return s;
  });
  add("Cat_Expression_meow1.mp3", [](Rng& g) { return meow(0.55, {{0, 640}, {0.4, 860}, {1, 690}}, g); });
  add("Cat_Expression_meow2.mp3", [](Rng& g) {
    return meow(0.8, {{0, 580}, {0.3, 780}, {0.6, 800}, {1, 560}}, g, 0.07, true, 0.03);
  });
  add("Cat_Expression_meow3.mp3", [](Rng& g) {
    return meow(0.35, {{0, 760}, {0.5, 1080}, {1, 960}}, g, 0.05, false);
  });
  add("Cat_Expression_meow4.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.3, {{0, 720}, {0.5, 920}, {1, 800}}, g);
    s.mix(meow(0.45, {{0, 760}, {0.4, 960}, {1, 680}}, g), 0.33);
    return s;
  });
  add("WKP_Dressup_SFX_1.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.5, {{0, 680}, {0.3, 1000}, {1, 880}}, g, 0.06, false);
    s.mix(chimes({84, 88, 91}, 0.08, 0.6), 0.3, 0.4);
    return s;
  });
  add("WKP_Dressup_SFX_2.mp3", [](Rng& g) {
    SoundBuffer s = giggle({800, 860, 920}, 0.16, g);
    s.mix(sparkle(0.7, 5, g), 0.3, 0.35);
    return s;
  });
  add("WKP_Dressup_SFX_3.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.3, {{0, 720}, {1, 840}}, g, 0.06, false);
    s.mix(meow(0.5, {{0, 800}, {0.3, 1080}, {1, 960}}, g, 0.06, false), 0.3);
    s.mix(chimes({79, 84}, 0.15, 0.7), 0.5, 0.35);
    return s;
  });
  add("WKP_Dressup_SFX_4.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.7, {{0, 640}, {0.25, 960}, {0.55, 1040}, {1, 800}}, g, 0.06, false);
    SoundBuffer harp(1.0);
    // The comparisons add 1 once i passes 2 and again once it passes 5, so the notes are 72, 74,
    // 76, 79, 81, 83, 86 and 88. Plucks 0.05 s apart with 0.5 s each overlap into a harp sweep.
    for (int i = 0; i < 8; ++i)
      harp.mix(pluck(midi(72 + 2 * i + (i > 2) + (i > 5)), 0.5, 0.8), 0.05 * i, 0.35);
    s.mix(harp, 0.25);
    return s;
  });
  add("WKP_Dressup_SFX_5.mp3", [](Rng& g) {
    SoundBuffer s = meow(0.55, {{0, 720}, {0.35, 1040}, {1, 920}}, g, 0.05, false);
    for (int i = 0; i < 3; ++i) s.mix(pluck(midi(84 + 4 * i), 0.4, 1.0), 0.35 + 0.1 * i, 0.35);
    return s;
  });
  add("WKP_Dressup_SFX_6.mp3", [](Rng& g) {
    SoundBuffer s = purr(0.5, 26, g);
    s.gain(0.25);
    s.mix(meow(0.6, {{0, 700}, {0.4, 1020}, {1, 920}}, g, 0.06, false), 0.15);
    s.mix(sparkle(0.8, 6, g), 0.4, 0.4);
    return s;
  });
  add("WKP_Cat_Kiss_SFX.mp3", [](Rng& g) {
    // A lip smack ("mwah") and a pleased chirp.
    SoundBuffer smack = noise(0.05, NoiseColor::White, g);
    bandpass(smack, constant(1800), 1.5);
    shape(smack, pluckEnvelope(0.001, 0.01));
    SoundBuffer s(0.6);
    s.mix(sine(0.08, glide(300, 900, 0.05), pluckEnvelope(0.002, 0.02)), 0.0, 0.6);
    s.mix(smack, 0.0, 0.8);
    s.mix(meow(0.35, {{0, 800}, {0.5, 1040}, {1, 960}}, g, 0.08, false), 0.15, 0.7);
    return s;
  });
  add("WKP_Cat_Wakeup_SFX.mp3", [](Rng& g) {
    // A yawn: a breathy vowel opening wide and sliding down, then a little waking mew.
    VoiceShape y;
    // The curves end at 1.1 s, the length given to voice(), and amp is back at zero there, so the
    // yawn closes silently. The mew follows at 1.15 s and extends the buffer to 1.6 s.
    y.f0 = points({{0, 620}, {0.4, 780}, {1.1, 480}});
    y.amp = points({{0, 0}, {0.2, 0.8}, {0.8, 0.7}, {1.1, 0}});
    y.f1 = points({{0, 500}, {0.4, 1200}, {1.1, 800}});
    y.f2 = points({{0, 1700}, {0.4, 1700}, {1.1, 1100}});
    y.f3 = constant(3400);
    y.breath = 0.35;
    y.vibratoDepth = 0.02;
    SoundBuffer s = voice(1.1, y, g);
    s.mix(meow(0.45, {{0, 680}, {0.4, 920}, {1, 800}}, g, 0.06, false), 1.15, 0.9);
    return s;
  });
  add("WKP_Chracter_Hungry.mp3", [](Rng& g) {
    SoundBuffer s =
        meow(1.1, {{0, 660}, {0.25, 800}, {0.5, 680}, {0.75, 780}, {1, 560}}, g, 0.1, true, 0.035);
    SoundBuffer tummy = noise(0.6, NoiseColor::Brown, g);
    lowpass(tummy, constant(180), 2.0);
    shape(tummy, points({{0, 0}, {0.2, 1}, {0.6, 0}}));
    tummy.normalize(1.0);
    s.mix(tummy, 1.05, 0.35);
    return s;
  });
  add("WKP_Chracter Open Mouth.mp3", [](Rng& g) {
    VoiceShape a;
    a.f0 = points({{0, 700}, {0.35, 820}});
    a.amp = points({{0, 0}, {0.05, 0.8}, {0.25, 0.7}, {0.35, 0}});
    a.f1 = points({{0, 450}, {0.15, 1200}});
    a.f2 = constant(1700);
    a.f3 = constant(3400);
    a.breath = 0.15;
    return voice(0.35, a, g);
  });
  add("WKP_Chracter Close Mouth.mp3", [](Rng& g) {
    VoiceShape m;
    m.f0 = points({{0, 760}, {0.25, 640}});
    m.amp = points({{0, 0}, {0.03, 0.7}, {0.2, 0.5}, {0.25, 0}});
    m.f1 = points({{0, 1100}, {0.15, 400}});
    m.f2 = points({{0, 1600}, {0.15, 1200}});
    m.f3 = constant(3000);
    m.breath = 0.05;
    SoundBuffer s = voice(0.25, m, g);
    s.mix(sine(0.04, glide(500, 250, 0.03), pluckEnvelope(0.001, 0.008)), 0.2, 0.4);
    return s;
  });
  add("WKP_Eat_Laugh.mp3", [](Rng& g) { return giggle({920, 880, 840, 780}, 0.15, g); });
  add("WKP_Eat_Laugh2.mp3", [](Rng& g) { return giggle({760, 820, 880, 940, 1000}, 0.13, g); });
  add("WKP_Sleep1_SFX.mp3", [](Rng& g) {
    // A sleepy sigh: breath with a low, fading vowel.
    VoiceShape v;
    v.f0 = points({{0, 560}, {1.0, 430}});
    v.amp = points({{0, 0}, {0.25, 0.6}, {0.7, 0.4}, {1.0, 0}});
    v.f1 = points({{0, 900}, {1.0, 600}});
    v.f2 = points({{0, 1500}, {1.0, 1000}});
    v.f3 = constant(3000);
    v.breath = 0.6;
    v.brightness = 0.6;
    return voice(1.0, v, g);
  });
  add(
      "WKP_Sleep_SFX.mp3",
      [](Rng& g) {
        // One snore cycle that loops: a purring inhale and a soft whistling exhale.
        const double L = 3.0;
        // The inhale fills 0.1 to 1.4 s and the exhale 1.5 to 2.7 s. The quiet at each end is
        // longer than the 0.06 s loop crossfade, so the seam joins silence to silence.
        SoundBuffer s(L);
        SoundBuffer in = purr(1.3, 22, g);
        shape(in, points({{0, 0}, {0.8, 1}, {1.3, 0}}));
        s.mix(in, 0.1, 0.8);
        SoundBuffer out = noise(1.2, NoiseColor::Pink, g);
        bandpass(out, points({{0, 900}, {1.2, 600}}), 1.0);
        shape(out, points({{0, 0}, {0.2, 1}, {1.2, 0}}));
        out.normalize(1.0);
        s.mix(out, 1.5, 0.3);
        s.mix(sine(0.9, points({{0, 1250}, {0.9, 1050}}), points({{0, 0}, {0.2, 1}, {0.9, 0}})), 1.55, 0.05);
        return s;
      },
      true);
  add(
      "WKP_Eat1.mp3",
      [](Rng& g) {
        // Munching that loops: crunchy bites with a contented "nom".
        const double L = 1.4;
        SoundBuffer s(L);
        for (int i = 0; i < 4; ++i) {
          SoundBuffer crunch = grains(0.16, constant(260), 0.008, 900, 5000, g);
          shape(crunch, points({{0, 1}, {0.16, 0}}));
          // Bites sit 0.35 s apart, four to the 1.4 s loop, each nom starting as its crunch dies
          // away. The last nom runs from 1.25 to 1.4 s, so it just fits; anything longer would
          // make mix() extend the loop and upset the rhythm.
          s.mix(crunch, 0.05 + i * 0.35, 0.8);
          VoiceShape nom;
          nom.f0 = points({{0, 560}, {0.14, 500}});
          nom.amp = points({{0, 0}, {0.03, 0.6}, {0.12, 0.4}, {0.15, 0}});
          nom.f1 = points({{0, 400}, {0.07, 800}, {0.15, 400}});
          nom.f2 = constant(1300);
          nom.f3 = constant(3000);
          nom.breath = 0.05;
          s.mix(voice(0.15, nom, g), 0.2 + i * 0.35, 0.25);
        }
        return s;
      },
      true);
  add(
      "WKP_Eat4.mp3",
      [](Rng& g) {
        // Slurping a treat, looping.
        const double L = 1.2;
        SoundBuffer s(L);
        for (int i = 0; i < 3; ++i) {
          SoundBuffer slurp = noise(0.3, NoiseColor::Pink, g);
          bandpass(slurp, glide(600, 2400, 0.3), 3.0);
          shape(slurp, points({{0, 0}, {0.1, 1}, {0.3, 0}}));
          s.mix(slurp, 0.05 + i * 0.4, 0.7);
          s.mix(plip(g.range(500, 800), 0.06), 0.3 + i * 0.4, 0.4);
        }
        return s;
      },
      true);
  add(
      "ETV_Eating.mp3",
      [](Rng& g) {
        // Sipping through a straw, looping: airy slurps with bubbles.
        const double L = 1.0;
        SoundBuffer s(L);
        for (int i = 0; i < 2; ++i) {
          SoundBuffer sip = noise(0.4, NoiseColor::White, g);
          bandpass(sip, points({{0, 1400}, {0.2, 2600}, {0.4, 1800}}), 4.0);
          shape(sip, points({{0, 0}, {0.08, 1}, {0.3, 0.8}, {0.4, 0}}));
          s.mix(sip, 0.05 + i * 0.5, 0.6);
          for (int b = 0; b < 3; ++b) s.mix(plip(g.range(400, 700), 0.05), 0.1 + i * 0.5 + b * 0.09, 0.3);
        }
        return s;
      },
      true);
  add("drinkGlass.mp3", [](Rng& g) {
    SoundBuffer s = additive(0.22, glide(320, 150, 0.15), pluckEnvelope(0.005, 0.06), {{1, 1}, {2, 0.3}});
    SoundBuffer gurgle = noise(0.2, NoiseColor::Brown, g);
    lowpass(gurgle, constant(500), 2.0);
    shape(gurgle, pluckEnvelope(0.005, 0.05));
    gurgle.normalize(1.0);
    s.mix(gurgle, 0.0, 0.3);
    return s;
  });

  // Water.
  add("WaterClean.mp3", [](Rng& g) {
    SoundBuffer s = water(2.5, g, 9, 500, 1600);
    s.mix(rub(2.5, 3, 700, 1800, g, 1.0), 0.0, 0.5);
    return s;
  });
  add("Shower.mp3", [](Rng& g) {
    SoundBuffer s = noise(1.0, NoiseColor::White, g);
    highpass(s, constant(1500));
    lowpass(s, constant(9000));
    shape(s, ahr(0.08, 1.0, 0.15));
    s.mix(water(1.0, g, 14, 700, 2000), 0.0, 0.5);
    return s;
  });
  add(
      "ShowerSFX.mp3",
      [](Rng& g) {
        // There is no envelope here, unlike in the one-shot Shower recipe: a level that fell at
        // the ends would be heard as a dip on each repeat, while steady noise blends in the
        // crossfade.
        SoundBuffer s = noise(3.0, NoiseColor::White, g);
        highpass(s, constant(1400));
        lowpass(s, constant(9000));
        SoundBuffer w = water(3.0, g, 12, 700, 2000);
        s.normalize(0.7);
        s.mix(w, 0.0, 0.6);
        return s;
      },
      true);
  add("Toilet_water.mp3", [](Rng& g) {
    SoundBuffer s = water(2.0, g, 20, 350, 1200);
    SoundBuffer rush = noise(2.0, NoiseColor::Pink, g);
    bandpass(rush, constant(900), 0.8);
    rush.normalize(0.8);
    s.mix(rush, 0.0, 0.6);
    // The envelope comes after the mix so that flow, bubbles and rush swell and drain together,
    // reaching zero at 2.0 s.
    shape(s, points({{0, 0}, {0.1, 1}, {1.4, 0.9}, {2.0, 0}}));
    return s;
  });
  add("Mirror_View_Gargle.mp3", [](Rng& g) {
    // Gargling: a throaty vowel shaken by irregular bubbling.
    SoundBuffer s = noise(1.8, NoiseColor::Brown, g);
    bandpass(s, constant(700), 2.0);
    shape(s, [](double t) {
      // Sines at 23 and 31 Hz drift in and out of step eight times a second, so the shaking does
      // not settle into a plain tremolo. With weights of 0.5 the sum stays within -1 and 1;
      // squared, it gives a gain between 0.2 and 1.
      const double wobble = 0.5 * std::sin(2 * kPi * 23 * t) + 0.5 * std::sin(2 * kPi * 31 * t + 1.0);
      return 0.2 + 0.8 * wobble * wobble;
    });
    shape(s, ahr(0.1, 1.8, 0.3));
    s.normalize(1.0);
    VoiceShape v;
    v.f0 = constant(480);
    v.amp = ahr(0.1, 1.8, 0.3);
    v.f1 = constant(700);
    v.f2 = constant(1100);
    v.f3 = constant(2800);
    v.breath = 0.0;
    v.vibratoHz = 26;
    v.vibratoDepth = 0.06;
    SoundBuffer tone = voice(1.8, v, g);
    tone.normalize(1.0);
    s.mix(tone, 0.0, 0.35);
    return s;
  });
  add("drop_11.mp3", [](Rng&) { return plip(700, 0.18); });
  add("Drop_SFX.mp3", [](Rng&) { return plip(900, 0.15); });
  add("MV_Item_Drop.mp3", [](Rng& g) {
    SoundBuffer s(0.9);
    for (int i = 0; i < 6; ++i) {
      // One start time is drawn per drop and shared by its thud, splash and plip. Jitter of up to
      // 0.04 s on a 0.11 s spacing keeps the drops in order, and the last starts by 0.61 s, so it
      // ends inside the 0.9 s buffer.
      const double at = 0.02 + i * 0.11 + g.range(0, 0.04);
      s.mix(thud(g.range(150, 260), 0.12, g, 0.3), at, 0.5);
      SoundBuffer splash = noise(0.15, NoiseColor::White, g);
      bandpass(splash, constant(g.range(1500, 3000)), 1.2);
      shape(splash, pluckEnvelope(0.002, 0.04));
      s.mix(splash, at, 0.5);
      s.mix(plip(g.range(500, 900), 0.07), at + 0.03, 0.4);
    }
    return s;
  });
  add("syruf_pour.mp3", [](Rng& g) {
    SoundBuffer s = noise(1.6, NoiseColor::Brown, g);
    bandpass(
        s, [](double t) { return 450 + 120 * std::sin(2 * kPi * 5.0 * t); }, 3.0);
    shape(s, points({{0, 0}, {0.15, 1}, {1.3, 0.9}, {1.6, 0}}));
    s.normalize(1.0);
    for (int i = 0; i < 7; ++i) s.mix(plip(g.range(300, 500), 0.08), 0.15 + i * 0.2, 0.35);
    return s;
  });
  add("Spray.mp3", [](Rng& g) {
    SoundBuffer s = noise(0.26, NoiseColor::White, g);
    highpass(s, constant(3500));
    shape(s, points({{0, 0}, {0.015, 1}, {0.18, 0.7}, {0.26, 0}}));
    return s;
  });
  add("Mask.mp3", [](Rng& g) {
    SoundBuffer s = rub(0.4, 1, 400, 1200, g, 1.5, NoiseColor::Brown);
    for (int i = 0; i < 3; ++i) s.mix(plip(g.range(700, 1300), 0.04), 0.08 + i * 0.1, 0.3);
    return s;
  });
  add("soap rub.mp3", [](Rng& g) {
    SoundBuffer s = rub(1.28, 3, 600, 1800, g, 1.3);
    SoundBuffer foam = grains(1.28, constant(40), 0.01, 1200, 3500, g);
    s.mix(foam, 0.0, 0.25);
    for (int i = 0; i < 6; ++i) s.mix(plip(g.range(900, 1600), 0.04), g.range(0.05, 1.2), 0.25);
    return s;
  });

  // Rubbing, brushing, filing.
  add("Teeth brush.mp3", [](Rng& g) { return rub(1.26, 6, 2500, 6000, g, 1.4, NoiseColor::White); });
  add("Brush_Particle.mp3", [](Rng& g) { return rub(0.86, 4, 2200, 5500, g, 1.4, NoiseColor::White); });
  add("Towel_RUB.mp3", [](Rng& g) { return rub(0.79, 2, 700, 2000, g, 1.0); });
  add("Cotton_rub.mp3", [](Rng& g) { return rub(0.63, 2, 900, 2400, g, 1.2); });
  add("tOUNGE_cLEAN.mp3", [](Rng& g) { return rub(3.37, 8, 1200, 3200, g, 2.0); });
  add("Nail_Filer.mp3", [](Rng& g) {
    // A rasp: noise chopped by the file's teeth, quicker than the eye can follow.
    SoundBuffer s = rub(0.3, 1, 3000, 5500, g, 1.5, NoiseColor::White);
    // fabs() folds the 45 Hz sine so that it pulses 90 times a second, and the floor of 0.4 keeps
    // the scrape from breaking into separate bursts.
    shape(s, [](double t) { return 0.4 + 0.6 * std::fabs(std::sin(2 * kPi * 45 * t)); });
    return s;
  });
  add("shake_salt.mp3", [](Rng& g) {
    SoundBuffer s = grains(0.3, points({{0, 400}, {0.15, 250}, {0.3, 50}}), 0.006, 3000, 8000, g);
    return s;
  });
  add("add_powder.mp3", [](Rng& g) {
    SoundBuffer s = noise(1.2, NoiseColor::Pink, g);
    bandpass(s, constant(2500), 0.8);
    shape(s, ahr(0.1, 1.2, 0.4));
    s.normalize(0.6);
    s.mix(grains(1.2, constant(120), 0.006, 2500, 7000, g), 0.0, 0.5);
    return s;
  });
  add("maker_pouring_sugar 2.mp3", [](Rng& g) {
    SoundBuffer s = grains(1.5, points({{0, 100}, {0.2, 600}, {1.2, 600}, {1.5, 50}}), 0.005, 2500, 9000, g);
    SoundBuffer hiss = noise(1.5, NoiseColor::White, g);
    highpass(hiss, constant(5000));
    shape(hiss, ahr(0.2, 1.5, 0.3));
    s.mix(hiss, 0.0, 0.08);
    return s;
  });
  add("tubeapply.mp3", [](Rng& g) { return squelch(0.55, g, 300, 900); });
  add("NEW_CreamSFX.mp3", [](Rng& g) {
    SoundBuffer s = squelch(0.7, g, 250, 700);
    s.mix(sparkle(0.5, 3, g, 90, 100), 0.3, 0.3);
    return s;
  });
  add("tooth paste apply.mp3", [](Rng& g) { return squelch(0.6, g, 400, 1100); });

  // Machines and household things.
  add("Scretch_remove_Machine.mp3", [](Rng& g) {
    // A small dental polisher whirring up, humming and winding down.
    Curve speed = points({{0, 0}, {0.4, 1}, {3.3, 1}, {3.73, 0}});
    SoundBuffer s = motor(3.73, 900, speed, g, 0.2);
    shape(s, [](double t) { return 0.85 + 0.15 * std::sin(2 * kPi * 6 * t); });
    return s;
  });
  add("steam machine.mp3", [](Rng& g) {
    SoundBuffer hiss = noise(1.97, NoiseColor::White, g);
    highpass(hiss, constant(2500));
    shape(hiss, points({{0, 0}, {0.25, 1}, {1.6, 0.8}, {1.97, 0}}));
    hiss.normalize(0.7);
    SoundBuffer hum = motor(1.97, 120, points({{0, 0}, {0.2, 1}, {1.8, 1}, {1.97, 0}}), g, 0.1);
    hiss.mix(hum, 0.0, 0.35);
    return hiss;
  });
  add(
      "Washing_machine_cycle.mp3",
      [](Rng& g) {
        // The drum turning, looping: low rumble with the water sloshing twice per turn.
        const double L = 4.0;
        SoundBuffer s = noise(L, NoiseColor::Brown, g);
        lowpass(s, constant(350), 1.0);
        // This works out as four swells in the 4 s loop, with the gain between 0.2 and 1. The band
        // sweep below makes two cycles and the slosh, a squared sine, swells four times. Whole
        // cycles per loop leave each curve at nearly the same point on both sides of the seam, so
        // keep the factors whole when changing them.
        shape(s, [L](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 2.0 * t / L * 2.0); });
        s.normalize(1.0);
        SoundBuffer slosh = noise(L, NoiseColor::Pink, g);
        bandpass(
            slosh, [L](double t) { return 700 + 300 * std::sin(2 * kPi * 2.0 * t / L); }, 1.5);
        shape(slosh, [L](double t) { return std::pow(std::fabs(std::sin(2 * kPi * t / L * 2.0)), 2.0); });
        slosh.normalize(1.0);
        s.mix(slosh, 0.0, 0.45);
        SoundBuffer hum = additive(L, constant(100), constant(1.0), {{1, 1}, {2, 0.5}, {3, 0.2}});
        s.mix(hum, 0.0, 0.12);
        return s;
      },
      true);
  add("mixer on off.mp3", [](Rng& g) {
    return motor(1.5, 180, points({{0, 0}, {0.3, 1}, {1.1, 1}, {1.5, 0}}), g, 0.4);
  });
  add(
      "Mixture.mp3",
      [](Rng& g) {
        // The blender running, looping.
        const double L = 2.0;
        // Speed stays between 0.9 and 1, which puts the pitch between about 178 and 190 Hz. The
        // gain curve in motor() is already at its limit of 1 there, so the hum wavers in pitch and
        // not in loudness.
        SoundBuffer s = motor(
            L, 190, [](double t) { return 0.95 + 0.05 * std::sin(2 * kPi * 2.0 * t); }, g, 0.5);
        SoundBuffer swirl = noise(L, NoiseColor::Pink, g);
        bandpass(
            swirl, [](double t) { return 900 + 400 * std::sin(2 * kPi * 1.0 * t); }, 1.2);
        swirl.normalize(1.0);
        s.mix(swirl, 0.0, 0.3);
        return s;
      },
      true);
  add("iron_move.mp3", [](Rng& g) {
    SoundBuffer s = rub(3.12, 3, 500, 1200, g, 0.8);
    for (int i = 0; i < 2; ++i) {
      SoundBuffer puff = noise(0.6, NoiseColor::White, g);
      highpass(puff, constant(3000));
      shape(puff, points({{0, 0}, {0.05, 1}, {0.6, 0}}));
      s.mix(puff, 0.4 + i * 1.4, 0.35);
    }
    return s;
  });
  add("injection_levels.mp3", [](Rng& g) {
    // The plunger pressing down in little steps, each a small rising tone.
    SoundBuffer s(1.0);
    // Each tone begins at the frequency where the last one ended: 600 to 750, 750 to 900, and so
    // on up to 1200 Hz. Starts are 0.22 s apart and tones last 0.16 s, so the steps stay separate.
    for (int i = 0; i < 4; ++i)
      s.mix(additive(0.16, glide(600 + 150 * i, 750 + 150 * i, 0.16), ahr(0.01, 0.16, 0.06),
                     {{1, 1}, {2, 0.25}}),
            i * 0.22, 0.6);
    SoundBuffer squeak = noise(0.9, NoiseColor::Pink, g);
    bandpass(squeak, glide(900, 1600, 0.9), 5.0);
    shape(squeak, ahr(0.05, 0.9, 0.2));
    squeak.normalize(0.3);
    s.mix(squeak, 0.0);
    return s;
  });
  add(
      "ClockSound.mp3",
      [](Rng& g) {
        // Tick-tock, looping: four woody clicks a loop.
        const double L = 2.0;
        SoundBuffer s(L);
        for (int i = 0; i < 4; ++i) {
          s.mix(click(i % 2 ? 1900 : 2500, 0.05, g), i * 0.5, 1.0);
          s.mix(thud(i % 2 ? 600 : 800, 0.05, g, 0.1), i * 0.5, 0.3);
        }
        return s;
      },
      true);
  add("AlarmSound.mp3", [](Rng& g) { return alarm(1.8, 2, g); });
  add("AlarmSound12.mp3", [](Rng& g) { return alarm(2.6, 3, g); });
  add("DvdSound.mp3", [](Rng& g) { return radioTune(g); });
  add(
      "Insect Bee Fly.mp3",
      [](Rng&) {
        // A buzzing fly, looping: a buzzy tone whose pitch and loudness drift as it flies around.
        const double L = 2.0;
        // The drifts run at 1.5, 7 and 1 Hz, which is 3, 14 and 2 whole cycles in 2 s, so pitch
        // and loudness nearly meet at the seam. The pitch stays between 198 and 232 Hz, and the
        // band-pass follows the same 1.5 Hz motion, so the buzz brightens as it rises.
        Curve f = [](double t) {
          return 215 + 12 * std::sin(2 * kPi * 1.5 * t) + 5 * std::sin(2 * kPi * 7 * t);
        };
        Curve a = [](double t) { return 0.75 + 0.25 * std::sin(2 * kPi * 1.0 * t); };
        SoundBuffer s = additive(
            L, f, a, {{1, 1}, {2, 0.8}, {3, 0.6}, {4, 0.5}, {5, 0.4}, {6, 0.3}, {7, 0.25}, {9, 0.15}});
        bandpass(
            s, [](double t) { return 1100 + 300 * std::sin(2 * kPi * 1.5 * t); }, 0.9);
        return s;
      },
      true);
  add("Kill_Insect.mp3", [](Rng& g) {
    SoundBuffer slap = noise(0.12, NoiseColor::White, g);
    bandpass(slap, constant(1500), 0.8);
    shape(slap, pluckEnvelope(0.001, 0.025));
    SoundBuffer s = thud(200, 0.2, g, 0.3);
    s.mix(slap, 0.0, 1.0);
    s.mix(squelch(0.15, g, 600, 300), 0.05, 0.4);
    return s;
  });

  // Music.
  add(
      "MainBgSound.mp3", [](Rng& g) { return mainMusic(g); }, true);
  // back() is the recipe added just above, so this line must stay right after it. With 0, render()
  // skips crossfadeLoop(), which would cut 0.06 s from the 40 s and make the beat stumble on each
  // repeat.
  r.back().loopFade = 0.0;  // already folded onto itself bar for bar
  return r;
}

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes::all() {
  // Built on the first call; C++ runs this initialisation once even if several threads arrive
  // together. The vector is const and lasts until the program exits, so pointers from find() stay
  // valid.
  static const std::vector<SoundRecipe> recipes = makeRecipes();
  return recipes;
}

const SoundRecipe* SoundRecipes::find(const std::string& file) {
  // The match is exact, including case, spaces and extension, and an unknown name gives nullptr,
  // which callers must check for.
  for (const SoundRecipe& r : all())
    if (r.file == file) return &r;
  return nullptr;
}

SoundBuffer SoundRecipes::render(const SoundRecipe& recipe) {
  // A fresh generator per call makes the result independent of which sounds were rendered before.
  // Renaming a file gives it a new seed and so changes its noise and jitter.
  Rng rng = Rng::fromName(recipe.file);
  SoundBuffer s = recipe.make(rng);
  if (!recipe.loop) {
    s.fadeIn(0.002);
    // One-shots get short ramps so that they do not click at the ends. The quarter-length cap
    // protects tiny sounds: 0.05 s fades for 0.0125 s, while 0.12 s and longer get the full 0.03
    // s. Loops skip both ramps, which would leave a hole at the seam.
    s.fadeOut(std::min(0.03, s.duration() / 4));
  } else if (recipe.loopFade > 0) {
    s.crossfadeLoop(recipe.loopFade);
  }
  // Levelling comes last because the fades and the crossfade alter the samples. It also means that
  // levels inside a recipe only set the balance between its layers.
  levelTo(s, kLoudnessDb, kPeakCeiling, recipe.loop);
  return s;
}

}  // namespace mew::sound
