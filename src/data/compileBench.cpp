/*
 * Times a compile in two ways, once through the user folder and once from bytes already in memory,
 * and gives the median of each; a failing round ends the measurement with no result.
 */
#include "data/compileBench.h"

#include <chrono>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/compiler.h"

namespace zmk {
namespace {

// Stops at the first failing round and reports it through ok. With an even count the upper middle
// time is taken: of 4 times, index 2. No rounds give 0.
template <class F>
double medianMs(int rounds, F&& run, bool& ok) {
  std::vector<double> times;
  for (int i = 0; i < rounds && ok; ++i) {
    auto start = std::chrono::steady_clock::now();
    ok = run();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace

std::optional<compileTiming> measureCompile(const dungeonCard& card, const std::string& userFolder, int rounds) {
  _localIO where = card;
  where.filename = "map";
  auto path = where.filePath(userFolder);
  // Read once, outside the timed runs, so the second figure holds no file access.
  auto stored = path ? engine::files::read(*path) : std::nullopt;
  if (!stored) return std::nullopt;

  bool ok = true;
  compileTiming t;
  t.milliseconds = medianMs(
      rounds, [&] { return ZMKcompiler(card).compileAndSave(userFolder); }, ok);
  t.withoutDiskMs = medianMs(
      rounds,
      [&] {
        auto plain = Crypt::AES::DecryptAESLocal(*stored);
        auto editorMap = plain ? unpack<mapDataLocal>(*plain) : std::nullopt;
        auto play = editorMap ? ZMKcompiler(card).compile(*editorMap) : std::nullopt;
        return play && Crypt::AES::EncryptAESLocal(pack(*play)).has_value();
      },
      ok);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace zmk
