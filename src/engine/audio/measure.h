// Measuring rendered sounds as a listener hears them: loudness, pitch and how cleanly a loop
// comes round. The content check and the sound tool use these on every effect and tune.
#pragma once
#include <cmath>
#include <vector>

namespace engine::synth {

// Loudness in LUFS-like units of one mono channel: K-weighted (the ear's treble lift and bass
// cut), mean square over 400 ms blocks, -0.691 + 10·log10. The integrated figure gates out
// silence (below -70) and passages 10 units under the mean, as a tune is heard over time; the
// momentary figure is the loudest single 400 ms block, as a short effect is heard, a clip
// shorter than a block being taken with silence after it. Silence gives -100.
float integratedLoudness(const std::vector<float>& samples);
float momentaryLoudness(const std::vector<float>& samples);

// Peak and level figures in dB below full scale; silence gives -100.
float decibels(float amplitude);

// The fundamental of a pitched sound in Hz, read from the difference function of a window
// starting `from` seconds in (a normalised autocorrelation that does not take an octave's
// overtone for the note); 0 when no pitch between lo and hi Hz stands out.
float fundamental(const std::vector<float>& samples, float from, float lo = 50.f, float hi = 2000.f);
// How far a frequency lies from another, in cents (a hundredth of a semitone).
float cents(float frequency, float reference);

// How the last sample of a looping clip leads into its first.
struct Seam {
  float jump = 0.f;         // |first − last|: the step the loop takes
  float largestStep = 0.f;  // the largest step between neighbours anywhere inside
  // The energy of the steps in 2 ms across the seam, in dB against the louder of the 2 ms
  // windows on either side: a click stands out above both, a note starting on the downbeat
  // does not.
  float clickDb = -100.f;
  // The loudness of the 400 ms after the seam less that of the 400 ms before it, as the ear
  // takes them in (weighted, as integratedLoudness): a tune whose end thins out steps up where
  // it comes round. Shorter windows would hear every downbeat against the tail before it.
  float levelChangeDb = 0.f;
  bool clicks() const { return jump > largestStep * 1.01f || clickDb > 6.f; }
  bool steps() const { return std::abs(levelChangeDb) > maxLevelStepDb; }
  static constexpr float maxLevelStepDb = 2.f;
};
Seam measureSeam(const std::vector<float>& samples);

}  // namespace engine::synth
