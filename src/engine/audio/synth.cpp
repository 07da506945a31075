/*
 * Turns text descriptions of sounds into samples. parseEffect and parseScore read a file line by
 * line, with applySetting filling the Voice records, and report the first error as file, line and
 * reason. The two render functions then mix each layer or note into a buffer through renderVoice
 * and scale the result to the requested peak; wav packs such a buffer as 16-bit mono. An effect
 * ends with its longest layer, whereas a score has a fixed length and whatever rings past its end
 * is added to its start, so it can loop. Output depends only on the input, as noise comes from
 * fixed seeds.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <thread>

#include <fmt/core.h>

namespace engine::synth {
namespace {

constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
constexpr size_t controlSamples = 16;
constexpr float maxScoreSeconds = 600.f;

// Strips '\r' too, so files with Windows line ends parse alike.
std::string_view trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Splitting at blanks drops empty pieces, so runs of spaces do no harm. Any other separator keeps
// them: "c4+" split at '+' gives "c4" and "", and the empty piece is later refused as a note. The
// views point into s, which has to outlive them.
std::vector<std::string_view> split(std::string_view s, char by = ' ') {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = by == ' ' ? s.find_first_of(" \t", i) : s.find(by, i);
    if (j == std::string_view::npos) j = s.size();
    if (auto part = trim(s.substr(i, j - i)); !part.empty() || by != ' ') out.push_back(part);
    i = j + 1;
  }
  return out;
}

std::optional<float> number(std::string_view s) {
  float v = 0.f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up, so "3x" fails, and so do "inf" and "nan", which from_chars
  // itself accepts.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A comment starts at a '#' that opens the line or follows a space, so that a sharp such as
// "f#5" stays part of its note.
size_t commentStart(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
  return std::string_view::npos;
}

// Lines without comments, numbered from 1, blank ones skipped.
template <class F>
bool eachLine(std::string_view text, F&& f) {
  int number = 0;
  while (!text.empty() || number == 0) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so reported numbers match the lines of
    // the file.
    ++number;
    line = trim(line.substr(0, commentStart(line)));
    if (!line.empty() && !f(line, number)) return false;
    if (text.empty()) break;
  }
  return true;
}

struct Range {
  float lo, hi;
};

// A setting's value, checked against its range; pitches may be written as notes.
std::optional<float> value(std::string_view word, Range range, bool note, std::string& why) {
  // A plain number is tried first and a note name only after it fails. Notes are range-checked
  // like numbers: "a4" becomes 440, but "c0", about 16.4 Hz, is below the 20 Hz that a pitch
  // allows.
  auto v = number(word);
  if (!v && note) {
    float f = noteFrequency(word);
    if (f > 0.f) v = f;
  }
  if (!v) {
    why = "\"" + std::string(word) + "\" is not a number";
    return std::nullopt;
  }
  if (*v < range.lo || *v > range.hi) {
    why = fmt::format("{} is outside {}..{}", word, range.lo, range.hi);
    return std::nullopt;
  }
  return v;
}

constexpr Range seconds{0.f, 10.f}, unit{0.f, 1.f}, hertz{20.f, 20000.f};

// One "key value…" setting of a voice. False with the reason when it is not one.
bool applySetting(Voice& v, const std::vector<std::string_view>& words, std::string& why) {
  // words must not be empty. The returns below use the comma operator: the reason is assigned and
  // false is returned. A field changes only once its value has passed the check.
  std::string_view key = words[0];
  auto one = [&](float& field, Range range, bool note = false) {
    if (words.size() != 2) return why = std::string(key) + " takes one value", false;
    auto x = value(words[1], range, note, why);
    return x ? (field = *x, true) : false;
  };
  // "pitch 880 -> 220", "lowpass 3000 -> 400", or a single value that holds throughout.
  auto glide = [&](float& from, float& to, Range range, bool note) {
    if (words.size() != 2 && (words.size() != 4 || words[2] != "->"))
      return why = std::string(key) + " takes a value or \"FROM -> TO\"", false;
    auto a = value(words[1], range, note, why);
    // A single value fills both ends, which makes the glide's ratio 1 and holds the value steady.
    auto b = words.size() == 4 ? value(words[3], range, note, why) : a;
    return a && b ? (from = *a, to = *b, true) : false;
  };
  if (key == "wave") {
    static constexpr std::pair<std::string_view, Wave> waves[] = {{"sine", Wave::sine},
                                                                  {"square", Wave::square},
                                                                  {"triangle", Wave::triangle},
                                                                  {"saw", Wave::saw},
                                                                  {"noise", Wave::noise}};
    for (auto [name, wave] : waves)
      if (words.size() == 2 && words[1] == name) return v.wave = wave, true;
    return why = "wave is one of sine, square, triangle, saw, noise", false;
  }
  if (key == "pitch") return glide(v.pitch, v.pitchEnd, hertz, true);
  if (key == "lowpass") return glide(v.lowpass, v.lowpassEnd, hertz, false);
  if (key == "vibrato") {
    if (words.size() != 3) return why = "vibrato takes a rate in Hz and a depth in semitones", false;
    auto rate = value(words[1], {0.f, 50.f}, false, why);
    // The depth is read only after a good rate, so the reason for a bad rate is not overwritten,
    // and both fields change together or not at all.
    auto depth = rate ? value(words[2], {0.f, 12.f}, false, why) : std::nullopt;
    return depth ? (v.vibratoRate = *rate, v.vibratoDepth = *depth, true) : false;
  }
  if (key == "duty") return one(v.duty, {0.01f, 0.99f});
  if (key == "sweep") return one(v.sweep, seconds);
  if (key == "attack") return one(v.attack, seconds);
  if (key == "decay") return one(v.decay, seconds);
  if (key == "sustain") return one(v.sustain, unit);
  if (key == "hold") return one(v.hold, seconds);
  if (key == "release") return one(v.release, seconds);
  if (key == "noise") return one(v.noise, unit);
  if (key == "highpass") return one(v.highpass, hertz);
  if (key == "gain") return one(v.gain, {0.f, 4.f});
  if (key == "delay") return one(v.delay, seconds);
  why = "unknown setting \"" + std::string(key) + "\"";
  return false;
}

bool fail(std::string& error, std::string_view file, int line, std::string_view why) {
  error = fmt::format("{}:{}: {}", file, line, why);
  return false;
}

// "a: b, c" settings of a score's voice or drum, comma separated.
bool applySettings(Voice& v, float* volume, std::string_view list, std::string& why) {
  for (std::string_view part : split(list, ',')) {
    auto words = split(part);
    // An empty piece is passed over, so a trailing comma or an empty list is accepted and leaves
    // the defaults.
    if (words.empty()) continue;
    // A null volume marks a score's voice, where "volume" falls through to applySetting and is
    // refused as unknown.
    if (volume && words[0] == "volume") {
      auto x = words.size() == 2 ? value(words[1], unit, false, why) : std::nullopt;
      if (!x) return why.empty() ? (why = "volume takes one value", false) : false;
      *volume = *x;
    } else if (!applySetting(v, words, why)) {
      return false;
    }
  }
  return true;
}

// A polynomial step that rounds off a hard edge, so square and saw waves alias less.
float blep(float t, float dt) {
  // t is the position in the cycle, 0 to 1, and dt the cycle's advance per sample; only the sample
  // on each side of the edge is corrected. With dt 0.01 and t 0.005, t becomes 0.5 and the result
  // is 0.5 + 0.5 - 0.25 - 1 = -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

// Adds one voice into out from offset on; with wrap, what runs past the end goes on at the start.
void renderVoice(const Voice& v, float pitchScale, std::vector<float>& out, size_t offset, float gain, bool wrap,
                 uint32_t seed) {
  // The delay is taken out of the length here and added to the offset below, so the envelope's
  // time starts at the first audible sample.
  const float total = v.seconds() - v.delay;
  const size_t count = size_t(total * sampleRate);
  // Without a sweep time the pitch glides over the whole sound; the floor avoids a division by
  // zero.
  const float sweepTime = v.sweep > 0.f ? v.sweep : std::max(total, 1e-3f);
  // The glide is geometric, so it covers equal musical steps in equal times: 880 to 220 has the
  // ratio 0.25, and halfway through the pitch is 880 * 0.5 = 440.
  const float ratio = v.pitchEnd / v.pitch;
  const float highA = 1.f - std::exp(-twoPi * v.highpass / sampleRate);
  float phase = 0.f, low1 = 0.f, low2 = 0.f, highState = 0.f, f = 0.f, dt = 0.f, lowA = 1.f;
  offset += size_t(v.delay * sampleRate);
  uint32_t rng = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < count; ++i) {
    float t = float(i) / sampleRate;
    float env;
    // The level rises from 0 to 1, falls to sustain, holds, then fades to 0. A stage of zero
    // length fails its test and so is never divided by. With attack 0.01, decay 0.1 and sustain
    // 0.6, t = 0.06 is halfway through the decay and gives 0.8.
    if (t < v.attack)
      env = t / v.attack;
    else if (t < v.attack + v.decay)
      env = 1.f - (1.f - v.sustain) * (t - v.attack) / v.decay;
    else if (t < v.attack + v.decay + v.hold)
      env = v.sustain;
    else
      env = v.sustain * (1.f - (t - v.attack - v.decay - v.hold) / std::max(v.release, 1e-4f));
    if (v.sustain == 0.f && t >= v.attack + v.decay) env = 0.f;

    // Pitch and cutoff change slowly: they are worked out every few samples.
    if (i % controlSamples == 0) {
      f = v.pitch * pitchScale * std::pow(ratio, std::min(t / sweepTime, 1.f));
      // The depth is in semitones, so a depth of 12 swings between half and double the pitch.
      if (v.vibratoDepth > 0.f) f *= std::exp2(v.vibratoDepth * std::sin(twoPi * v.vibratoRate * t) / 12.f);
      // Half a cycle per sample is the highest pitch the sample rate can carry; the cap also keeps
      // blep's two edge zones from overlapping.
      dt = std::min(f / sampleRate, 0.5f);
      if (v.lowpass > 0.f) {
        // Unlike the pitch, the cutoff glides over the voice's full length, whatever sweep says.
        float cutoff = v.lowpass * std::pow(v.lowpassEnd / v.lowpass, t / std::max(total, 1e-3f));
        lowA = 1.f - std::exp(-twoPi * std::min(cutoff, 18000.f) / sampleRate);
      }
    }
    // The phase is accumulated rather than computed from t, so a change of pitch bends the wave
    // without a jump, which would click.
    phase += dt;
    phase -= std::floor(phase);

    rng = rng * 1664525u + 1013904223u;
    // The top 24 bits are mapped to -1 up to just under 1.
    float white = float(rng >> 8) / float(1u << 23) - 1.f;
    float s = 0.f;
    switch (v.wave) {
      case Wave::sine:
        s = std::sin(twoPi * phase);
        break;
      case Wave::square: {
        // p2 is the phase counted from the falling edge at duty, as blep expects the edge at 0.
        // With duty 0.25, phase 0.25 gives p2 = 0.
        float p2 = phase + 1.f - v.duty;
        p2 -= std::floor(p2);
        s = (phase < v.duty ? 1.f : -1.f) + blep(phase, dt) - blep(p2, dt);
        // At duty 0.25 the wave averages 0.25 - 0.75 = -0.5; subtracting that moves the levels to
        // 1.5 and -0.5, whose mean is 0.
        s -= 2.f * v.duty - 1.f;  // no DC from an uneven duty
        break;
      }
      case Wave::triangle:
        s = 4.f * std::abs(phase - 0.5f) - 1.f;
        break;
      case Wave::saw:
        s = 2.f * phase - 1.f - blep(phase, dt);
        break;
      case Wave::noise:
        s = white;
        break;
    }
    if (v.noise > 0.f) s = s * (1.f - v.noise) + white * v.noise;
    if (v.lowpass > 0.f) {
      // Two one-pole filters in a row cut more steeply than one.
      low1 += lowA * (s - low1);
      low2 += lowA * (low1 - low2);
      s = low2;
    }
    if (v.highpass > 0.f) {
      // highState follows the slow part of the signal, and taking it away leaves the treble.
      highState += highA * (s - highState);
      s -= highState;
    }
    size_t at = offset + i;
    if (at >= out.size()) {
      // The test for an empty buffer guards the modulo below. With wrap and 1000 samples, position
      // 1010 lands on 10.
      if (!wrap || out.empty()) break;
      at %= out.size();
    }
    out[at] += s * env * v.gain * gain;
  }
}

void normalise(std::vector<float>& samples, float peak) {
  float seen = measure(samples).peak;
  // Silence has no peak to scale to and would divide by zero.
  if (seen <= 0.f) return;
  float k = peak / seen;
  for (float& s : samples) s *= k;
}

}  // namespace

float Effect::seconds() const {
  float s = 0.f;
  for (const Voice& v : layers) s = std::max(s, v.seconds());
  return s;
}

float noteFrequency(std::string_view note) {
  static constexpr int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g from c
  if (note.size() < 2 || note[0] < 'a' || note[0] > 'g') return 0.f;
  int n = semitone[note[0] - 'a'];
  size_t i = 1;
  // A 'b' in second place is a flat only when something follows it, so "bb3" is b flat while "b3"
  // is plain b. For "f#5", n is 6 and midi 12 * 6 + 6 = 78, nine semitones above a4, about 740 Hz.
  if (note[i] == '#')
    ++n, ++i;
  else if (note[i] == 'b' && i + 1 < note.size())
    --n, ++i;
  // The length is tested first, so a word such as "f#" fails before note[i] reads past its end.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0.f;
  int midi = 12 * (note[i] - '0' + 1) + n;
  return 440.f * std::exp2(float(midi - 69) / 12.f);
}

bool parseEffect(std::string_view text, std::string_view file, Effect& effect, std::string& error) {
  // Filled locally and moved out only on success, so a failed parse leaves the caller's effect as
  // it was; parseScore does the same.
  Effect e;
  e.layers.emplace_back();
  bool explicitLayer = false;
  bool ok = eachLine(text, [&](std::string_view line, int n) {
    auto words = split(line);
    std::string why;
    if (words[0] == "layer") {
      if (words.size() != 1) return fail(error, file, n, "layer stands alone on its line");
      // The first "layer" line takes over the layer made at the start, unless settings have
      // already gone into it. A volume line does not count as such a setting.
      if (explicitLayer) e.layers.emplace_back();
      explicitLayer = true;
      return true;
    }
    if (words[0] == "volume") {
      auto v = words.size() == 2 ? value(words[1], unit, false, why) : std::nullopt;
      if (!v) return fail(error, file, n, why.empty() ? "volume takes one value" : why);
      e.volume = *v;
      return true;
    }
    explicitLayer = true;
    if (!applySetting(e.layers.back(), words, why)) return fail(error, file, n, why);
    return true;
  });
  if (!ok) return false;
  if (e.seconds() <= 0.f) return fail(error, file, 1, "the effect has no length");
  effect = std::move(e);
  return true;
}

bool parseScore(std::string_view text, std::string_view file, Score& score, std::string& error) {
  Score s;
  std::vector<std::pair<std::string, float>> tracks;  // name and where its next note starts
  // Tracks keep the order of their first appearance. The reference is into a vector and holds only
  // until another track is added, so each line fetches its own.
  auto cursor = [&](std::string_view name) -> float& {
    for (auto& [n, at] : tracks)
      if (n == name) return at;
    return tracks.emplace_back(std::string(name), 0.f).second;
  };
  bool ok = eachLine(text, [&](std::string_view line, int n) {
    std::string why;
    size_t colon = line.find(':');
    auto head = split(line.substr(0, colon));
    if (colon == std::string_view::npos) {
      if (head.size() == 2 && (head[0] == "tempo" || head[0] == "volume")) {
        bool tempo = head[0] == "tempo";
        auto v = value(head[1], tempo ? Range{20.f, 400.f} : unit, false, why);
        if (!v) return fail(error, file, n, why);
        (tempo ? s.tempo : s.volume) = *v;
        return true;
      }
      return fail(error, file, n, "expected \"tempo N\", \"volume N\" or \"NAME: …\"");
    }
    std::string_view body = line.substr(colon + 1);
    if (head.size() == 2 && head[0] == "voice") {
      Voice v;
      v.attack = 0.01f, v.decay = 0.1f, v.sustain = 0.6f, v.release = 0.08f;
      if (!applySettings(v, nullptr, body, why)) return fail(error, file, n, why);
      s.voices.emplace_back(std::string(head[1]), v);
      return true;
    }
    if (head.size() == 2 && head[0] == "drum") {
      // In a track "." and "-" are rests and "+" joins notes, so none of them can name a drum.
      if (head[1].size() != 1 || head[1] == "." || head[1] == "+" || head[1] == "-")
        return fail(error, file, n, "a drum is named by one letter");
      Effect e;
      e.layers.emplace_back();
      if (!applySettings(e.layers.back(), &e.volume, body, why)) return fail(error, file, n, why);
      s.drums.emplace_back(head[1][0], e);
      return true;
    }
    if (head.size() != 1) return fail(error, file, n, "expected \"voice NAME:\", \"drum X:\" or a track");
    std::string_view track = head[0];
    bool drums = track == "drums";
    int voice = -1;
    // Only voices declared above the track are found, and the last of the same name wins. Notes
    // store the index, so redefining a name later does not alter notes already read.
    for (size_t i = 0; i < s.voices.size(); ++i)
      if (s.voices[i].first == track) voice = int(i);
    if (!drums && voice < 0) return fail(error, file, n, "no voice named \"" + std::string(track) + "\"");

    auto words = split(body);
    int repeat = 1;
    // A lone "x" is not taken as a repeat, so it can still be a drum.
    if (!words.empty() && words.back().size() > 1 && words.back()[0] == 'x') {
      auto times = number(words.back().substr(1));
      if (!times || *times < 1 || *times > 64 || *times != std::floor(*times))
        return fail(error, file, n, "repeat as x2 … x64");
      repeat = int(*times);
      words.pop_back();
    }
    // Carries on where the track's previous line ended, so a long part can be spread over several
    // lines.
    float& at = cursor(track);
    for (int r = 0; r < repeat; ++r)
      for (std::string_view word : words) {
        if (word == "|") continue;
        // A length suffix: "/2" a half beat, "*3" three beats, "*1.5".
        float beats = 1.f;
        // The length belongs to the whole word and is cut off before the chord is split: "c4+e4*2"
        // is two notes of two beats each.
        size_t mark = word.find_first_of("/*");
        if (mark != std::string_view::npos) {
          auto k = number(word.substr(mark + 1));
          if (!k || *k <= 0.f || *k > 64.f) return fail(error, file, n, "bad length in \"" + std::string(word) + "\"");
          beats = word[mark] == '/' ? 1.f / *k : *k;
          word = word.substr(0, mark);
        }
        if (word != "-" && word != ".") {
          for (std::string_view part : split(word, '+')) {
            // Each note of a chord starts at the same beat, as the position moves on only after
            // the word is done.
            Score::Note note{at, beats, 0.f, voice, -1};
            if (drums) {
              for (size_t i = 0; i < s.drums.size(); ++i)
                if (part.size() == 1 && s.drums[i].first == part[0]) note.drum = int(i);
              if (note.drum < 0) return fail(error, file, n, "no drum \"" + std::string(part) + "\"");
            } else if ((note.pitch = noteFrequency(part)) <= 0.f) {
              return fail(error, file, n, "\"" + std::string(part) + "\" is not a note such as c4, f#5 or bb3");
            }
            s.notes.push_back(note);
          }
        }
        // Rests advance the position too, without adding a note.
        at += beats;
      }
    return true;
  });
  if (!ok) return false;
  if (tracks.empty()) return fail(error, file, 1, "the score has no tracks");
  s.beats = tracks[0].second;
  for (const auto& [name, at] : tracks)
    if (std::abs(at - s.beats) > 1e-3f)
      return fail(
          error, file, 1,
          fmt::format("tracks differ in length: {} has {} beats, {} has {}", tracks[0].first, s.beats, name, at));
  if (s.beats <= 0.f) return fail(error, file, 1, "the score has no length");
  if (s.seconds() > maxScoreSeconds)
    return fail(error, file, 1, fmt::format("the score lasts over {} s", maxScoreSeconds));
  score = std::move(s);
  return true;
}

std::vector<float> render(const Effect& effect) {
  std::vector<float> out(size_t(effect.seconds() * sampleRate), 0.f);
  uint32_t seed = 1;
  // Each layer gets its own seed, so two noise layers do not repeat the same samples.
  for (const Voice& v : effect.layers) renderVoice(v, 1.f, out, 0, 1.f, false, seed++);
  normalise(out, effect.volume);
  return out;
}

// Notes are shared out among a few workers, each mixing into its own buffer; every note has
// its own noise seed, so the result does not depend on who rendered it.
std::vector<float> render(const Score& score) {
  constexpr size_t workers = 4;
  const float beatSeconds = 60.f / score.tempo;
  const size_t length = size_t(score.seconds() * sampleRate);
  std::vector<std::vector<float>> parts(workers, std::vector<float>(length, 0.f));
  auto work = [&](size_t part) {
    // Worker 1 takes notes 1, 5, 9 and so on, which spreads dense passages evenly.
    for (size_t i = part; i < score.notes.size(); i += workers) {
      const Score::Note& note = score.notes[i];
      size_t offset = size_t(note.beat * beatSeconds * sampleRate);
      // Seeds lie 8 apart, leaving room for the one-by-one steps taken over a drum's layers.
      uint32_t seed = uint32_t(i * 8 + 1);
      if (note.voice >= 0) {
        Voice v = score.voices[note.voice].second;
        // The hold is what the note's length leaves after the other stages, with half the release
        // running into the next note. One beat at tempo 120 with the default voice gives 0.5 -
        // 0.01 - 0.1 - 0.04 = 0.35 s. Very short notes get no hold but still play their attack and
        // decay.
        v.hold = std::max(0.f, note.beats * beatSeconds - v.attack - v.decay - v.release * 0.5f);
        // Dividing by the voice's own pitch cancels it inside renderVoice, so the note starts at
        // its written pitch and a glide keeps its ratio.
        renderVoice(v, note.pitch / v.pitch, parts[part], offset, 1.f, true, seed);
      } else {
        const Effect& drum = score.drums[note.drum].second;
        for (const Voice& v : drum.layers) renderVoice(v, 1.f, parts[part], offset, drum.volume, true, seed++);
      }
    }
  };
  std::vector<std::thread> threads;
  for (size_t part = 1; part < workers; ++part) threads.emplace_back(work, part);
  // The calling thread does the first share itself. The buffers may be summed only after every
  // join below.
  work(0);
  for (std::thread& t : threads) t.join();
  std::vector<float>& out = parts[0];
  // Added in a fixed order, so float rounding is the same on each run.
  for (size_t part = 1; part < workers; ++part)
    for (size_t i = 0; i < length; ++i) out[i] += parts[part][i];
  normalise(out, score.volume);
  // out is a reference into parts, so a plain return would copy the buffer.
  return std::move(out);
}

std::vector<uint8_t> wav(const std::vector<float>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  // Bytes are written lowest first, as the format demands, whatever the machine's own order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The size excludes the 8 bytes up to and including this field: 44 of header less 8 is 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(sampleRate);
  u32(sampleRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  // Clamping comes first because a value beyond full scale would wrap to the opposite sign; 1
  // becomes 32767 and -1 becomes -32767.
  for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  return out;
}

Level measure(const std::vector<float>& samples) {
  Level level;
  // Summed as a double, since a long tune's many small squares would lose precision in a float.
  double sum = 0.;
  for (float s : samples) {
    level.peak = std::max(level.peak, std::abs(s));
    sum += double(s) * s;
  }
  if (!samples.empty()) level.rms = float(std::sqrt(sum / double(samples.size())));
  return level;
}

}  // namespace engine::synth
