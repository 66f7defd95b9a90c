/*
 * Holds the GLSL for two pairs of vertex and fragment stages. The mesh pair moves instances to
 * world space and lights them per pixel; the sprite pair passes quad corners through and picks a
 * way of drawing from the shape's w. The names and types that a vertex stage hands on must match
 * its fragment stage, or linking fails. Each text opens with its #version line, which GLSL ES
 * wants first.
 */
#include "render/Shaders.h"

namespace render {

// A matrix attribute takes one location per column, which is why iColor sits at 9. Normals have a
// matrix of their own, because iModel would tilt them off the surface under uneven scaling.
const char* const Shaders::kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;   // locations 2 to 5
layout(location = 6) in mat3 iNormal;  // locations 6 to 8
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = iNormal * aNormal;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection points from the light towards the scene, hence the minus, and needs unit length
// for the band limits to hold. A facing of -0.5 gives a band of 0.3, 0.2 gives 0.65 and 0.5 gives
// 1.
const char* const Shaders::kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uRimStrength;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = normalize(uCameraPosition - vWorld);
  float facing = dot(n, -uLightDirection);
  // Three flat bands with narrow soft steps: the toy-like look, readable at a glance.
  float band = 0.3 + 0.35 * smoothstep(-0.02, 0.02, facing) + 0.35 * smoothstep(0.42, 0.46, facing);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 light = ambient + uLightColor * band * 0.62;
  // The rim outlines figures and props; ground and other faces turned up get none, or the
  // floor far ahead, seen at a flat angle, would wash out towards white.
  float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), 3.0) * uRimStrength *
              (1.0 - smoothstep(0.5, 0.85, n.y));
  vec3 color = vColor.rgb * light + rim * uLightColor;
  // Colours are linear; the screen wants them on the sRGB curve.
  color = pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2));
  fragColor = vec4(color, vColor.a);
}
)";

// All four corners of a quad need the same aShape: it is interpolated, so differing values would
// shift the kind or the size across the quad.
const char* const Shaders::kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Kinds 0 and 4 read vUv as an offset from the centre and vShape.xy as half the box. With half
// sizes 50 and 20 and radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so half coverage
// on the edge. The arrow's head reaches down to -0.1 box.y and its shaft up to 0.1 box.y; the
// overlap hides the seam. A kind without a branch keeps its flat colour.
const char* const Shaders::kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
// Distance to an isosceles triangle with its apex at the origin and its base of half width
// q.x at height q.y.
float triangleDistance(vec2 p, vec2 q) {
  p.x = abs(p.x);
  vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
  vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
  float s = -sign(q.y);
  vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
  return -sqrt(d.x) * sign(d.y);
}
void main() {
  int kind = int(vShape.w + 0.5);
  vec4 color = vColor;
  if (kind == 0) {
    // Rounded rectangle: signed distance in pixels, one pixel of smoothing.
    vec2 q = abs(vUv) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (kind == 1) {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.0001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vShape.x;
    float outline = smoothstep(edge - w, edge + w, d);
    color.rgb = mix(color.rgb * 0.18, color.rgb, fill);
    color.a *= outline;
  } else if (kind == 2) {
    color.a *= 1.0 - smoothstep(0.3, 1.0, length(vUv));
  } else if (kind == 4) {
    // A head over the top 55% of the box and a shaft a third as wide below it.
    vec2 box = vShape.xy;
    float head = triangleDistance(vec2(vUv.x, box.y - vUv.y), vec2(box.x, box.y * 1.1));
    vec2 q = abs(vUv - vec2(0.0, -0.45 * box.y)) - vec2(box.x * 0.34, box.y * 0.55);
    float shaft = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    color.a *= clamp(0.5 - min(head, shaft), 0.0, 1.0);
  }
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

}  // namespace render
