#include "engine/audio/measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth.h"

namespace engine::synth {
namespace {

constexpr double silentLoudness = -100.;
constexpr size_t blockSamples = sampleRate * 4 / 10;  // 400 ms
constexpr size_t blockStep = blockSamples / 4;        // blocks overlap by three quarters

// A second-order filter section, run over the samples in place.
struct Biquad {
  double b0, b1, b2, a1, a2;
  void run(std::vector<double>& x) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& s : x) {
      double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = s, y2 = y1, y1 = y;
      s = y;
    }
  }
};

// The ear's weighting: a shelf that lifts the treble by 4 dB and a cut below 38 Hz, each a
// second-order section mapped from the analogue prototype to this sample rate.
std::vector<double> weighted(const std::vector<float>& samples) {
  std::vector<double> x(samples.begin(), samples.end());
  const double pi = std::numbers::pi;
  {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(pi * f0 / sampleRate), vh = std::pow(10., gain / 20.);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1. + k / q + k * k;
    Biquad{(vh + vb * k / q + k * k) / a0, 2. * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
           2. * (k * k - 1.) / a0, (1. - k / q + k * k) / a0}
        .run(x);
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * f0 / sampleRate), a0 = 1. + k / q + k * k;
    Biquad{1., -2., 1., 2. * (k * k - 1.) / a0, (1. - k / q + k * k) / a0}.run(x);
  }
  return x;
}

double toLoudness(double meanSquare) {
  return meanSquare > 0. ? -0.691 + 10. * std::log10(meanSquare) : silentLoudness;
}

// The mean square of each 400 ms block; a clip shorter than one block is one block.
std::vector<double> blockPowers(const std::vector<float>& samples) {
  std::vector<double> x = weighted(samples);
  if (x.size() < blockSamples) x.resize(blockSamples, 0.);
  std::vector<double> prefix(x.size() + 1, 0.);
  for (size_t i = 0; i < x.size(); ++i) prefix[i + 1] = prefix[i] + x[i] * x[i];
  std::vector<double> powers;
  for (size_t at = 0; at + blockSamples <= x.size(); at += blockStep)
    powers.push_back((prefix[at + blockSamples] - prefix[at]) / blockSamples);
  return powers;
}

double energy(const std::vector<float>& steps, size_t from, size_t count) {
  double sum = 0.;
  for (size_t i = 0; i < count; ++i) sum += double(steps[(from + i) % steps.size()]) * steps[(from + i) % steps.size()];
  return sum;
}

}  // namespace

float decibels(float amplitude) { return amplitude > 0.f ? 20.f * std::log10(amplitude) : float(silentLoudness); }

float integratedLoudness(const std::vector<float>& samples) {
  std::vector<double> powers = blockPowers(samples);
  auto gatedMean = [&](double threshold) {
    double sum = 0.;
    size_t n = 0;
    for (double p : powers)
      if (toLoudness(p) > threshold) sum += p, ++n;
    return n ? sum / double(n) : 0.;
  };
  double ungated = gatedMean(-70.);
  if (ungated <= 0.) return float(silentLoudness);
  return float(toLoudness(gatedMean(toLoudness(ungated) - 10.)));
}

float momentaryLoudness(const std::vector<float>& samples) {
  std::vector<double> powers = blockPowers(samples);
  double loudest = 0.;
  for (double p : powers) loudest = std::max(loudest, p);
  return float(toLoudness(loudest));
}

float fundamental(const std::vector<float>& samples, float from, float lo, float hi) {
  constexpr size_t window = 4096;
  constexpr double threshold = 0.15;
  const size_t start = size_t(from * sampleRate);
  const size_t minLag = std::max<size_t>(2, size_t(sampleRate / hi));
  const size_t maxLag = size_t(sampleRate / lo) + 1;
  if (start + window + maxLag + 1 >= samples.size() || minLag + 2 >= maxLag) return 0.f;
  // The squared difference of the window and itself shifted by each lag, normalised by its
  // running mean so that the first dip deep enough is the period, not an overtone's.
  std::vector<double> diff(maxLag + 2, 0.), normal(maxLag + 2, 1.);
  double running = 0.;
  for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
    double d = 0.;
    for (size_t j = 0; j < window; ++j) {
      double e = double(samples[start + j]) - samples[start + j + lag];
      d += e * e;
    }
    diff[lag] = d;
    running += d;
    normal[lag] = running > 0. ? d * double(lag) / running : 1.;
  }
  size_t best = 0;
  for (size_t lag = minLag; lag <= maxLag; ++lag)
    if (normal[lag] < threshold) {
      while (lag + 1 <= maxLag && normal[lag + 1] < normal[lag]) ++lag;
      best = lag;
      break;
    }
  if (best == 0) return 0.f;
  // The true period lies between lags: a parabola through the dip and its neighbours.
  double a = diff[best - 1], b = diff[best], c = diff[best + 1];
  double denom = a - 2. * b + c;
  double shift = denom > 0. ? 0.5 * (a - c) / denom : 0.;
  return float(sampleRate / (double(best) + std::clamp(shift, -1., 1.)));
}

float cents(float frequency, float reference) { return 1200.f * std::log2(frequency / reference); }

Seam measureSeam(const std::vector<float>& samples) {
  Seam seam;
  const size_t n = samples.size();
  if (n < 2) return seam;
  // steps[i] leads from sample i − 1 into sample i; steps[0] is the loop coming round.
  std::vector<float> steps(n);
  for (size_t i = 0; i < n; ++i) steps[i] = samples[i] - samples[(i + n - 1) % n];
  seam.jump = std::abs(steps[0]);
  for (size_t i = 1; i < n; ++i) seam.largestStep = std::max(seam.largestStep, std::abs(steps[i]));

  constexpr size_t span = sampleRate / 500;  // 2 ms
  if (n >= 3 * span) {
    double across = energy(steps, n - span / 2, span);
    double before = energy(steps, n - span / 2 - span, span), after = energy(steps, span - span / 2, span);
    double louder = std::max(before, after);
    seam.clickDb = across <= 1e-12 ? float(silentLoudness) : float(10. * std::log10(across / std::max(louder, 1e-12)));
  }
  // The loudness of the block that ends at the seam against the block that starts there, read
  // on the loop as it plays: the weighting runs in over a second of the end before either.
  const size_t runIn = sampleRate;
  if (n >= 2 * blockSamples) {
    std::vector<float> around;
    around.reserve(runIn + 2 * blockSamples);
    for (size_t i = 0; i < runIn + blockSamples; ++i) around.push_back(samples[(n * 2 - runIn - blockSamples + i) % n]);
    around.insert(around.end(), samples.begin(), samples.begin() + blockSamples);
    std::vector<double> x = weighted(around);
    auto meanSquare = [&](size_t from) {
      double sum = 0.;
      for (size_t i = from; i < from + blockSamples; ++i) sum += x[i] * x[i];
      return sum / double(blockSamples);
    };
    seam.levelChangeDb = float(toLoudness(meanSquare(runIn + blockSamples)) - toLoudness(meanSquare(runIn)));
  }
  return seam;
}

}  // namespace engine::synth
