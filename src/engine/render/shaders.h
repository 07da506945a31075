// The renderer's shader sources.
#pragma once

namespace engine::shaders {

// Lit models: light per vertex (faces are flat, so that is exact), shadow per pixel.
// WATER adds two scrolling ripple layers over the world position. Each model drawn in a call
// brings its own matrices, tint and glow from the instance stream (locations 4 to 12).
inline constexpr const char* litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aShell;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in float aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLight;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vLightPosition;
out vec4 vAlbedo;  // rgb, and a: how much it glows
out vec3 vAmbient;
out vec3 vDirect;
out vec3 vWorld;
flat out float vAlpha;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  vAlbedo = vec4(aColour.rgb * aTint.rgb, aColour.a * clamp(aEmission, 0.0, 1.0));
  vAlpha = aTint.a;
  vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vDirect = uLightColour * max(dot(n, -uLightDirection), 0.0);
  vLightPosition = uLight * world;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* litFragment = R"(
uniform highp sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform vec2 uTexel;
#ifdef WATER
uniform sampler2D uRipple;
uniform vec2 uScroll;
uniform vec2 uShift;
uniform float uTime;
#endif
in vec4 vLightPosition;
in vec4 vAlbedo;
in vec3 vAmbient;
in vec3 vDirect;
in vec3 vWorld;
flat in float vAlpha;
out vec4 fragColour;
float lightAmount() {
  // Faces turned from the light get none of it, shadowed or not.
  if (uShadowStrength <= 0.0 || vDirect == vec3(0.0)) return 1.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w;
  p.z -= uTexel.x * 2.0;
  // Four filtered taps a texel and a half apart: a soft edge. Explicit level 0, as the taps
  // are not in uniform control flow for the derivatives.
  vec2 d = uTexel * 1.5;
  float s = 2.0 * (textureLod(uShadow, vec3(p.xy + vec2(-d.x, -d.y), p.z), 0.0) +
                   textureLod(uShadow, vec3(p.xy + vec2(d.x, d.y), p.z), 0.0));
  bool outside = p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0;
  return outside ? 1.0 : 1.0 - uShadowStrength * (1.0 - s * 0.25);
}
void main() {
  vec3 albedo = vAlbedo.rgb;
#ifdef WATER
  vec2 uv = vWorld.xz * 0.35 + uShift;
  float a = texture(uRipple, uv + uScroll * uTime).r;
  float b = texture(uRipple, uv * 0.73 - uScroll.yx * uTime * 0.8 + 0.37).r;
  albedo *= 0.82 + 0.4 * a * b;
#endif
  vec3 lit = albedo * (vAmbient + vDirect * lightAmount());
  fragColour = vec4(mix(lit, albedo * 1.2, vAlbedo.a), vAlpha);
}
)";

inline constexpr const char* depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* depthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// The outline: the mesh pushed out along its shell directions by a width in pixels.
inline constexpr const char* outlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aShell;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec4 moved = uViewProjection * uModel * vec4(aPosition + aShell * 0.05, 1.0);
  vec2 d = (moved.xy / moved.w - clip.xy / clip.w) * uViewport;
  float len = length(d);
  vec2 dir = len > 1e-6 ? d / len : vec2(0.0);
  clip.xy += dir * uWidth * 2.0 / uViewport * clip.w;
  gl_Position = clip;
}
)";

inline constexpr const char* outlineFragment = R"(
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";

// Lines and particles: coloured, unlit; particles are soft round discs.
inline constexpr const char* flatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aDisc;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vDisc;
void main() {
  vColour = aColour;
  vDisc = aDisc;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* flatFragment = R"(
in vec4 vColour;
in vec2 vDisc;
out vec4 fragColour;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(vDisc));
  if (edge <= 0.0) discard;
  fragColour = vec4(vColour.rgb, vColour.a * edge);
}
)";

// The 2D painter: rounded boxes with borders, filled with a colour, a picture or a glyph
// mask, clipped to a ring or bar for gauges. aShape is (corner radius, border width, clip
// kind, clip amount); aMode 0 is colour, 1 a picture, 2 a glyph mask. PLAIN leaves out the
// pictures and the gauges, and SOLID all but the colour, for a box on whole pixels without
// corners or border: a software GL pays for every branch on every pixel, and most of a
// screen is such boxes.
inline constexpr const char* painterVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aColour;
layout(location = 6) in vec4 aBorder;
layout(location = 7) in float aMode;
uniform vec2 uCanvas;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
out vec4 vColour;
out vec4 vBorder;
out float vMode;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vHalf = aHalf;
  vShape = aShape;
  vColour = aColour;
  vBorder = aBorder;
  vMode = aMode;
  gl_Position = vec4(aPosition.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* painterFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
in vec4 vColour;
in vec4 vBorder;
in float vMode;
out vec4 fragColour;
float roundedBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
#ifdef SOLID
  fragColour = vColour;
  if (fragColour.a <= 0.0) discard;
  return;
#endif
  float r = min(vShape.x, min(vHalf.x, vHalf.y));
  float d = roundedBox(vLocal, vHalf, r);
  float aa = max(fwidth(d), 1e-3);
  float inside = clamp(0.5 - d / aa, 0.0, 1.0);
  vec4 fill = vColour;
#ifndef PLAIN
  if (vMode > 1.5) {
    fill.a *= texture(uTexture, vUv).a;
  } else if (vMode > 0.5) {
    fill *= texture(uTexture, vUv);
  }
#endif
  vec4 c = fill;
  if (vShape.y > 0.0) c = mix(vBorder, fill, clamp(0.5 - (d + vShape.y) / aa, 0.0, 1.0));
#ifndef PLAIN
  if (vShape.z > 0.5) {
    vec2 f = vLocal / max(vHalf, vec2(1e-3)) * 0.5 + 0.5;  // 0..1 left to right, top to bottom
    float at;
    if (vShape.z < 1.5) at = f.x;
    else if (vShape.z < 2.5) at = 1.0 - f.y;
    else at = (atan(vLocal.x, -vLocal.y) + 3.14159265) / 6.2831853;
    if (vShape.z > 2.5) at = fract(at + 0.5);  // clockwise from the top
    if (at > vShape.w) discard;
  }
#endif
  c.a *= inside;
  if (c.a <= 0.0) discard;
  fragColour = c;
}
)";

}  // namespace engine::shaders
