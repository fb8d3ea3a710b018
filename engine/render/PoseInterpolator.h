// Where renderers are drawn between physics steps: a moving body's pose blended between its last
// two stepped poses, so motion shows smooth at any frame rate.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class MeshRenderer;

/// The object's full world matrix, scale included (Transform keeps scale local).
glm::mat4 WorldMatrix(const GameObject& o);

/// WORLD turned about world up so that its z faces EYE (metres, world), its own rotation
/// dropped and its scale kept: a sign that reads the same from every side.
glm::mat4 FacingEye(const glm::mat4& world, glm::vec3 eye);

/// A moving body's last two stepped poses.
struct BodyPoses {
  glm::vec3 previousPosition{0.0f}, position{0.0f};
  glm::quat previousRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
  std::uint64_t step = 0;   ///< Time::FixedStepCount when `position` was taken
  std::uint64_t frame = 0;  ///< last frame it was drawn in, to forget bodies gone
  /// the drawn pose this frame, and the extent of its renderers in its own frame (metres)
  glm::mat4 drawn{1.0f};
  glm::vec3 localMin{0.0f}, localMax{0.0f};
  std::uint64_t extentFrame = 0;  ///< frame the extent was gathered in
};

/// Kept by a renderer from frame to frame; every call is in step 7 of the frame.
class PoseInterpolator {
 public:
  /// Before any DrawnMatrix of a frame: the frame's Time values (FixedStepCount, FrameCount and
  /// FixedStepProgress clamped to 0..1). Forgets the bodies not drawn in the last frame.
  void BeginFrame(std::uint64_t fixedStep, std::uint64_t frame, float stepAlpha);

  /// Where a renderer is drawn this frame: its world matrix, with its body's motion since the
  /// last physics step replaced by the body's pose between its last two steps.
  /// DRAWNBODY, when given, is set to the moving body it rides on (left alone when none).
  glm::mat4 DrawnMatrix(const MeshRenderer& renderer, BodyPoses** drawnBody = nullptr);

  /// DrawnMatrix, turned to face EYE (metres, world) when the renderer asks for it.
  glm::mat4 PlacedFor(const MeshRenderer& renderer, glm::vec3 eye, BodyPoses** drawnBody = nullptr);

  /// Grows BODY's extent this frame by a shape drawn at MODEL whose box is CENTRE ± HALF in its
  /// own frame, for the body's blob shadow.
  void AddExtent(BodyPoses& body, const glm::mat4& model, glm::vec3 centre, glm::vec3 half) const;

  /// the bodies drawn lately, by the object carrying the Rigidbody
  const std::unordered_map<const GameObject*, BodyPoses>& Bodies() const { return bodies_; }
  std::uint64_t Frame() const { return frame_; }

 private:
  std::unordered_map<const GameObject*, BodyPoses> bodies_;
  std::uint64_t fixedStep_ = 0;
  std::uint64_t frame_ = 0;
  float stepAlpha_ = 1.0f;
};

}  // namespace engine
