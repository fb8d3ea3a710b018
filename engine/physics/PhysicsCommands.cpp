// The physics scenario commands; each failure says what it expected and what it found.
#include "engine/physics/PhysicsCommands.h"

#include <fmt/format.h>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/CommandSupport.h"

namespace engine {
namespace {

using script::NeedNumber;
using script::ParseNumber;
using script::Quote;

// Adds a teleport command and a set of checks on speed, place and distance to the scenario command
// table. Each entry pairs a validator, which looks at the argument text, with a handler that
// resolves the object and then moves or measures it. Handlers turn text into numbers by
// dereferencing the parse result unchecked, so the validator must have accepted the same arguments
// first. An empty result means success; a string is the failure message.
float Float(const std::string& s) { return static_cast<float>(*ParseNumber(s)); }

/// Checks that the arguments from FIRST on are numbers.
std::optional<std::string> NeedNumbers(const Args& a, std::size_t first) {
  // Runs to the end of what was given, so the optional teleport heading is checked when present
  // and skipped when absent.
  for (std::size_t i = first; i < a.size(); ++i)
    if (auto e = NeedNumber(a, i)) return e;
  return std::nullopt;
}

std::optional<std::string> NeedComparison(const std::string& op) {
  if (op != "<" && op != ">") return "expected < or >, found " + Quote(op);
  return std::nullopt;
}

/// Validates arguments that end "<|> VALUE", the comparison at argument OP.
auto ComparisonAt(std::size_t op) {
  // Reads a[op] without a size check, so the argument count must already be at least op + 1. OP is
  // captured by value because the lambda outlives this call.
  return [op](const Args& a) -> std::optional<std::string> {
    if (auto e = NeedComparison(a[op])) return e;
    return NeedNumbers(a, op + 1);
  };
}

// Both comparisons are strict, so a value equal to the limit fails either way. Whatever is not "<"
// counts as ">", which is why NeedComparison has to run first.
bool Compare(float value, const std::string& op, float limit) { return op == "<" ? value < limit : value > limit; }

std::string Vec(glm::vec3 v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

CommandResult WithObject(ScenarioContext& c, const std::string& ref,
                         const std::function<CommandResult(GameObject&)>& fn) {
  auto r = c.Resolve(ref);
  // The resolver's own error text completes the message as what was found, and FN does not run.
  if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", ref, *e);
  return fn(*std::get<ScriptTarget>(r).object);
}

/// The body on OBJECT or its nearest parent with one.
Rigidbody* BodyAtOrAbove(GameObject& object) {
  // Starts at the object itself, so a child without a body of its own yields its vehicle's.
  for (GameObject* o = &object; o; o = o->Parent())
    if (auto* b = o->GetComponent<Rigidbody>()) return b;
  return nullptr;
}

// Walks down through the children but not up, so a body on a parent of OBJECT keeps its velocity.
void StopBodies(GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->IsLive()) {
      b->SetVelocity(glm::vec3(0.0f));
      b->SetAngularVelocity(glm::vec3(0.0f));
    }
  for (GameObject* child : object.Children()) StopBodies(*child);
}

void AddTeleport(CommandTable& t) {
  t.Add({{"teleport"},
         "REF X Y Z [HEADING]",
         4,
         5,
         [](const Args& a) { return NeedNumbers(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
             // The callback holds references to this handler's locals, so it has to finish before
             // RunBetweenFrames returns.
             c.GetEngine().RunBetweenFrames([&] {
               Transform& t = o.GetTransform();
               t.SetPosition({Float(a[1]), Float(a[2]), Float(a[3])});
               // The heading replaces the whole rotation, pitch and roll included; 90 turns +z
               // towards +x. Without it the object keeps the rotation it had.
               if (a.size() == 5) t.SetRotation(glm::angleAxis(glm::radians(Float(a[4])), glm::vec3(0, 1, 0)));
               // Moving an object keeps its body's velocity, so without this a vehicle teleported
               // at speed would carry on from the new place.
               StopBodies(o);
             });
             return std::nullopt;
           });
         }});
}

/// How fast a body goes, and how far an object is from a point or another object.
void AddSpeedAndDistanceExpectations(CommandTable& t) {
  t.Add({{"expect", "speed"}, "REF <|> VALUE", 3, 3, ComparisonAt(1), [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
             Rigidbody* body = BodyAtOrAbove(o);
             if (!body) return fmt::format("expected {} or a parent to have a body, found none", a[0]);
             // The vertical part counts too: a velocity of (3, 0, 4) gives 5, so "< 6" passes and
             // "> 5" fails.
             float speed = glm::length(body->Velocity());
             if (Compare(speed, a[1], Float(a[2]))) return std::nullopt;
             return fmt::format("expected speed of {} {} {} m/s, found {:.3f} m/s", a[0], a[1], a[2], speed);
           });
         }});
  t.Add({{"expect", "near"},
         "REF X Y Z RADIUS",
         5,
         5,
         [](const Args& a) { return NeedNumbers(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
             glm::vec3 at = o.GetTransform().Position();
             glm::vec3 target(Float(a[1]), Float(a[2]), Float(a[3]));
             float distance = glm::distance(at, target);
             // Unlike Compare this accepts the limit itself, and height counts: an object 3 m
             // aside and 4 m up is 5 m away and passes a radius of 5.
             if (distance <= Float(a[4])) return std::nullopt;
             return fmt::format("expected {} within {} m of {}, found it at {}, {:.3f} m away", a[0], a[4], Vec(target),
                                Vec(at), distance);
           });
         }});
  t.Add({{"expect", "distance"}, "REF REF <|> VALUE", 4, 4, ComparisonAt(2), [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& from) -> CommandResult {
             // The second object is resolved inside the first one's callback, so when both are
             // missing the first is reported.
             return WithObject(c, a[1], [&](GameObject& to) -> CommandResult {
               const float d = glm::distance(from.GetTransform().Position(), to.GetTransform().Position());
               if (Compare(d, a[2], Float(a[3]))) return std::nullopt;
               return fmt::format("expected distance from {} to {} {} {} m, found {:.3f} m", a[0], a[1], a[2], a[3], d);
             });
           });
         }});
}

/// How high an object stands, and where along one axis.
void AddPositionExpectations(CommandTable& t) {
  t.Add({{"expect", "above"},
         "REF Y",
         2,
         2,
         [](const Args& a) { return NeedNumbers(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
             float y = o.GetTransform().Position().y;
             // Tests the unrounded height: 1.9996 fails against 2 although the message shows
             // 2.000.
             if (y > Float(a[1])) return std::nullopt;
             return fmt::format("expected {} above y {}, found y {:.3f}", a[0], a[1], y);
           });
         }});
  t.Add({{"expect", "position"},
         "REF x|y|z <|> VALUE",
         4,
         4,
         [](const Args& a) -> std::optional<std::string> {
           // The handler reads whatever is not x or y as z, so this check has to stay in step with
           // it.
           if (a[1] != "x" && a[1] != "y" && a[1] != "z") return "expected x, y or z, found " + Quote(a[1]);
           return ComparisonAt(2)(a);
         },
         [](ScenarioContext& c, const Args& a) {
           return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
             glm::vec3 p = o.GetTransform().Position();
             float value = a[1] == "x" ? p.x : a[1] == "y" ? p.y : p.z;
             if (Compare(value, a[2], Float(a[3]))) return std::nullopt;
             return fmt::format("expected {} {} {} {}, found {} {:.3f}", a[0], a[1], a[2], a[3], a[1], value);
           });
         }});
}

}  // namespace

void AddPhysicsCommands(CommandTable& table) {
  AddTeleport(table);
  AddSpeedAndDistanceExpectations(table);
  AddPositionExpectations(table);
}

}  // namespace engine
