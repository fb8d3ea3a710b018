// Triangle meshes made by code: boxes, rounded boxes, cylinders, tyres, spheres, capsules, rings
// and prisms merged into one vertex-coloured mesh, so a model of many parts is one draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};            ///< metres, mesh space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit length
  glm::vec4 colour{1.0f};              ///< RGBA, each 0..1; multiplies the material's base colour
};

/// Never changed once built: renderers share one through a shared pointer and the window's
/// renderer uploads each only once. The window's renderer culls back faces of these meshes, so
/// every shape is closed (the tyre excepted) and wound as below.
struct MeshData {
  /// A coarser stand-in for afar: a shape far off covers a few pixels, and a software rasteriser
  /// pays for every vertex it shades.
  struct Farther {
    /// metres from the camera to the renderer's object beyond which `mesh` is drawn instead
    float beyond = 0.0f;
    std::shared_ptr<const MeshData> mesh;
  };

  std::vector<MeshVertex> vertices;
  /// three per triangle, counter-clockwise seen from outside
  std::vector<std::uint32_t> indices;
  glm::vec3 boundsMin{0.0f};  ///< metres, mesh space; all vertices lie within
  glm::vec3 boundsMax{0.0f};
  /// nearest first (rising `beyond`); empty draws this mesh at every distance
  std::vector<Farther> coarser;

  /// Which mesh to draw DISTANCE metres away: 0 for this one, K for coarser[K - 1], the
  /// coarsest whose `beyond` DISTANCE exceeds.
  std::size_t DetailAt(float distance) const;
  /// DETAIL as DetailAt numbers them.
  const MeshData& Detail(std::size_t detail) const { return detail == 0 ? *this : *coarser[detail - 1].mesh; }
};

/// Collects shapes into one mesh. Each shape stands centred on the origin of PLACE (a matrix
/// from the shape's own frame into mesh space, scale allowed), with sizes in metres.
class MeshBuilder {
 public:
  /// Full extents SIZE along the frame's axes.
  MeshBuilder& Box(const glm::mat4& place, glm::vec3 size, glm::vec4 colour);
  /// A box of extents SIZE whose edges and corners are rounded by RADIUS (clamped to half the
  /// smallest extent); SEGMENTS steps per rounded edge, at least 1.
  MeshBuilder& RoundedBox(const glm::mat4& place, glm::vec3 size, float radius, glm::vec4 colour, int segments = 2);
  /// Capped cylinder along the frame's y, DIAMETER across and HEIGHT long, SIDES >= 3.
  MeshBuilder& Cylinder(const glm::mat4& place, float diameter, float height, glm::vec4 colour, int sides = 12);
  /// A cylinder whose axis runs from A to B in mesh space.
  MeshBuilder& CylinderBetween(glm::vec3 a, glm::vec3 b, float diameter, glm::vec4 colour, int sides = 8);
  /// UV sphere; RINGS >= 2 from pole to pole, SECTORS >= 3 around y.
  MeshBuilder& Sphere(const glm::mat4& place, float diameter, glm::vec4 colour, int rings = 8, int sectors = 12);
  /// Capsule along the frame's y: HEIGHT end to end, caps included (at least DIAMETER).
  MeshBuilder& Capsule(const glm::mat4& place, float diameter, float height, glm::vec4 colour, int sides = 8);
  /// A capsule whose cap centres are A and B in mesh space.
  MeshBuilder& CapsuleBetween(glm::vec3 a, glm::vec3 b, float diameter, glm::vec4 colour, int sides = 8);
  /// A tyre rolling about the frame's x: DIAMETER over the tread, WIDTH across, a rounded
  /// carcass of LUGS >= 2 sides with LUGS tread blocks in each of two staggered rows, standing
  /// LUGDEPTH metres proud of the carcass; the outer diameter includes them. Open at the hub:
  /// a rim fills it.
  MeshBuilder& Tyre(const glm::mat4& place, float diameter, float width, int lugs, float lugDepth, glm::vec4 colour);

  /// A ring about the frame's z, in its xy plane: DIAMETER across its outside, its tube TUBE
  /// thick; AROUND >= 3 steps round the ring, SIDES >= 3 round the tube.
  MeshBuilder& Torus(const glm::mat4& place, float diameter, float tube, glm::vec4 colour, int around = 24,
                     int sides = 6);
  /// A flat convex OUTLINE (x, z; either winding) in the frame's xz plane, HEIGHT thick along its
  /// y and centred on it, with hard edges.
  MeshBuilder& Prism(const glm::mat4& place, const std::vector<glm::vec2>& outline, float height, glm::vec4 colour);

  /// The mesh so far, with its bounds.
  std::shared_ptr<const MeshData> Build() const;
  std::size_t VertexCount() const { return data_.vertices.size(); }

 private:
  /// A profile point in the frame of a surface of revolution about y: distance from the axis,
  /// height along it, and the outward normal in that plane.
  struct ProfilePoint {
    float radius;
    float height;
    float normalRadial;
    float normalAxial;
  };
  /// Turns PROFILE about the frame's y in SIDES steps; a repeated point with a new normal
  /// makes a hard edge.
  void Lathe(const glm::mat4& place, const std::vector<ProfilePoint>& profile, int sides, glm::vec4 colour);
  /// A quad of four new vertices A B C D, counter-clockwise seen from outside.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// A sphere's or capsule's outline: RADIUS, its straight middle 2 × STRAIGHT long, STEPS per quarter turn.
  static std::vector<ProfilePoint> CapsuleProfile(float radius, float straight, int steps);
  std::uint32_t Add(const glm::mat4& place, const glm::mat3& normals, glm::vec3 position, glm::vec3 normal,
                    glm::vec4 colour);

  MeshData data_;
};

/// A frame at POSITION turned by ANGLES: degrees about z first, then x, then y (yaw last).
glm::mat4 Place(glm::vec3 position, glm::vec3 angles = glm::vec3(0.0f));

}  // namespace engine
