/*
 * Gives the render tests one shared Renderer on the GL context of a hidden window, and a sample
 * board to draw with it. The first testRenderer() call makes the window, the context and the
 * renderer in that order; later calls hand out the same renderer or the same failure, and a global
 * test environment frees it all at the end. sampleBoard() only looks up meshes in the renderer and
 * fills a FrameList, leaving the drawing to the caller. Nothing in it is random, so equal
 * arguments give equal frames.
 */
#include "render_context.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine::testing {

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
std::unique_ptr<Renderer> shared;

// Frees the renderer and the context once every test has run.
class Teardown : public ::testing::Environment {
public:
  void TearDown() override {
    // The renderer goes first, while the context that holds its GL objects still exists. Left to
    // its static destructor, it would be freed after the context.
    shared.reset();
    // Both are null when no test asked for a renderer or when making them failed.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};
// Set up before main, so the environment is registered by the time the tests run. GoogleTest owns
// and deletes it.
[[maybe_unused]] ::testing::Environment* const teardown = ::testing::AddGlobalTestEnvironment(new Teardown);
}  // namespace

// Releasing the context lets another thread take it. It must be made current here again before
// anything more is drawn or freed.
void makeTestContextCurrent(bool current) { SDL_GL_MakeCurrent(window, current ? context : nullptr); }

Renderer* testRenderer(std::string& error) {
  static std::string failure;
  // The static runs the lambda once. A failure is kept as well, so later tests get its message
  // without SDL being started again.
  static bool made = [] {
    std::unique_ptr<Renderer>& r = shared;
    // With SDL_MAIN_HANDLED the program keeps its own main, and SDL has to be told so before
    // SDL_Init().
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      failure = SDL_GetError();
      return false;
    }
    // The attributes must be set before the window is made, since they decide which GL
    // configuration it gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
      failure = SDL_GetError();
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      failure = SDL_GetError();
      return false;
    }
    r = Renderer::create(ZMK_SOURCE_DIR "/content", failure);
    return true;
  }();
  // made is true even when Renderer::create() gave nothing, so shared is checked too; failure then
  // holds the reason.
  error = made && shared ? std::string() : failure;
  return shared.get();
}

namespace {

// Applied to a point from the last step to the first: scaled, turned about the vertical axis, then
// moved.
glm::mat4 place(glm::vec3 at, float yawDegrees = 0.f, float scale = 1.f) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, glm::vec3(scale));
}

// Cells are 1.6 apart and rows run towards negative z: cell(12, 12) is (19.2, 0, -19.2).
glm::vec3 cell(float x, float y) { return {1.6f * x, 0.f, -1.6f * y}; }

}  // namespace

FrameList sampleBoard(Renderer& renderer, int width, int height, int movers, double seconds, float view) {
  constexpr int size = 25;
  FrameList f;
  f.time = seconds;
  // The reference points into f.items and is good only until the next add(), which may move the
  // items.
  auto add = [&](const char* model, glm::mat4 world) -> DrawItem& {
    DrawItem d;
    d.mesh = renderer.model(model).get();
    d.world = world;
    f.items.push_back(d);
    return f.items.back();
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool border = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      // The pond covers 4 × 4 cells, which get water and nothing else.
      bool pond = x >= 15 && x <= 18 && y >= 4 && y <= 7;
      if (pond) {
        DrawItem& w = add("water", place(cell(x, y)));
        w.water = true;
        w.castShadows = false;
        w.scroll = {0.05f, 0.02f};
        continue;
      }
      // Floor tiles lie flat: they take shadows but cast none.
      add("floor", place(cell(x, y))).castShadows = false;
      // Inside the border, walls stand where x is 3, 9, 15 or 21 and y is 7, 12, 17 or 22, except
      // at (15, 7), which is pond.
      if (border || (x % 6 == 3 && y % 5 == 2 && y > 2))
        add("wall", place(cell(x, y)));
      else if ((x * 7 + y * 13) % 29 == 0)
        add("tree", place(cell(x, y), float(x * 40 + y * 17)));
    }
  for (int k = 0; k < 4; ++k) {
    glm::vec3 at = cell(5 + k * 4, 12);
    add("lever_base", place(at));
    add("lever_handle", place(at + glm::vec3(0, 0.42f, 0)) *
                            glm::rotate(glm::mat4(1.f), glm::radians(k % 2 ? 35.f : -35.f), glm::vec3(0, 0, 1)));
    DrawItem& lamp = add("lamp", place(cell(4 + k * 4, 9)));
    lamp.emission = k % 2 ? 1.f : 0.f;
  }
  // The first lever is selected, as in the editor: outlined, and linked to the second by an arch.
  const GpuMesh* lever = renderer.model("lever_base").get();
  int levers = 0;
  // Only lever bases are counted. The third is k = 2 at cell (13, 12), where the arch below
  // starts; the arch ends at the fourth, (17, 12).
  for (DrawItem& d : f.items)
    if (d.mesh == lever && ++levers == 3) {
      d.outline = {1.f, 0.9f, 0.1f, 1.f};
      d.outlineWidth = 3.f;
    }
  glm::vec3 a = cell(13, 12), b = cell(17, 12);
  f.lines.push_back(
      {{a, a + glm::vec3(0, 2.2f, 0), b + glm::vec3(0, 2.2f, 0), b}, 0.15f, 0.15f, Color(1.f, 0.55f, 0.1f, 1.f), 0});
  // Sparks over the lit lamps.
  for (int k = 0; k < 40; ++k) {
    // The lamps with an odd k are lit, and they stand at x 8 and 16.
    glm::vec3 lamp = cell(8 + (k % 2) * 8, 9) + glm::vec3(0, 1.9f, 0);
    // t is the spark's age from 0 to 1, about 1.4 s long, and the share of k spreads the starts.
    // Over it the spark rises 1.4, shrinks from 0.26 to 0.04 and fades out.
    float t = std::fmod(float(seconds) * 0.7f + float(k) * 0.137f, 1.f);
    glm::vec3 drift(std::sin(float(k) * 2.1f) * 0.5f * t, t * 1.4f, std::cos(float(k) * 1.3f) * 0.5f * t);
    f.particles.push_back({lamp + drift, 0.22f * (1.f - t) + 0.04f, Color(1.f, 0.75f, 0.3f, 1.f - t), 0});
  }
  // The walkers go round in rings about the board's middle, each on its own phase.
  for (int i = 0; i < movers; ++i) {
    // Eight rings with radii from 2 to 11.8 cells, which keeps the outermost on the board around
    // cell 12.
    float ring = 2.f + float(i % 8) * 1.4f;
    // Dividing by the ring gives inner and outer walkers like speeds, from 1.8 to 2.4 cells a
    // second.
    float phase = float(i) * 2.39996f + float(seconds) * (0.6f + 0.05f * float(i % 5)) / ring * 3.f;
    glm::vec3 centre = cell(12, 12);
    glm::vec3 at = centre + glm::vec3(std::cos(phase) * ring * 1.6f, 0.f, std::sin(phase) * ring * 1.6f);
    // At phase 0 the walker is on the +x side and moves towards +z; turning by the negative phase
    // keeps a model's +z axis along its path.
    float yaw = glm::degrees(-phase);  // facing along the ring
    add("hero", place(at, yaw));
  }
  // The play camera: above and to the side of its target, looking at it.
  glm::vec3 target = cell(12, 12);
  glm::vec3 eye = target + glm::vec3(10.f, 28.f, -26.f);
  CameraView cam;
  cam.position = eye;
  // lookAlong() is given a direction, not a point. The target is about 39.5 away, well between the
  // near and far planes at 0.3 and 200.
  cam.view = CameraView::lookAlong(eye, target - eye, {0, 1, 0});
  cam.projection = CameraView::orthographicProjection(view, float(width) / float(height), 0.3f, 200.f);
  cam.clearColour = {0.55f, 0.78f, 0.93f, 1.f};
  f.cameras.push_back(cam);
  LightView light;
  light.direction = glm::normalize(glm::vec3(0.75f, -1.f, -0.35f));
  f.light = light;
  return f;
}

}  // namespace engine::testing
