// Stepped poses are taken once per physics step and blended by the step's progress each frame.
#include "engine/render/PoseInterpolator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Recurses to the root and multiplies on the way back, so each ancestor's scale also stretches its
// children's offsets.
glm::mat4 WorldMatrix(const GameObject& o) {
  const Transform& t = o.GetTransform();
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), t.LocalScale());
  return o.Parent() ? WorldMatrix(*o.Parent()) * local : local;
}

glm::mat4 FacingEye(const glm::mat4& world, glm::vec3 eye) {
  const glm::vec3 centre(world[3]);
  const glm::vec3 toEye = eye - centre;
  // An eye straight along +x gives a yaw of 90 degrees, which turns z onto +x. Height is left out,
  // so the result stays upright.
  const float yaw = std::atan2(toEye.x, toEye.z);
  // Column lengths recover the scale without its sign, so a mirrored object comes out unmirrored.
  const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                        glm::length(glm::vec3(world[2])));
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), centre), yaw, glm::vec3(0, 1, 0)), scale);
}

void PoseInterpolator::BeginFrame(std::uint64_t fixedStep, std::uint64_t frame, float stepAlpha) {
  fixedStep_ = fixedStep;
  frame_ = frame;
  stepAlpha_ = stepAlpha;
  // In frame 10 this drops bodies last drawn in frame 8 or before and keeps those of 9. Adding on
  // the left avoids unsigned wrap-around at frame 0. Pointers handed out through `drawnBody` die
  // with their entry.
  std::erase_if(bodies_, [&](const auto& entry) { return entry.second.frame + 1 < frame_; });
}

glm::mat4 PoseInterpolator::DrawnMatrix(const MeshRenderer& r, BodyPoses** drawnBody) {
  const glm::mat4 world = WorldMatrix(r.Owner());
  // The nearest ancestor with a Rigidbody, the owner included, carries the renderer.
  const GameObject* body = &r.Owner();
  while (body && !body->GetComponent<Rigidbody>()) body = body->Parent();
  if (!body || body->GetComponent<Rigidbody>()->Settings().isKinematic) return world;
  const Transform& t = body->GetTransform();
  auto [it, fresh] = bodies_.try_emplace(body);
  BodyPoses& p = it->second;
  // Only the first renderer of a body in a new step shifts the poses; its others reuse them, or
  // the previous pose would be lost.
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
  // With positions 2 and 4 and a progress of 0.25 the body is drawn at 2.5.
  p.drawn = glm::translate(glm::mat4(1.0f), glm::mix(p.previousPosition, p.position, stepAlpha_)) *
            glm::mat4_cast(glm::slerp(p.previousRotation, p.rotation, stepAlpha_));
  if (drawnBody) *drawnBody = &p;
  // `inverse(stepped) * world` is the renderer's offset from its body, scale included, which then
  // rides on the blended pose.
  return p.drawn * glm::inverse(stepped) * world;
}

glm::mat4 PoseInterpolator::PlacedFor(const MeshRenderer& r, glm::vec3 eye, BodyPoses** drawnBody) {
  const glm::mat4 drawn = DrawnMatrix(r, drawnBody);
  return r.faceCamera ? FacingEye(drawn, eye) : drawn;
}

void PoseInterpolator::AddExtent(BodyPoses& body, const glm::mat4& model, glm::vec3 shapeCentre,
                                 glm::vec3 shapeHalf) const {
  // Needs this frame's `drawn`, so DrawnMatrix must have run for the body first.
  const glm::mat4 local = glm::inverse(body.drawn) * model;
  const glm::vec3 centre(local * glm::vec4(shapeCentre, 1.0f));
  // Absolute columns give the box enclosing the turned one: a unit half extent turned 45 degrees
  // about y reaches 1.41 along x.
  const glm::vec3 half = glm::abs(glm::vec3(local[0])) * shapeHalf.x + glm::abs(glm::vec3(local[1])) * shapeHalf.y +
                         glm::abs(glm::vec3(local[2])) * shapeHalf.z;
  // The frame's first shape replaces the old extent; later ones widen it.
  if (body.extentFrame != frame_) {
    body.extentFrame = frame_;
    body.localMin = centre - half;
    body.localMax = centre + half;
  } else {
    body.localMin = glm::min(body.localMin, centre - half);
    body.localMax = glm::max(body.localMax, centre + half);
  }
}

}  // namespace engine
