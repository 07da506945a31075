// Texts whose letters reach out of their box or are cut off (overflow.cpp).
#pragma once
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver.h"

namespace drive {

// Each shown text that does not fit, one line each: its path, how far it reaches past its
// box (or the mask that cuts it) in canvas units, the sizes and the text. Draws the screen
// first.
std::vector<std::string> overflows(engine::App& app);

// The file that --overflows names: what every shot and every settled screen of a run shows.
class OverflowRecord {
public:
  static OverflowRecord& shared() {
    static OverflowRecord record;
    return record;
  }
  // Appends to the file; each line starts with the label (the script, language and size).
  void open(const std::string& file, const std::string& label);
  bool on() const { return file_ != nullptr; }
  // Looks at each screen once it has settled; again after a restart, whose hooks are new.
  void watch(Driver& driver);
  void record(engine::App& app, const std::string& where);

private:
  void write(const std::vector<std::string>& lines, const std::string& where);
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string label_;
  std::set<std::string> seen_;
  std::set<std::string> first_;  // the first look at a new screen
  std::string screen_;
  int countdown_ = 0;
};

}  // namespace drive
