// Scene drawing: sky, then each camera's view of the registered renderers, culled by frustum
// and draw distance, lit by the registered lights and fogged towards the far plane.
#include "engine/render/gl/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/UiPainter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gl {

namespace {

/// Desktop GL takes the shared bodies under its own version line.
constexpr const char* kVersionLine = "#version 330 core\n";

/// metres a view reaches, by quality level (Low .. Ultra)
constexpr std::array<float, QualitySettings::kLevelCount> kDrawDistance{220.0f, 380.0f, 600.0f, 900.0f};
/// share of the window's pixels the world is drawn at, by quality level; the UI is always sharp
constexpr std::array<float, QualitySettings::kLevelCount> kResolutionScale{0.6f, 0.75f, 1.0f, 1.0f};
/// terrain cells per chunk side, and the distances (in chunk sizes) at which detail halves
constexpr int kChunkCells = 32;
constexpr std::array<std::array<float, 2>, QualitySettings::kLevelCount> kLodSteps{
    {{0.8f, 1.6f}, {1.2f, 2.5f}, {2.0f, 4.0f}, {3.0f, 6.0f}}};

unsigned Compile(GLenum type, const char* body, std::string& error) {
  unsigned shader = glCreateShader(type);
  const char* parts[] = {kVersionLine, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("a shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) return 0;
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("a shader program does not link: ") + log;
    return 0;
  }
  return program;
}

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  /// 0..1 each: coarse and fine variation of the surface's colour
  glm::vec2 grain{0.5f};
};

float Hash(glm::vec2 p) {
  const float h = std::sin(glm::dot(p, glm::vec2(127.1f, 311.7f))) * 43758.5453f;
  return h - std::floor(h);
}

/// Smooth value noise, 0..1.
float Noise(glm::vec2 p) {
  const glm::vec2 i = glm::floor(p), f = p - i, u = f * f * (3.0f - 2.0f * f);
  return glm::mix(glm::mix(Hash(i), Hash(i + glm::vec2(1, 0)), u.x), glm::mix(Hash(i + glm::vec2(0, 1)), Hash(i + glm::vec2(1, 1)), u.x),
                  u.y);
}

/// Grain for a point: the same ground looks the same wherever it is drawn from.
glm::vec2 GrainAt(glm::vec3 p) { return {Noise(glm::vec2(p.x, p.z) * 0.35f), Noise(glm::vec2(p.x, p.z) * 2.1f + p.y * 3.0f)}; }

GpuMesh Upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices) {
  GpuMesh m;
  std::vector<Vertex> grained = vertices;
  for (Vertex& v : grained)
    if (v.grain == glm::vec2(0.5f)) v.grain = GrainAt(v.position * 4.0f);
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grained.size() * sizeof(Vertex)), grained.data(), GL_STATIC_DRAW);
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

void AddQuad(std::vector<Vertex>& v, std::vector<unsigned>& idx, glm::vec3 centre, glm::vec3 u, glm::vec3 w, glm::vec3 n) {
  unsigned base = static_cast<unsigned>(v.size());
  v.push_back({centre - u - w, n});
  v.push_back({centre + u - w, n});
  v.push_back({centre + u + w, n});
  v.push_back({centre - u + w, n});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// key of the ring shape among the primitives
constexpr int kRingShape = 100;

/// A ring of 1 m outer diameter in the xy plane, its tube a tenth of that.
GpuMesh BuildRing() {
  std::vector<Vertex> v;
  std::vector<unsigned> idx;
  const int around = 48, tube = 10;
  const float major = 0.45f, minor = 0.05f, pi = 3.14159265f;
  for (int i = 0; i <= around; ++i)
    for (int j = 0; j <= tube; ++j) {
      float a = 2.0f * pi * static_cast<float>(i) / around, b = 2.0f * pi * static_cast<float>(j) / tube;
      glm::vec3 centre(std::cos(a) * major, std::sin(a) * major, 0.0f);
      glm::vec3 n(std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b));
      v.push_back({centre + n * minor, n});
    }
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j) {
      unsigned a = static_cast<unsigned>(i * (tube + 1) + j), b = a + tube + 1;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return Upload(v, idx);
}

/// key of the arrow model among the primitives
constexpr int kArrowShape = 101;

/// The pointer: a flat arrow 0.8 m long along +z, its head in front.
GpuMesh BuildArrow() {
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
  return Upload(v, idx);
}

/// Unit shapes: a 1 m cube, a sphere and a cylinder of 1 m diameter and height, a 1 m plane.
GpuMesh BuildPrimitive(PrimitiveKind kind) {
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
      const int rings = 12, sectors = 18;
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
      const int sides = 20;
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
  return Upload(v, idx);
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
  if (material.find("Snow") != std::string::npos) return {{0.50f, 0.60f, 0.72f}, {0.86f, 0.89f, 0.93f}, {0.80f, 0.83f, 0.88f}};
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
    error = std::string("OpenGL entry points cannot be loaded: ") + reinterpret_cast<const char*>(glewGetErrorString(glewError));
    return false;
  }
  if (!glCreateShader) {
    error = "OpenGL 3.3 entry points are missing";
    return false;
  }
  litProgram_ = Link(kLitVertex, kLitFragment, error);
  if (!litProgram_) return false;
  skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  glGenVertexArrays(1, &emptyVao_);
  particles_ = ParticlePass::Create(error);
  if (!particles_) return false;
  ui_ = UiPainter::Create(error);
  return ui_ != nullptr;
}

GlRenderer::~GlRenderer() {
  auto release = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  };
  for (auto& [kind, mesh] : primitives_) release(mesh);
  for (auto& [grid, terrain] : terrains_) release(terrain.mesh);
  for (auto& [data, entry] : built_) release(entry.second);
  glDeleteVertexArrays(1, &emptyVao_);
  if (sceneFbo_) {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteRenderbuffers(2, sceneBuffers_);
  }
  glDeleteProgram(litProgram_);
  glDeleteProgram(skyProgram_);
}

const GpuMesh& GlRenderer::Built(const std::shared_ptr<const MeshData>& data) {
  auto it = built_.find(data.get());
  if (it == built_.end()) it = built_.emplace(data.get(), std::make_pair(data, UploadBuilt(*data))).first;
  return it->second.second;
}

const GpuMesh& GlRenderer::Primitive(int kind) {
  auto it = primitives_.find(kind);
  if (it == primitives_.end())
    it = primitives_
             .emplace(kind, kind == kRingShape    ? BuildRing()
                            : kind == kArrowShape ? BuildArrow()
                                                  : BuildPrimitive(static_cast<PrimitiveKind>(kind)))
             .first;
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
  std::vector<Vertex> v;
  v.reserve(static_cast<std::size_t>(nx * nz));
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      glm::vec3 n = glm::normalize(glm::vec3((height(x - 1, z) - height(x + 1, z)) / (2.0f * dx), 1.0f,
                                             (height(x, z - 1) - height(x, z + 1)) / (2.0f * dz)));
      const glm::vec3 at{static_cast<float>(x) * dx, height(x, z), static_cast<float>(z) * dz};
      v.push_back({at, n, GrainAt(at)});
    }
  TerrainChunks t;
  t.grid = grid;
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
      for (int step : {1, 2, 4}) {
        int first = static_cast<int>(idx.size());
        for (int z = cz; z < ez; z += step)
          for (int x = cx; x < ex; x += step) {
            const int x1 = std::min(x + step, ex), z1 = std::min(z + step, ez);
            auto at = [&](int px, int pz) { return static_cast<unsigned>(pz * nx + px); };
            idx.insert(idx.end(), {at(x, z), at(x, z1), at(x1, z), at(x1, z), at(x, z1), at(x1, z1)});
          }
        chunk.levels.emplace_back(first, static_cast<int>(idx.size()) - first);
      }
      t.chunks.push_back(chunk);
    }
  t.mesh = Upload(v, idx);
  return terrains_.emplace(grid.get(), std::move(t)).first->second;
}

void GlRenderer::DrawFrame(Engine& engine, float /*alpha*/) {
  stats_ = {};
  const auto* quality = engine.GetService<QualitySettings>();
  qualityLevel_ = quality ? quality->QualityLevel() : 1;
  fixedStep_ = engine.GetTime().FixedStepCount();
  frame_ = engine.GetTime().FrameCount();
  stepAlpha_ = static_cast<float>(std::clamp(engine.GetTime().FixedStepProgress(), 0.0, 1.0));
  std::erase_if(bodies_, [&](const auto& entry) { return entry.second.frame + 1 < frame_; });
  const float scale = kResolutionScale[static_cast<std::size_t>(qualityLevel_)];
  const int windowW = width_, windowH = height_;
  const bool scaled = scale < 1.0f;
  if (scaled) {
    // The world at a lower resolution, stretched to the window; the cameras see the smaller size.
    width_ = std::max(1, static_cast<int>(static_cast<float>(windowW) * scale));
    height_ = std::max(1, static_cast<int>(static_cast<float>(windowH) * scale));
    BindSceneTarget(width_, height_);
  }
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // A scene of UI only (no camera) stands on a camera's default background, not on black.
  const glm::vec4 backdrop = Camera().backgroundColour;
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* camera : RenderingCameras(engine)) DrawCamera(engine, *camera);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = windowW;
    height_ = windowH;
    glViewport(0, 0, width_, height_);
  }
  ui_->Draw(engine, width_, height_, stats_);
}

glm::mat4 GlRenderer::DrawnMatrix(const MeshRenderer& r) {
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
  const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), glm::mix(p.previousPosition, p.position, stepAlpha_)) *
                          glm::mat4_cast(glm::slerp(p.previousRotation, p.rotation, stepAlpha_));
  return drawn * glm::inverse(stepped) * world;
}

void GlRenderer::BindSceneTarget(int width, int height) {
  if (sceneFbo_ && sceneSize_ == glm::ivec2(width, height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return;
  }
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(2, sceneBuffers_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, sceneBuffers_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneBuffers_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneBuffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneBuffers_[1]);
  sceneSize_ = {width, height};
}

void GlRenderer::DrawCamera(Engine& engine, const Camera& camera) {
  const auto* settings = engine.GetService<RenderSettings>();
  const auto* quality = engine.GetService<QualitySettings>();
  const float drawDistance =
      std::min(camera.farClip, kDrawDistance[static_cast<std::size_t>(quality ? quality->QualityLevel() : 1)]);
  const int vx = static_cast<int>(camera.viewport.x * static_cast<float>(width_));
  const int vy = static_cast<int>(camera.viewport.y * static_cast<float>(height_));
  const int vw = std::max(1, static_cast<int>(camera.viewport.width * static_cast<float>(width_)));
  const int vh = std::max(1, static_cast<int>(camera.viewport.height * static_cast<float>(height_)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);

  glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), static_cast<float>(vw) / static_cast<float>(vh),
                                         camera.nearClip, std::max(drawDistance, camera.nearClip + 1.0f));
  glm::mat4 viewProj = proj * camera.ViewMatrix();
  const glm::vec3 cameraPos = camera.GetTransform().Position();

  const std::string sky = settings ? settings->skyboxMaterial : std::string();
  SkyLook look = SkyFor(camera.clear == CameraClear::Skybox ? sky : std::string(), camera.backgroundColour);

  // The first sun drives the sky's glow; lights are gathered once per view.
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

  if (camera.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == CameraClear::SolidColour || sky.empty()) {
    glClearColor(camera.backgroundColour.r, camera.backgroundColour.g, camera.backgroundColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The sky goes in after the world, at the far plane, so only uncovered pixels shade it.
  auto drawSky = [&] {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uZenith"), 1, glm::value_ptr(look.zenith));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uHorizon"), 1, glm::value_ptr(look.horizon));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uGround"), 1, glm::value_ptr(look.ground));
    glm::vec3 sun = sunDir.empty() ? glm::vec3(0, -1, 0) : sunDir[0];
    glUniform3fv(glGetUniformLocation(skyProgram_, "uSunDir"), 1, glm::value_ptr(sun));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
    stats_.triangles += 1;
  };
  const bool skyBehind = camera.clear == CameraClear::Skybox && !sky.empty();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glUseProgram(litProgram_);
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  auto loc = [&](const char* name) { return glGetUniformLocation(litProgram_, name); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(loc("uCameraPos"), 1, glm::value_ptr(cameraPos));
  glm::vec3 ambient = settings ? settings->ambientColour : glm::vec3(0.2f);
  // A sky lights what it covers: ambient at least a share of the horizon's colour.
  if (!sky.empty()) ambient = glm::max(ambient, look.horizon * 0.35f);
  glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform1i(loc("uSunCount"), static_cast<int>(sunDir.size()));
  if (!sunDir.empty()) {
    glUniform3fv(loc("uSunDir"), static_cast<int>(sunDir.size()), glm::value_ptr(sunDir[0]));
    glUniform3fv(loc("uSunColour"), static_cast<int>(sunColour.size()), glm::value_ptr(sunColour[0]));
  }
  glUniform1i(loc("uLampCount"), static_cast<int>(lampPosRange.size()));
  if (!lampPosRange.empty()) {
    glUniform4fv(loc("uLampPosRange"), static_cast<int>(lampPosRange.size()), glm::value_ptr(lampPosRange[0]));
    glUniform4fv(loc("uLampSpot"), static_cast<int>(lampSpot.size()), glm::value_ptr(lampSpot[0]));
    glUniform3fv(loc("uLampColour"), static_cast<int>(lampColour.size()), glm::value_ptr(lampColour[0]));
  }
  // Fog as the scene sets it, else a haze that reaches the horizon's colour at the draw distance.
  ParticleView particleView{viewProj, camera.ViewMatrix(), cameraPos, look.horizon,
                            {1.0f, 0.0f, drawDistance * 0.35f, drawDistance}, drawDistance};
  if (settings && settings->fog.enabled) {
    const Fog& fog = settings->fog;
    float mode = fog.mode == FogMode::Linear ? 1.0f : 0.0f;
    float density = fog.mode == FogMode::Exponential ? fog.density * 0.7f : fog.density;
    particleView.fogColour = fog.colour;
    particleView.fog = {mode, density, fog.startDistance, fog.endDistance};
  }
  glUniform3fv(loc("uFogColour"), 1, glm::value_ptr(particleView.fogColour));
  glUniform4fv(loc("uFog"), 1, glm::value_ptr(particleView.fog));

  Frustum frustum(viewProj);
  std::vector<const MeshRenderer*> translucent;
  for (MeshRenderer* r : RenderRegistryOf(engine).renderers.Items()) {
    if (!r->IsLive()) continue;
    if (r->material.baseColour.a < 0.99f && r->material.name != "Checkpoint" && r->material.name != "Finish")
      translucent.push_back(r);
    else
      DrawRenderer(*r, cameraPos, drawDistance, frustum);
  }
  if (skyBehind) {
    drawSky();
    glUseProgram(litProgram_);
  }
  for (const MeshRenderer* r : translucent) DrawRenderer(*r, cameraPos, drawDistance, frustum);
  particles_->Draw(engine, particleView, stats_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
}

void GlRenderer::DrawRenderer(const MeshRenderer& r, const glm::vec3& cameraPos,
                              float drawDistance, const Frustum& frustum) {
  const glm::mat4 world = DrawnMatrix(r);
  auto loc = [&](const char* name) { return glGetUniformLocation(litProgram_, name); };
  auto setModel = [&](const glm::mat4& model) {
    glUniformMatrix4fv(loc("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
  };
  glUniform4fv(loc("uColour"), 1, glm::value_ptr(r.material.baseColour));
  glUniform3fv(loc("uEmissive"), 1, glm::value_ptr(r.material.emissive));
  glUniform1i(loc("uSurface"), SurfaceOf(r.material));

  if (r.mesh.kind == PrimitiveKind::Terrain) {
    if (!r.mesh.terrain || r.mesh.terrain->samplesX < 2 || r.mesh.terrain->samplesZ < 2) return;
    const TerrainChunks& t = Terrain(r.mesh.terrain, r.mesh.size.x, r.mesh.size.z);
    setModel(world);
    glBindVertexArray(t.mesh.vao);
    for (const auto& chunk : t.chunks) {
      glm::vec3 lo = glm::vec3(world * glm::vec4(chunk.min, 1.0f)), hi = glm::vec3(world * glm::vec4(chunk.max, 1.0f));
      glm::vec3 mn = glm::min(lo, hi), mx = glm::max(lo, hi);
      glm::vec3 nearest = glm::clamp(cameraPos, mn, mx);
      float distance = glm::length(nearest - cameraPos);
      if (distance > drawDistance || !frustum.BoxVisible(mn, mx)) continue;
      float chunkSize = std::max(mx.x - mn.x, mx.z - mn.z);
      const auto& steps = kLodSteps[static_cast<std::size_t>(qualityLevel_)];
      std::size_t level = distance > steps[1] * chunkSize ? 2 : distance > steps[0] * chunkSize ? 1 : 0;
      auto [first, count] = chunk.levels[level];
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(unsigned)));
      ++stats_.drawCalls;
      stats_.triangles += static_cast<std::uint64_t>(count / 3);
    }
    return;
  }

  if (r.material.name == "Checkpoint" || r.material.name == "Finish") {
    DrawGate(r, world, cameraPos, drawDistance, frustum);
    return;
  }
  const glm::mat4 model = world * glm::scale(glm::mat4(1.0f), ShapeScale(r.mesh));
  const float axisScale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
  const bool built = r.mesh.kind == PrimitiveKind::Built;
  if (built && !r.mesh.built) return;
  // A unit primitive fits a sphere of 0.87 m; a built mesh the one round its bounds.
  const glm::vec3 centre = built ? glm::vec3(model * glm::vec4(0.5f * (r.mesh.built->boundsMin + r.mesh.built->boundsMax), 1.0f))
                                 : glm::vec3(model[3]);
  const float radius =
      axisScale * (built ? 0.5f * glm::length(r.mesh.built->boundsMax - r.mesh.built->boundsMin) : 0.87f);
  if (glm::length(centre - cameraPos) - radius > drawDistance || !frustum.SphereVisible(centre, radius)) return;
  const bool translucent = r.material.baseColour.a < 0.99f;
  if (translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  setModel(model);
  const bool arrow = r.mesh.kind == PrimitiveKind::Custom && r.mesh.asset == "Arrow";
  const GpuMesh& mesh = built ? Built(r.mesh.built) : Primitive(arrow ? kArrowShape : static_cast<int>(r.mesh.kind));
  glBindVertexArray(mesh.vao);
  // Built shapes are closed and wound counter-clockwise from outside; the left-handed view
  // shows their front faces clockwise. Culling the far sides halves a software rasteriser's work.
  if (built) {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
  }
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  if (built) {
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  }
  ++stats_.drawCalls;
  stats_.triangles += static_cast<std::uint64_t>(mesh.indexCount / 3);
  if (translucent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void GlRenderer::DrawShape(int shape, const glm::mat4& model) {
  glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(glGetUniformLocation(litProgram_, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
  const GpuMesh& mesh = Primitive(shape);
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
  glUniform4f(glGetUniformLocation(litProgram_, "uColour"), colour.r, colour.g, colour.b, 1.0f);
  glUniform3fv(glGetUniformLocation(litProgram_, "uEmissive"), 1, glm::value_ptr(colour * 0.8f));
  glUniform1i(glGetUniformLocation(litProgram_, "uSurface"), 0);
  const glm::vec3 toCamera = cameraPos - centre;
  const float yaw = std::atan2(toCamera.x, toCamera.z);
  const glm::mat4 facing = glm::rotate(glm::translate(glm::mat4(1.0f), centre), yaw, glm::vec3(0, 1, 0));
  if (r.material.name == "Checkpoint") {
    // Standing on the ground: the box reaches below it, so the ring's top meets the box's.
    const float diameter = std::min(size.x, size.y);
    const glm::mat4 raised = glm::translate(facing, glm::vec3(0.0f, 0.5f * (size.y - diameter), 0.0f));
    DrawShape(kRingShape, glm::scale(raised, glm::vec3(diameter)));
    DrawShape(kRingShape, glm::scale(raised, glm::vec3(diameter * 0.8f)));
    return;
  }
  const glm::mat4 box = glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(r.GetTransform().Rotation());
  const float post = std::max(0.3f, 0.06f * size.x);
  for (float side : {-0.5f, 0.5f})
    DrawShape(static_cast<int>(PrimitiveKind::Box),
              glm::scale(glm::translate(box, glm::vec3(side * (size.x - post), 0.0f, 0.0f)), glm::vec3(post, size.y, post)));
  DrawShape(static_cast<int>(PrimitiveKind::Box),
            glm::scale(glm::translate(box, glm::vec3(0.0f, 0.5f * size.y, 0.0f)), glm::vec3(size.x, 2.0f * post, post)));
}

std::string GlRenderer::Describe() const {
  return std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
         reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void GlRenderer::SetOverlay(std::vector<std::string> lines) { ui_->SetOverlay(std::move(lines)); }

void GlRenderer::SetUiLayer(std::function<void(ImDrawList&, ImFont&, glm::vec2)> layer) { ui_->SetLayer(std::move(layer)); }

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
