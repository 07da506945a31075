// Damage done on purpose to stored and received bytes, for the tests that read them back,
// and the number of rounds such a test runs: a short form for every build, a long one when
// ZMK_LONG=1 is set.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace zmk::testing {

inline bool longForm() {
  const char* v = std::getenv("ZMK_LONG");
  return v && std::string_view(v) == "1";
}
inline int rounds(int shortForm, int longRounds) { return longForm() ? longRounds : shortForm; }

// One input damaged one of four ways: cut short, bytes flipped, a count made huge, or a run
// of nested headers put in.
inline std::vector<uint8_t> mutate(const std::vector<uint8_t>& original, std::mt19937& random) {
  std::vector<uint8_t> b = original;
  auto at = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n ? n - 1 : 0)(random); };
  switch (random() % 4) {
    case 0:
      b.resize(at(b.size()));
      break;
    case 1:
      if (random() % 2) {
        if (!b.empty()) b[at(b.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
      } else {
        for (int k = 1 + static_cast<int>(random() % 8); k > 0 && !b.empty(); --k)
          b[at(b.size())] ^= static_cast<uint8_t>(1 + random() % 255);
      }
      break;
    case 2: {
      static const uint8_t huge[] = {0xdd, 0xdf, 0xdb, 0xdc, 0xde, 0xda};
      size_t pos = at(b.size());
      uint8_t lead = huge[random() % std::size(huge)];
      std::vector<uint8_t> header{lead, 0xff, 0xff};
      if (lead == 0xdd || lead == 0xdf || lead == 0xdb)
        header.insert(header.end(), {0xff, static_cast<uint8_t>(random())});
      if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(pos));
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(std::min(pos, b.size())), header.begin(), header.end());
      break;
    }
    default: {
      static const uint8_t nest[] = {0x91, 0x81, 0xdc, 0xde};
      uint8_t lead = nest[random() % std::size(nest)];
      std::vector<uint8_t> run;
      for (int k = 0; k < 2000; ++k) {
        run.push_back(lead);
        if (lead == 0xdc || lead == 0xde) run.insert(run.end(), {0x00, 0x01});
        if (lead == 0x81 || lead == 0xde)
          run.insert(run.end(), {0xaa, 'l', 'i', 'n', 'k', 'T', 'a', 'r', 'g', 'e', 't'});
      }
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(b.size())), run.begin(), run.end());
    }
  }
  return b;
}

}  // namespace zmk::testing
