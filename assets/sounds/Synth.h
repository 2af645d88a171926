// The synthesis vocabulary of the sound recipes: time curves, oscillators, noise, filters and a
// few instruments (bell, pluck, kitten voice). Everything is deterministic given the Rng passed in.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "assets/sounds/Rng.h"
#include "assets/sounds/SoundBuffer.h"

namespace mew::sound {

// A value that changes over time (seconds from the start of the sound).
using Curve = std::function<double(double)>;

Curve constant(double v);
// Piecewise-linear through (time, value) points, holding the first and last values outside them.
Curve points(std::vector<std::pair<double, double>> pts);
// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
Curve glide(double from, double to, double seconds);
// Attack-decay envelope: linear rise over `attack`, exponential fall with time constant `decay`.
Curve pluckEnvelope(double attack, double decay);
// Attack, hold, release (linear), zero after `length`.
Curve ahr(double attack, double length, double release);

enum class NoiseColor { White, Pink, Brown };

struct Partial {
  double ratio;  // multiple of the fundamental
  double gain;
  double decay = 0.0;  // exponential time constant in seconds; 0 = no decay of its own
};

// Sum of sine partials following a frequency curve and an amplitude curve.
SoundBuffer additive(double seconds, const Curve& freq, const Curve& amp,
                     const std::vector<Partial>& partials, double startPhase = 0.0);
SoundBuffer sine(double seconds, const Curve& freq, const Curve& amp);
SoundBuffer noise(double seconds, NoiseColor color, Rng& rng);

// Filters in place; cutoff/centre may vary over time. Q as in the usual biquad cookbook.
void lowpass(SoundBuffer& buf, const Curve& cutoff, double q = 0.707);
void highpass(SoundBuffer& buf, const Curve& cutoff, double q = 0.707);
void bandpass(SoundBuffer& buf, const Curve& centre, double q);
void shape(SoundBuffer& buf, const Curve& amp);  // multiplies by the curve
// Feedback echo; `circular` treats the buffer as a loop so the echo wraps across its end.
void echo(SoundBuffer& buf, double delaySeconds, double feedback, double wet, bool circular = false);
// Soft saturation, keeping quiet parts linear.
void saturate(SoundBuffer& buf, double drive);

// Short decaying noise bursts or pings scattered at `density` per second, each at a random
// centre in [lowHz, highHz]; grains of sugar, rattles, crunches, crackle.
SoundBuffer grains(double seconds, const Curve& density, double grainSeconds, double lowHz, double highHz,
                   Rng& rng);
// A struck bell or chime at `freq`, ringing for `seconds`.
SoundBuffer bell(double freq, double seconds, double brightness = 1.0);
// A plucked, marimba-like note.
SoundBuffer pluck(double freq, double seconds, double brightness = 1.0);
// A soft pad note: detuned partials with slow attack and release.
SoundBuffer padNote(double freq, double seconds, double attack, double release);

// A voice made as a throat makes one: a glottal-like source at f0 (band-limited sawtooth with a
// little jitter and shimmer) and breath noise puffing with each glottal opening, both through
// resonant band-pass filters at the formants (f1-f3, and a fourth above f3).
struct VoiceShape {
  Curve f0;          // pitch in Hz
  Curve amp;         // loudness 0..1
  Curve f1, f2, f3;  // formant centres in Hz
  double vibratoHz = 5.5;
  double vibratoDepth = 0.015;  // fraction of f0
  double breath = 0.08;         // breath noise against the voiced source, by loudness
  double brightness = 1.0;      // spectral tilt of the source: lower darkens it
};
SoundBuffer voice(double seconds, const VoiceShape& shape, Rng& rng);

// A kitten's meow: `pitch` holds (fraction of the length, Hz) points; the mouth opens from "m"
// through "ee"/"ah" to "ow" unless `closedEnd` is false, which ends on an open vowel.
SoundBuffer meow(double seconds, std::vector<std::pair<double, double>> pitch, Rng& rng, double breath = 0.06,
                 bool closedEnd = true, double vibrato = 0.02);
// A purr: low pulsed rumble at `rate` pulses per second.
SoundBuffer purr(double seconds, double rate, Rng& rng);

// Loudness in dB of full scale: the mean square of a roughly ear-weighted copy (low rumble counts
// less, the 2-5 kHz presence region more), over the 10 ms blocks within 30 dB of the loudest one,
// so that the silence around a short sound does not dilute it.
double loudness(const SoundBuffer& buf);
// Brings the sound to `targetDb` loudness with no sample beyond `ceiling`: a gain, and where that
// would push peaks past the ceiling, a smooth limiter on those peaks and a gain again. A
// `circular` sound (a loop) is limited across its end so that the seam stays continuous.
void levelTo(SoundBuffer& buf, double targetDb, double ceiling, bool circular);

// Note number to frequency (69 = A4 = 440 Hz).
double midi(double note);

}  // namespace mew::sound
