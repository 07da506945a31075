// Pictures and models as files: PNG in and out, resizing, and the model notation.
#include <gtest/gtest.h>

#include "engine/render/model.h"
#include "engine/render/painter.h"
#include "engine/system/files.h"

namespace engine {
namespace {

// Every byte follows from the pixel index, and the casts wrap modulo 256: pixel 7 has red 7 × 37 =
// 259, stored as 3. With alpha, pixel 0 is fully transparent yet has blue 255, so a round trip
// also shows that colour under zero alpha is kept. Without alpha every pixel is opaque, the case
// that is stored as RGB.
Image checker(int w, int h, bool alpha) {
  Image image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int i = 0; i < w * h; ++i) {
    image.rgba[i * 4 + 0] = uint8_t(i * 37);
    image.rgba[i * 4 + 1] = uint8_t(i * 11);
    image.rgba[i * 4 + 2] = uint8_t(255 - i);
    image.rgba[i * 4 + 3] = alpha ? uint8_t(i * 5) : 255;
  }
  return image;
}

// CRC-32 as PNG chunks carry it, taken bit by bit with the reflected polynomial. The term 0u - (c
// & 1u) is all ones when the low bit is set and zero otherwise, so it replaces a branch. The start
// value and the final inversion are both part of the standard.
uint32_t crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A PNG whose header claims a size, with no pixel data worth the name.
std::vector<uint8_t> claimedSize(uint32_t w, uint32_t h) {
  // The eight signature bytes, then the chunk length. The length counts the data alone, not the
  // type or the checksum: 4 + 4 bytes of size and 5 of format make 13.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
  // PNG integers are big-endian, so the highest byte goes first: 8193 becomes 0, 0, 0x20, 1.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(uint8_t(v >> s));
  // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  // The checksum covers the chunk's type and data but not its length, which is why the chunk is
  // built apart from the signature and length.
  uint32_t c = crc(chunk.data(), chunk.size());
  png.insert(png.end(), chunk.begin(), chunk.end());
  for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(c >> s));
  return png;
}

TEST(RenderFiles, PngRoundTripsWithAndWithoutAlpha) {
  for (bool alpha : {true, false}) {
    Image original = checker(13, 7, alpha);
    std::vector<uint8_t> bytes = encodePng(original);
    ASSERT_FALSE(bytes.empty());
    // Byte 25 is the header's colour type: 8 of signature, 4 of length, 4 of type, 8 of size and 1
    // of bit depth come before it. Type 6 is RGBA and 2 is RGB.
    EXPECT_EQ(bytes[25], alpha ? 6 : 2) << "an opaque picture is stored as RGB";
    auto back = decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 13);
    EXPECT_EQ(back->height, 7);
    EXPECT_EQ(back->rgba, original.rgba);
  }
  std::string path = ZMK_BINARY_DIR "/render-files-test.png";
  ASSERT_TRUE(savePng(path, checker(5, 5, true)));
  auto loaded = loadPng(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, checker(5, 5, true).rgba);
  // Removed here both to leave nothing behind and to make the path a missing file for the last
  // check.
  files::remove(path);
  EXPECT_FALSE(loadPng(path)) << "a missing file";
}

TEST(RenderFiles, BrokenTruncatedAndHugePngsGiveNothing) {
  std::vector<uint8_t> good = encodePng(checker(40, 40, true));
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> flipped = good;
  // The signature and header chunk end at byte 33, so starting at 60 leaves the claimed size
  // intact and damages what follows. XOR with a non-zero value changes each byte it touches. The
  // unsigned subtraction needs a file longer than 20 bytes, which a 40 × 40 picture gives.
  for (size_t i = 60; i < flipped.size() - 20; i += 7) flipped[i] ^= 0x5a;
  std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  // Each input must give an empty result. The huge one claims 100000 × 100000 pixels of four
  // bytes, 40,000,000,000 in all, which does not fit in 32 bits.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}},
               {"truncated", truncated},
               {"damaged", flipped},
               {"another format", notPng},
               {"huge", claimedSize(100000, 100000)},
               {"too wide", claimedSize(8193, 1)},
               {"zero", claimedSize(0, 10)}};
  for (const Case& c : cases) EXPECT_FALSE(decodePng(c.bytes.data(), c.bytes.size())) << c.what;
  // A null pointer with a non-zero length, unlike the empty case above, whose length is zero.
  EXPECT_FALSE(decodePng(nullptr, 10));
  EXPECT_TRUE(encodePng(Image{2, 2, {1, 2, 3}}).empty()) << "pixels that do not fit the size";
}

TEST(RenderFiles, NearestNeighbourResizeTakesTheCentralSample) {
  Image quad{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255}};
  Image big = resizeNearest(quad, 4, 4);
  // Reads the green channel alone. That tells red (0), green (255) and the grey pixel (9) apart,
  // but not red from blue.
  auto px = [](const Image& im, int x, int y) { return im.rgba[(size_t(y) * im.width + x) * 4 + 1]; };
  // Going from 2 to 4 pixels, the centre of column 1 lies at 1.5 × 2 / 4 = 0.75, in source column
  // 0. The centre of column 2 lies at 1.25, in source column 1.
  EXPECT_EQ(px(big, 1, 1), 0);    // red
  EXPECT_EQ(px(big, 2, 1), 255);  // green
  EXPECT_EQ(px(big, 3, 3), 9);
  Image small = resizeNearest(checker(256, 256, false), 4, 4);
  // 4 × 4 pixels of four bytes.
  EXPECT_EQ(small.rgba.size(), 64u);
  EXPECT_EQ(resizeNearest(quad, 0, 5).rgba.size(), 0u);
  // A 64 × 64 picture needs 16384 bytes and this one has 4. The result still has the size asked
  // for, 2 × 2 × 4 = 16 bytes, all zero.
  Image malformed{64, 64, {1, 2, 3, 4}};
  EXPECT_EQ(resizeNearest(malformed, 2, 2).rgba, std::vector<uint8_t>(16, 0)) << "blank, nothing read past the pixels";
}

Palette testPalette() {
  std::string error;
  // The text has a comment line of its own and a comment after a colour, so both forms are parsed
  // before any model uses the palette.
  auto p = Palette::parse("# colours\nred #ff0000\nblue #0000ff  # trailing words\n", "p", error);
  EXPECT_TRUE(p) << error;
  // ASSERT cannot be used in a function that returns a value, so a failed parse is reported above
  // and the caller goes on with an empty palette.
  return p.value_or(Palette{});
}

TEST(RenderFiles, ModelNotationNamesTheLineOfEveryFault) {
  Palette palette = testPalette();
  // Numbers are read by position. In "size 1 1 colour red" the word colour stands where the third
  // number belongs and is reported as not a number, while the same line cut off after the second
  // number reports the count instead.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"boz size 1 1 1 colour red", "m.model:2: unknown primitive 'boz'"},
      {"box size 1 1 colour red", "m.model:2: 'colour' is not a number from -100 to 100"},
      {"box size 1 1", "m.model:2: 'size' needs 3 numbers"},
      {"box size 1 1 1", "m.model:2: box has no colour"},
      {"box colour green", "m.model:2: no colour 'green' in the palette"},
      {"box size 1 1 1e9 colour red", "m.model:2: '1e9' is not a number from -100 to 100"},
      {"box size 0 1 1 colour red", "m.model:2: sizes must be above zero"},
      {"cylinder sides 2 colour red", "m.model:2: 'sides' is a whole number from 3 to 48"},
      {"box wobble 1 colour red", "m.model:2: unknown key 'wobble' for box"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(buildModel(std::string("box colour blue\n") + c.line, "m.model", palette, error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // Comments and blank lines are no fault in themselves, so the message for a model with nothing
  // in it has no line number.
  EXPECT_FALSE(buildModel("# nothing\n\n", "m.model", palette, error));
  EXPECT_EQ(error, "m.model: no primitives");
  EXPECT_FALSE(Palette::parse("red ff0000\n", "palette", error));
  EXPECT_EQ(error, "palette:1: expected 'name #rrggbb'");
}

TEST(RenderFiles, PrimitivesAreClosedOutwardAndOpenOnlyUnderneath) {
  Palette palette = testPalette();
  const char* shapes[] = {"box size 1 2 1 bevel 0.1 colour red", "cylinder radius 0.5 height 1 bevel 0.05 colour red",
                          "cone radius 0.5 height 1 colour red", "sphere radius 0.5 colour red",
                          "wedge size 1 1 1 colour red"};
  for (const char* shape : shapes) {
    std::string error;
    // Placing the shape away from the origin means a normal has to be judged from the mesh's own
    // centre, not from zero.
    auto mesh = buildModel(std::string(shape) + " at 3 0.5 0", "m", palette, error);
    ASSERT_TRUE(mesh) << error;
    glm::vec3 centre = (mesh->min + mesh->max) * 0.5f;
    bool floorFace = false;
    // Vertices are not indexed: each three in a row are one triangle.
    for (size_t t = 0; t < mesh->vertices.size(); t += 3) {
      const MeshVertex* v = &mesh->vertices[t];
      glm::vec3 mid = (v[0].position + v[1].position + v[2].position) / 3.f;
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise. A positive dot product with the stored normal means both agree; a
      // triangle of no area would give zero and fail.
      glm::vec3 n = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
      EXPECT_GT(glm::dot(n, v[0].normal), 0.f) << shape << ": winding matches the normal";
      EXPECT_NEAR(glm::length(v[0].normal), 1.f, 1e-4f);
      // The wedge is therefore held to the winding and unit length checks alone.
      if (std::string_view(shape).starts_with("wedge")) continue;  // its centre sits on the slope
      EXPECT_GT(glm::dot(v[0].normal, mid - centre), -1e-4f) << shape << ": faces point outward";
      // A floor face points almost straight down and lies within 0.001 of the mesh's lowest point.
      floorFace |= v[0].normal.y < -0.999f && mid.y < mesh->min.y + 1e-3f;
    }
    EXPECT_FALSE(floorFace) << shape << ": the face on the ground is dropped";
  }
  std::string error;
  auto glowing = buildModel("box colour red glow\nbox at 0 2 0 colour blue shade 0.5", "m", palette, error);
  ASSERT_TRUE(glowing) << error;
  // Boxes are stored in the order of their lines, so the front vertex belongs to the glowing box
  // and the back one to the shaded box. The colour's alpha carries the glow, 255 or 0, and not
  // opacity.
  EXPECT_EQ(glowing->vertices.front().colour.a, 255);
  EXPECT_EQ(glowing->vertices.back().colour.a, 0);
  EXPECT_LE(glowing->vertices.back().colour.b, 128) << "shade darkens";
}

// A floor tile as the game's are made: a slab that fills the cell on a narrower base, with a
// pebble on top. Closed sides leave out the walls they hide and the base under the slab, and
// keep the top, the pebble, the corners' pit and every wall of an open side.
TEST(RenderFiles, ClosedSidesOfAFloorTileLeaveOutOnlyTheFacesTheyHide) {
  Palette palette = testPalette();
  std::string error;
  auto tile = buildModel(
      "box size 1.56 0.3 1.56 at 0 -0.25 0 bevel 0.05 colour red\n"
      "box size 1.6 0.14 1.6 at 0 -0.07 0 bevel 0.03 colour blue\n"
      "sphere radius 0.08 size 1 0.45 1 at 0.2 0.01 0.1 sides 6 colour red",
      "tile", palette, error);
  ASSERT_TRUE(tile) << error;
  // The slab is centred at -0.07 and is 0.14 high, so its top is at 0. The bevel of 0.03 starts
  // that far below it.
  constexpr float rim = -0.03f;  // the top of the slab's side walls
  // Counts triangles, handing pick the first of each triangle's three vertices.
  auto count = [](const MeshData& m, auto&& pick) {
    int n = 0;
    for (size_t t = 0; t < m.vertices.size(); t += 3) n += pick(&m.vertices[t]);
    return n;
  };
  // The highest corner decides. A bevel face starts at the rim but rises past it and counts as
  // above, while a side wall ends at the rim and does not. The margin absorbs rounding.
  auto above = [](const MeshVertex* v) {
    return std::max({v[0].position.y, v[1].position.y, v[2].position.y}) > rim + 1e-3f;
  };
  auto wallFacing = [&](glm::vec3 out) {
    // The direction is captured by value because the returned lambda outlives the parameter; above
    // lives as long as the test. A dot product over 0.99 admits normals within about 8 degrees.
    return [out, &above](const MeshVertex* v) { return !above(v) && glm::dot(v[0].normal, out) > 0.99f; };
  };
  // Only the bevelled upright edges and corners have normals that lean along both x and z.
  auto corner = [](const MeshVertex* v) {
    return std::fabs(v[0].normal.x) > 1e-3f && std::fabs(v[0].normal.z) > 1e-3f;
  };
  const int whole = int(tile->vertices.size() / 3);

  MeshData closed = withoutHiddenFaces(*tile, tileSide::all);
  // Cross-multiplied to stay in integers: fewer than two thirds of the vertices may remain.
  EXPECT_LT(closed.vertices.size() * 3, tile->vertices.size() * 2) << "a third of it or more is hidden";
  EXPECT_EQ(count(closed, above), count(*tile, above)) << "all that rises above the rim stays";
  EXPECT_EQ(count(closed, corner), count(*tile, corner)) << "the corners stay";
  EXPECT_EQ(count(closed, [&](const MeshVertex* v) { return !above(v) && !corner(v); }), 0);
  EXPECT_EQ(closed.min, tile->min) << "the bounds are the tile's";
  EXPECT_EQ(closed.max, tile->max);

  // Open to +x: its walls, slab's and base's, stay; those facing the closed sides go.
  MeshData east = withoutHiddenFaces(*tile, tileSide::all & ~tileSide::plusX);
  EXPECT_EQ(count(east, wallFacing({1, 0, 0})), count(*tile, wallFacing({1, 0, 0})));
  // Two triangles a wall, for two boxes. This keeps the equality above from passing with zero on
  // both sides.
  EXPECT_GE(count(*tile, wallFacing({1, 0, 0})), 2 * 2) << "the slab's wall and the base's";
  EXPECT_EQ(count(east, wallFacing({-1, 0, 0})), 0);
  EXPECT_EQ(count(east, wallFacing({0, 0, 1})), 0);
  EXPECT_EQ(int(withoutHiddenFaces(*tile, 0).vertices.size() / 3), whole) << "a lone tile is drawn whole";

  // A plain slab keeps its top, which stands at the rim.
  auto plain = buildModel("box size 1.6 0.3 1.6 at 0 -0.15 0 colour red", "plain", palette, error);
  ASSERT_TRUE(plain) << error;
  MeshData slab = withoutHiddenFaces(*plain, tileSide::all);
  // Without a bevel the rim is the top itself, at -0.15 + 0.15 = 0, so only the top's two
  // triangles remain.
  EXPECT_EQ(count(slab, [](const MeshVertex* v) { return v[0].normal.y > 0.99f; }), 2);
  EXPECT_EQ(slab.vertices.size(), 2u * 3) << "and nothing else";

  // Not tiles that close their footprint: one with no wall on its sides, one with a pit in
  // its top whose floor and inner walls lie below the rim.
  auto round = buildModel("cylinder radius 0.8 height 0.2 at 0 -0.1 0 colour red", "round", palette, error);
  ASSERT_TRUE(round) << error;
  EXPECT_EQ(withoutHiddenFaces(*round, tileSide::all).vertices.size(), round->vertices.size());
  auto pit = buildModel(
      "box size 1.6 0.1 1.6 at 0 -0.25 0 colour red\n"
      "box size 0.4 0.2 1.6 at -0.6 -0.1 0 colour red\nbox size 0.4 0.2 1.6 at 0.6 -0.1 0 colour red\n"
      "box size 0.8 0.2 0.4 at 0 -0.1 0.6 colour red\nbox size 0.8 0.2 0.4 at 0 -0.1 -0.6 colour red",
      "pit", palette, error);
  ASSERT_TRUE(pit) << error;
  // The pit is 0.8 × 0.8 and 0.2 deep: the base's top lies at -0.2 and the four blocks around it
  // reach 0. Its floor is below the rim but open to view, so no vertex may go.
  EXPECT_EQ(withoutHiddenFaces(*pit, tileSide::all).vertices.size(), pit->vertices.size());
}

TEST(RenderFiles, EveryShippedModelBuilds) {
  std::string error;
  auto text = files::readText(ZMK_SOURCE_DIR "/content/palette");
  ASSERT_TRUE(text);
  auto palette = Palette::parse(*text, "palette", error);
  ASSERT_TRUE(palette) << error;
  auto names = files::list(ZMK_SOURCE_DIR "/content/models");
  // Without a lower bound, an empty or misplaced folder would let the loop below pass with nothing
  // built.
  EXPECT_GE(names.size(), 5u);
  for (const std::string& name : names) {
    auto model = files::readText(ZMK_SOURCE_DIR "/content/models/" + name);
    ASSERT_TRUE(model) << name;
    EXPECT_TRUE(buildModel(*model, name, *palette, error)) << error;
  }
}

}  // namespace
}  // namespace engine
