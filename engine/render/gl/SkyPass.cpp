// The sky dome, cut off below where the ground the camera stands on covers it.
#include "engine/render/gl/SkyPass.h"

#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkyFloor.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

// A failed link returns early and still runs the destructor, with program_ 0, which
// glDeleteProgram ignores, and a dome_ not yet uploaded.
std::unique_ptr<SkyPass> SkyPass::Create(std::string& error) {
  std::unique_ptr<SkyPass> pass(new SkyPass());
  pass->program_ = LinkProgram(kSkyShader, error);
  if (!pass->program_) return nullptr;
  pass->dome_ = Upload(UnitGrid(32, 12));
  return pass;
}

SkyPass::~SkyPass() {
  Release(dome_);
  glDeleteProgram(program_);
}

// Takes the highest floor among the terrains that pass the test below, since what any one of them
// covers needs no sky.
float SkyPass::Floor(FrameScene& scene, const View& view) {
  float floor = -1.5707963f;  // straight down: with no ground, the sky all round
  for (const MeshRenderer* r : scene.sorted.Terrains()) {
    const glm::mat4 world = scene.poses.DrawnMatrix(*r);
    // glm indexes columns first. With the off-diagonal terms 0 and the diagonal above 0, the
    // matrix only scales and moves.
    const glm::mat3 turn(world);
    // A turned or mirrored ground is no height field in the world: no floor from it.
    if (turn[0][1] != 0.0f || turn[0][2] != 0.0f || turn[1][0] != 0.0f || turn[1][2] != 0.0f || turn[2][0] != 0.0f ||
        turn[2][1] != 0.0f || turn[0][0] <= 0.0f || turn[1][1] <= 0.0f || turn[2][2] <= 0.0f)
      continue;
    const TerrainChunks& t = scene.meshes.Terrain(r->mesh).chunks;
    // With no turn or mirroring, the box's lowest and highest corners keep those roles in world
    // space, so two points are enough.
    const glm::vec3 lo(world * glm::vec4(t.min, 1.0f)), hi(world * glm::vec4(t.max, 1.0f));
    floor = std::max(floor, SkyFloor(view.eye, lo, hi, view.drawDistance));
  }
  return floor;
}

void SkyPass::Draw(FrameScene& scene, const View& view, const SkyLook& look, glm::vec3 sunDir) {
  const float floor = Floor(scene, view);
  const Camera& camera = view.camera;
  glEnable(GL_DEPTH_TEST);
  // A fragment at the far plane has depth 1.0, the usual cleared value, which GL_LESS would
  // reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform3fv(glGetUniformLocation(program_, "uCameraPos"), 1, glm::value_ptr(view.eye));
  glUniform1f(glGetUniformLocation(program_, "uFloor"), floor);
  // Halfway between the clip distances: near 0.5 and draw distance 100 give 50.25. The inner max
  // keeps the far one at least 1 beyond the near.
  glUniform1f(glGetUniformLocation(program_, "uRadius"),
              0.5f * (camera.nearClip + std::max(view.drawDistance, camera.nearClip + 1.0f)));
  glUniform3fv(glGetUniformLocation(program_, "uZenith"), 1, glm::value_ptr(look.zenith));
  glUniform3fv(glGetUniformLocation(program_, "uHorizon"), 1, glm::value_ptr(look.horizon));
  glUniform3fv(glGetUniformLocation(program_, "uGround"), 1, glm::value_ptr(look.ground));
  glUniform3fv(glGetUniformLocation(program_, "uSunDir"), 1, glm::value_ptr(sunDir));
  DrawIndexed(dome_, scene.stats);
  // Puts the state back for later passes: with the depth mask off, even glClear leaves the depth
  // buffer as it is.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine::gl
