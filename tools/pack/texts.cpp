// zmk-pack texts [--text DIR] [--names FILE] [--config FILE] [OUT]: checks every text table
// of DIR against English and the message names, and with OUT writes each table in its
// built-in form there: OUT/<Language> for the six languages and OUT/chinesereview for the
// review edition (the simplified Chinese table with chinesereview.json put over it).
#include <cstdio>
#include <string>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/textTable.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/record.h"
#include "command.h"
#include "keys.h"

namespace pack {
namespace {

constexpr std::string_view usageLine = "usage: zmk-pack texts [--text DIR] [--names FILE] [--config FILE] [OUT]\n";

struct options {
  std::string text = std::string(defaultContent()) + "/text";
  std::string names = ZMK_SOURCE_DIR "/src/app/global/msg.h";
  std::string config = ZMK_SOURCE_DIR "/config/default.json";
  std::optional<std::string> out;
};

std::optional<options> readOptions(std::span<const std::string_view> arguments) {
  options o;
  if (!pack::readOptions(arguments, {{"--text", &o.text}, {"--names", &o.names}, {"--config", &o.config}}, o.out))
    return std::nullopt;
  return o;
}

// Every problem of one run, each line starting with the file it is about.
struct report {
  std::vector<std::string> lines;
  void add(const std::string& file, const std::vector<std::string>& problems) {
    for (const auto& p : problems) lines.push_back(file + ": " + p);
  }
};

// The table of a file, or nothing when the file is absent; problems go to the report.
std::optional<zmk::texts::table> readTable(const std::string& file, report& r, bool required) {
  if (!engine::files::exists(file)) {
    if (required) r.lines.push_back(file + ": missing");
    return std::nullopt;
  }
  auto json = engine::files::readText(file);
  if (!json) {
    r.lines.push_back(file + ": cannot be read");
    return std::nullopt;
  }
  std::vector<std::string> problems;
  auto texts = zmk::texts::parse(*json, problems);
  r.add(file, problems);
  return texts;
}

bool writeTable(const std::string& path, const zmk::texts::table& texts, const zmk::cipherKeys& keys) {
  zmk::bytes plain = zmk::pack(zmk::texts::asArray(texts));
  auto sealed = zmk::Crypt::AES::EncryptAES(plain, keys.key, keys.iv);
  return sealed && engine::files::replace(path, *sealed);
}

int texts(std::span<const std::string_view> arguments) {
  auto o = readOptions(arguments);
  if (!o) {
    std::fputs(usageLine.data(), stderr);
    return 2;
  }
  report r;
  zmk::texts::names named;
  if (auto header = engine::files::readText(o->names)) {
    std::vector<std::string> problems;
    if (auto n = zmk::texts::parseNames(*header, problems)) named = std::move(*n);
    r.add(o->names, problems);
  } else {
    r.lines.push_back(o->names + ": cannot be read");
  }

  const std::string englishFile = o->text + "/English.json";
  auto english = readTable(englishFile, r, true);
  if (english && !named.empty()) {
    std::vector<std::string> problems;
    zmk::texts::checkEnglish(*english, named, problems);
    r.add(englishFile, problems);
  }

  // Each language's table, which must be whole; the review edition's lists only its differences.
  std::vector<std::pair<std::string, zmk::texts::table>> tables;
  auto translation = [&](const std::string& file, zmk::texts::coverage held) {
    auto texts = readTable(file, r, held == zmk::texts::coverage::whole);
    if (texts && english) {
      std::vector<std::string> problems;
      zmk::texts::checkTranslation(*english, *texts, problems, held);
      r.add(file, problems);
    }
    return texts.value_or(zmk::texts::table{});
  };
  for (std::string_view language : zmk::GM::languages) {
    std::string name(language);
    tables.emplace_back(name, name == "English"
                                  ? english.value_or(zmk::texts::table{})
                                  : translation(o->text + "/" + name + ".json", zmk::texts::coverage::whole));
  }
  auto simplified = std::find_if(tables.begin(), tables.end(), [](auto& t) { return t.first == "ChineseSimplified"; });
  tables.emplace_back("chinesereview",
                      zmk::texts::overlay(simplified->second, translation(o->text + "/chinesereview.json",
                                                                          zmk::texts::coverage::differences)));

  if (!r.lines.empty()) {
    for (const auto& line : r.lines) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "%zu problem%s in the text tables\n", r.lines.size(), r.lines.size() == 1 ? "" : "s");
    return 1;
  }
  for (const auto& [name, texts] : tables)
    std::printf("%-18s %4zu of %zu texts\n", name.c_str(), texts.size(), english->size());
  if (!o->out) return 0;

  auto keys = readKeys(o->config);
  if (!keys || !makeOutput(*o->out)) return 1;
  for (const auto& [name, texts] : tables) {
    std::string path = *o->out + "/" + name;
    if (!writeTable(path, texts, *keys)) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

const Command command{"texts", "[OPTIONS] [OUT]", "checks the text tables; with OUT, enciphers them there", texts};

}  // namespace
}  // namespace pack
