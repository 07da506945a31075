/*
 * Sets up the OpenGL objects that drawing needs, loads models by name into a cache, and turns a
 * frame list into a picture on a surface. Building comes first and a warm-up draw second, since
 * the warm-up uses the programs, streams, painter and textures that building made. Each draw runs
 * the cameras in order, then the UI callback, and ends by recording the frame's signature, against
 * which later frames are compared to tell whether their picture would differ. Draws that are not
 * the caller's own picture, such as the warm-up and model pictures, put that record back or reset
 * it afterwards.
 */
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"
#include "engine/render/painter_gl.h"
#include "engine/render/render_parts.h"
#include "engine/render/shaders.h"
#include "engine/system/files.h"

namespace engine {

namespace {

constexpr int rippleSize = 64;

// A tiling pattern of soft ripples for the water.
std::vector<uint8_t> ripplePattern() {
  // One byte per texel, row after row with no padding, which the upload in build() relies on.
  std::vector<uint8_t> out(rippleSize * rippleSize);
  const float tau = 6.2831853f;
  for (int y = 0; y < rippleSize; ++y)
    for (int x = 0; x < rippleSize; ++x) {
      float u = float(x) / rippleSize, v = float(y) / rippleSize;
      // The pattern tiles because u and v are multiplied by whole numbers, so a step of 1 in
      // either adds whole turns to each sine. The first term stays within ±1 and the second within
      // ±0.5, so the bytes lie between 128 - 105 = 23 and 128 + 105 = 233. Texel (0, 0) has w = 0
      // and comes out as 128.
      float w = std::sin(tau * (u * 2 + std::sin(tau * v) * 0.15f)) * std::sin(tau * (v * 3 + u)) +
                0.5f * std::sin(tau * (u * 5 - v * 2));
      out[y * rippleSize + x] = uint8_t(glm::clamp(128.f + w * 70.f, 0.f, 255.f));
    }
  return out;
}

}  // namespace

using namespace renderParts;

// Defined here and not in the header, because the unique_ptr members need the complete types of
// Programs, Streams and GlPainter.
Renderer::Renderer() = default;
Renderer::~Renderer() {
  // A renderer whose build() stopped early still holds zeros here, and OpenGL ignores the name 0
  // when deleting. The context must still be current.
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteTextures(1, &rippleTexture_);
}

std::unique_ptr<Renderer> Renderer::create(const std::string& contentRoot, std::string& error) {
  if (!gl::contextCurrent()) {
    error = "OpenGL ES 3.0 is not available";
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it. If build() fails, r goes out of
  // scope and frees whatever was already made.
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->build(contentRoot, error)) return nullptr;
  r->warmUp();
  return r;
}

// Runs in stages and stops at the first that fails, leaving one message in error: the palette, the
// programs, the painter, then the buffers and textures. The palette must be in place before any
// model is built, as buildNamed() passes it on.
bool Renderer::build(const std::string& contentRoot, std::string& error) {
  contentRoot_ = contentRoot;
  std::string paletteFile = contentRoot + "/palette";
  auto text = files::readText(paletteFile, 1 << 20);
  if (!text) {
    error = "cannot read " + paletteFile;
    return false;
  }
  auto palette = Palette::parse(*text, paletteFile, error);
  if (!palette) return false;
  palette_ = std::move(*palette);

  programs_ = std::make_unique<Programs>();
  // Pairs each program with its sources, so one loop builds them all. The lit and water programs
  // share both sources and differ only by the WATER define.
  struct Wanted {
    gl::Program* into;
    const char *vertex, *fragment, *defines;
  } wanted[] = {
      {&programs_->lit, shaders::litVertex, shaders::litFragment, ""},
      {&programs_->water, shaders::litVertex, shaders::litFragment, "#define WATER 1\n"},
      {&programs_->depth, shaders::depthVertex, shaders::depthFragment, ""},
      {&programs_->outline, shaders::outlineVertex, shaders::outlineFragment, ""},
      {&programs_->flat, shaders::flatVertex, shaders::flatFragment, ""},
  };
  for (const Wanted& w : wanted) {
    *w.into = gl::Program::build(w.vertex, w.fragment, w.defines, error);
    if (!*w.into) return false;
  }
  for (gl::Program* p : {&programs_->lit, &programs_->water}) {
    // glUniform1i writes to the program in use, hence use() first. The values stay with the
    // program, so setting them once is enough: the shadow map is read from texture unit 0 and the
    // ripples from unit 1.
    p->use();
    glUniform1i(p->uniform("uShadow"), 0);
    glUniform1i(p->uniform("uRipple"), 1);
  }
  painter_ = GlPainter::create(error);
  if (!painter_) return false;

  streams_ = std::make_unique<Streams>();
  glBindVertexArray(streams_->vao.id);
  // The buffer must be bound before the attribute pointers are set, because each pointer records
  // the buffer bound at that moment into the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, streams_->vbo.id);
  auto stride = GLsizei(sizeof(FlatVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, position));
  glEnableVertexAttribArray(1);
  // GL_TRUE normalises the four bytes, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(FlatVertex, colour));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, disc));
  glBindVertexArray(0);

  glGenTextures(1, &rippleTexture_);
  glBindTexture(GL_TEXTURE_2D, rippleTexture_);
  auto ripple = ripplePattern();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, rippleSize, rippleSize, 0, GL_RED, GL_UNSIGNED_BYTE, ripple.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating in both directions is what lets the ripple pattern cover any area without a seam.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  setShadowMapSize(shadowSize_);
  return true;
}

// May be called again at any time: the texture and framebuffer names are made once and only the
// storage is replaced. Sizes outside 256 to 4096 are clamped, so 100 gives 256, while 1000 stays
// as it is.
void Renderer::setShadowMapSize(int pixels) {
  shadowSize_ = std::clamp(pixels, 256, 4096);
  // New storage holds no depths yet, so the map must be drawn again even if the light and casters
  // are the same.
  shadowMapValid_ = false;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, sampling returns the result of testing a reference depth against the
  // stored one, passing when it is less or equal, instead of the depth itself. The shader must
  // therefore read it through a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  // The caller's framebuffer is remembered and bound again at the end, so a change of size does
  // not redirect its drawing.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has a depth attachment and no colour, so drawing to and reading from colour
  // buffers are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// Draws one small frame that uses every program, so that their first real use does not stall.
void Renderer::warmUp() {
  // Without a target the warm-up is skipped and creation still succeeds; only the first real draws
  // may then be slower.
  auto target = RenderTarget::create(16, 16);
  if (!target) return;
  MeshData cube;
  glm::u8vec4 c(200, 200, 200, 0);
  cube.vertices = {
      {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, c}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, c}, {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}, c}};
  // The triangle is flat, with every y at 0. Raising max to 1 keeps lying() false, since that asks
  // for a max.y of at most 0.05, and a lying model casts no shadow.
  cube.max = glm::vec3(1.f);
  GpuMesh mesh(cube);
  FrameList f;
  CameraView cam;
  // Three steps along (0, -1, 1) from (0, 3, -3) lead to the origin, so the triangle is in view.
  cam.view = CameraView::lookAlong({0, 3, -3}, {0, -1, 1}, {0, 1, 0});
  cam.projection = CameraView::perspectiveProjection(60.f, 1.f, 0.1f, 20.f);
  cam.position = {0, 3, -3};
  cam.target = target.get();
  f.cameras.push_back(cam);
  f.light = LightView{};
  // Each item takes another path: 0 has an outline, 1 is water, and 2 is faded by an alpha of 0.5.
  for (int k = 0; k < 3; ++k) {
    DrawItem item;
    item.mesh = &mesh;
    item.water = k == 1;
    item.tint.a = k == 2 ? 0.5f : 1.f;
    item.outlineWidth = k == 0 ? 2.f : 0.f;
    f.items.push_back(item);
  }
  f.lines.push_back({{{0, 0, 0}, {1, 1, 1}}, 0.1f, 0.1f, Color(1.f), 0});
  f.particles.push_back({{0, 1, 0}, 0.3f, Color(1.f), 0});
  // The painter's three programs: a box of one colour, a rounded one, a picture.
  TexturePtr white = uploadTexture(Image{1, 1, {255, 255, 255, 255}});
  draw(f, {target->framebuffer(), 16, 16}, [&white](Painter& p) {
    Quad box;
    box.rect = {0, 0, 4, 4};
    p.quad(box);
    Quad q;
    q.rect = {1, 1, 8, 8};
    q.radius = 2;
    q.border = 1;
    p.quad(q);
    q.texture = white;
    p.quad(q);
  });
  // Waits until the GPU has finished, so the cost is paid here and not in the first real frame.
  glFinish();
  // The warm-up picture must not count as the last one drawn, and the shadow map holds the shadows
  // of a mesh that dies with this function.
  drawnOnce_ = false;
  shadowMapValid_ = false;
}

std::optional<Renderer::BuiltModel> Renderer::buildNamed(std::string_view name, std::string& error) const {
  // Names may have folders ("monsters/slime") but never climb out of the models folder.
  bool safe = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
              name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
  std::string key(name);
  std::string path = contentRoot_ + "/models/" + key + ".model";
  if (!safe) {
    error = fmt::format("'{}' is not a model name", key);
    return std::nullopt;
  }
  auto text = files::readText(path, 1 << 20);
  if (!text) {
    error = "no model " + path;
    return std::nullopt;
  }
  auto full = buildModel(*text, path, palette_, error);
  if (!full) return std::nullopt;
  // The coarse form is optional: if it does not build, its message is dropped and the model is
  // returned without it.
  std::string ignored;
  return BuiltModel{std::move(*full), buildModel(*text, path, palette_, ignored, Detail::shadow)};
}

// Looks in the cache first and builds only on a miss. A failed build puts null under the name too,
// and leaves the reason in modelError_.
std::shared_ptr<const GpuMesh> Renderer::model(std::string_view name) {
  std::string key(name);
  if (const auto* kept = models_.find(key)) return *kept;
  std::shared_ptr<const GpuMesh> mesh;
  if (auto built = buildNamed(name, modelError_))
    mesh = std::make_shared<GpuMesh>(built->full, built->coarse ? &*built->coarse : nullptr);
  return models_.put(key, mesh);
}

std::shared_ptr<const GpuMesh> Renderer::model(std::string_view name, unsigned closedSides) {
  if (closedSides == 0) return model(name);
  // A name never holds a zero byte, so no model's own key looks like a tile's.
  std::string key = fmt::format("{}{}{}", name, '\0', closedSides);
  if (const auto* kept = models_.find(key)) return *kept;
  std::shared_ptr<const GpuMesh> whole = model(name);
  std::shared_ptr<const GpuMesh> mesh;
  std::string ignored;
  // The model is built from its file again, as the GPU mesh gives no vertices back. Errors go to a
  // throwaway string, so modelError_ keeps what model(name) left there. When this build fails or
  // no face remains, the whole mesh is stored under the tile's key instead.
  if (whole)
    if (auto built = buildNamed(name, ignored)) {
      MeshData seen = withoutHiddenFaces(built->full, closedSides);
      if (!seen.vertices.empty()) mesh = std::make_shared<GpuMesh>(seen, built->coarse ? &*built->coarse : nullptr);
    }
  return models_.put(key, mesh ? mesh : whole);
}

size_t Renderer::Models::releaseUnused() {
  size_t released = SharedCache::releaseUnused();
  // Frame items hold plain pointers to meshes, which would dangle after a release. If nothing was
  // released they still hold, and the prepared frame is kept.
  if (released > 0) {
    renderer.frame_ = FrameList{};
    renderer.prepared_ = false;  // its signature no longer tells what drawing frame_ gives
  }
  return released;
}

Image Renderer::modelPicture(std::string_view name, int size, Color tint) {
  // This shared pointer keeps the mesh alive through the draw, as the item holds only a plain
  // pointer.
  auto mesh = model(name);
  auto target = RenderTarget::create(size, size);
  if (!mesh || !target) return {};
  FrameList f;
  DrawItem item;
  item.mesh = mesh.get();
  item.tint = tint;
  f.items.push_back(item);
  // Three-quarter view from the front, framed on the model's bounding sphere.
  glm::vec3 towards = glm::normalize(glm::vec3(-0.5f, -0.55f, -1.f));
  // The lower limit keeps the view from shrinking to nothing for a tiny model. With a reach of 0.5
  // the camera stands 2 away, the sphere spans depths 1.5 to 2.5, and the far plane lies at 4.
  float reach = std::max(mesh->radius(), 0.05f);
  CameraView cam;
  cam.position = mesh->centre() - towards * (reach * 4.f);
  cam.view = CameraView::lookAlong(cam.position, towards, {0, 1, 0});
  cam.projection = CameraView::orthographicProjection(reach * 1.05f, 1.f, 0.01f, reach * 8.f);
  cam.clearColour = Color(0.f);
  f.cameras.push_back(cam);
  LightView light;
  light.direction = glm::normalize(glm::vec3(0.6f, -1.f, -0.5f));
  light.shadows = false;
  f.light = light;
  // draw() overwrites the record of the last picture. Putting it back keeps differsFromDrawn()
  // comparing with what was drawn before this side picture. The stats are not restored.
  bool once = drawnOnce_;
  uint64_t drawn = drawnSignature_;
  draw(f, {target->framebuffer(), size, size});
  drawnOnce_ = once;
  drawnSignature_ = drawn;
  return target->read(true);
}

// Hashes the frame's parts in order, so the same items in another order give another value. The UI
// is not part of it: a change there alone leaves the signature as it was.
uint64_t Renderer::signature(const FrameList& f) const {
  uint64_t h = 14695981039346656037ull;
  for (const CameraView& c : f.cameras) {
    hashMix(h, c.view);
    hashMix(h, c.projection);
    hashMix(h, c.layerMask);
    hashMix(h, c.clearColour);
    hashMix(h, c.viewport);
    hashMix(h, c.target);
  }
  if (f.light) {
    hashMix(h, f.light->direction);
    hashMix(h, f.light->colour);
    hashMix(h, f.light->intensity);
    hashMix(h, f.light->shadows);
  }
  hashMix(h, shadows_);
  bool flowing = false;
  for (const DrawItem& d : f.items) {
    hashMix(h, d.mesh);
    hashMix(h, d.world);
    hashMix(h, d.tint);
    hashMix(h, d.emission);
    hashMix(h, d.outline);
    hashMix(h, d.outlineWidth);
    // Time enters the hash only if some water scrolls; otherwise the clock alone would make every
    // frame look different.
    flowing |= d.water && d.scroll != glm::vec2(0.f);
  }
  for (const LineItem& l : f.lines) {
    hashMix(h, l.points.data(), l.points.size() * sizeof(glm::vec3));
    hashMix(h, l.startWidth);
    hashMix(h, l.endWidth);
    hashMix(h, l.colour);
  }
  for (const ParticleItem& p : f.particles) hashMix(h, p);
  if (flowing) hashMix(h, f.time);
  return h;
}

void Renderer::draw(const FrameList& frame, const Surface& surface, const std::function<void(Painter&)>& ui,
                    float canvasScale) {
  stats_ = {};
  ++streams_->picture;
  streams_->pass = 0;
  glDisable(GL_DITHER);
  // Sorts pointers, leaving the caller's frame untouched. Cameras of equal depth keep their order
  // in the frame.
  std::vector<const CameraView*> order;
  for (const CameraView& c : frame.cameras) order.push_back(&c);
  // Pictures for render targets first, then the screen's cameras by depth.
  std::stable_sort(order.begin(), order.end(), [](const CameraView* a, const CameraView* b) {
    if ((a->target == nullptr) != (b->target == nullptr)) return a->target != nullptr;
    return a->depth < b->depth;
  });
  bool clearedSurface = false;
  for (const CameraView* c : order) {
    drawCamera(frame, *c, surface);
    clearedSurface |= c->target == nullptr;
  }
  // The cameras may have left another framebuffer or viewport set, so the surface is bound again
  // before the UI is drawn on it.
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(0, 0, surface.width, surface.height);
  // When no camera drew to the surface, for example with only render-target cameras, it is cleared
  // to opaque black, so the UI does not land on an old picture. The scissor test goes off first
  // because it would limit the clear.
  if (!clearedSurface) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  if (ui) {
    painter_->begin(surface.width, surface.height, canvasScale);
    ui(*painter_);
    painter_->end();
  }
  // The stored signature holds only for the very object prepare() filled, and only under the same
  // shadow switch, which is part of the hash. Any other frame is hashed here.
  bool prepared = &frame == &frame_ && prepared_ && preparedShadows_ == shadows_;
  drawnSignature_ = prepared ? preparedSignature_ : signature(frame);
  drawnOnce_ = true;
}

}  // namespace engine
