#include "engine/render/renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"
#include "engine/render/painter_gl.h"
#include "engine/render/shaders.h"
#include "engine/system/files.h"

namespace engine {

namespace {

constexpr int rippleSize = 64;

// The vertex of lines and particles.
struct FlatVertex {
  glm::vec3 position;
  glm::u8vec4 colour;
  glm::vec2 disc;
};

glm::u8vec4 bytes(Color c) { return glm::u8vec4(glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

struct Sphere {
  glm::vec3 centre;
  float radius;
};

Sphere bounds(const DrawItem& item) {
  glm::vec3 c = glm::vec3(item.world * glm::vec4(item.mesh->centre(), 1.f));
  float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                          glm::length(glm::vec3(item.world[2]))});
  return {c, item.mesh->radius() * scale};
}

// A tiling pattern of soft ripples for the water.
std::vector<uint8_t> ripplePattern() {
  std::vector<uint8_t> out(rippleSize * rippleSize);
  const float tau = 6.2831853f;
  for (int y = 0; y < rippleSize; ++y)
    for (int x = 0; x < rippleSize; ++x) {
      float u = float(x) / rippleSize, v = float(y) / rippleSize;
      float w = std::sin(tau * (u * 2 + std::sin(tau * v) * 0.15f)) * std::sin(tau * (v * 3 + u)) +
                0.5f * std::sin(tau * (u * 5 - v * 2));
      out[y * rippleSize + x] = uint8_t(glm::clamp(128.f + w * 70.f, 0.f, 255.f));
    }
  return out;
}

void hashMix(uint64_t& h, const void* data, size_t size) {
  auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
template <class T>
void hashMix(uint64_t& h, const T& value) {
  hashMix(h, &value, sizeof value);
}

}  // namespace

// The six planes of a view-projection, pointing inward.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool sees(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

struct Renderer::Programs {
  gl::Program lit, water, depth, outline, flat;
};

// Buffers refilled each frame for lines and particles.
struct Renderer::Streams {
  gl::VertexArray vao;
  gl::Buffer vbo;
  std::vector<FlatVertex> vertices;
};

Renderer::Renderer() = default;
Renderer::~Renderer() {
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteTextures(1, &rippleTexture_);
}

std::unique_ptr<Renderer> Renderer::create(const std::string& contentRoot, std::string& error) {
  if (!gl::contextCurrent()) {
    error = "OpenGL ES 3.0 is not available";
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->build(contentRoot, error)) return nullptr;
  r->warmUp();
  return r;
}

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
    p->use();
    glUniform1i(p->uniform("uShadow"), 0);
    glUniform1i(p->uniform("uRipple"), 1);
  }
  painter_ = GlPainter::create(error);
  if (!painter_) return false;

  streams_ = std::make_unique<Streams>();
  glBindVertexArray(streams_->vao.id);
  glBindBuffer(GL_ARRAY_BUFFER, streams_->vbo.id);
  auto stride = GLsizei(sizeof(FlatVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, position));
  glEnableVertexAttribArray(1);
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  setShadowMapSize(shadowSize_);
  return true;
}

void Renderer::setShadowMapSize(int pixels) {
  shadowSize_ = std::clamp(pixels, 256, 4096);
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// Draws one small frame that uses every program, so that their first real use does not stall.
void Renderer::warmUp() {
  auto target = RenderTarget::create(16, 16);
  if (!target) return;
  MeshData cube;
  glm::u8vec4 c(200, 200, 200, 0);
  cube.vertices = {
      {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, c}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, c}, {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}, c}};
  cube.max = glm::vec3(1.f);
  GpuMesh mesh(cube);
  FrameList f;
  CameraView cam;
  cam.view = CameraView::lookAlong({0, 3, -3}, {0, -1, 1}, {0, 1, 0});
  cam.projection = CameraView::perspectiveProjection(60.f, 1.f, 0.1f, 20.f);
  cam.position = {0, 3, -3};
  cam.target = target.get();
  f.cameras.push_back(cam);
  f.light = LightView{};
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
  draw(f, {target->framebuffer(), 16, 16}, [](Painter& p) {
    Quad q;
    q.rect = {1, 1, 8, 8};
    q.radius = 2;
    q.border = 1;
    p.quad(q);
  });
  glFinish();
  drawnOnce_ = false;
}

std::shared_ptr<const GpuMesh> Renderer::model(std::string_view name) {
  std::string key(name);
  if (auto it = models_.find(key); it != models_.end()) return it->second;
  std::shared_ptr<const GpuMesh> mesh;
  // Names may have folders ("monsters/slime") but never climb out of the models folder.
  bool safe = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
              name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
  std::string path = contentRoot_ + "/models/" + key + ".model";
  if (!safe) {
    modelError_ = fmt::format("'{}' is not a model name", key);
  } else if (auto text = files::readText(path, 1 << 20); !text) {
    modelError_ = "no model " + path;
  } else if (auto data = buildModel(*text, path, palette_, modelError_)) {
    std::string ignored;
    auto coarse = buildModel(*text, path, palette_, ignored, Detail::shadow);
    mesh = std::make_shared<GpuMesh>(*data, coarse ? &*coarse : nullptr);
  }
  models_[key] = mesh;
  return mesh;
}

Image Renderer::modelPicture(std::string_view name, int size, Color tint) {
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
  bool once = drawnOnce_;
  uint64_t drawn = drawnSignature_;
  draw(f, {target->framebuffer(), size, size});
  drawnOnce_ = once;
  drawnSignature_ = drawn;
  return target->read(true);
}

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
  glDisable(GL_DITHER);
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
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(0, 0, surface.width, surface.height);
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
  drawnSignature_ = signature(frame);
  drawnOnce_ = true;
}

void Renderer::drawCamera(const FrameList& frame, const CameraView& camera, const Surface& surface) {
  int tw = camera.target ? camera.target->width() : surface.width;
  int th = camera.target ? camera.target->height() : surface.height;
  // The viewport's top-left origin becomes GL's bottom-left one.
  int vx = int(camera.viewport.x * tw), vw = int(camera.viewport.w * tw);
  int vh = int(camera.viewport.h * th), vy = th - int(camera.viewport.y * th) - vh;
  if (vw <= 0 || vh <= 0) return;

  glm::mat4 viewProjection = camera.projection * camera.view;
  Frustum frustum(viewProjection);
  std::vector<int> visible, faded;
  std::vector<float> depth(frame.items.size(), 0.f);
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& d = frame.items[i];
    if (!d.mesh || !(camera.layerMask & (1u << (d.layer & 31))) || d.tint.a <= 0.f) continue;
    Sphere s = bounds(d);
    if (!frustum.sees(s.centre, s.radius)) {
      ++stats_.culled;
      continue;
    }
    depth[i] = -(camera.view * glm::vec4(s.centre, 1.f)).z;
    (d.tint.a < 1.f ? faded : visible).push_back(int(i));
  }
  // Near things first, so hidden pixels fail the depth test early; faded things far first.
  std::sort(visible.begin(), visible.end(), [&](int a, int b) { return depth[a] < depth[b]; });
  std::sort(faded.begin(), faded.end(), [&](int a, int b) { return depth[a] > depth[b]; });

  glm::mat4 lightMatrix(0.f);
  bool shadowed = shadows_ && frame.light && frame.light->shadows && !visible.empty();
  if (shadowed) {
    std::vector<int> casters = visible;
    casters.insert(casters.end(), faded.begin(), faded.end());
    lightMatrix = renderShadows(frame, casters, frustum);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, camera.target ? camera.target->framebuffer() : surface.framebuffer);
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (camera.clear == ClearMode::colour) {
    clear |= GL_COLOR_BUFFER_BIT;
    glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, camera.clearColour.a);
  }
  if (camera.clear != ClearMode::nothing) glClear(clear);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, rippleTexture_);
  glActiveTexture(GL_TEXTURE0);

  CameraView cam = camera;
  drawItems(frame, visible, cam, shadowed ? lightMatrix : glm::mat4(0.f), false);
  drawLinesAndParticles(frame, cam);
  drawOutlines(frame, visible, cam, glm::vec2(vw, vh));
  drawItems(frame, faded, cam, shadowed ? lightMatrix : glm::mat4(0.f), true);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

glm::mat4 Renderer::renderShadows(const FrameList& frame, const std::vector<int>& visible, const Frustum& seen) {
  const LightView& light = *frame.light;
  glm::vec3 dir = glm::normalize(light.direction);
  glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(glm::vec3(0.f), dir, up);
  // The map covers what the camera sees, and in depth everything that may cast onto it.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i : visible) {
    Sphere s = bounds(frame.items[i]);
    glm::vec3 c = glm::vec3(view * glm::vec4(s.centre, 1.f));
    lo = glm::min(lo, c - s.radius);
    hi = glm::max(hi, c + s.radius);
  }
  float zNear = -hi.z, zFar = -lo.z;
  for (const DrawItem& d : frame.items) {
    if (!d.mesh || !d.castShadows || d.mesh->lying()) continue;
    Sphere s = bounds(d);
    glm::vec3 c = glm::vec3(view * glm::vec4(s.centre, 1.f));
    if (c.x + s.radius < lo.x || c.x - s.radius > hi.x || c.y + s.radius < lo.y || c.y - s.radius > hi.y) continue;
    zNear = std::min(zNear, -c.z - s.radius);
  }
  glm::mat4 projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, zNear - 0.5f, zFar + 0.5f);
  glm::mat4 lightViewProjection = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Only the faces turned away from the light are drawn: the silhouette is the same, half
  // the pixels are, and the lit faces do not shadow themselves. A model's open underside lies
  // in its own footprint, where the model itself covers the ground.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  const gl::Program& p = programs_->depth;
  p.use();
  glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  GLint model = p.uniform("uModel");
  // A caster counts when its shadow can fall into the camera's view: the sphere swept along
  // the light down to the lowest thing seen.
  float groundY = 1e9f;
  for (int i : visible) {
    Sphere s = bounds(frame.items[i]);
    groundY = std::min(groundY, s.centre.y - s.radius);
  }
  for (const DrawItem& d : frame.items) {
    if (!d.mesh || !d.castShadows || d.mesh->lying() || d.tint.a < 0.5f) continue;
    Sphere s = bounds(d);
    float reach = dir.y < -0.05f ? std::max(0.f, (s.centre.y - groundY) / -dir.y) : 50.f;
    bool falls = false;
    for (float t : {0.f, 0.5f, 1.f}) falls = falls || seen.sees(s.centre + dir * (reach * t), s.radius + reach * 0.25f);
    if (!falls) continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.world));
    d.mesh->drawShadow();
    ++stats_.draws;
    stats_.triangles += d.mesh->shadowVertexCount() / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  return bias * lightViewProjection;
}

void Renderer::drawItems(const FrameList& frame, const std::vector<int>& order, const CameraView& camera,
                         const glm::mat4& lightMatrix, bool faded) {
  if (order.empty()) return;
  glm::mat4 viewProjection = camera.projection * camera.view;
  LightView light = frame.light.value_or(LightView{});
  if (!frame.light) light.intensity = 0.f;
  bool shadowed = lightMatrix != glm::mat4(0.f);
  if (faded) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const gl::Program* p : {&programs_->lit, &programs_->water}) {
    p->use();
    glUniformMatrix4fv(p->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(p->uniform("uLight"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    glUniform3fv(p->uniform("uLightDirection"), 1, glm::value_ptr(glm::normalize(light.direction)));
    glm::vec3 colour = glm::vec3(light.colour) * light.intensity;
    glUniform3fv(p->uniform("uLightColour"), 1, glm::value_ptr(colour));
    glUniform3fv(p->uniform("uSky"), 1, glm::value_ptr(glm::vec3(light.sky)));
    glUniform3fv(p->uniform("uGround"), 1, glm::value_ptr(glm::vec3(light.ground)));
    glUniform1f(p->uniform("uShadowStrength"), shadowed ? light.shadowStrength : 0.f);
    glUniform2f(p->uniform("uTexel"), 1.f / shadowSize_, 1.f / shadowSize_);
    glUniform1f(p->uniform("uTime"), float(std::fmod(frame.time, 1000.0)));
  }
  const gl::Program* current = nullptr;
  GLint uModel = -1, uNormal = -1, uTint = -1, uEmission = -1, uScroll = -1, uShift = -1;
  bool mirrored = false;
  glFrontFace(GL_CW);
  for (int i : order) {
    const DrawItem& d = frame.items[i];
    const gl::Program* p = d.water ? &programs_->water : &programs_->lit;
    if (p != current) {
      current = p;
      p->use();
      uModel = p->uniform("uModel");
      uNormal = p->uniform("uNormal");
      uTint = p->uniform("uTint");
      uEmission = p->uniform("uEmission");
      uScroll = p->uniform("uScroll");
      uShift = p->uniform("uShift");
    }
    bool flips = glm::determinant(glm::mat3(d.world)) < 0.f;
    if (flips != mirrored) {
      mirrored = flips;
      glFrontFace(flips ? GL_CCW : GL_CW);
    }
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.world));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(d.world));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uTint, 1, glm::value_ptr(d.tint));
    glUniform1f(uEmission, d.emission);
    if (d.water) {
      glUniform2fv(uScroll, 1, glm::value_ptr(d.scroll));
      glUniform2fv(uShift, 1, glm::value_ptr(d.shift));
    }
    if (faded) {
      // Depth first, so a faded model shows only its front.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      d.mesh->draw();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      ++stats_.draws;
    }
    d.mesh->draw();
    ++stats_.draws;
    stats_.triangles += d.mesh->vertexCount() / 3;
  }
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}

void Renderer::drawOutlines(const FrameList& frame, const std::vector<int>& visible, const CameraView& camera,
                            glm::vec2 viewportPixels) {
  std::vector<int> outlined;
  for (int i : visible)
    if (frame.items[i].outlineWidth > 0.f) outlined.push_back(i);
  if (outlined.empty()) return;
  glm::mat4 viewProjection = camera.projection * camera.view;
  const gl::Program& p = programs_->outline;
  p.use();
  glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform2fv(p.uniform("uViewport"), 1, glm::value_ptr(viewportPixels));
  GLint uModel = p.uniform("uModel"), uWidth = p.uniform("uWidth"), uColour = p.uniform("uColour");
  // Mark every outlined model's whole shape, then draw the pushed-out shells around the marks,
  // over everything, so a selection shows even behind a wall.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUniform1f(uWidth, 0.f);
  for (int i : outlined) {
    const DrawItem& d = frame.items[i];
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(d.world));
    d.mesh->draw();
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (int i : outlined) {
    const DrawItem& d = frame.items[i];
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(d.world));
    glUniform1f(uWidth, d.outlineWidth);
    glUniform4fv(uColour, 1, glm::value_ptr(d.outline));
    d.mesh->draw();
    stats_.draws += 2;
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void Renderer::drawLinesAndParticles(const FrameList& frame, const CameraView& camera) {
  auto& v = streams_->vertices;
  v.clear();
  glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
  glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
  glm::vec3 back(camera.view[0][2], camera.view[1][2], camera.view[2][2]);  // towards the camera
  auto push = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::u8vec4 col, bool disc) {
    glm::vec2 da = disc ? glm::vec2(-1, -1) : glm::vec2(0), db = disc ? glm::vec2(1, -1) : glm::vec2(0);
    glm::vec2 dc = disc ? glm::vec2(1, 1) : glm::vec2(0), dd = disc ? glm::vec2(-1, 1) : glm::vec2(0);
    v.insert(v.end(), {{a, col, da}, {b, col, db}, {c, col, dc}, {a, col, da}, {c, col, dc}, {d, col, dd}});
  };
  for (const LineItem& line : frame.lines) {
    if (line.points.size() < 2 || !(camera.layerMask & (1u << (line.layer & 31)))) continue;
    glm::u8vec4 col = bytes(line.colour);
    float total = 0.f;
    for (size_t i = 1; i < line.points.size(); ++i) total += glm::distance(line.points[i - 1], line.points[i]);
    float run = 0.f;
    // Each segment is a ribbon that faces the camera, its width eased from start to end.
    for (size_t i = 1; i < line.points.size(); ++i) {
      glm::vec3 a = line.points[i - 1], b = line.points[i];
      float len = glm::distance(a, b);
      if (len <= 0.f) continue;
      glm::vec3 toCamera = camera.orthographic ? back : glm::normalize(camera.position - (a + b) * 0.5f);
      glm::vec3 side = glm::cross(b - a, toCamera);
      if (glm::length(side) < 1e-6f) side = right;
      side = glm::normalize(side);
      float t0 = total > 0 ? run / total : 0.f, t1 = total > 0 ? (run + len) / total : 1.f;
      float w0 = glm::mix(line.startWidth, line.endWidth, t0) * 0.5f;
      float w1 = glm::mix(line.startWidth, line.endWidth, t1) * 0.5f;
      // Lengthen each segment by half its width so the joints have no notches.
      glm::vec3 along = (b - a) / len;
      glm::vec3 a2 = i > 1 ? a - along * w0 : a, b2 = i + 1 < line.points.size() ? b + along * w1 : b;
      push(a2 - side * w0, a2 + side * w0, b2 + side * w1, b2 - side * w1, col, false);
      run += len;
    }
  }
  for (const ParticleItem& p : frame.particles) {
    if (!(camera.layerMask & (1u << (p.layer & 31)))) continue;
    glm::vec3 r = right * p.size * 0.5f, u = up * p.size * 0.5f;
    push(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, bytes(p.colour), true);
  }
  if (v.empty()) return;
  glm::mat4 viewProjection = camera.projection * camera.view;
  const gl::Program& p = programs_->flat;
  p.use();
  glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(streams_->vao.id);
  glBindBuffer(GL_ARRAY_BUFFER, streams_->vbo.id);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(FlatVertex)), v.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++stats_.draws;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
