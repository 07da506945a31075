/*
 * Draws icons from a text with one shape a line and checks single pixels and the messages for
 * faulty lines. Coordinates in the text run over 256 units whatever size is asked for, so a
 * pixel's place is the coordinate times the size divided by 256. On a fault icon::draw() gives no
 * picture and adds the reason to the list it was handed.
 */
#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "engine/system/icon.h"

namespace engine {
namespace {

// Four bytes a pixel, row after row. Nothing checks x and y, and the pointer is good only as long
// as the image.
const uint8_t* pixel(const Image& image, int x, int y) { return &image.rgba[(size_t(y) * image.width + x) * 4]; }

TEST(Icon, ShapesArePaintedInOrderWithSoftEdges) {
  std::vector<std::string> problems;
  auto image = icon::draw(
      "# a red square with a blue disc on it\n"
      "round 0 0 128 256 0 #ff0000\n"
      "circle 192 128 40 #0000ff80\n",
      64, problems);
  // The message is evaluated only when the assertion fails, so the empty list of a good drawing is
  // not touched.
  ASSERT_TRUE(image) << problems.front();
  EXPECT_EQ(image->width, 64);
  const uint8_t* red = pixel(*image, 10, 32);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[3], 255);
  // The disc's centre, 192 and 128, divided by the 4 units a pixel covers at size 64.
  const uint8_t* disc = pixel(*image, 48, 32);  // half transparent blue on nothing
  // The blue stays at 255 while the alpha is 128: colours are not multiplied by their alpha.
  EXPECT_EQ(disc[2], 255);
  EXPECT_NEAR(disc[3], 128, 1);
  EXPECT_EQ(pixel(*image, 60, 2)[3], 0);  // outside every shape
  // The square's right edge falls in the middle of a pixel column only at an odd size.
  auto odd = icon::draw("round 0 0 128 256 0 #ff0000\n", 5, problems);
  ASSERT_TRUE(odd);
  // At size 5 a pixel covers 51.2 units, so the edge at 128 falls at 2.5 and column 2 is half
  // covered.
  EXPECT_GT(pixel(*odd, 2, 2)[3], 0);
  EXPECT_LT(pixel(*odd, 2, 2)[3], 255);
}

TEST(Icon, DetailMarkedFromASizeIsLeftOutOfSmallerPictures) {
  std::vector<std::string> problems;
  std::string text = "round 0 0 256 256 0 #000000\ncircle 128 128 60 #ffffff from 32\n";
  auto small = icon::draw(text, 16, problems), large = icon::draw(text, 32, problems);
  ASSERT_TRUE(small && large);
  EXPECT_EQ(pixel(*small, 8, 8)[0], 0);
  // The size named after "from" is itself included: 32 shows the white disc, 16 only the black
  // below it.
  EXPECT_EQ(pixel(*large, 16, 16)[0], 255);
}

TEST(Icon, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* problem;
  };
  for (const Case& c : {
           Case{"round 0 0 10 10 2 #ffffff\nsquare 0 0 5 #ffffff\n", "line 2: no shape \"square\""},
           Case{"circle 10 10 5\n", "line 1: the shape ends without a colour #rrggbb or #rrggbbaa"},
           Case{"circle 10 10 #ff0000\n", "line 1: a circle does not take 2 numbers"},
           Case{"polygon 0 0 10 0 #ff0000\n", "line 1: a polygon does not take 4 numbers"},
           Case{"\n\ncircle 1 x 5 #ff0000\n", "line 3: \"x\" is not a number"},
           Case{"circle 1 1 5 #ff0000 from big\n", "line 1: \"big\" is not a size"},
           Case{"# nothing but a comment\n", "no shapes"},
       }) {
    std::vector<std::string> problems;
    EXPECT_FALSE(icon::draw(c.text, 16, problems)) << c.text;
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems.front(), c.problem);
  }
  std::vector<std::string> problems;
  EXPECT_FALSE(icon::draw("circle 1 1 5 #ff0000\n", 0, problems));
}

TEST(Icon, TheGamesIconDrawsAtEverySizeFilledToItsCorners) {
  auto text = files::readText(ZMK_SOURCE_DIR "/content/icon/zmk.icon");
  ASSERT_TRUE(text);
  for (int size : icon::sizes) {
    std::vector<std::string> problems;
    auto image = icon::draw(*text, size, problems);
    ASSERT_TRUE(image) << size << ": " << problems.front();
    EXPECT_EQ(pixel(*image, size / 2, size / 2)[3], 255) << size;
    EXPECT_EQ(pixel(*image, 0, 0)[3], 0) << size;  // the tile's round corner
  }
}

}  // namespace
}  // namespace engine
