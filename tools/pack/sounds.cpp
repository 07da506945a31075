// zmk-pack sounds [CONTENT] [--markdown] [--wav FOLDER]: renders every numbered effect, note and tune through
// the game's own synthesiser and measures it as a listener would hear it. Fails (1) when a
// number has no sound, a sound clips, stands out from the level of its kind, a note is out of
// tune, or a tune is short, thin, or clicks or steps in loudness where it loops. With --wav each
// sound is also written as FOLDER/NAME.wav, to be listened to.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/audio/measure.h"
#include "engine/audio/synth.h"
#include "engine/system/files.h"
#include "app/common/sound_numbers.h"
#include "command.h"

namespace pack {
namespace {

namespace synth = engine::synth;

// How loud each kind of effect is meant to be, as momentary loudness: the small clicks of the
// menus and the editor sit under the sounds of the play, and the big moments (a blast, a death,
// game over) over them; the speech window's tick comes ten times a second, so each is faint.
// Every effect lies within levelTolerance of its kind's level.
struct Kind {
  std::string_view name;
  float loudness;
};
constexpr Kind menuKind{"menu", -23.f}, tickKind{"tick", -30.f}, playKind{"play", -19.f}, bigKind{"big", -16.f},
    noteKind{"note", -20.f};
constexpr float levelTolerance = 3.f;
// The tunes sit under the play's effects, within musicTolerance of each other.
constexpr float musicLoudness = -23.f, musicTolerance = 2.f;

constexpr std::pair<std::string_view, const Kind*> effectKinds[] = {
    {"select", &menuKind},   {"slide_out", &menuKind}, {"toggle", &menuKind},       {"type", &tickKind},
    {"speak", &menuKind},    {"pay", &menuKind},       {"capture", &menuKind},      {"pick", &menuKind},
    {"unpick", &menuKind},   {"place", &menuKind},     {"paint", &menuKind},        {"erase", &menuKind},
    {"link", &menuKind},     {"mine_tap", &menuKind},  {"mine_gold", &playKind},    {"mine_big", &bigKind},
    {"coin", &playKind},     {"entrance", &playKind},  {"hop", &playKind},          {"bomb_set", &playKind},
    {"explosion", &bigKind}, {"shot", &playKind},      {"item", &playKind},         {"score", &playKind},
    {"pickup", &playKind},   {"crumble", &playKind},   {"spring", &playKind},       {"swing", &playKind},
    {"hit", &playKind},      {"dodge", &playKind},     {"hurt", &playKind},         {"die", &bigKind},
    {"collect", &playKind},  {"time_low", &playKind},  {"chestOpen", &playKind},    {"fall", &playKind},
    {"arrowHit", &playKind}, {"sparkle", &playKind},   {"floor_switch", &playKind}, {"portal", &playKind},
    {"stairs", &playKind},   {"shield", &playKind},    {"game_over", &bigKind},     {"level_up", &playKind},
    {"steam", &playKind},    {"gong", &playKind},
};

// Nothing reaches full scale: each clip peaks this far under it, and so does the worst mix a
// player can set (both sliders full under the listener's 0.8) of the loudest tune and the
// loudest effect meeting peak on peak.
constexpr float clipPeakDb = -1.f, listener = 0.8f;
constexpr float tuneSeconds = 30.f, fanfareSeconds = 8.f;
constexpr float tuneCents = 3.f;  // the notes of the musical floor switch
constexpr float bassBelow = 220.f, melodyAbove = 300.f;

struct Row {
  std::string kind, name;
  int number = 0;
  float seconds = 0.f, peakDb = 0.f, loudness = 0.f;
  std::string extra;  // the seam of a tune, the tuning of a note
};

struct Report {
  std::string wavFolder;
  std::vector<Row> rows;
  std::vector<std::string> faults;
  void keep(const Row& row, const std::vector<float>& samples) {
    rows.push_back(row);
    if (!wavFolder.empty() && !engine::files::replace(wavFolder + "/" + row.name + ".wav", synth::wav(samples)))
      fault("{}/{}.wav: cannot be written", wavFolder, row.name);
  }
  template <class... A>
  void fault(fmt::format_string<A...> f, A&&... a) {
    faults.push_back(fmt::format(f, std::forward<A>(a)...));
  }
};

std::optional<std::vector<float>> renderEffect(const std::string& path, Report& report) {
  auto text = engine::files::readText(path);
  if (!text) return report.fault("{}: cannot be read", path), std::nullopt;
  synth::Effect effect;
  std::string error;
  if (!synth::parseEffect(*text, path, effect, error)) return report.fault("{}", error), std::nullopt;
  return synth::render(effect);
}

const Kind* kindOf(std::string_view name) {
  for (auto [n, kind] : effectKinds)
    if (n == name) return kind;
  return nullptr;
}

void checkLevel(Report& report, const Row& row, const Kind& kind) {
  if (row.peakDb > clipPeakDb) report.fault("{}: peaks at {:.1f} dBFS, over {} dBFS", row.name, row.peakDb, clipPeakDb);
  if (std::abs(row.loudness - kind.loudness) > levelTolerance)
    report.fault("{}: {:.1f} loud, the {} sounds are {} ± {}", row.name, row.loudness, kind.name, kind.loudness,
                 levelTolerance);
}

float measureEffects(const std::string& content, Report& report) {
  float loudestPeak = 0.f;
  std::set<int> numbers;
  std::set<std::string_view> names;
  for (const zmk::soundFile& file : zmk::effectFiles) {
    if (!numbers.insert(file.number).second) report.fault("effect {} is listed twice", file.number);
    if (!names.insert(file.name).second) report.fault("{} is the sound of two numbers", file.name);
    const Kind* kind = kindOf(file.name);
    if (!kind) report.fault("{}: has no kind of level", file.name);
    auto samples = renderEffect(content + "/sounds/" + std::string(file.name) + ".sfx", report);
    if (!samples || !kind) continue;
    synth::Level level = synth::measure(*samples);
    Row row{std::string(kind->name),
            std::string(file.name),
            file.number,
            float(samples->size()) / synth::sampleRate,
            synth::decibels(level.peak),
            synth::momentaryLoudness(*samples),
            ""};
    checkLevel(report, row, *kind);
    loudestPeak = std::max(loudestPeak, level.peak);
    report.keep(row, *samples);
  }
  return loudestPeak;
}

float measureNotes(const std::string& content, Report& report) {
  float loudestPeak = 0.f;
  for (int n = 0; n < zmk::note::count; ++n) {
    std::string name = fmt::format("key{}", n);
    auto samples = renderEffect(content + "/sounds/" + name + ".sfx", report);
    if (!samples) continue;
    synth::Level level = synth::measure(*samples);
    const float expected = synth::noteFrequency("c4") * std::exp2(float(n) / 12.f);
    const float heard = synth::fundamental(*samples, 0.02f);
    Row row{std::string(noteKind.name),
            name,
            n,
            float(samples->size()) / synth::sampleRate,
            synth::decibels(level.peak),
            synth::momentaryLoudness(*samples),
            ""};
    if (heard <= 0.f) {
      row.extra = "no pitch";
      report.fault("{}: no pitch is heard", name);
    } else {
      float off = synth::cents(heard, expected);
      row.extra = fmt::format("{:.2f} Hz, {:+.2f} cents", heard, off);
      if (std::abs(off) > tuneCents)
        report.fault("{}: sounds {:.2f} Hz, {:+.1f} cents from {:.2f} Hz", name, heard, off, expected);
    }
    checkLevel(report, row, noteKind);
    loudestPeak = std::max(loudestPeak, level.peak);
    report.keep(row, *samples);
  }
  return loudestPeak;
}

// Melody, bass and rhythm: a voice sounding above melodyAbove on average, one below bassBelow,
// and drum hits.
void checkParts(const synth::Score& score, std::string_view name, Report& report) {
  std::map<int, std::pair<double, int>> pitches;  // voice: sum of log pitch, notes
  int hits = 0;
  for (const synth::Score::Note& note : score.notes) {
    if (note.voice < 0) {
      ++hits;
      continue;
    }
    auto& [sum, count] = pitches[note.voice];
    sum += std::log(note.pitch), ++count;
  }
  bool melody = false, bass = false;
  for (const auto& [voice, p] : pitches) {
    float mean = float(std::exp(p.first / p.second));
    melody |= mean > melodyAbove;
    bass |= mean < bassBelow;
  }
  if (!melody) report.fault("{}: no voice carries a melody", name);
  if (!bass) report.fault("{}: no voice carries a bass", name);
  if (hits == 0) report.fault("{}: has no rhythm", name);
}

// Two numbers with the same notes would be one tune under two names.
std::string fingerprint(const synth::Score& score) {
  std::string notes = fmt::format("{}:", score.tempo);
  for (const synth::Score::Note& n : score.notes)
    if (n.voice >= 0) notes += fmt::format("{:.3f}@{:.2f},", n.pitch, n.beat);
  return notes;
}

float measureMusic(const std::string& content, Report& report) {
  float loudestPeak = 0.f;
  std::map<std::string, std::string_view> tunes;
  for (const zmk::soundFile& file : zmk::musicFiles) {
    std::string path = content + "/music/" + std::string(file.name) + ".score", error;
    auto text = engine::files::readText(path);
    synth::Score score;
    if (!text) {
      report.fault("{}: cannot be read", path);
      continue;
    }
    if (!synth::parseScore(*text, path, score, error)) {
      report.fault("{}", error);
      continue;
    }
    if (auto [same, fresh] = tunes.emplace(fingerprint(score), file.name); !fresh)
      report.fault("{}: has the same notes as {}", file.name, same->second);
    std::vector<float> samples = synth::render(score);
    synth::Level level = synth::measure(samples);
    Row row{"music",
            std::string(file.name),
            file.number,
            float(samples.size()) / synth::sampleRate,
            synth::decibels(level.peak),
            synth::integratedLoudness(samples),
            ""};
    checkParts(score, file.name, report);
    if (row.peakDb > clipPeakDb) report.fault("{}: peaks at {:.1f} dBFS", file.name, row.peakDb);
    if (std::abs(row.loudness - musicLoudness) > musicTolerance)
      report.fault("{}: {:.1f} loud, the tunes are {} ± {}", file.name, row.loudness, musicLoudness, musicTolerance);
    if (file.number == zmk::bgm::clear) {
      // Played once: short, from silence into silence, nothing rung over into its start.
      float head = std::abs(samples.front()), tail = std::abs(samples.back());
      row.extra = fmt::format("once; ends {:.4f}", tail);
      if (row.seconds > fanfareSeconds) report.fault("{}: lasts {:.1f} s, a fanfare is short", file.name, row.seconds);
      if (head > 1e-3f || tail > 1e-3f) report.fault("{}: does not start and end in silence", file.name);
    } else {
      synth::Seam seam = synth::measureSeam(samples);
      row.extra = fmt::format("jump {:.4f} (largest step {:.3f}), click {:.1f} dB, level {:+.1f} dB", seam.jump,
                              seam.largestStep, seam.clickDb, seam.levelChangeDb);
      if (row.seconds < tuneSeconds)
        report.fault("{}: lasts {:.1f} s, under {} s", file.name, row.seconds, tuneSeconds);
      if (seam.clicks())
        report.fault("{}: clicks where it loops (jump {:.4f}, click {:.1f} dB)", file.name, seam.jump, seam.clickDb);
      if (seam.steps())
        report.fault("{}: steps {:+.1f} in loudness where it loops, over {}", file.name, seam.levelChangeDb,
                     synth::Seam::maxLevelStepDb);
    }
    loudestPeak = std::max(loudestPeak, level.peak);
    report.keep(row, samples);
  }
  return loudestPeak;
}

void print(const Report& report, bool markdown) {
  if (markdown) {
    std::printf("| kind | name | number | seconds | peak dBFS | loudness | seam or tuning |\n");
    std::printf("|---|---|---:|---:|---:|---:|---|\n");
  }
  for (const Row& r : report.rows) {
    if (markdown)
      std::printf("| %s | %s | %d | %.2f | %.1f | %.1f | %s |\n", r.kind.c_str(), r.name.c_str(), r.number, r.seconds,
                  r.peakDb, r.loudness, r.extra.c_str());
    else
      std::printf("%-6s %-13s %3d %7.2f s  peak %6.1f dBFS  loudness %6.1f  %s\n", r.kind.c_str(), r.name.c_str(),
                  r.number, r.seconds, r.peakDb, r.loudness, r.extra.c_str());
  }
}

int runSounds(std::span<const std::string_view> arguments) {
  std::vector<std::string_view> rest;
  bool markdown = false;
  for (std::string_view a : arguments)
    if (a == "--markdown")
      markdown = true;
    else
      rest.push_back(a);
  Report report;
  std::optional<std::string> folder;
  if (!readOptions(rest, {{"--wav", &report.wavFolder}}, folder)) return 2;
  std::string content = folder.value_or(std::string(defaultContent()));
  if (!report.wavFolder.empty() && !engine::files::makeDirectories(report.wavFolder)) {
    std::fprintf(stderr, "%s: cannot be made\n", report.wavFolder.c_str());
    return 1;
  }

  float effectPeak = measureEffects(content, report);
  float notePeak = measureNotes(content, report);
  float musicPeak = measureMusic(content, report);
  print(report, markdown);

  float mix = listener * (musicPeak + std::max(effectPeak, notePeak));
  std::printf("%sworst mix: loudest tune and loudest effect peak on peak at full volume: %.1f dBFS\n",
              markdown ? "\n" : "", synth::decibels(mix));
  if (synth::decibels(mix) > clipPeakDb)
    report.fault("the loudest tune and effect together peak over {} dBFS", clipPeakDb);
  for (const std::string& f : report.faults) std::fprintf(stderr, "%s\n", f.c_str());
  return report.faults.empty() ? 0 : 1;
}

const Command sounds{"sounds", "[CONTENT] [--markdown] [--wav FOLDER]",
                     "renders and measures every sound; fails on a fault", runSounds};

}  // namespace
}  // namespace pack
