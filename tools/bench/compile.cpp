// The compiler's figure: loading, compiling and saving the 25 x 25 dungeon with 256 events.
#include <cstdio>
#include <unistd.h>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/compileBench.h"
#include "data/config.h"
#include "data/drawing.h"
#include "bench.h"

namespace {

bench::Add compile("compile", [] {
  std::string error;
  auto settings = zmk::loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  auto keys = settings ? zmk::cipherKeysFrom(*settings, error) : std::nullopt;
  auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/dungeons/crowd.dungeon");
  // The order of these tests matters: keys is dereferenced only once it is known to be set, and
  // the cipher takes its keys before any dungeon is read or saved.
  if (!keys || !zmk::Crypt::AES::configure(*keys) || !text) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.empty() ? "no crowd dungeon" : error.c_str());
    return false;
  }
  // The process id keeps two runs at the same time out of each other's folder.
  std::string folder = "/tmp/zmk-bench-compile-" + std::to_string(getpid()) + "/";
  engine::files::makeDirectories(folder);
  auto drawing = zmk::readDrawing(*text, "crowd.dungeon", error);
  std::optional<zmk::compileTiming> timing;
  // A drawing that cannot be read or saved leaves timing empty, so it ends in the same failure
  // branch as a failed compile.
  if (drawing && zmk::saveDrawing(*drawing, folder, error)) timing = zmk::measureCompile(drawing->card, folder);
  // The folder goes before the result is looked at, so a failed run removes it too.
  engine::files::removeTree(folder);
  if (!timing) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.empty() ? "the crowd dungeon does not compile" : error.c_str());
    return false;
  }
  bench::report("compile_ms", timing->milliseconds);
  bench::report("compile_memory_ms", timing->withoutDiskMs);
  return true;
});

}  // namespace
