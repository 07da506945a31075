// The renderer's drawing passes: a camera's picture with its shadow map, its models, their
// outlines, and the lines and particles.
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"
#include "engine/render/render_parts.h"
#include "engine/render/renderer.h"

namespace engine {

using namespace renderParts;

namespace {

// The instance stream's attributes, as the lit program reads them.
constexpr GLuint firstInstanceAttribute = 4, instanceAttributes = 9;
constexpr size_t minimumInstanceBytes = 64 * 1024;

// Points the bound vertex array's instance attributes at the stream, from instance `first` on.
void pointAtInstances(GLuint buffer, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  auto stride = GLsizei(sizeof(ModelInstance));
  auto at = [first](size_t offset) { return reinterpret_cast<const void*>(first * sizeof(ModelInstance) + offset); };
  struct Part {
    GLint size;
    size_t offset;
  } parts[instanceAttributes] = {
      {4, offsetof(ModelInstance, world)},
      {4, offsetof(ModelInstance, world) + sizeof(glm::vec4)},
      {4, offsetof(ModelInstance, world) + 2 * sizeof(glm::vec4)},
      {4, offsetof(ModelInstance, world) + 3 * sizeof(glm::vec4)},
      {3, offsetof(ModelInstance, normal)},
      {3, offsetof(ModelInstance, normal) + sizeof(glm::vec3)},
      {3, offsetof(ModelInstance, normal) + 2 * sizeof(glm::vec3)},
      {4, offsetof(ModelInstance, tint)},
      {1, offsetof(ModelInstance, emission)},
  };
  for (GLuint k = 0; k < instanceAttributes; ++k) {
    GLuint location = firstInstanceAttribute + k;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, parts[k].size, GL_FLOAT, GL_FALSE, stride, at(parts[k].offset));
    glVertexAttribDivisor(location, 1);
  }
}

// Leaves the bound vertex array as the other passes find it: with the mesh's own attributes only.
void leaveInstances() {
  for (GLuint k = 0; k < instanceAttributes; ++k) glDisableVertexAttribArray(firstInstanceAttribute + k);
}

}  // namespace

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
  glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));

  // A caster counts when its shadow can fall into the camera's view: the sphere swept along
  // the light down to the lowest thing seen.
  float groundY = 1e9f;
  for (int i : visible) {
    Sphere s = bounds(frame.items[i]);
    groundY = std::min(groundY, s.centre.y - s.radius);
  }
  std::vector<const DrawItem*> casters;
  uint64_t signature = 14695981039346656037ull;
  hashMix(signature, lightViewProjection);
  hashMix(signature, shadowSize_);
  for (const DrawItem& d : frame.items) {
    if (!d.mesh || !d.castShadows || d.mesh->lying() || d.tint.a < 0.5f) continue;
    Sphere s = bounds(d);
    float reach = dir.y < -0.05f ? std::max(0.f, (s.centre.y - groundY) / -dir.y) : 50.f;
    bool falls = false;
    for (float t : {0.f, 0.5f, 1.f}) falls = falls || seen.sees(s.centre + dir * (reach * t), s.radius + reach * 0.25f);
    if (!falls) continue;
    casters.push_back(&d);
    hashMix(signature, d.mesh->serial());
    hashMix(signature, d.world);
  }
  // The same casters under the same light leave the map as it is: a still scene, or one where
  // only what casts no shadow changes (a floor painted, the interface), draws it once.
  if (shadowMapValid_ && signature == shadowSignature_) return bias * lightViewProjection;
  shadowMapValid_ = true;
  shadowSignature_ = signature;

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
  for (const DrawItem* d : casters) {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d->world));
    d->mesh->drawShadow();
    ++stats_.draws;
    ++stats_.calls;
    stats_.triangles += d->mesh->shadowVertexCount() / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  return bias * lightViewProjection;
}

// Gives each model of the pass its group and lays the groups' instances into this pass's
// stream; returns the stream's buffer.
unsigned Renderer::streamInstances(const FrameList& frame, const std::vector<int>& order, bool faded) {
  // Models of one mesh, material and facing are drawn in one call, nearest group first and
  // near to far within it; a faded model is drawn alone, far to near, as it blends over what
  // lies behind it.
  // Two passes over the list in buffers kept from frame to frame: each model is given its
  // group, then laid into the group's run of instances.
  using Group = Streams::Group;
  auto& groups = streams_->groups;
  auto& groupOf = streams_->groupOf;
  groups.clear();
  groupOf.clear();
  auto key = [](const Group& g, const DrawItem& d, bool flips) {
    const DrawItem& f = *g.first;
    return f.mesh == d.mesh && f.water == d.water && g.flips == flips &&
           (!d.water || (f.scroll == d.scroll && f.shift == d.shift));
  };
  for (int i : order) {
    const DrawItem& d = frame.items[i];
    bool flips = glm::determinant(glm::mat3(d.world)) < 0.f;
    size_t into = groups.size();
    if (!faded)
      for (size_t g = 0; g < groups.size(); ++g)
        if (key(groups[g], d, flips)) {
          into = g;
          break;
        }
    if (into == groups.size()) groups.push_back({&d, flips, 0, 0});
    ++groups[into].count;
    groupOf.push_back(into);
  }
  size_t next = 0;
  for (Group& g : groups) {
    g.start = next;
    next += g.count;
    g.count = 0;
  }
  auto& instances = streams_->instances;
  instances.resize(next);
  for (size_t k = 0; k < order.size(); ++k) {
    const DrawItem& d = frame.items[order[k]];
    Group& g = groups[groupOf[k]];
    instances[g.start + g.count++] = {d.world, glm::inverseTranspose(glm::mat3(d.world)), d.tint, d.emission};
  }
  auto& set = streams_->instanceBuffers[streams_->picture % 2];
  size_t pass = streams_->pass++;
  if (set.size() <= pass) set.push_back(std::make_unique<Streams::InstanceBuffer>());
  Streams::InstanceBuffer& stream = *set[pass];
  size_t bytes = instances.size() * sizeof(ModelInstance);
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer.id);
  if (stream.room < bytes) {
    stream.room = std::max(stream.room * 2, minimumInstanceBytes);
    while (stream.room < bytes) stream.room *= 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream.room), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
  return stream.buffer.id;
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
  unsigned stream = streamInstances(frame, order, faded);
  const auto& groups = streams_->groups;
  using Group = Streams::Group;

  const gl::Program* current = nullptr;
  GLint uScroll = -1, uShift = -1;
  bool mirrored = false;
  glFrontFace(GL_CW);
  for (const Group& g : groups) {
    const DrawItem& d = *g.first;
    const gl::Program* p = d.water ? &programs_->water : &programs_->lit;
    if (p != current) {
      current = p;
      p->use();
      uScroll = p->uniform("uScroll");
      uShift = p->uniform("uShift");
    }
    if (g.flips != mirrored) {
      mirrored = g.flips;
      glFrontFace(g.flips ? GL_CCW : GL_CW);
    }
    if (d.water) {
      glUniform2fv(uScroll, 1, glm::value_ptr(d.scroll));
      glUniform2fv(uShift, 1, glm::value_ptr(d.shift));
    }
    int count = int(g.count);
    d.mesh->bind();
    pointAtInstances(stream, g.start);
    if (faded) {
      // Depth first, so a faded model shows only its front.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      d.mesh->drawBound(count);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      stats_.draws += count;
      ++stats_.calls;
    }
    d.mesh->drawBound(count);
    leaveInstances();
    stats_.draws += count;
    ++stats_.calls;
    stats_.triangles += count * d.mesh->vertexCount() / 3;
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
    stats_.calls += 2;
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
  ++stats_.calls;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
