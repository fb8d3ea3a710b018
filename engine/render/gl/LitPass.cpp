// Lit drawing: frustum and distance culls, the shader's uniforms per material, culled back faces for closed meshes.
#include "engine/render/gl/LitPass.h"

#include <GL/glew.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {
namespace {

/// Closed meshes are wound counter-clockwise from outside; the left-handed view shows their
/// front faces clockwise. Culling the far sides halves a software rasteriser's work.
void CullBackFaces(bool on) {
  if (on) {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
  } else {
    glDisable(GL_CULL_FACE);
    // Counter-clockwise is GL's default, put back for the draws that do not cull.
    glFrontFace(GL_CCW);
  }
}

}  // namespace

std::unique_ptr<LitPass> LitPass::Create(float shadowTexel, std::string& error) {
  std::unique_ptr<LitPass> pass(new LitPass());
  for (int perPixel : {0, 1}) {
    unsigned& program = pass->programs_[perPixel];
    program = LinkProgram(perPixel ? kLitPixelShader : kLitVertexShader, error);
    // The early return destroys the pass, whose destructor deletes a program linked in the first
    // round; the one still at 0 is ignored by GL.
    if (!program) return nullptr;
    pass->uniforms_[perPixel] = LookUpLitUniforms(program);
    // glUniform writes to the program in use, so each one is bound in turn. Uniform values stay
    // with their program, which is why the texture unit and texel size are set once here and not
    // per view.
    glUseProgram(program);
    glUniform1i(pass->uniforms_[perPixel].shadowMap, 1);
    glUniform1f(pass->uniforms_[perPixel].shadowTexel, shadowTexel);
  }
  glUseProgram(0);
  return pass;
}

LitPass::~LitPass() {
  glDeleteProgram(programs_[0]);
  glDeleteProgram(programs_[1]);
}

// Only picks the program and its uniform places; BeginView does the binding. Call this first,
// since program_ is 0 until then.
void LitPass::UseProgram(bool perPixel) {
  program_ = programs_[perPixel ? 1 : 0];
  lit_ = uniforms_[perPixel ? 1 : 0];
}

void LitPass::BeginView(const View& view, const ViewLights& lights, const ViewShading& shading) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform3fv(lit_.cameraPos, 1, glm::value_ptr(view.eye));
  glUniform3fv(lit_.ambient, 1, glm::value_ptr(shading.ambient));
  // The count is sent even when it is zero, so suns of the previous view do not linger. The arrays
  // are skipped then, because element 0 of an empty vector must not be touched.
  glUniform1i(lit_.sunCount, static_cast<int>(lights.sunDir.size()));
  if (!lights.sunDir.empty()) {
    glUniform3fv(lit_.sunDir, static_cast<int>(lights.sunDir.size()), glm::value_ptr(lights.sunDir[0]));
    glUniform3fv(lit_.sunColour, static_cast<int>(lights.sunColour.size()), glm::value_ptr(lights.sunColour[0]));
  }
  // The lamp arrays run in parallel: lampSpot and lampColour need at least as many entries as
  // lampPosRange.
  const auto lamps = static_cast<int>(lights.lampPosRange.size());
  glUniform1i(lit_.lampCount, lamps);
  if (lamps > 0) {
    glUniform4fv(lit_.lampPosRange, lamps, glm::value_ptr(lights.lampPosRange[0]));
    glUniform4fv(lit_.lampSpot, lamps, glm::value_ptr(lights.lampSpot[0]));
    glUniform3fv(lit_.lampColour, lamps, glm::value_ptr(lights.lampColour[0]));
  }
  glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, glm::value_ptr(shading.lightViewProj));
  glUniform3fv(lit_.fogColour, 1, glm::value_ptr(shading.fogColour));
  glUniform4fv(lit_.fog, 1, glm::value_ptr(shading.fog));
  // Kept for SetMaterial and DrawBatches, which combine it with each draw's own shadow setting.
  shadowed_ = shading.shadowed;
}

std::vector<const MeshRenderer*> LitPass::DrawOpaque(FrameScene& scene, const View& view,
                                                     const std::array<float, 3>& lodSteps) {
  // Blended renderers are collected in scene order and not culled yet; DrawRenderer does that when
  // DrawBlended comes to them.
  std::vector<const MeshRenderer*> blended;
  for (const MeshRenderer* r : scene.sorted.Loose()) {
    if (Translucent(r->material))
      blended.push_back(r);
    else
      DrawRenderer(scene, view, *r);
  }
  DrawBatches(scene, view);
  for (const MeshRenderer* r : scene.sorted.Terrains()) DrawTerrain(scene, view, *r, lodSteps);
  return blended;
}

void LitPass::DrawBlended(FrameScene& scene, const View& view, const std::vector<const MeshRenderer*>& blended) {
  // Another pass may have bound its own program since DrawOpaque. The values set by BeginView are
  // still in this one, so binding it again is enough.
  glUseProgram(program_);
  for (const MeshRenderer* r : blended) DrawRenderer(scene, view, *r);
}

void LitPass::SetMaterial(const Material& material, bool receiveShadows) {
  glUniform4fv(lit_.colour, 1, glm::value_ptr(material.baseColour));
  glUniform3fv(lit_.emissive, 1, glm::value_ptr(material.emissive));
  glUniform1i(lit_.surface, static_cast<int>(material.surface));
  // A surface is shadowed only if the view has a shadow map and the renderer accepts shadows.
  glUniform1i(lit_.shadowed, shadowed_ && receiveShadows ? 1 : 0);
}

void LitPass::DrawBatches(FrameScene& scene, const View& view) {
  std::vector<std::pair<float, const StaticBatch*>> batches;
  for (const StaticBatch& batch : scene.batches) {
    // Clamping the eye to the box gives the box's nearest point, so the distance is 0 from inside.
    // With the eye at x = 10 and a box from x = 2 to 6, level on the other axes, the nearest x is
    // 6 and the distance 4.
    const float distance = glm::length(glm::clamp(view.eye, batch.min, batch.max) - view.eye);
    if (distance <= view.drawDistance && view.frustum.BoxVisible(batch.min, batch.max))
      batches.emplace_back(distance, &batch);
  }
  // Nearest first, so that nearer batches fill the depth buffer before those behind them are
  // shaded.
  std::sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  // The loose renderers drawn before left their own matrices, colour and glow in the program, so
  // all of these are reset once for the batches. Batches are culled and drawn with the same bounds
  // and no transform, and only the surface changes between them.
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform4f(lit_.colour, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform3f(lit_.emissive, 0.0f, 0.0f, 0.0f);
  glUniform1i(lit_.shadowed, shadowed_ ? 1 : 0);
  for (const auto& [distance, batch] : batches) {
    glUniform1i(lit_.surface, static_cast<int>(batch->surface));
    DrawIndexed(batch->detail[BatchDetail(distance)], scene.stats);
  }
}

void LitPass::DrawTerrain(FrameScene& scene, const View& view, const MeshRenderer& r,
                          const std::array<float, 3>& lodSteps) {
  const glm::mat4 world = scene.poses.DrawnMatrix(r);
  const GpuTerrain& t = scene.meshes.Terrain(r.mesh);
  SetMaterial(r.material, r.receiveShadows);
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(world));
  // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
  // multiplies a normal's x by 0.5, not by 2.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(world));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  std::vector<std::tuple<float, int, int>> drawn;  // distance, first index, index count
  for (const auto& chunk : t.chunks.chunks) {
    glm::vec3 lo = glm::vec3(world * glm::vec4(chunk.min, 1.0f)), hi = glm::vec3(world * glm::vec4(chunk.max, 1.0f));
    // A negative scale swaps the transformed corners, so they are put back in order before the box
    // is used.
    glm::vec3 mn = glm::min(lo, hi), mx = glm::max(lo, hi);
    float distance = glm::length(glm::clamp(view.eye, mn, mx) - view.eye);
    if (distance > view.drawDistance || !view.frustum.BoxVisible(mn, mx)) continue;
    // The chunk's longer horizontal side goes in with the distance, so the detail choice can take
    // its size into account.
    const std::size_t level = ChunkDetail(chunk.levels.size(), distance, std::max(mx.x - mn.x, mx.z - mn.z), lodSteps);
    drawn.emplace_back(distance, chunk.levels[level].first, chunk.levels[level].second);
  }
  // Tuples compare by distance first, giving near to far; the first index settles ties.
  std::sort(drawn.begin(), drawn.end());
  // Seen from above the ground is wound like the built shapes: the hills' far sides are culled.
  CullBackFaces(true);
  // All chunks live in one mesh, and each draw picks its level's range of indices.
  for (const auto& [distance, first, count] : drawn) DrawIndexed(t.mesh, scene.stats, first, count);
  CullBackFaces(false);
}

void LitPass::DrawRenderer(FrameScene& scene, const View& view, const MeshRenderer& r) {
  BodyPoses* body = nullptr;
  // The pointer stays null unless PlacedFor finds a body for this renderer.
  const glm::mat4 world = scene.poses.PlacedFor(r, view.eye, &body);
  // The shape's scale is on the right, so it acts in the mesh's own space before the world matrix.
  // WORLD is kept apart because its origin is used for the detail distance below.
  const glm::mat4 model = world * glm::scale(glm::mat4(1.0f), ShapeScale(r.mesh));
  const bool built = r.mesh.kind == PrimitiveKind::Built;
  // Leaving here also guarantees that ShapeOf returns a mesh further down, as it gives null only
  // for this case.
  if (built && !r.mesh.built) return;
  const ShapeBox box = ShapeBoxOf(r.mesh);
  // The body's extent in its own frame, from its parts' shapes, for its blob shadow.
  if (body) scene.poses.AddExtent(*body, model, box.centre, box.half);
  // Culling follows AddExtent, so a part that is out of view still counts towards its body's
  // extent.
  const glm::vec3 centre = glm::vec3(model * glm::vec4(box.centre, 1.0f));
  const float radius = BoundingRadius(model, box.half);
  // The distance is to the near side of the bounding sphere: with a draw distance of 100, a centre
  // 105 away with radius 10 is kept, since its near side is at 95.
  if (glm::length(centre - view.eye) - radius > view.drawDistance || !view.frustum.SphereVisible(centre, radius))
    return;
  SetMaterial(r.material, r.receiveShadows);
  const bool blended = Translucent(r.material);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against depth but do not write it, so they cannot hide
    // something blended that is drawn after them.
    glDepthMask(GL_FALSE);
  }
  // Built shapes are closed: their far sides are culled.
  if (built) CullBackFaces(true);
  DrawMesh(*scene.meshes.ShapeOf(r.mesh, glm::length(glm::vec3(world[3]) - view.eye)), model, scene.stats);
  if (built) CullBackFaces(false);
  if (blended) {
    glDisable(GL_BLEND);
    // Depth writes must come back on: later opaque draws need them, and so does glClear, which
    // obeys the mask.
    glDepthMask(GL_TRUE);
  }
}

void LitPass::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, RenderStats& stats) {
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(model));
  glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  DrawIndexed(mesh, stats);
}

}  // namespace engine::gl
