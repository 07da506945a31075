// PNG in and out, nearest-neighbour resizing and texture upload.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/render/gl.h"
#include "engine/render/painter.h"
#include "engine/system/files.h"

namespace engine {

namespace {

// Bounds each side of a decoded picture. At the limit, 8192 * 8192 * 4 is 268435456 bytes, so a
// decoded picture takes at most 256 MiB.
constexpr int maxSide = 8192;
// Also keeps the size within int, which the stb calls in decodePng take.
constexpr size_t maxPngBytes = 256u << 20;

// Owns one GL texture name from construction to destruction, so a GL context must be current at
// both, including when the last shared pointer goes.
class GlTexture final : public Texture {
public:
  GlTexture(int w, int h) : width_(w), height_(h) { glGenTextures(1, &name_); }
  ~GlTexture() override { glDeleteTextures(1, &name_); }
  int width() const override { return width_; }
  int height() const override { return height_; }
  uint32_t glName() const override { return name_; }

private:
  int width_, height_;
  GLuint name_ = 0;
};

// Receives encoded bytes from stb. `context` is the pointer passed beside this callback, so it
// must be the output vector of encodePng.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool opaque(const Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return true;
}

}  // namespace

std::optional<Image> decodePng(const uint8_t* bytes, size_t size) {
  if (!bytes || size == 0 || size > maxPngBytes) return std::nullopt;
  // stb reads other formats too; checking the signature first keeps this function to PNG alone.
  static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // The header alone says how large the picture is; a huge one is refused before any
  // pixel memory is taken.
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return std::nullopt;
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return std::nullopt;
  // The final 4 makes stb expand every picture to RGBA, while `channels` still gives the file's
  // own count. The rest of the code relies on four bytes a pixel.
  uint8_t* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image{w, h, std::vector<uint8_t>(pixels, pixels + size_t(w) * h * 4)};
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> loadPng(const std::string& path) {
  auto bytes = files::read(path, maxPngBytes);
  if (!bytes) return std::nullopt;
  return decodePng(bytes->data(), bytes->size());
}

// Returns an empty vector when the sides and the pixel bytes disagree, because stb would otherwise
// read past the end of rgba.
std::vector<uint8_t> encodePng(const Image& image) {
  std::vector<uint8_t> out;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) return out;
  // A picture without transparency is written as 24-bit RGB.
  if (opaque(image)) {
    std::vector<uint8_t> rgb(size_t(image.width) * image.height * 3);
    for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &image.rgba[i], 3);
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3);
  } else {
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  }
  return out;
}

bool savePng(const std::string& path, const Image& image) {
  std::vector<uint8_t> bytes = encodePng(image);
  // Empty bytes mean encoding failed, so the file at `path` is left alone.
  return !bytes.empty() && files::replace(path, bytes);
}

Image resizeNearest(const Image& image, int width, int height) {
  Image out{std::max(width, 0), std::max(height, 0), {}};
  // resize fills with zeros, so the blank result is fully transparent.
  out.rgba.resize(size_t(out.width) * out.height * 4);
  bool whole = image.width > 0 && image.height > 0 && image.rgba.size() == size_t(image.width) * image.height * 4;
  if (!whole || out.rgba.empty()) return out;  // a malformed picture gives a blank one
  for (int y = 0; y < out.height; ++y) {
    // Sample at the centre of each destination pixel.
    int sy = std::min(image.height - 1, int((y + 0.5) * image.height / out.height));
    for (int x = 0; x < out.width; ++x) {
      // Going from 4 columns to 2, x = 0 gives 0.5 * 4 / 2 = 1 and x = 1 gives 1.5 * 4 / 2 = 3.
      // The min keeps rounding from stepping past the last column.
      int sx = std::min(image.width - 1, int((x + 0.5) * image.width / out.width));
      std::memcpy(&out.rgba[(size_t(y) * out.width + x) * 4], &image.rgba[(size_t(sy) * image.width + sx) * 4], 4);
    }
  }
  return out;
}

TexturePtr uploadTexture(const Image& image, bool smooth) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
    return nullptr;
  auto texture = std::make_shared<GlTexture>(image.width, image.height);
  // The texture stays bound to the active unit on return, and the unpack alignment below stays at
  // 1.
  glBindTexture(GL_TEXTURE_2D, texture->glName());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without this line
  // the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamping keeps linear filtering from blending one edge with the opposite one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace engine
