// Scene drawing: sky, then each camera's view of the registered renderers, culled by frustum
// and draw distance, lit by the registered lights and fogged towards the far plane.
#include "engine/render/gl/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyFloor.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/UiPainter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gl {

namespace {

enum class Shadows { None, Blob, Map };

/// What a quality level draws. Levels 1, 2 and 3 are the settings' Low, Medium and High presets;
/// level 0, never offered, draws as Low. Medium draws at full size: on a software rasteriser the
/// stretch onto the window costs more than the smaller world saves.
struct Preset {
  float drawDistance;     ///< metres a view reaches
  float resolutionScale;  ///< share of the window's pixels the world is drawn at; the UI is always sharp
  /// distances (in chunk sizes) at which the terrain's detail halves, then halves again, and again
  std::array<float, 3> lodSteps;
  Shadows shadows;
  /// smooths edges with a full-screen pass over the finished world (multisampling costs a
  /// software rasteriser several times the frame, this a few milliseconds)
  bool fxaa;
  bool perPixel;  ///< lights each pixel (shadow maps need it) rather than each vertex
};
constexpr std::array<Preset, QualitySettings::kLevelCount> kPresets{{
    {220.0f, 0.6f, {0.4f, 0.8f, 1.5f}, Shadows::None, false, false},
    {220.0f, 0.6f, {0.4f, 0.8f, 1.5f}, Shadows::None, false, false},
    {380.0f, 1.0f, {0.25f, 0.5f, 1.5f}, Shadows::Blob, false, false},
    {600.0f, 1.0f, {2.0f, 4.0f, 8.0f}, Shadows::Map, true, true},
}};
const Preset& PresetFor(int level) {
  return kPresets[static_cast<std::size_t>(std::clamp(level, 0, QualitySettings::kLevelCount - 1))];
}

/// terrain cells per chunk side
constexpr int kChunkCells = 32;
/// metres: side of the squares of ground whose static props share one buffer
constexpr float kBatchCell = 64.0f;
/// metres from the camera to a batch's box within which its props keep all their facets, and
/// beyond which they take the fewest
constexpr float kFineBatchDistance = 25.0f;
constexpr float kFarBatchDistance = 110.0f;
/// frames a renderer must keep its pose, shape and colour before it joins a static batch
constexpr std::uint64_t kSettleFrames = 30;
/// shadow map side in texels, and metres it covers around the view's focus (High)
constexpr int kShadowMapSize = 2048;
constexpr float kShadowHalfSize = 40.0f;
/// darkness at a blob shadow's centre (Medium)
constexpr float kBlobStrength = 0.6f;

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  /// 0..1 each: coarse and fine variation of the surface's colour
  glm::vec2 grain{0.5f};
  /// RGBA: a merged mesh's own colour per vertex; white where the draw call sets the colour
  std::array<std::uint8_t, 4> tint{255, 255, 255, 255};
};

/// A shape's vertices and triangles before upload.
struct CpuMesh {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;
};

float Hash(glm::vec2 p) {
  const float h = std::sin(glm::dot(p, glm::vec2(127.1f, 311.7f))) * 43758.5453f;
  return h - std::floor(h);
}

/// Smooth value noise, 0..1.
float Noise(glm::vec2 p) {
  const glm::vec2 i = glm::floor(p), f = p - i, u = f * f * (3.0f - 2.0f * f);
  return glm::mix(glm::mix(Hash(i), Hash(i + glm::vec2(1, 0)), u.x),
                  glm::mix(Hash(i + glm::vec2(0, 1)), Hash(i + glm::vec2(1, 1)), u.x), u.y);
}

/// Grain for a point: the same ground looks the same wherever it is drawn from.
glm::vec2 GrainAt(glm::vec3 p) {
  return {Noise(glm::vec2(p.x, p.z) * 0.35f), Noise(glm::vec2(p.x, p.z) * 2.1f + p.y * 3.0f)};
}

/// A shape's grain follows its own surface, so a merged copy looks like the one drawn alone.
CpuMesh Grained(std::vector<Vertex> vertices, std::vector<unsigned> indices) {
  for (Vertex& v : vertices)
    if (v.grain == glm::vec2(0.5f)) v.grain = GrainAt(v.position * 4.0f);
  return {std::move(vertices), std::move(indices)};
}

GpuMesh Upload(const std::vector<Vertex>& grained, const std::vector<unsigned>& indices) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grained.size() * sizeof(Vertex)), grained.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, grain)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, tint)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(indices.size());
  return m;
}

/// Vertex colours go to attribute 3; the other meshes leave it off and read white.
GpuMesh UploadBuilt(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

void AddQuad(std::vector<Vertex>& v, std::vector<unsigned>& idx, glm::vec3 centre, glm::vec3 u, glm::vec3 w,
             glm::vec3 n) {
  unsigned base = static_cast<unsigned>(v.size());
  v.push_back({centre - u - w, n});
  v.push_back({centre + u - w, n});
  v.push_back({centre + u + w, n});
  v.push_back({centre - u + w, n});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// Facets of the checkpoint ring by how far it stands, in ring diameters: a ring far away
/// covers a few dozen pixels, and a software rasteriser pays for every vertex it shades.
struct RingDetail {
  int around;
  int tube;
  /// distance in diameters up to which this detail is drawn
  float within;
};
constexpr std::array<RingDetail, 3> kRingDetails{{{48, 10, 4.0f}, {24, 6, 16.0f}, {16, 4, FLT_MAX}}};
/// key of the finest ring among the primitives; coarser rings follow it
constexpr int kRingShape = 110;

/// A ring of 1 m outer diameter in the xy plane, its tube a tenth of that, wound
/// counter-clockwise seen from outside like the built shapes.
CpuMesh BuildRing(const RingDetail& detail) {
  std::vector<Vertex> v;
  std::vector<unsigned> idx;
  const int around = detail.around, tube = detail.tube;
  const float major = 0.45f, minor = 0.05f, pi = 3.14159265f;
  for (int i = 0; i <= around; ++i)
    for (int j = 0; j <= tube; ++j) {
      float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(around),
            b = 2.0f * pi * static_cast<float>(j) / static_cast<float>(tube);
      glm::vec3 centre(std::cos(a) * major, std::sin(a) * major, 0.0f);
      glm::vec3 n(std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b));
      v.push_back({centre + n * minor, n});
    }
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j) {
      unsigned a = static_cast<unsigned>(i * (tube + 1) + j), b = a + static_cast<unsigned>(tube) + 1;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return Grained(std::move(v), std::move(idx));
}

/// key of the arrow model among the primitives
constexpr int kArrowShape = 101;

/// The pointer: a flat arrow 0.8 m long along +z, its head in front.
CpuMesh BuildArrow() {
  std::vector<Vertex> v;
  std::vector<unsigned> idx;
  const glm::vec3 up(0, 1, 0), down(0, -1, 0);
  // An outline in the xz plane (tail to tip), extruded 8 cm.
  const std::vector<glm::vec2> outline{{-0.07f, -0.4f}, {0.07f, -0.4f}, {0.07f, 0.05f}, {0.2f, 0.05f},
                                       {0.0f, 0.4f},    {-0.2f, 0.05f}, {-0.07f, 0.05f}};
  const float half = 0.04f;
  for (float y : {half, -half}) {
    const unsigned base = static_cast<unsigned>(v.size());
    for (glm::vec2 p : outline) v.push_back({{p.x, y, p.y}, y > 0 ? up : down});
    // The shaft and the head as fans from their own corners keep every triangle inside.
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 6, base + 3, base + 4, base + 5});
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 edge = glm::normalize(b - a);
    const glm::vec3 n(edge.y, 0.0f, -edge.x);
    const unsigned base = static_cast<unsigned>(v.size());
    v.push_back({{a.x, half, a.y}, n});
    v.push_back({{b.x, half, b.y}, n});
    v.push_back({{b.x, -half, b.y}, n});
    v.push_back({{a.x, -half, a.y}, n});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return Grained(std::move(v), std::move(idx));
}

/// Facets of the unit shapes' curves by how far a prop stands (see the batch distances): trees
/// and rocks far off cover a few pixels, and every triangle costs a software rasteriser alike.
struct Facets {
  int rings;    ///< a sphere's, pole to pole
  int sectors;  ///< a sphere's, around
  int sides;    ///< a cylinder's
};
constexpr std::array<Facets, 3> kPropFacets{{{12, 18, 20}, {5, 8, 7}, {3, 6, 5}}};

/// Unit shapes: a 1 m cube, a sphere and a cylinder of 1 m diameter and height, a 1 m plane.
/// DETAIL indexes kPropFacets: 0 near, then fewer facets for afar.
CpuMesh BuildPrimitive(PrimitiveKind kind, std::size_t detail = 0) {
  const Facets& facets = kPropFacets[detail];
  std::vector<Vertex> v;
  std::vector<unsigned> idx;
  const float pi = 3.14159265f;
  switch (kind) {
    case PrimitiveKind::Box:
      for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
          glm::vec3 n(0.0f);
          n[axis] = sign;
          glm::vec3 u(0.0f), w(0.0f);
          u[(axis + 1) % 3] = 0.5f;
          w[(axis + 2) % 3] = 0.5f * sign;
          AddQuad(v, idx, n * 0.5f, u, w, n);
        }
      break;
    case PrimitiveKind::Plane:
      AddQuad(v, idx, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0, 1, 0));
      break;
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Custom:
    case PrimitiveKind::Built: {
      const int rings = facets.rings, sectors = facets.sectors;
      for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= sectors; ++s) {
          float phi = pi * static_cast<float>(r) / rings, theta = 2.0f * pi * static_cast<float>(s) / sectors;
          glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
          v.push_back({n * 0.5f, n});
        }
      for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
          unsigned a = static_cast<unsigned>(r * (sectors + 1) + s), b = a + sectors + 1;
          idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
      break;
    }
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Terrain: {
      const int sides = facets.sides;
      for (int s = 0; s <= sides; ++s) {
        float theta = 2.0f * pi * static_cast<float>(s) / sides;
        glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
        v.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
        v.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
      }
      for (int s = 0; s < sides; ++s) {
        unsigned a = static_cast<unsigned>(2 * s);
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
      }
      for (float y : {-0.5f, 0.5f}) {
        unsigned centre = static_cast<unsigned>(v.size());
        v.push_back({{0, y, 0}, {0, y * 2.0f, 0}});
        for (int s = 0; s <= sides; ++s) {
          float theta = 2.0f * pi * static_cast<float>(s) / sides;
          v.push_back({{0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, {0, y * 2.0f, 0}});
        }
        for (int s = 0; s < sides; ++s) {
          unsigned a = centre + 1 + static_cast<unsigned>(s);
          if (y > 0)
            idx.insert(idx.end(), {centre, a + 1, a});
          else
            idx.insert(idx.end(), {centre, a, a + 1});
        }
      }
      break;
    }
  }
  return Grained(std::move(v), std::move(idx));
}

/// The object's full world matrix, scale included (Transform keeps scale local).
glm::mat4 WorldMatrix(const GameObject& o) {
  const Transform& t = o.GetTransform();
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), t.LocalScale());
  return o.Parent() ? WorldMatrix(*o.Parent()) * local : local;
}

/// The shape's own size on top of the object's matrix.
glm::vec3 ShapeScale(const Mesh& mesh) {
  switch (mesh.kind) {
    case PrimitiveKind::Sphere: return glm::vec3(mesh.size.x);
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule: return {mesh.size.x, mesh.size.y, mesh.size.x};
    case PrimitiveKind::Plane: return {mesh.size.x, 1.0f, mesh.size.z};
    case PrimitiveKind::Custom:
    case PrimitiveKind::Terrain:
    case PrimitiveKind::Built: return glm::vec3(1.0f);
    case PrimitiveKind::Box: break;
  }
  return mesh.size;
}

/// How the lit shader varies a surface, by material name.
int SurfaceOf(const Material& m) {
  if (m.name.find("Grass") != std::string::npos) return 1;
  if (m.name.find("Snow") != std::string::npos || m.name.find("Ice") != std::string::npos) return 2;
  if (m.name.find("Rock") != std::string::npos || m.name.find("Tree") != std::string::npos) return 3;
  return 0;
}

struct SkyLook {
  glm::vec3 zenith, horizon, ground;
};

SkyLook SkyFor(const std::string& material, const glm::vec4& background) {
  if (material.empty()) return {glm::vec3(background), glm::vec3(background), glm::vec3(background)};
  if (material.find("Snow") != std::string::npos)
    return {{0.50f, 0.60f, 0.72f}, {0.86f, 0.89f, 0.93f}, {0.80f, 0.83f, 0.88f}};
  return {{0.22f, 0.45f, 0.80f}, {0.72f, 0.84f, 0.95f}, {0.55f, 0.62f, 0.60f}};
}

}  // namespace

/// Planes of a view-projection's frustum, normals inwards.
struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool SphereVisible(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
  bool BoxVisible(glm::vec3 min, glm::vec3 max) const {
    for (const auto& p : planes) {
      glm::vec3 far{p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z};
      if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
  }
};

namespace {

bool IsGate(const Material& m) { return m.name == "Checkpoint" || m.name == "Finish"; }
bool IsTranslucent(const MeshRenderer& r) { return r.material.baseColour.a < 0.99f && !IsGate(r.material); }

/// Under a body the physics moves: drawn between its stepped poses, never merged.
bool OnMovingBody(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->Parent())
    if (const auto* body = at->GetComponent<Rigidbody>()) return !body->Settings().isKinematic;
  return false;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull;
}
std::uint64_t Mix(std::uint64_t h, float v) {
  return Mix(h, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

/// Everything a merged copy bakes in: when any of it changes, the renderer leaves its batch.
std::uint64_t SignatureOf(const MeshRenderer& r) {
  std::uint64_t h = Mix(Mix(0xcbf29ce484222325ull, r.PoseVersion()), static_cast<std::uint64_t>(r.mesh.kind));
  const glm::vec4& c = r.material.baseColour;
  const glm::vec3& e = r.material.emissive;
  for (float f : {r.mesh.size.x, r.mesh.size.y, r.mesh.size.z, c.r, c.g, c.b, c.a, e.r, e.g, e.b}) h = Mix(h, f);
  h = Mix(h, static_cast<std::uint64_t>(SurfaceOf(r.material)));
  return Mix(h, static_cast<std::uint64_t>(r.castShadows) | static_cast<std::uint64_t>(r.receiveShadows) << 1);
}

/// Plain opaque primitives that give off no light, cast and take shadows and stand still.
bool Mergeable(const MeshRenderer& r) {
  switch (r.mesh.kind) {
    case PrimitiveKind::Box:
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Plane: break;
    case PrimitiveKind::Custom:
    case PrimitiveKind::Terrain:
    case PrimitiveKind::Built: return false;
  }
  return r.material.baseColour.a >= 0.99f && r.material.emissive == glm::vec3(0.0f) && !IsGate(r.material) &&
         r.castShadows && r.receiveShadows && !OnMovingBody(r.Owner());
}

void Release(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  glDeleteVertexArrays(1, &m.vao);
  m = {};
}

void Release(RenderTarget& t) {
  if (!t.fbo) return;
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.colour);
  glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

/// Squares spanning 0..1 on x and y, for shaders that place each corner themselves.
CpuMesh UnitGrid(int cellsX, int cellsY) {
  CpuMesh m;
  for (int y = 0; y <= cellsY; ++y)
    for (int x = 0; x <= cellsX; ++x)
      m.vertices.push_back({{static_cast<float>(x) / static_cast<float>(cellsX),
                             static_cast<float>(y) / static_cast<float>(cellsY), 0.0f},
                            {0.0f, 0.0f, 1.0f}});
  for (int y = 0; y < cellsY; ++y)
    for (int x = 0; x < cellsX; ++x) {
      const unsigned a = static_cast<unsigned>(y * (cellsX + 1) + x), b = a + static_cast<unsigned>(cellsX) + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string& error) {
  glewExperimental = GL_TRUE;
  GLenum glewError = glewInit();
  // GLEW asks GLX for its entry points and fails under EGL (the offscreen driver); GL 3.3 is
  // still there when the version string says so, and the core entry points resolve.
  if (glewError != GLEW_OK && glewError != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("OpenGL entry points cannot be loaded: ") +
            reinterpret_cast<const char*>(glewGetErrorString(glewError));
    return false;
  }
  if (!glCreateShader) {
    error = "OpenGL 3.3 entry points are missing";
    return false;
  }
  for (bool perPixel : {false, true}) {
    unsigned& program = litPrograms_[perPixel ? 1 : 0];
    program = perPixel ? LinkProgram("the lit shader", kLitVertex, kLitFragment, error,
                                     {kPerPixelLine, kFogShared, kLitShared})
                       : LinkProgram("the lit shader", kLitVertex, kLitFragment, error, {kFogShared, kLitShared});
    if (!program) return false;
    auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
    litUniforms_[perPixel ? 1 : 0] = {loc("uModel"),        loc("uViewProj"), loc("uNormalMatrix"),  loc("uColour"),
                                      loc("uEmissive"),     loc("uSurface"),  loc("uCameraPos"),     loc("uAmbient"),
                                      loc("uSunCount"),     loc("uSunDir"),   loc("uSunColour"),     loc("uLampCount"),
                                      loc("uLampPosRange"), loc("uLampSpot"), loc("uLampColour"),    loc("uFogColour"),
                                      loc("uFog"),          loc("uShadowed"), loc("uLightViewProj"), loc("uShadowMap"),
                                      loc("uShadowTexel")};
    glUseProgram(program);
    glUniform1i(litUniforms_[perPixel ? 1 : 0].shadowMap, 1);
    glUniform1f(litUniforms_[perPixel ? 1 : 0].shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
  }
  glUseProgram(0);
  skyProgram_ = LinkProgram("the sky shader", kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  depthProgram_ = LinkProgram("the depth shader", kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  blobProgram_ = LinkProgram("the blob shader", kBlobVertex, kBlobFragment, error);
  if (!blobProgram_) return false;
  fxaaProgram_ = LinkProgram("the fxaa shader", kFxaaVertex, kFxaaFragment, error);
  if (!fxaaProgram_) return false;
  const CpuMesh grid = UnitGrid(4, 4);
  blobGrid_ = Upload(grid.vertices, grid.indices);
  const CpuMesh dome = UnitGrid(32, 12);
  skyDome_ = Upload(dome.vertices, dome.indices);
  glGenVertexArrays(1, &emptyVao_);
  particles_ = ParticlePass::Create(error);
  if (!particles_) return false;
  ui_ = UiPainter::Create(error);
  return ui_ != nullptr;
}

GlRenderer::~GlRenderer() {
  for (void* fence : inFlight_)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  for (auto& [kind, mesh] : primitives_) Release(mesh);
  for (auto& [grid, terrain] : terrains_) Release(terrain.mesh);
  for (auto& [data, entry] : built_) Release(entry.second);
  for (StaticBatch& batch : batches_) {
    for (GpuMesh& mesh : batch.detail) Release(mesh);
  }
  Release(blobGrid_);
  Release(skyDome_);
  glDeleteVertexArrays(1, &emptyVao_);
  Release(scene_);
  if (shadowFbo_) {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
  }
  glDeleteProgram(litPrograms_[0]);
  glDeleteProgram(litPrograms_[1]);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(depthProgram_);
  glDeleteProgram(blobProgram_);
  glDeleteProgram(fxaaProgram_);
}

const GpuMesh& GlRenderer::Built(const std::shared_ptr<const MeshData>& data) {
  auto it = built_.find(data.get());
  if (it == built_.end()) it = built_.emplace(data.get(), std::make_pair(data, UploadBuilt(*data))).first;
  return it->second.second;
}

const GpuMesh& GlRenderer::Primitive(int kind) {
  auto it = primitives_.find(kind);
  if (it == primitives_.end()) {
    const bool ring = kind >= kRingShape && kind < kRingShape + static_cast<int>(kRingDetails.size());
    const CpuMesh shape = ring                  ? BuildRing(kRingDetails[static_cast<std::size_t>(kind - kRingShape)])
                          : kind == kArrowShape ? BuildArrow()
                                                : BuildPrimitive(static_cast<PrimitiveKind>(kind));
    it = primitives_.emplace(kind, Upload(shape.vertices, shape.indices)).first;
  }
  return it->second;
}

const TerrainChunks& GlRenderer::Terrain(const std::shared_ptr<const HeightGrid>& grid, float sizeX, float sizeZ) {
  // One terrain per grid: the scenes never stretch one grid over two sizes.
  auto it = terrains_.find(grid.get());
  if (it != terrains_.end()) return it->second;
  const int nx = grid->samplesX, nz = grid->samplesZ;
  const float dx = sizeX / static_cast<float>(nx - 1), dz = sizeZ / static_cast<float>(nz - 1);
  auto height = [&](int x, int z) {
    return grid->heights[static_cast<std::size_t>(std::clamp(z, 0, nz - 1) * nx + std::clamp(x, 0, nx - 1))];
  };
  std::vector<Vertex> samples;
  samples.reserve(static_cast<std::size_t>(nx * nz));
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      glm::vec3 n = glm::normalize(glm::vec3((height(x - 1, z) - height(x + 1, z)) / (2.0f * dx), 1.0f,
                                             (height(x, z - 1) - height(x, z + 1)) / (2.0f * dz)));
      const glm::vec3 at{static_cast<float>(x) * dx, height(x, z), static_cast<float>(z) * dz};
      samples.push_back({at, n, GrainAt(at)});
    }
  TerrainChunks t;
  t.grid = grid;
  // Each chunk's detail level gets its own run of vertices, the border ones repeated: a draw
  // whose indices span a short run has each vertex shaded once, where indices into the whole
  // grid's rows made a software rasteriser shade the rows between as well.
  std::vector<Vertex> v;
  std::vector<unsigned> idx;
  for (int cz = 0; cz < nz - 1; cz += kChunkCells)
    for (int cx = 0; cx < nx - 1; cx += kChunkCells) {
      TerrainChunks::Chunk chunk;
      const int ex = std::min(cx + kChunkCells, nx - 1), ez = std::min(cz + kChunkCells, nz - 1);
      float lo = 1e9f, hi = -1e9f;
      for (int z = cz; z <= ez; ++z)
        for (int x = cx; x <= ex; ++x) {
          lo = std::min(lo, height(x, z));
          hi = std::max(hi, height(x, z));
        }
      chunk.min = {static_cast<float>(cx) * dx, lo, static_cast<float>(cz) * dz};
      chunk.max = {static_cast<float>(ex) * dx, hi, static_cast<float>(ez) * dz};
      constexpr std::array<int, 4> kSteps{1, 2, 4, 8};
      const auto columns = [&](int from, int to, int step) {
        std::vector<int> at;
        for (int i = from; i < to; i += step) at.push_back(i);
        at.push_back(to);
        return at;
      };
      // Neighbours at other detail levels leave slits along the shared edge, each side off the
      // true heights by at most its coarse edge's error: a skirt hung twice the worst error
      // below every edge closes them.
      float error = 0.0f;
      for (int step : kSteps)
        for (int edge = 0; edge < 4; ++edge) {
          const bool alongX = edge < 2;
          const int fixed = edge == 0 ? cz : edge == 1 ? ez : edge == 2 ? cx : ex;
          const auto h = [&](int i) { return alongX ? height(i, fixed) : height(fixed, i); };
          const std::vector<int> knots = alongX ? columns(cx, ex, step) : columns(cz, ez, step);
          for (std::size_t k = 0; k + 1 < knots.size(); ++k)
            for (int i = knots[k]; i <= knots[k + 1]; ++i) {
              const float t = static_cast<float>(i - knots[k]) / static_cast<float>(knots[k + 1] - knots[k]);
              error = std::max(error, std::abs(h(i) - glm::mix(h(knots[k]), h(knots[k + 1]), t)));
            }
        }
      const float skirt = 2.0f * error + 0.1f;
      for (int step : kSteps) {
        const int first = static_cast<int>(idx.size());
        const auto base = static_cast<unsigned>(v.size());
        const std::vector<int> xs = columns(cx, ex, step), zs = columns(cz, ez, step);
        for (int z : zs)
          for (int x : xs) v.push_back(samples[static_cast<std::size_t>(z * nx + x)]);
        const auto row = static_cast<unsigned>(xs.size()), rows = static_cast<unsigned>(zs.size());
        for (unsigned j = 0; j + 1 < rows; ++j)
          for (unsigned i = 0; i + 1 < row; ++i) {
            const unsigned a = base + j * row + i, b = a + row;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
          }
        // The rim in the order that winds each skirt facing away from the chunk.
        std::vector<unsigned> rim;
        for (unsigned i = 0; i < row; ++i) rim.push_back(base + i);
        for (unsigned j = 1; j < rows; ++j) rim.push_back(base + j * row + row - 1);
        for (unsigned i = row - 1; i-- > 0;) rim.push_back(base + (rows - 1) * row + i);
        for (unsigned j = rows - 1; j-- > 0;) rim.push_back(base + j * row);
        const auto hang = static_cast<unsigned>(v.size());
        for (unsigned top : rim) {
          Vertex low = v[top];
          low.position.y -= skirt;
          v.push_back(low);
        }
        for (unsigned k = 0; k + 1 < rim.size(); ++k) {
          const unsigned a = rim[k], b = rim[k + 1], a2 = hang + k, b2 = a2 + 1;
          idx.insert(idx.end(), {a, b, a2, b, b2, a2});
        }
        chunk.levels.emplace_back(first, static_cast<int>(idx.size()) - first);
      }
      t.min = t.chunks.empty() ? chunk.min : glm::min(t.min, chunk.min);
      t.max = t.chunks.empty() ? chunk.max : glm::max(t.max, chunk.max);
      t.chunks.push_back(chunk);
    }
  t.mesh = Upload(v, idx);
  return terrains_.emplace(grid.get(), std::move(t)).first->second;
}

void GlRenderer::PrepareRenderers(Engine& engine) {
  loose_.clear();
  terrainRenderers_.clear();
  std::vector<const MeshRenderer*> members;
  // Summed, so the key does not depend on the registry's order.
  std::uint64_t key = 0;
  for (const MeshRenderer* r : RenderRegistryOf(engine).renderers.Items()) {
    if (!r->IsLive()) continue;
    if (r->mesh.kind == PrimitiveKind::Terrain) {
      if (r->mesh.terrain && r->mesh.terrain->samplesX >= 2 && r->mesh.terrain->samplesZ >= 2)
        terrainRenderers_.push_back(r);
      continue;
    }
    const std::uint64_t signature = SignatureOf(*r);
    auto [it, fresh] = tracked_.try_emplace(r);
    Tracked& t = it->second;
    if (fresh || t.signature != signature) {
      t.signature = signature;
      t.stableSince = frame_;
      t.batchable = Mergeable(*r);
    }
    t.seen = frame_;
    if (t.batchable && frame_ - t.stableSince >= kSettleFrames) {
      members.push_back(r);
      key += Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(r)), signature);
    } else {
      loose_.push_back(r);
    }
  }
  std::erase_if(tracked_, [&](const auto& entry) { return entry.second.seen != frame_; });
  if (key != batchKey_) {
    batchKey_ = key;
    RebuildBatches(members);
  }
}

void GlRenderer::RebuildBatches(const std::vector<const MeshRenderer*>& members) {
  for (StaticBatch& batch : batches_)
    for (GpuMesh& mesh : batch.detail) Release(mesh);
  batches_.clear();
  // By square of ground and surface: a batch stays small enough to cull, and one call draws it.
  struct Group {
    std::array<CpuMesh, kPropFacets.size()> detail;
  };
  std::map<std::tuple<int, int, int>, Group> groups;
  std::map<std::pair<int, std::size_t>, CpuMesh> shapes;
  auto append = [&](CpuMesh& to, const CpuMesh& shape, const glm::mat4& model, const glm::mat3& normal,
                    const std::array<std::uint8_t, 4>& tint) {
    const auto base = static_cast<unsigned>(to.vertices.size());
    for (Vertex v : shape.vertices) {
      v.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
      v.normal = glm::normalize(normal * v.normal);
      v.tint = tint;
      to.vertices.push_back(v);
    }
    for (unsigned i : shape.indices) to.indices.push_back(base + i);
  };
  for (const MeshRenderer* r : members) {
    const glm::mat4 model = WorldMatrix(r->Owner()) * glm::scale(glm::mat4(1.0f), ShapeScale(r->mesh));
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const glm::vec3 at(model[3]);
    Group& group = groups[{static_cast<int>(std::floor(at.x / kBatchCell)),
                           static_cast<int>(std::floor(at.z / kBatchCell)), SurfaceOf(r->material)}];
    const glm::vec4 colour = glm::clamp(r->material.baseColour, 0.0f, 1.0f) * 255.0f + 0.5f;
    const std::array<std::uint8_t, 4> tint{static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                                           static_cast<std::uint8_t>(colour.b), 255};
    for (std::size_t detail = 0; detail < kPropFacets.size(); ++detail) {
      auto shape = shapes.find({static_cast<int>(r->mesh.kind), detail});
      if (shape == shapes.end())
        shape = shapes.emplace(std::pair{static_cast<int>(r->mesh.kind), detail}, BuildPrimitive(r->mesh.kind, detail))
                    .first;
      append(group.detail[detail], shape->second, model, normal, tint);
    }
  }
  for (auto& [place, group] : groups) {
    StaticBatch batch;
    batch.surface = std::get<2>(place);
    batch.min = batch.max = group.detail[0].vertices.front().position;
    for (const Vertex& v : group.detail[0].vertices) {
      batch.min = glm::min(batch.min, v.position);
      batch.max = glm::max(batch.max, v.position);
    }
    for (std::size_t detail = 0; detail < kPropFacets.size(); ++detail)
      batch.detail[detail] = Upload(group.detail[detail].vertices, group.detail[detail].indices);
    batches_.push_back(batch);
  }
}

void GlRenderer::DrawFrame(Engine& engine, float /*alpha*/) {
  stats_ = {};
  const auto* quality = engine.GetService<QualitySettings>();
  qualityLevel_ = quality ? quality->QualityLevel() : 1;
  const Preset& preset = PresetFor(qualityLevel_);
  litProgram_ = litPrograms_[preset.perPixel ? 1 : 0];
  lit_ = litUniforms_[preset.perPixel ? 1 : 0];
  fixedStep_ = engine.GetTime().FixedStepCount();
  frame_ = engine.GetTime().FrameCount();
  stepAlpha_ = static_cast<float>(std::clamp(engine.GetTime().FixedStepProgress(), 0.0, 1.0));
  std::erase_if(bodies_, [&](const auto& entry) { return entry.second.frame + 1 < frame_; });
  // At most two frames queued on the rasteriser: a software one takes frame after frame without
  // drawing them while the CPU runs ahead, then draws dozens at once (a half-second stall, and
  // that much input lag before it).
  if (inFlight_[0]) {
    auto* oldest = static_cast<GLsync>(inFlight_[0]);
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1'000'000'000});
    glDeleteSync(oldest);
  }
  inFlight_[0] = inFlight_[1];
  inFlight_[1] = nullptr;
  PrepareRenderers(engine);
  const int windowW = width_, windowH = height_;
  const bool scaled = preset.resolutionScale < 1.0f;
  const bool offWindow = scaled || preset.fxaa;
  if (offWindow) {
    // The world below full resolution or for the smoothing pass, then put onto the window; the
    // cameras see the smaller size.
    if (scaled) {
      width_ = std::max(1, static_cast<int>(static_cast<float>(windowW) * preset.resolutionScale));
      height_ = std::max(1, static_cast<int>(static_cast<float>(windowH) * preset.resolutionScale));
    }
    Fit(scene_, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  }
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // A scene of UI only (no camera) stands on a camera's default background, not on black.
  const glm::vec4 backdrop = Camera().backgroundColour;
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* camera : RenderingCameras(engine)) DrawCamera(engine, *camera);
  if (offWindow) {
    if (preset.fxaa) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, windowW, windowH);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glUseProgram(fxaaProgram_);
      glUniform1i(glGetUniformLocation(fxaaProgram_, "uScene"), 0);
      glUniform2f(glGetUniformLocation(fxaaProgram_, "uTexel"), 1.0f / static_cast<float>(width_),
                  1.0f / static_cast<float>(height_));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, scene_.colour);
      glBindVertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindTexture(GL_TEXTURE_2D, 0);
      ++stats_.drawCalls;
      stats_.triangles += 1;
    } else {
      // Nearest pixels: a filtered stretch costs a software rasteriser a fifth of the frame.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = windowW;
    height_ = windowH;
    glViewport(0, 0, width_, height_);
  }
  ui_->Draw(engine, width_, height_, stats_);
  // An off-screen surface's swap does not hand the frame on: unflushed, a software rasteriser
  // keeps binning frame after frame until its buffers fill, then draws them all in one frame.
  inFlight_[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

glm::mat4 GlRenderer::DrawnMatrix(const MeshRenderer& r, BodyPoses** drawnBody) {
  const glm::mat4 world = WorldMatrix(r.Owner());
  const GameObject* body = &r.Owner();
  while (body && !body->GetComponent<Rigidbody>()) body = body->Parent();
  if (!body || body->GetComponent<Rigidbody>()->Settings().isKinematic) return world;
  const Transform& t = body->GetTransform();
  auto [it, fresh] = bodies_.try_emplace(body);
  BodyPoses& p = it->second;
  if (fresh || p.step != fixedStep_) {
    // A jump of metres in one step is a teleport (a restart, a script): no smear across it.
    const bool jumped = fresh || fixedStep_ != p.step + 1 || glm::length(t.Position() - p.position) > 5.0f;
    p.previousPosition = jumped ? t.Position() : p.position;
    p.previousRotation = jumped ? t.Rotation() : p.rotation;
    p.position = t.Position();
    p.rotation = t.Rotation();
    p.step = fixedStep_;
  }
  p.frame = frame_;
  // The stepped pose stands one step behind the drawn one, so motion shows without a lead.
  const glm::mat4 stepped = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
  p.drawn = glm::translate(glm::mat4(1.0f), glm::mix(p.previousPosition, p.position, stepAlpha_)) *
            glm::mat4_cast(glm::slerp(p.previousRotation, p.rotation, stepAlpha_));
  if (drawnBody) *drawnBody = &p;
  return p.drawn * glm::inverse(stepped) * world;
}

void GlRenderer::Fit(RenderTarget& target, int width, int height) {
  if (target.fbo && target.size == glm::ivec2(width, height)) return;
  if (!target.fbo) {
    glGenFramebuffers(1, &target.fbo);
    glGenTextures(1, &target.colour);
    glGenRenderbuffers(1, &target.depth);
  }
  glBindTexture(GL_TEXTURE_2D, target.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  target.size = {width, height};
}

std::optional<float> GlRenderer::GroundAt(float x, float z) const {
  for (const MeshRenderer* r : terrainRenderers_) {
    const HeightGrid& g = *r->mesh.terrain;
    const glm::mat4 world = WorldMatrix(r->Owner());
    const glm::vec3 local(glm::inverse(world) * glm::vec4(x, 0.0f, z, 1.0f));
    const float fx = local.x / r->mesh.size.x * static_cast<float>(g.samplesX - 1);
    const float fz = local.z / r->mesh.size.z * static_cast<float>(g.samplesZ - 1);
    if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(g.samplesX - 1) &&
          fz <= static_cast<float>(g.samplesZ - 1)))
      continue;
    const int ix = std::min(static_cast<int>(fx), g.samplesX - 2), iz = std::min(static_cast<int>(fz), g.samplesZ - 2);
    const float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
    auto h = [&](int px, int pz) { return g.heights[static_cast<std::size_t>(pz * g.samplesX + px)]; };
    const float height =
        glm::mix(glm::mix(h(ix, iz), h(ix + 1, iz), tx), glm::mix(h(ix, iz + 1), h(ix + 1, iz + 1), tx), tz);
    return glm::vec3(world * glm::vec4(local.x, height, local.z, 1.0f)).y;
  }
  return std::nullopt;
}

void GlRenderer::DrawShadowMap(const Camera& camera, const glm::vec3& sunDir) {
  if (!shadowFbo_) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear with comparison: each tap is already a 2x2 filtered test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // One square around the ground just ahead of the camera, snapped to whole texels so its edges
  // do not crawl as the camera moves.
  const Transform& eye = camera.GetTransform();
  const glm::vec3 focus = eye.Position() + eye.Forward() * (0.5f * kShadowHalfSize);
  const glm::vec3 dir = glm::normalize(sunDir);
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtRH(focus - dir * 150.0f, focus, up);
  const float texel = 2.0f * kShadowHalfSize / static_cast<float>(kShadowMapSize);
  const glm::vec4 origin = view * glm::vec4(focus, 1.0f);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                   std::round(origin.y / texel) * texel - origin.y, 0.0f)) *
         view;
  lightViewProj_ =
      glm::orthoRH_NO(-kShadowHalfSize, kShadowHalfSize, -kShadowHalfSize, kShadowHalfSize, 1.0f, 300.0f) * view;
  const Frustum light(lightViewProj_);

  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depthProgram_);
  const int model = glGetUniformLocation(depthProgram_, "uModel");
  glUniformMatrix4fv(glGetUniformLocation(depthProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(identity));
  for (const StaticBatch& batch : batches_) {
    if (!light.BoxVisible(batch.min, batch.max)) continue;
    const GpuMesh& coarse = batch.detail[1];
    glBindVertexArray(coarse.vao);
    glDrawElements(GL_TRIANGLES, coarse.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(coarse.indexCount / 3);
  }
  for (const MeshRenderer* r : loose_) {
    if (!r->castShadows || IsTranslucent(*r) || IsGate(r->material)) continue;
    const bool built = r->mesh.kind == PrimitiveKind::Built;
    if (built && !r->mesh.built) continue;
    const glm::mat4 m = DrawnMatrix(*r) * glm::scale(glm::mat4(1.0f), ShapeScale(r->mesh));
    const glm::vec3 shapeCentre =
        built ? 0.5f * (r->mesh.built->boundsMin + r->mesh.built->boundsMax) : glm::vec3(0.0f);
    const glm::vec3 shapeHalf = built ? 0.5f * (r->mesh.built->boundsMax - r->mesh.built->boundsMin) : glm::vec3(0.5f);
    const float radius = glm::length(shapeHalf) * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                                            glm::length(glm::vec3(m[2]))});
    if (!light.SphereVisible(glm::vec3(m * glm::vec4(shapeCentre, 1.0f)), radius)) continue;
    const bool arrow = r->mesh.kind == PrimitiveKind::Custom && r->mesh.asset == "Arrow";
    const GpuMesh& mesh =
        built ? Built(r->mesh.built) : Primitive(arrow ? kArrowShape : static_cast<int>(r->mesh.kind));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(mesh.indexCount / 3);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  shadowReady_ = true;
}

void GlRenderer::DrawBlobs(const glm::mat4& viewProj) {
  glUseProgram(blobProgram_);
  auto loc = [&](const char* name) { return glGetUniformLocation(blobProgram_, name); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(blobGrid_.vao);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  for (const auto& [object, p] : bodies_) {
    if (p.extentFrame != frame_) continue;
    const glm::vec3 mid = 0.5f * (p.localMin + p.localMax);
    // Wider than the body, so the disc's soft edge shows round it.
    const glm::vec3 half = 0.5f * (p.localMax - p.localMin) * 1.3f + 0.2f;
    const glm::vec3 bottom(p.drawn * glm::vec4(mid.x, p.localMin.y, mid.z, 1.0f));
    // The body's own axes laid flat: a body on its side still casts along the ground.
    glm::vec3 x(p.drawn[0].x, 0.0f, p.drawn[0].z), z(p.drawn[2].x, 0.0f, p.drawn[2].z);
    x = glm::length(x) > 0.1f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    z = glm::length(z) > 0.1f ? glm::normalize(z) : glm::vec3(-x.z, 0.0f, x.x);
    const float ground = GroundAt(bottom.x, bottom.z).value_or(bottom.y);
    // Fades as the body leaves the ground: gone by three metres up.
    const float strength = kBlobStrength * std::clamp(1.0f - (bottom.y - ground) / 3.0f, 0.0f, 1.0f);
    if (strength <= 0.0f) continue;
    glm::vec4 corners(0.0f);
    int i = 0;
    for (float sz : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f}) {
        const glm::vec3 at = bottom + x * (sx * half.x) + z * (sz * half.z);
        corners[i++] = GroundAt(at.x, at.z).value_or(ground) - ground + 0.04f;
      }
    glUniform3f(loc("uCentre"), bottom.x, ground, bottom.z);
    glUniform3fv(loc("uAxisX"), 1, glm::value_ptr(x * half.x));
    glUniform3fv(loc("uAxisZ"), 1, glm::value_ptr(z * half.z));
    glUniform4fv(loc("uCornerHeights"), 1, glm::value_ptr(corners));
    glUniform1f(loc("uStrength"), strength);
    glDrawElements(GL_TRIANGLES, blobGrid_.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(blobGrid_.indexCount / 3);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawCamera(Engine& engine, const Camera& camera) {
  const auto* settings = engine.GetService<RenderSettings>();
  const Preset& preset = PresetFor(qualityLevel_);
  const float drawDistance = std::min(camera.farClip, preset.drawDistance);

  // The first sun drives the sky's glow and the shadows; lights are gathered once per view.
  std::vector<glm::vec3> sunDir, sunColour;
  std::vector<glm::vec4> lampPosRange;
  /// per lamp: beam direction and the cosine of the cone's half angle; -2 lights all round
  std::vector<glm::vec4> lampSpot;
  std::vector<glm::vec3> lampColour;
  // Spots first: with more lamps on than the shader takes, the beams that light the way stay.
  std::vector<Light*> lights = RenderRegistryOf(engine).lights.Items();
  std::stable_partition(lights.begin(), lights.end(), [](const Light* l) { return l->type == LightType::Spot; });
  for (Light* light : lights) {
    if (!light->IsLive() || light->intensity <= 0.0f) continue;
    const Transform& t = light->GetTransform();
    if (light->type == LightType::Directional) {
      if (sunDir.size() < 2) {
        sunDir.push_back(t.Forward());
        sunColour.push_back(light->colour * light->intensity);
      }
    } else if (lampPosRange.size() < 8) {
      lampPosRange.emplace_back(t.Position(), light->range);
      const bool spot = light->type == LightType::Spot;
      lampSpot.emplace_back(t.Forward(), spot ? std::cos(glm::radians(0.5f * light->spotAngle)) : -2.0f);
      lampColour.push_back(light->colour * light->intensity);
    }
  }
  shadowReady_ = false;
  if (preset.shadows == Shadows::Map && !sunDir.empty()) DrawShadowMap(camera, sunDir[0]);

  const int vx = static_cast<int>(camera.viewport.x * static_cast<float>(width_));
  const int vy = static_cast<int>(camera.viewport.y * static_cast<float>(height_));
  const int vw = std::max(1, static_cast<int>(camera.viewport.width * static_cast<float>(width_)));
  const int vh = std::max(1, static_cast<int>(camera.viewport.height * static_cast<float>(height_)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);

  glm::mat4 proj =
      glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), static_cast<float>(vw) / static_cast<float>(vh),
                            camera.nearClip, std::max(drawDistance, camera.nearClip + 1.0f));
  glm::mat4 viewProj = proj * camera.ViewMatrix();
  const glm::vec3 cameraPos = camera.GetTransform().Position();

  const std::string sky = settings ? settings->skyboxMaterial : std::string();
  SkyLook look = SkyFor(camera.clear == CameraClear::Skybox ? sky : std::string(), camera.backgroundColour);

  const bool skyBehind = camera.clear == CameraClear::Skybox && !sky.empty();
  if (camera.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (skyBehind) {
    // Under the sky's floor only cracks between the ground's detail levels can show: the
    // horizon's colour hides them.
    glClearColor(look.horizon.r, look.horizon.g, look.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClearColor(camera.backgroundColour.r, camera.backgroundColour.g, camera.backgroundColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The sky goes in after the world, at the far plane, so only uncovered pixels shade it; and
  // only above the lowest elevation it can show at past the ground the camera stands on.
  auto drawSky = [&] {
    float floor = -1.5707963f;  // straight down: with no ground, the sky all round
    for (const MeshRenderer* r : terrainRenderers_) {
      const glm::mat4 world = DrawnMatrix(*r);
      const glm::mat3 turn(world);
      // A turned or mirrored ground is no height field in the world: no floor from it.
      if (turn[0][1] != 0.0f || turn[0][2] != 0.0f || turn[1][0] != 0.0f || turn[1][2] != 0.0f || turn[2][0] != 0.0f ||
          turn[2][1] != 0.0f || turn[0][0] <= 0.0f || turn[1][1] <= 0.0f || turn[2][2] <= 0.0f)
        continue;
      const TerrainChunks& t = Terrain(r->mesh.terrain, r->mesh.size.x, r->mesh.size.z);
      const glm::vec3 lo(world * glm::vec4(t.min, 1.0f)), hi(world * glm::vec4(t.max, 1.0f));
      floor = std::max(floor, SkyFloor(cameraPos, lo, hi, drawDistance));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uCameraPos"), 1, glm::value_ptr(cameraPos));
    glUniform1f(glGetUniformLocation(skyProgram_, "uFloor"), floor);
    glUniform1f(glGetUniformLocation(skyProgram_, "uRadius"),
                0.5f * (camera.nearClip + std::max(drawDistance, camera.nearClip + 1.0f)));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uZenith"), 1, glm::value_ptr(look.zenith));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uHorizon"), 1, glm::value_ptr(look.horizon));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uGround"), 1, glm::value_ptr(look.ground));
    glm::vec3 sun = sunDir.empty() ? glm::vec3(0, -1, 0) : sunDir[0];
    glUniform3fv(glGetUniformLocation(skyProgram_, "uSunDir"), 1, glm::value_ptr(sun));
    glBindVertexArray(skyDome_.vao);
    glDrawElements(GL_TRIANGLES, skyDome_.indexCount, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(skyDome_.indexCount / 3);
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glUseProgram(litProgram_);
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(lit_.cameraPos, 1, glm::value_ptr(cameraPos));
  glm::vec3 ambient = settings ? settings->ambientColour : glm::vec3(0.2f);
  // A sky lights what it covers: ambient at least a share of the horizon's colour.
  if (!sky.empty()) ambient = glm::max(ambient, look.horizon * 0.35f);
  glUniform3fv(lit_.ambient, 1, glm::value_ptr(ambient));
  glUniform1i(lit_.sunCount, static_cast<int>(sunDir.size()));
  if (!sunDir.empty()) {
    glUniform3fv(lit_.sunDir, static_cast<int>(sunDir.size()), glm::value_ptr(sunDir[0]));
    glUniform3fv(lit_.sunColour, static_cast<int>(sunColour.size()), glm::value_ptr(sunColour[0]));
  }
  glUniform1i(lit_.lampCount, static_cast<int>(lampPosRange.size()));
  if (!lampPosRange.empty()) {
    glUniform4fv(lit_.lampPosRange, static_cast<int>(lampPosRange.size()), glm::value_ptr(lampPosRange[0]));
    glUniform4fv(lit_.lampSpot, static_cast<int>(lampSpot.size()), glm::value_ptr(lampSpot[0]));
    glUniform3fv(lit_.lampColour, static_cast<int>(lampColour.size()), glm::value_ptr(lampColour[0]));
  }
  glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  // Fog as the scene sets it, else a haze that reaches the horizon's colour at the draw distance.
  ParticleView particleView{
      viewProj,    camera.ViewMatrix(), cameraPos, look.horizon, {1.0f, 0.0f, drawDistance * 0.35f, drawDistance},
      drawDistance};
  if (settings && settings->fog.enabled) {
    const Fog& fog = settings->fog;
    float mode = fog.mode == FogMode::Linear ? 1.0f : 0.0f;
    float density = fog.mode == FogMode::Exponential ? fog.density * 0.7f : fog.density;
    particleView.fogColour = fog.colour;
    particleView.fog = {mode, density, fog.startDistance, fog.endDistance};
  }
  glUniform3fv(lit_.fogColour, 1, glm::value_ptr(particleView.fogColour));
  glUniform4fv(lit_.fog, 1, glm::value_ptr(particleView.fog));

  // Near things first, so the ground behind them fails the depth test instead of being shaded.
  Frustum frustum(viewProj);
  std::vector<const MeshRenderer*> translucent;
  for (const MeshRenderer* r : loose_) {
    if (IsTranslucent(*r))
      translucent.push_back(r);
    else
      DrawRenderer(*r, cameraPos, drawDistance, frustum);
  }
  std::vector<std::pair<float, const StaticBatch*>> batches;
  for (const StaticBatch& batch : batches_) {
    const float distance = glm::length(glm::clamp(cameraPos, batch.min, batch.max) - cameraPos);
    if (distance <= drawDistance && frustum.BoxVisible(batch.min, batch.max)) batches.emplace_back(distance, &batch);
  }
  std::sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform4f(lit_.colour, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform3f(lit_.emissive, 0.0f, 0.0f, 0.0f);
  glUniform1i(lit_.shadowed, shadowReady_ ? 1 : 0);
  for (const auto& [distance, batch] : batches) {
    const GpuMesh& mesh = batch->detail[distance < kFineBatchDistance ? 0 : distance < kFarBatchDistance ? 1 : 2];
    glUniform1i(lit_.surface, batch->surface);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(mesh.indexCount / 3);
  }
  for (const MeshRenderer* r : terrainRenderers_) DrawTerrain(*r, DrawnMatrix(*r), cameraPos, drawDistance, frustum);
  if (preset.shadows == Shadows::Blob) DrawBlobs(viewProj);
  if (skyBehind) drawSky();
  glUseProgram(litProgram_);
  for (const MeshRenderer* r : translucent) DrawRenderer(*r, cameraPos, drawDistance, frustum);
  particles_->Draw(engine, particleView, stats_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
}

void GlRenderer::DrawTerrain(const MeshRenderer& r, const glm::mat4& world, const glm::vec3& cameraPos,
                             float drawDistance, const Frustum& frustum) {
  const TerrainChunks& t = Terrain(r.mesh.terrain, r.mesh.size.x, r.mesh.size.z);
  glUniform4fv(lit_.colour, 1, glm::value_ptr(r.material.baseColour));
  glUniform3fv(lit_.emissive, 1, glm::value_ptr(r.material.emissive));
  glUniform1i(lit_.surface, SurfaceOf(r.material));
  glUniform1i(lit_.shadowed, shadowReady_ && r.receiveShadows ? 1 : 0);
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(world));
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(world));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  const auto& steps = PresetFor(qualityLevel_).lodSteps;
  std::vector<std::tuple<float, int, int>> drawn;  // distance, first index, index count
  for (const auto& chunk : t.chunks) {
    glm::vec3 lo = glm::vec3(world * glm::vec4(chunk.min, 1.0f)), hi = glm::vec3(world * glm::vec4(chunk.max, 1.0f));
    glm::vec3 mn = glm::min(lo, hi), mx = glm::max(lo, hi);
    float distance = glm::length(glm::clamp(cameraPos, mn, mx) - cameraPos);
    if (distance > drawDistance || !frustum.BoxVisible(mn, mx)) continue;
    float chunkSize = std::max(mx.x - mn.x, mx.z - mn.z);
    std::size_t level = 0;
    while (level + 1 < chunk.levels.size() && level < steps.size() && distance > steps[level] * chunkSize) ++level;
    drawn.emplace_back(distance, chunk.levels[level].first, chunk.levels[level].second);
  }
  std::sort(drawn.begin(), drawn.end());
  // Seen from above the ground is wound like the built shapes: the hills' far sides are culled.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glBindVertexArray(t.mesh.vao);
  for (const auto& [distance, first, count] : drawn) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(unsigned)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(count / 3);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void GlRenderer::DrawRenderer(const MeshRenderer& r, const glm::vec3& cameraPos, float drawDistance,
                              const Frustum& frustum) {
  BodyPoses* body = nullptr;
  const glm::mat4 world = DrawnMatrix(r, &body);
  if (IsGate(r.material)) {
    DrawGate(r, world, cameraPos, drawDistance, frustum);
    return;
  }
  const glm::mat4 model = world * glm::scale(glm::mat4(1.0f), ShapeScale(r.mesh));
  const bool built = r.mesh.kind == PrimitiveKind::Built;
  if (built && !r.mesh.built) return;
  // A unit primitive spans -0.5..0.5 on each axis; a built mesh its own bounds.
  const glm::vec3 shapeCentre = built ? 0.5f * (r.mesh.built->boundsMin + r.mesh.built->boundsMax) : glm::vec3(0.0f);
  const glm::vec3 shapeHalf = built ? 0.5f * (r.mesh.built->boundsMax - r.mesh.built->boundsMin) : glm::vec3(0.5f);
  if (body) {
    // The body's extent in its own frame, from its parts' shapes, for its blob shadow.
    const glm::mat4 local = glm::inverse(body->drawn) * model;
    const glm::vec3 centre(local * glm::vec4(shapeCentre, 1.0f));
    const glm::vec3 half = glm::abs(glm::vec3(local[0])) * shapeHalf.x + glm::abs(glm::vec3(local[1])) * shapeHalf.y +
                           glm::abs(glm::vec3(local[2])) * shapeHalf.z;
    if (body->extentFrame != frame_) {
      body->extentFrame = frame_;
      body->localMin = centre - half;
      body->localMax = centre + half;
    } else {
      body->localMin = glm::min(body->localMin, centre - half);
      body->localMax = glm::max(body->localMax, centre + half);
    }
  }
  const glm::vec3 centre = glm::vec3(model * glm::vec4(shapeCentre, 1.0f));
  const float radius =
      glm::length(shapeHalf) *
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  if (glm::length(centre - cameraPos) - radius > drawDistance || !frustum.SphereVisible(centre, radius)) return;
  glUniform4fv(lit_.colour, 1, glm::value_ptr(r.material.baseColour));
  glUniform3fv(lit_.emissive, 1, glm::value_ptr(r.material.emissive));
  glUniform1i(lit_.surface, SurfaceOf(r.material));
  glUniform1i(lit_.shadowed, shadowReady_ && r.receiveShadows ? 1 : 0);
  const bool translucent = IsTranslucent(r);
  if (translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  const bool arrow = r.mesh.kind == PrimitiveKind::Custom && r.mesh.asset == "Arrow";
  if (built) {
    // Built shapes are closed and wound counter-clockwise from outside; the left-handed view
    // shows their front faces clockwise. Culling the far sides halves a software rasteriser's work.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    DrawMesh(Built(r.mesh.built), model);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  } else {
    DrawShape(arrow ? kArrowShape : static_cast<int>(r.mesh.kind), model);
  }
  if (translucent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void GlRenderer::DrawShape(int shape, const glm::mat4& model) { DrawMesh(Primitive(shape), model); }

void GlRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model) {
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(model));
  glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<std::uint64_t>(mesh.indexCount / 3);
}

void GlRenderer::DrawGate(const MeshRenderer& r, const glm::mat4& world, const glm::vec3& cameraPos, float drawDistance,
                          const Frustum& frustum) {
  // A checkpoint's trigger box is drawn as a glowing ring that turns to face the camera, so it
  // reads as a gate from any side and far away; the finish as an arch across its box.
  const glm::vec3 centre = glm::vec3(world[3]);
  const glm::vec3 size = r.mesh.size * glm::vec3(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                                 glm::length(glm::vec3(world[2])));
  const float radius = 0.6f * glm::length(size);
  if (glm::length(centre - cameraPos) - radius > drawDistance || !frustum.SphereVisible(centre, radius)) return;
  const glm::vec3 colour = glm::vec3(r.material.baseColour);
  glUniform4f(lit_.colour, colour.r, colour.g, colour.b, 1.0f);
  glUniform3fv(lit_.emissive, 1, glm::value_ptr(colour * 0.8f));
  glUniform1i(lit_.surface, 0);
  glUniform1i(lit_.shadowed, 0);
  const glm::vec3 toCamera = cameraPos - centre;
  const float yaw = std::atan2(toCamera.x, toCamera.z);
  const glm::mat4 facing = glm::rotate(glm::translate(glm::mat4(1.0f), centre), yaw, glm::vec3(0, 1, 0));
  if (r.material.name == "Checkpoint") {
    // Standing on the ground: the box reaches below it, so the ring's top meets the box's.
    const float diameter = std::min(size.x, size.y);
    const glm::mat4 raised = glm::translate(facing, glm::vec3(0.0f, 0.5f * (size.y - diameter), 0.0f));
    const float away = glm::length(toCamera) / std::max(diameter, 0.01f);
    int detail = 0;
    while (away > kRingDetails[static_cast<std::size_t>(detail)].within) ++detail;
    // The tube's far side never shows: culled like the built shapes.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    DrawShape(kRingShape + detail, glm::scale(raised, glm::vec3(diameter)));
    DrawShape(kRingShape + detail, glm::scale(raised, glm::vec3(diameter * 0.8f)));
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    return;
  }
  const glm::mat4 box = glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(r.GetTransform().Rotation());
  const float post = std::max(0.3f, 0.06f * size.x);
  for (float side : {-0.5f, 0.5f})
    DrawShape(
        static_cast<int>(PrimitiveKind::Box),
        glm::scale(glm::translate(box, glm::vec3(side * (size.x - post), 0.0f, 0.0f)), glm::vec3(post, size.y, post)));
  DrawShape(static_cast<int>(PrimitiveKind::Box), glm::scale(glm::translate(box, glm::vec3(0.0f, 0.5f * size.y, 0.0f)),
                                                             glm::vec3(size.x, 2.0f * post, post)));
}

std::string GlRenderer::Describe() const {
  return std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
         reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void GlRenderer::SetOverlay(std::vector<std::string> lines) { ui_->SetOverlay(std::move(lines)); }

void GlRenderer::SetUiLayer(std::function<void(ImDrawList&, ImFont&, glm::vec2)> layer) {
  ui_->SetLayer(std::move(layer));
}

bool GlRenderer::WritePng(const std::string& path, std::string& error) const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_ * height_ * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    error = "cannot write screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace engine::gl
