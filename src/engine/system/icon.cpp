/*
 * Turns a text of shapes into an RGBA picture. parse reads the lines into shapes in order, and
 * draw paints them at 16 points in each pixel, later shapes over earlier ones, and averages the
 * points. One bad line is enough to refuse the whole picture, but the remaining lines are still
 * read so that their problems are reported together.
 */
#include "engine/system/icon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace engine::icon {
namespace {

constexpr float side = 256.f;  // the file's units: the square is 256 across, y down
constexpr int samples = 4;     // a pixel is the mean of samples × samples points

// The meaning of numbers depends on kind: x y w h r for round, x y r for circle, and x y pairs for
// polygon. inside indexes them unchecked and relies on parse having verified the count.
struct Shape {
  enum class Kind { round, circle, polygon } kind;
  std::vector<float> numbers;
  uint8_t rgba[4];
  int from = 0;  // drawn only at this many pixels or more
};

bool inside(const Shape& s, float x, float y) {
  const std::vector<float>& n = s.numbers;
  switch (s.kind) {
    case Shape::Kind::circle: {
      float dx = x - n[0], dy = y - n[1];
      return dx * dx + dy * dy <= n[2] * n[2];
    }
    case Shape::Kind::round: {
      // A rectangle x y w h with corners of radius r.
      float r = std::min({n[4], n[2] / 2.f, n[3] / 2.f});
      // Moves the point to the nearest spot of the rectangle shrunk by r, then compares the
      // distance with r. For "round 0 0 100 100 20", the point (5, 5) goes to (20, 20): 15² + 15²
      // = 450 is over 400, so it lies outside the corner. The point (50, 3) goes to (50, 20): 289
      // is inside.
      float cx = std::clamp(x, n[0] + r, n[0] + n[2] - r), cy = std::clamp(y, n[1] + r, n[1] + n[3] - r);
      if (x < n[0] || x > n[0] + n[2] || y < n[1] || y > n[1] + n[3]) return false;
      float dx = x - cx, dy = y - cy;
      return dx * dx + dy * dy <= r * r;
    }
    case Shape::Kind::polygon: {
      bool in = false;
      size_t count = n.size() / 2;
      // Even-odd rule: each edge crossed to the right of the point flips the answer, so regions
      // that overlap twice are holes. j trails i by one and starts at the last corner, which
      // closes the outline.
      for (size_t i = 0, j = count - 1; i < count; j = i++) {
        float xi = n[2 * i], yi = n[2 * i + 1], xj = n[2 * j], yj = n[2 * j + 1];
        // The first test also protects the division: it holds only when yi and yj differ.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
      return in;
    }
  }
  return false;
}

bool colour(std::string_view word, uint8_t out[4]) {
  if (word.size() != 7 && word.size() != 9) return false;
  if (word[0] != '#') return false;
  out[3] = 255;
  // Reads two digits at a time: "#ff8000" gives 255, 128, 0 and keeps the alpha of 255 set above,
  // while nine characters allow a fourth round that overwrites it.
  for (size_t i = 0; i + 1 < word.size(); i += 2) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data() + 1 + i, word.data() + 3 + i, value, 16);
    // from_chars stops quietly at a bad digit, so "1g" would pass as 1 without the end test.
    if (ec != std::errc() || end != word.data() + 3 + i) return false;
    out[i / 2] = static_cast<uint8_t>(value);
  }
  return true;
}

// One shape a line: "round X Y W H RADIUS COLOUR", "circle X Y R COLOUR" or
// "polygon X1 Y1 X2 Y2 X3 Y3 … COLOUR", each optionally followed by "from SIZE".
std::vector<Shape> parse(std::string_view text, std::vector<std::string>& problems) {
  std::vector<Shape> shapes;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the number in a problem matches the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;  // a colour never starts a line
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    Shape s{};
    if (w.size() >= 2 && w[w.size() - 2] == "from") {
      int from = 0;
      auto [end, ec] = std::from_chars(w.back().data(), w.back().data() + w.back().size(), from);
      if (ec != std::errc() || from < 1) {
        problems.push_back(fmt::format("line {}: \"{}\" is not a size", number, w.back()));
        continue;
      }
      s.from = from;
      // With the size clause cut off, the colour is the last word again, as the checks below
      // expect.
      w.resize(w.size() - 2);
    }
    if (w[0] == "round")
      s.kind = Shape::Kind::round;
    else if (w[0] == "circle")
      s.kind = Shape::Kind::circle;
    else if (w[0] == "polygon")
      s.kind = Shape::Kind::polygon;
    else {
      problems.push_back(fmt::format("line {}: no shape \"{}\"", number, w[0]));
      continue;
    }
    if (w.size() < 2 || !colour(w.back(), s.rgba)) {
      problems.push_back(fmt::format("line {}: the shape ends without a colour #rrggbb or #rrggbbaa", number));
      continue;
    }
    bool numbers = true;
    for (size_t i = 1; i + 1 < w.size(); ++i) {
      float v = 0.f;
      auto [end, ec] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
      // The end test refuses "12px", and the limit lets shapes reach past the square, up to 1024
      // units either way.
      if (ec != std::errc() || end != w[i].data() + w[i].size() || !std::isfinite(v) || std::abs(v) > 4 * side) {
        problems.push_back(fmt::format("line {}: \"{}\" is not a number", number, w[i]));
        numbers = false;
        break;
      }
      s.numbers.push_back(v);
    }
    if (!numbers) continue;
    size_t n = s.numbers.size();
    // A polygon needs three corners or more, so four numbers are refused, and so is an odd count.
    bool fits = s.kind == Shape::Kind::round ? n == 5 : s.kind == Shape::Kind::circle ? n == 3 : n >= 6 && n % 2 == 0;
    if (!fits) {
      problems.push_back(fmt::format("line {}: a {} does not take {} numbers", number, w[0], n));
      continue;
    }
    shapes.push_back(std::move(s));
  }
  if (shapes.empty() && problems.empty()) problems.push_back("no shapes");
  return shapes;
}

}  // namespace

std::optional<Image> draw(std::string_view text, int size, std::vector<std::string>& problems) {
  if (size < 1 || size > 1024) {
    problems.push_back(fmt::format("{} pixels is not an icon size", size));
    return std::nullopt;
  }
  std::vector<Shape> shapes = parse(text, problems);
  // The list has to come in empty, since an entry from an earlier call would also stop the drawing
  // here.
  if (!problems.empty()) return std::nullopt;
  // A shape with "from 48" is dropped at 32 pixels. If none is left, the picture is fully
  // transparent.
  std::erase_if(shapes, [size](const Shape& s) { return size < s.from; });
  Image image{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
  // The distance between samples in the file's units: at 32 pixels it is 256 / 32 / 4 = 2, so the
  // first pixel is sampled at 1, 3, 5 and 7.
  float unit = side / float(size) / samples;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Each sample is painted over, shape after shape; the pixel is their mean, with
      // colours weighted by how much of each sample is covered.
      float sum[4] = {0.f, 0.f, 0.f, 0.f};
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          float x = (float(px * samples + sx) + 0.5f) * unit, y = (float(py * samples + sy) + 0.5f) * unit;
          float c[4] = {0.f, 0.f, 0.f, 0.f};  // premultiplied
          for (const Shape& s : shapes) {
            if (!inside(s, x, y)) continue;
            float a = s.rgba[3] / 255.f;
            // Usual "over" blending on premultiplied colour; c[3] must be updated after the three
            // colours in the same way.
            for (int k = 0; k < 3; ++k) c[k] = s.rgba[k] / 255.f * a + c[k] * (1.f - a);
            c[3] = a + c[3] * (1.f - a);
          }
          for (int k = 0; k < 4; ++k) sum[k] += c[k];
        }
      uint8_t* out = &image.rgba[(size_t(py) * size + px) * 4];
      float alpha = sum[3] / (samples * samples);
      // Dividing by the summed alpha undoes the premultiplying. With 4 of 16 samples in opaque
      // red, red is 4 / 4 = 255 and alpha 0.25 = 64; dividing by 16 instead would darken the
      // edges.
      for (int k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::lround(alpha > 0.f ? std::min(1.f, sum[k] / sum[3]) * 255.f : 0.f));
      out[3] = static_cast<uint8_t>(std::lround(alpha * 255.f));
    }
  return image;
}

}  // namespace engine::icon
