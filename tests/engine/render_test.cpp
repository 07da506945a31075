/*
 * Draws small hand-built frames through the shared test renderer into offscreen targets, then
 * checks the pixels read back and the renderer's counters. Most scene tests start from Patch,
 * change a few of its items and use its pixel() to find where a world point lands in the picture.
 * The painter tests pass a callback that draws on top of what the cameras drew. The renderer keeps
 * its shadow map and the last drawn frame between draws, so the order of draws within a test
 * matters, and a test that changes a renderer setting has to put it back.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "render_context.h"

namespace engine {
namespace {

// Row 0 is the top of the picture, the same direction in which Patch::pixel and the painter's
// rectangles count.
glm::ivec4 at(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Borrows the one renderer of the test program, so its settings and kept state carry over from
// test to test. If it cannot be made, SetUp fails and the test body does not run.
class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    renderer = testing::testRenderer(error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  Renderer* renderer = nullptr;
};

// A 5 × 5 patch of floor with one wall in the middle, seen straight from above, lit from -x:
// the wall's shadow falls on the cells to its +x.
struct Patch {
  FrameList frame;
  // The same camera that is put into the frame, kept here for pixel(). Changing only the one in
  // the frame would make pixel() point at the wrong places.
  CameraView camera;
  // Targets must be this many pixels on both sides for pixel() to match the picture.
  static constexpr int size = 200;

  explicit Patch(Renderer& r) {
    // Tile (x, y) gets index y × 5 + x, and the wall comes after all 25. Tests rely on this order
    // when they use items[18] for cell (3, 3) or items.back() for the wall.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        DrawItem tile;
        // The item holds a bare pointer and nothing here keeps the returned handle, so the frame
        // depends on the renderer to hold on to the mesh.
        tile.mesh = r.model("floor").get();
        tile.world = glm::translate(glm::mat4(1.f), glm::vec3(1.6f * x, 0.f, -1.6f * y));
        // Leaves the wall as the only shadow caster, so redrawing the shadow map adds exactly one
        // draw to the counters.
        tile.castShadows = false;
        frame.items.push_back(tile);
      }
    DrawItem wall;
    wall.mesh = r.model("wall").get();
    wall.world = glm::translate(glm::mat4(1.f), glm::vec3(3.2f, 0.f, -3.2f));
    frame.items.push_back(wall);
    glm::vec3 eye(3.2f, 20.f, -3.2f);
    camera.position = eye;
    // Looking straight down, the usual up vector would be parallel to the view, so +z serves as
    // up. Tests should go through pixel() and not assume how the axes run in the picture.
    camera.view = CameraView::lookAlong(eye, {0, -1, 0}, {0, 0, 1});
    // Half a height of 4 shows 8 units, exactly five tiles of 1.6. At 200 pixels that makes 25
    // pixels a unit and 40 a tile.
    camera.projection = CameraView::orthographicProjection(4.f, 1.f, 0.3f, 50.f);
    // Plain blue, so that a gap in the green floor is easy to tell from grass.
    camera.clearColour = {0.f, 0.f, 1.f, 1.f};
    frame.cameras.push_back(camera);
    LightView light;
    // The direction in which the light travels: down at 45 degrees, so a shadow is as long as its
    // caster is high. The wall ends at x = 4.0 and is 1.6 high, so its shadow reaches x = 5.6.
    light.direction = glm::normalize(glm::vec3(1.f, -1.f, 0.f));
    frame.light = light;
  }
  // Projects a world point as the renderer does, divides by w and maps -1..1 to pixels. The y axis
  // is flipped because rows count from the top. The middle of the patch gives 0 on both axes and
  // so pixel (100, 100). The height matters for points that are not on the floor.
  glm::ivec2 pixel(glm::vec3 world) const {
    glm::vec4 c = camera.projection * camera.view * glm::vec4(world, 1.f);
    return {int((c.x / c.w + 1.f) * 0.5f * size), int((1.f - c.y / c.w) * 0.5f * size)};
  }
};

TEST_F(RenderTest, LitBoardCastsShadowsWhereTheLightIsBlocked) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(Patch::size, Patch::size);
  ASSERT_TRUE(target);
  Surface surface{target->framebuffer(), Patch::size, Patch::size};
  renderer->draw(patch.frame, surface);
  Image picture = target->read();

  // The wall spans x from 2.4 to 4.0. The points at 1.4 and 4.6 are on either side of it in the
  // same row, and only the second lies within the shadow.
  glm::ivec2 sunny = patch.pixel({1.4f, 0.f, -3.2f});   // beside the wall, towards the light
  glm::ivec2 shaded = patch.pixel({4.6f, 0.f, -3.2f});  // beside it, away from the light
  glm::ivec2 wallTop = patch.pixel({3.2f, 1.6f, -3.2f});
  glm::ivec2 far = patch.pixel({4.8f, 0.f, -6.f});
  glm::ivec4 lit = at(picture, sunny.x, sunny.y), dark = at(picture, shaded.x, shaded.y);
  // Grass, where the board should be, not the clear colour.
  EXPECT_GT(lit.g, lit.b + 40) << "lit grass";
  EXPECT_GT(at(picture, far.x, far.y).g, 120);
  // Compared with the lit spot of the same picture, so the check does not depend on the floor's
  // exact colour.
  EXPECT_LT(dark.g, lit.g * 0.7) << "the shadow is darker";
  glm::ivec4 top = at(picture, wallTop.x, wallTop.y);
  EXPECT_GT(top.r, 180) << "the wall's light stone top";
  EXPECT_NEAR(top.r, top.b, 40);

  renderer->setShadows(false);
  renderer->draw(patch.frame, surface);
  // Put back before any check, because the renderer is shared with the other tests.
  renderer->setShadows(true);
  glm::ivec4 unshaded = at(target->read(), shaded.x, shaded.y);
  EXPECT_NEAR(unshaded.g, lit.g, 12) << "without shadows that spot is lit";
}

// The shadow map is drawn again only when what casts into it changed: a floor recoloured keeps
// it (the shadow still shows), the wall moved redraws it (the shadow moves with the wall).
TEST_F(RenderTest, TheShadowMapIsRedrawnOnlyWhenACasterChanged) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(Patch::size, Patch::size);
  ASSERT_TRUE(target);
  Surface surface{target->framebuffer(), Patch::size, Patch::size};
  // 25 tiles and the wall, 26 in all.
  const int models = int(patch.frame.items.size());
  glm::ivec2 sunny = patch.pixel({1.4f, 0.f, -3.2f}), shaded = patch.pixel({4.6f, 0.f, -3.2f});
  // The first draw fills the shadow map and sets the reference brightness; its counters are not
  // checked because it may include the shadow pass.
  renderer->draw(patch.frame, surface);
  int lit = at(target->read(), sunny.x, sunny.y).g;

  patch.frame.items[0].tint = {0.9f, 0.9f, 0.9f, 1.f};  // a far corner of the floor
  renderer->draw(patch.frame, surface);
  // Exactly the 26 models: a recoloured tile casts no shadow, so the map is kept.
  EXPECT_EQ(renderer->stats().draws, models) << "no shadow pass";
  EXPECT_LT(at(target->read(), shaded.x, shaded.y).g, lit * 0.7) << "the kept shadow";

  // One cell across the light: the light's view stays, only the caster moved.
  patch.frame.items.back().world = glm::translate(glm::mat4(1.f), glm::vec3(3.2f, 0.f, -4.8f));
  // The light has no z component, so a wall moved along z drops its shadow in the next row and the
  // old spot becomes lit again.
  renderer->draw(patch.frame, surface);
  EXPECT_EQ(renderer->stats().draws, models + 1) << "the wall's shadow drawn again";
  EXPECT_NEAR(at(target->read(), shaded.x, shaded.y).g, lit, 12) << "the old shadow is gone";
}

// The floor's 25 tiles share a mesh and are drawn in one call, yet each keeps its own place,
// tint and facing: a mirrored tile still shows its top, a faded one still blends.
TEST_F(RenderTest, ModelsOfOneMeshDrawnTogetherKeepTheirOwnPlaceTintAndFacing) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(Patch::size, Patch::size);
  Surface surface{target->framebuffer(), Patch::size, Patch::size};
  auto& items = patch.frame.items;
  items[0].tint = {1.f, 0.f, 0.f, 1.f};                                    // cell (0, 0)
  items[24].tint = {0.f, 0.f, 1.f, 1.f};                                   // cell (4, 4)
  // A negative scale reverses the winding of every triangle. Unless the renderer allows for that,
  // the top would count as a back face.
  items[6].world = glm::scale(items[6].world, glm::vec3(-1.f, 1.f, 1.f));  // cell (1, 1)
  items[18].tint.a = 0.f;                                                  // cell (3, 3): not drawn
  renderer->draw(patch.frame, surface);
  renderer->draw(patch.frame, surface);  // the shadow map kept: only the camera's pass counts
  Image picture = target->read();
  auto colour = [&](int x, int y) {
    // The cells sampled below all lie outside the wall's shadow, which falls in row 2 on the cells
    // past x = 2. Their colours can therefore be compared directly.
    glm::ivec2 p = patch.pixel({1.6f * x + 0.3f, 0.f, -1.6f * y + 0.3f});
    return at(picture, p.x, p.y);
  };
  glm::ivec4 red = colour(0, 0), blue = colour(4, 4), mirrored = colour(1, 1), plain = colour(1, 2);
  EXPECT_GT(red.r, red.g + 60) << "the first tile's own tint";
  EXPECT_GT(blue.b, blue.g + 30) << "the last tile's own tint";
  EXPECT_NEAR(mirrored.g, plain.g, 12) << "the mirrored tile shows its lit top";
  EXPECT_EQ(colour(3, 3), glm::ivec4(0, 0, 255, 255)) << "the unseen tile leaves the clear colour";
  // 26 models less the one whose alpha is zero.
  EXPECT_EQ(renderer->stats().draws, 25) << "every other model drawn once";
  // The 23 other visible tiles share one call although two have tints of their own, so a tint does
  // not split a batch. Reversed winding does, and so does another mesh.
  EXPECT_EQ(renderer->stats().calls, 3) << "the plain floor, the mirrored tile and the wall";
}

TEST_F(RenderTest, FadedModelsBlendAndGlowingPartsIgnoreTheLight) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(Patch::size, Patch::size);
  Surface surface{target->framebuffer(), Patch::size, Patch::size};
  glm::ivec2 wallTop = patch.pixel({3.2f, 1.6f, -3.2f});
  // The tint multiplies the stone's colour, so pure red removes nearly all the green. Any green
  // seen once the wall is faded must come from the floor beneath.
  patch.frame.items.back().tint = {1.f, 0.f, 0.f, 1.f};
  renderer->draw(patch.frame, surface);
  glm::ivec4 solid = at(target->read(), wallTop.x, wallTop.y);
  patch.frame.items.back().tint.a = 0.5f;
  renderer->draw(patch.frame, surface);
  glm::ivec4 faded = at(target->read(), wallTop.x, wallTop.y);
  EXPECT_LT(solid.g, 10) << "tinted red";
  EXPECT_GT(faded.g, 40) << "the grass below shows through";
  EXPECT_LT(faded.r, solid.r);

  // A lamp's glass: the same colour lit or in the dark when it glows, darker when it is off.
  FrameList lamp;
  DrawItem d;
  d.mesh = renderer->model("lamp").get();
  lamp.items.push_back(d);
  CameraView cam;
  cam.position = {0, 1.4f, 3};
  cam.view = CameraView::lookAlong(cam.position, {0, 0, -1}, {0, 1, 0});
  // A close-up only 0.4 units high around y = 1.4, so that the glass covers the middle pixel that
  // colourAt reads.
  cam.projection = CameraView::orthographicProjection(0.2f, 1.f, 0.1f, 10.f);
  lamp.cameras.push_back(cam);
  // Changes the one lamp frame and draws it again. The sky and ground light stay at a dim 0.1, so
  // with intensity 0 a part that does not glow is dark but not black.
  auto colourAt = [&](float emission, float intensity) {
    lamp.items[0].emission = emission;
    LightView l;
    l.intensity = intensity;
    l.sky = l.ground = Color(0.1f);
    lamp.light = l;
    renderer->draw(lamp, surface);
    return at(target->read(), Patch::size / 2, Patch::size / 2);
  };
  glm::ivec4 glowLit = colourAt(1.f, 1.f), glowDark = colourAt(1.f, 0.f), offDark = colourAt(0.f, 0.f);
  // Exact equality: at full emission the light must not enter the result at all.
  EXPECT_EQ(glowLit, glowDark);
  EXPECT_GT(glowDark.r, offDark.r + 100);
}

TEST_F(RenderTest, OutlinesRingTheModelAndLinesFaceTheCamera) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(Patch::size, Patch::size);
  Surface surface{target->framebuffer(), Patch::size, Patch::size};
  // A reference into the item list. It stays valid because only the list of lines grows after
  // this.
  DrawItem& wall = patch.frame.items.back();
  wall.outline = {1.f, 0.f, 1.f, 1.f};
  wall.outlineWidth = 4.f;
  // A line across the patch, seen from above: a ribbon of its width on the screen.
  patch.frame.lines.push_back({{{0.f, 0.1f, -0.8f}, {6.4f, 0.1f, -0.8f}}, 0.4f, 0.4f, Color(0.f, 1.f, 1.f, 1.f), 0});
  renderer->draw(patch.frame, surface);
  Image picture = target->read();
  // The wall's top ends about 0.8 units from its middle, so 0.83 is just outside, and two pixels
  // further up lies within the ring of width 4.
  glm::ivec2 edge = patch.pixel({3.2f, 1.6f, -3.2f + 0.83f}) + glm::ivec2(0, -2);  // just past the cap
  glm::ivec2 inside = patch.pixel({3.2f, 1.6f, -3.2f});
  glm::ivec2 away = patch.pixel({1.f, 0.f, -6.f});
  EXPECT_EQ(at(picture, edge.x, edge.y), glm::ivec4(255, 0, 255, 255)) << "the ring";
  EXPECT_NE(at(picture, inside.x, inside.y), glm::ivec4(255, 0, 255, 255)) << "not over the model itself";
  EXPECT_NE(at(picture, away.x, away.y), glm::ivec4(255, 0, 255, 255));
  // The ribbon is 0.4 wide and reaches 0.2 to either side of z = -0.8. The second point is 0.5
  // away and must show the floor. The exact colour expected on the line means that light does not
  // shade it.
  glm::ivec2 onLine = patch.pixel({2.f, 0.1f, -0.8f}), offLine = patch.pixel({2.f, 0.1f, -1.3f});
  EXPECT_EQ(at(picture, onLine.x, onLine.y), glm::ivec4(0, 255, 255, 255));
  EXPECT_NE(at(picture, offLine.x, offLine.y), glm::ivec4(0, 255, 255, 255));
}

TEST_F(RenderTest, CameraDrawsIntoATextureThePainterShows) {
  auto picture = RenderTarget::create(32, 32);
  auto screen = RenderTarget::create(100, 100);
  ASSERT_TRUE(picture && screen);
  FrameList f;
  CameraView into;
  // A bare pointer: the target must outlive the draw.
  into.target = picture.get();
  into.clearColour = {1.f, 0.f, 0.f, 1.f};
  CameraView main;
  main.clearColour = {0.f, 0.f, 1.f, 1.f};
  f.cameras = {main, into};  // the target's camera is drawn first whatever the order
  renderer->draw(f, {screen->framebuffer(), 100, 100}, [&](Painter& p) {
    Quad q;
    // Covers the right half only, so the left half still shows what the main camera cleared to.
    q.rect = {50, 0, 50, 100};
    q.texture = picture;
    p.quad(q);
  });
  Image shown = screen->read();
  EXPECT_EQ(at(shown, 75, 50), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(at(shown, 25, 50), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(at(picture->read(), 3, 3), glm::ivec4(255, 0, 0, 255));
}

TEST_F(RenderTest, PainterRoundsBordersFillsClipsAndFades) {
  auto screen = RenderTarget::create(100, 100);
  Surface surface{screen->framebuffer(), 100, 100};
  FrameList black;
  CameraView cam;
  cam.clearColour = {0.f, 0.f, 0.f, 1.f};
  black.cameras.push_back(cam);
  // Each call starts again from opaque black, so the pictures do not depend on one another, and
  // untouched pixels read 0 in each colour channel.
  auto paint = [&](const std::function<void(Painter&)>& ui) {
    renderer->draw(black, surface, ui);
    return screen->read();
  };
  Image panel = paint([](Painter& p) {
    Quad q;
    q.rect = {10, 10, 80, 80};
    // The corner's arc is centred at (30, 30). Pixel (12, 12) is about 25 away from it, more than
    // the radius of 20, so nothing is drawn there.
    q.radius = 20;
    q.border = 4;
    q.borderColor = {1.f, 0.f, 0.f, 1.f};
    p.quad(q);
  });
  EXPECT_EQ(at(panel, 12, 12), glm::ivec4(0, 0, 0, 255)) << "the rounded corner is cut";
  EXPECT_EQ(at(panel, 50, 11), glm::ivec4(255, 0, 0, 255)) << "border";
  // The quad sets no colour of its own, so this also shows that the default is white.
  EXPECT_EQ(at(panel, 50, 50), glm::ivec4(255, 255, 255, 255)) << "inside";

  // One gauge, with a pixel that must be covered and one that must not. A quarter of the radial
  // fill covers the top right quadrant, so its two cases look at the neighbours on both sides, top
  // left and bottom right.
  struct FillCase {
    Quad::Fill fill;
    float amount;
    glm::ivec2 filled, empty;
  } fills[] = {{Quad::Fill::horizontal, 0.5f, {25, 50}, {75, 50}},
               {Quad::Fill::vertical, 0.5f, {50, 75}, {50, 25}},  // from the bottom up
               {Quad::Fill::radial, 0.25f, {75, 25}, {25, 25}},   // clockwise from the top
               {Quad::Fill::radial, 0.25f, {75, 25}, {75, 75}}};
  for (const FillCase& c : fills) {
    Image gauge = paint([&](Painter& p) {
      Quad q;
      q.rect = {0, 0, 100, 100};
      q.fill = c.fill;
      q.fillAmount = c.amount;
      p.quad(q);
    });
    // A white quad on black: one channel is enough to tell covered from empty.
    EXPECT_EQ(at(gauge, c.filled.x, c.filled.y).r, 255) << int(c.fill);
    EXPECT_EQ(at(gauge, c.empty.x, c.empty.y).r, 0) << int(c.fill);
  }

  // A 3 × 3 picture whose middle is green and whose corners are red, nine-sliced by one
  // pixel: the corners stay small, the middle stretches.
  Image tile{3, 3, std::vector<uint8_t>(36, 255)};
  // Index 4 is the middle of the nine pixels; the other eight form the red frame.
  for (int i = 0; i < 9; ++i) {
    bool middle = i == 4;
    tile.rgba[i * 4 + 0] = middle ? 0 : 255;
    tile.rgba[i * 4 + 1] = middle ? 255 : 0;
    tile.rgba[i * 4 + 2] = 0;
  }
  TexturePtr picture = uploadTexture(tile, false);
  // Glyphs take their coverage from the atlas's alpha and their colour from the batch.
  Image atlas{2, 1, {255, 255, 255, 255, 255, 255, 255, 0}};
  // The left texel is fully covered and the right one not at all. Texture coordinates 0 to 0.5
  // therefore pick a solid glyph and 0.5 to 1 an empty one.
  TexturePtr glyphAtlas = uploadTexture(atlas, false);
  Image pictured = paint([&](Painter& p) {
    Quad q;
    q.rect = {0, 0, 80, 80};
    q.texture = picture;
    // One pixel of the picture on each side keeps its size, which leaves 78 of the 80 pixels to
    // the green middle.
    q.slice = glm::vec4(1.f);
    p.quad(q);
    p.glyphs(glyphAtlas,
             {{Rect{85, 0, 10, 10}, glm::vec4(0, 0, 0.5f, 1)}, {Rect{85, 20, 10, 10}, glm::vec4(0.5f, 0, 1, 1)}},
             Color(0.f, 0.f, 1.f, 1.f));
  });
  EXPECT_EQ(at(pictured, 0, 0), glm::ivec4(255, 0, 0, 255)) << "corner";
  EXPECT_EQ(at(pictured, 3, 40), glm::ivec4(0, 255, 0, 255)) << "one pixel in: the stretched middle";
  EXPECT_EQ(at(pictured, 90, 5), glm::ivec4(0, 0, 255, 255)) << "a covered glyph";
  EXPECT_EQ(at(pictured, 90, 25), glm::ivec4(0, 0, 0, 255)) << "an uncovered one";
  // A large plain box between glyphs goes in a batch of its own; the glyphs after it still
  // take their coverage from the atlas.
  Image mixed = paint([&](Painter& p) {
    p.glyphs(glyphAtlas, {{Rect{5, 5, 10, 10}, glm::vec4(0, 0, 0.5f, 1)}}, Color(0.f, 0.f, 1.f, 1.f));
    Quad veil;
    veil.rect = {0, 0, 100, 100};
    // Half-transparent green over a blue glyph leaves about 255 × 0.5 = 128 of both colours; over
    // black it leaves green alone. Drawn in another order, the first glyph would be pure blue.
    veil.color = {0.f, 1.f, 0.f, 0.5f};
    p.quad(veil);
    p.glyphs(glyphAtlas,
             {{Rect{85, 60, 10, 10}, glm::vec4(0, 0, 0.5f, 1)}, {Rect{85, 80, 10, 10}, glm::vec4(0.5f, 0, 1, 1)}},
             Color(0.f, 0.f, 1.f, 1.f));
  });
  EXPECT_NEAR(at(mixed, 10, 10).b, 128, 2) << "the first glyph under the veil";
  EXPECT_NEAR(at(mixed, 10, 10).g, 128, 2);
  EXPECT_EQ(at(mixed, 90, 65), glm::ivec4(0, 0, 255, 255)) << "a covered glyph over the veil";
  EXPECT_NEAR(at(mixed, 90, 85).g, 128, 2) << "an uncovered one leaves the veil";
  EXPECT_EQ(at(mixed, 90, 85).b, 0);

  Image clipped = paint([](Painter& p) {
    // The left half and the top half together leave only the top left quarter, which is why the
    // two sample points outside it stay black.
    p.pushClip({0, 0, 50, 100});
    p.pushClip({0, 0, 100, 50});  // the clips intersect
    // White at half alpha over black gives 255 × 0.5, about 128.
    p.pushAlpha(0.5f);
    Quad q;
    q.rect = {0, 0, 100, 100};
    p.quad(q);
    p.popAlpha();
    p.popClip();
    p.popClip();
    p.line({0, 95}, {100, 95}, 4, Color(0.f, 1.f, 0.f, 1.f));
  });
  EXPECT_NEAR(at(clipped, 25, 25).r, 128, 2) << "half alpha";
  EXPECT_EQ(at(clipped, 75, 25).r, 0);
  EXPECT_EQ(at(clipped, 25, 75).r, 0);
  EXPECT_EQ(at(clipped, 50, 95).g, 255) << "the line, drawn after the clips were popped";
}

TEST_F(RenderTest, AFrameIsRedrawnOnlyWhenSomethingChanged) {
  Patch patch(*renderer);
  auto target = RenderTarget::create(32, 32);
  // This frame becomes the one that differsFromDrawn compares with from here on.
  renderer->draw(patch.frame, {target->framebuffer(), 32, 32});
  EXPECT_FALSE(renderer->differsFromDrawn(patch.frame));
  patch.frame.time += 1.0;
  EXPECT_FALSE(renderer->differsFromDrawn(patch.frame)) << "time alone changes nothing";
  FrameList moved = patch.frame;
  // Column 3 of the matrix holds the position. Even a hundredth of a unit must count as a change.
  moved.items[3].world[3].x += 0.01f;
  EXPECT_TRUE(renderer->differsFromDrawn(moved));
  FrameList flowing = patch.frame;
  flowing.items[0].water = true;
  flowing.items[0].scroll = {0.1f, 0.f};
  // Drawn first with the water in place, so that the time is the only difference left to the next
  // check.
  renderer->draw(flowing, {target->framebuffer(), 32, 32});
  flowing.time += 1.0 / 60;
  EXPECT_TRUE(renderer->differsFromDrawn(flowing)) << "flowing water moves";
}

// A patch of each of the game's floors seen slantwise from above, as the editor shows it: each
// tile told which sides abut another of its kind looks exactly as when it is drawn whole; the
// patch's open edges, a gap and a tile of another kind included. In so small a patch most
// tiles lie by an edge, where little may be left out.
TEST_F(RenderTest, FloorTilesWithClosedSidesLookAsTheWholeTiles) {
  constexpr int side = 7, size = 240;
  // The field with one cell missing at (2, 4). Cells outside the field are absent too, which makes
  // the patch's border open.
  auto present = [](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side && !(x == 2 && y == 4); };
  auto frameOf = [&](std::string_view floor, std::string_view other, bool closing) {
    auto kindAt = [&](int x, int y) { return x == 4 && y == 2 ? other : floor; };
    FrameList frame;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        if (!present(x, y)) continue;
        unsigned closed = 0;
        // Rows run towards -z, so the neighbour on the +z side is the one with the smaller y.
        struct {
          int dx, dy;
          unsigned bit;
        } around[] = {
            {1, 0, tileSide::plusX}, {-1, 0, tileSide::minusX}, {0, -1, tileSide::plusZ}, {0, 1, tileSide::minusZ}};
        auto same = [&](int cx, int cy) { return present(cx, cy) && kindAt(cx, cy) == kindAt(x, y); };
        for (auto n : around) {
          bool shut = same(x + n.dx, y + n.dy);
          // A side is shut only when five cells are of the same kind: the neighbour across it, and
          // the cells on either side of both this tile and that neighbour. Tile (1, 5) has a
          // neighbour at (2, 5), but the gap at (2, 4) touches the end of their shared edge, so
          // its +x side stays open.
          for (int along : {-1, 1})
            shut = shut && same(x + along * n.dy, y + along * n.dx) &&
                   same(x + n.dx + along * n.dy, y + n.dy + along * n.dx);
          if (shut) closed |= n.bit;
        }
        DrawItem tile;
        // Asks the renderer for the mesh without the faces those sides hide; 0 gives the whole
        // model.
        tile.mesh = renderer->model(kindAt(x, y), closing ? closed : 0u).get();
        tile.world = glm::translate(glm::mat4(1.f), glm::vec3(1.6f * x, 0.f, -1.6f * y));
        tile.castShadows = false;
        frame.items.push_back(tile);
      }
    glm::vec3 eye(4.8f, 9.f, 4.f);
    CameraView camera;
    camera.position = eye;
    camera.view = CameraView::lookAlong(eye, glm::vec3(4.8f, 0.f, -4.8f) - eye, {0, 1, 0});
    camera.projection = CameraView::perspectiveProjection(55.f, 1.f, 0.3f, 50.f);
    camera.clearColour = {0.f, 0.f, 1.f, 1.f};
    frame.cameras.push_back(camera);
    LightView light;
    light.direction = glm::normalize(glm::vec3(0.6f, -1.f, -0.5f));
    frame.light = light;
    return frame;
  };
  auto target = RenderTarget::create(size, size);
  ASSERT_TRUE(target);
  Surface surface{target->framebuffer(), size, size};
  int floors = 0;
  long wholeTriangles = 0, closedTriangles = 0;
  for (const std::string& file : files::list(ZMK_SOURCE_DIR "/content/models")) {
    if (!file.starts_with("terrain") || !file.ends_with(".model")) continue;
    std::string floor = file.substr(0, file.size() - std::string_view(".model").size());
    auto mesh = renderer->model(floor);
    if (!mesh || !mesh->lying()) continue;  // walls and blocks stand on their own
    ++floors;
    // The odd tile has to be of another kind than the floor, so the usual choice is swapped when
    // it is the floor itself.
    std::string other = floor == "terrain1a" ? "terrain2a" : "terrain1a";
    renderer->draw(frameOf(floor, other, false), surface);
    Image whole = target->read();
    // The counters describe the latest draw, so they are read before the next one.
    wholeTriangles += renderer->stats().triangles;
    renderer->draw(frameOf(floor, other, true), surface);
    Image closed = target->read();
    closedTriangles += renderer->stats().triangles;
    int differ = 0, worst = 0;
    // Compares single channel values, not pixels, so differ can count up to four for one pixel.
    for (size_t i = 0; i < whole.rgba.size(); ++i) {
      int d = std::abs(int(whole.rgba[i]) - int(closed.rgba[i]));
      differ += d > 0;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(differ, 0) << floor << ": the worst of them by " << worst;
  }
  // Guards against a folder or naming change that would leave the loop with little or nothing to
  // compare.
  EXPECT_GE(floors, 15);
  // In integers: the closed tiles must need less than 19/20 of the triangles, summed over all the
  // floors.
  EXPECT_LT(closedTriangles * 20, wholeTriangles * 19) << "a twentieth of the triangles or more left out";
}

TEST_F(RenderTest, WithoutAContextTheRendererRefusesWithOneLine) {
  testing::makeTestContextCurrent(false);
  std::string error;
  auto none = Renderer::create(ZMK_SOURCE_DIR "/content", error);
  // The context is restored before any check, so that no early exit can leave the later tests
  // without one.
  testing::makeTestContextCurrent(true);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(error, "OpenGL ES 3.0 is not available");
}

TEST_F(RenderTest, ModelPicturesShowTheModelOnNothing) {
  std::string folder = ZMK_BINARY_DIR "/render";
  files::makeDirectories(folder);
  for (const char* name : {"hero", "lever_base", "tree", "lamp", "wall"}) {
    Image picture = renderer->modelPicture(name, 128);
    ASSERT_EQ(picture.width, 128) << name;
    EXPECT_EQ(at(picture, 1, 1).a, 0) << name << ": the corner is clear";
    EXPECT_EQ(at(picture, 64, 64).a, 255) << name << ": the model fills the middle";
    // Kept in the build folder to be looked at; the checks above use the picture in memory.
    savePng(fmt::format("{}/model_{}.png", folder, name), picture);
  }
  // An unknown name gives an empty picture, and the reason is left in modelError, which must name
  // the model.
  EXPECT_TRUE(renderer->modelPicture("no_such_model", 64).rgba.empty());
  EXPECT_NE(renderer->modelError().find("no_such_model"), std::string::npos);
}

TEST_F(RenderTest, SampleBoardPictures) {
  std::string folder = ZMK_BINARY_DIR "/render";
  files::makeDirectories(folder);
  // One upright and one wide picture, so the projection and the culling are tried at both aspect
  // ratios.
  for (auto [w, h, view] : {std::tuple{540, 960, 9.f}, std::tuple{960, 540, 6.f}}) {
    auto target = RenderTarget::create(w, h);
    ASSERT_TRUE(target);
    FrameList f = testing::sampleBoard(*renderer, w, h, 256, 1.0, view);
    renderer->draw(f, {target->framebuffer(), w, h});
    Image picture = target->read();
    EXPECT_GT(renderer->stats().culled, 0) << "part of the board is outside the view";
    glm::ivec4 middle = at(picture, w / 2, h / 2);
    EXPECT_NE(middle, glm::ivec4(140, 199, 237, 255)) << "the board fills the middle";
    EXPECT_TRUE(savePng(fmt::format("{}/board_{}x{}.png", folder, w, h), picture));
  }
}

}  // namespace
}  // namespace engine
