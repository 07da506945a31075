// Camera projections, render targets and GPU meshes.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine {

// Builds what drawing needs from GL and glm: view and projection matrices, offscreen targets, and
// meshes held in vertex arrays. RenderTarget::create gives a complete target or null, and read()
// passes its framebuffer to Renderer::readPixels, which returns rows from the top down. A GpuMesh
// uploads its data once, in the constructor, and is then drawn by itself, through its shadow mesh,
// or instanced after bind(). Targets and meshes own their GL names and delete them when destroyed,
// so a current GL context is needed at both ends of their lives.
glm::mat4 CameraView::lookAlong(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
  // The engine's world is seen with +X to the right of a camera that looks along +Z with +Y
  // up; GL's view space looks along -Z. The view therefore mirrors, and the renderer takes
  // clockwise triangles as the front.
  glm::vec3 f = glm::normalize(forward);
  // The up vector must not be parallel to forward, or the cross product is zero and cannot be
  // normalized. With forward +Z and up +Y this gives +X.
  glm::vec3 r = glm::normalize(glm::cross(up, f));
  glm::vec3 u = glm::cross(f, r);
  glm::mat4 view(1.f);
  // glm indexes column first, so r, u and -f become the rows of the rotation. A point 5 units
  // ahead of the camera ends up at view z = -5.
  for (int i = 0; i < 3; ++i) {
    view[i][0] = r[i];
    view[i][1] = u[i];
    view[i][2] = -f[i];
  }
  // The translation is the negated camera position measured along each view axis; the third sign
  // is positive because that axis is already -f.
  view[3][0] = -glm::dot(r, position);
  view[3][1] = -glm::dot(u, position);
  view[3][2] = glm::dot(f, position);
  return view;
}

glm::mat4 CameraView::orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
  // The width follows from the height: halfHeight 5 with aspect 2 spans -10 to 10 across and -5 to
  // 5 upwards.
  return glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearClip, farClip);
}

glm::mat4 CameraView::perspectiveProjection(float fovDegrees, float aspect, float nearClip, float farClip) {
  return glm::perspective(glm::radians(fovDegrees), aspect, nearClip, farClip);
}

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
  // The pointer owns the target before any GL name exists, so the null return for an incomplete
  // framebuffer frees everything through the destructor.
  std::shared_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = width;
  t->height_ = height;
  glGenTextures(1, &t->colour_);
  glBindTexture(GL_TEXTURE_2D, t->colour_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  // The caller's framebuffer binding is saved and put back, so a target can be made in the middle
  // of drawing. The texture and renderbuffer bindings are left on the new objects.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &t->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (!complete) return nullptr;
  return t;
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &colour_);
}

Image RenderTarget::read(bool alpha) const { return Renderer::readPixels({framebuffer_, width_, height_}, alpha); }

Image Renderer::readPixels(const Surface& surface, bool alpha) {
  Image image{surface.width, surface.height, {}};
  image.rgba.resize(size_t(surface.width) * surface.height * 4);
  // A surface with zero width or height returns here with no pixels and no GL call.
  if (image.rgba.empty()) return image;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  // Rows must be exactly width * 4 bytes for the flip below. An alignment of 8 would pad a row of
  // 3 pixels from 12 to 16 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  // GL's rows run bottom up.
  size_t row = size_t(surface.width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends towards the middle; with height 5, rows 0 and 4 then 1 and 3 trade
  // places and row 2 stays.
  for (int y = 0; y < surface.height / 2; ++y) {
    uint8_t* a = &image.rgba[y * row];
    uint8_t* b = &image.rgba[(surface.height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  if (!alpha)
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

GpuMesh::GpuMesh(const MeshData& data, const MeshData* shadow) : min_(data.min), max_(data.max) {
  static uint64_t made = 0;
  // Serials start at 1 and are not reused when a mesh is freed. A shadow mesh takes its own, the
  // one after its owner's.
  serial_ = ++made;
  if (shadow && !shadow->vertices.empty()) shadow_ = std::make_unique<GpuMesh>(*shadow);
  centre_ = (min_ + max_) * 0.5f;
  // Half the box diagonal gives a sphere around the whole box: an extent of (2, 2, 1) has length
  // 3, so the radius is 1.5.
  radius_ = glm::length(max_ - min_) * 0.5f;
  // Corners that agree in everything are stored once: the two triangles of a flat quad share
  // two, which spares the vertex stage a third of its work.
  std::vector<MeshVertex> unique;
  std::vector<uint32_t> indices;
  // Keys are the raw bytes of vertices inside data, which outlives the map. Equality is therefore
  // bitwise: 0.0 and -0.0 count as different corners.
  std::unordered_map<std::string_view, uint32_t> seen;
  unique.reserve(data.vertices.size());
  for (const MeshVertex& v : data.vertices) {
    std::string_view key(reinterpret_cast<const char*>(&v), sizeof v);
    // The index offered is the place the vertex would take in unique, and it is kept only if the
    // key is new. A quad's six corners can thus become indices 0 1 2 0 2 3 over four vertices.
    auto [it, added] = seen.try_emplace(key, uint32_t(unique.size()));
    if (added) unique.push_back(v);
    indices.push_back(it->second);
  }
  count_ = int(indices.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(unique.size() * sizeof(MeshVertex)), unique.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be made while vao_ is bound; draw() then
  // needs no index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  auto stride = GLsizei(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, shell));
  glEnableVertexAttribArray(3);
  // Normalized bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(MeshVertex, colour));
  glBindVertexArray(0);
}

void GpuMesh::drawShadow() const {
  if (shadow_)
    shadow_->draw();
  else
    draw();
}

void GpuMesh::draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

// Draws from whatever vertex array is bound, so bind() on this same mesh must come first.
void GpuMesh::drawBound(int instances) const {
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, instances);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

}  // namespace engine
