// Wiring a behaviour by name: its reference fields filled from the scene objects named after them.
#pragma once

#include <span>

namespace engine {

class Behaviour;
class GameObject;

/// Fills each reference field of BEHAVIOUR that is still empty from the objects under ROOTS
/// (each root included), searched depth first in creation order. The first object named after
/// the field that holds the field's type fills it: the object itself for an object field, its
/// component of that type for a component field; an array field takes that object's children
/// in order (or each child's component, which every child must hold). A field set before the
/// call keeps its value, so a builder sets by hand only what is not named after its field.
/// Each needed field left empty writes one error line naming the scene, the behaviour's object
/// and the field; an optional one stays empty quietly. Returns whether every needed field is
/// filled. Call from a scene builder (before the creation steps read the fields) or between
/// frames.
bool WireByName(Behaviour& behaviour, std::span<GameObject* const> roots);
bool WireByName(Behaviour& behaviour, GameObject& root);

}  // namespace engine
