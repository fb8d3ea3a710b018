// Scenario commands for sound, particle effects and cameras.
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScriptRefs.h"

namespace engine {
namespace {

constexpr double kTolerance = 1e-4;

std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

/// Validator for a state word: FIRST or SECOND at argument I.
auto NeedOneOf(std::size_t i, const char* first, const char* second) {
  return [=](const Args& a) -> std::optional<std::string> {
    if (a[i] == first || a[i] == second) return std::nullopt;
    return fmt::format("expected {} or {}, found \"{}\"", first, second, a[i]);
  };
}

/// The component of type T that REF names: the one a field holds, else the first on the object.
template <class T>
CommandResult WithComponent(ScenarioContext& c, const std::string& ref, const char* kind,
                            const std::function<CommandResult(T&)>& fn) {
  auto r = ResolveRef(c.GetEngine(), ref);
  if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", ref, *e);
  ScriptTarget target = std::get<ScriptTarget>(r);
  T* component = target.component ? dynamic_cast<T*>(target.component) : target.object->GetComponent<T>();
  if (!component) return fmt::format("expected {} at {}, found none", kind, ref);
  return fn(*component);
}

}  // namespace

void AddMediaCommands(CommandTable& t) {
  t.Add({{"expect", "audio"}, "REF playing|stopped", 2, 2, NeedOneOf(1, "playing", "stopped"),
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<AudioSource>(c, a[0], "an audio source", [&](AudioSource& s) -> CommandResult {
             // A paused source is not playing; naming it so tells a pause from a stop.
             const char* found = s.IsPlaying() ? "playing" : s.IsPaused() ? "paused" : "stopped";
             if ((a[1] == "playing") == s.IsPlaying()) return std::nullopt;
             return fmt::format("expected audio of {} {}, found it {}", a[0], a[1], found);
           });
         }});
  t.Add({{"expect", "pitch"}, "REF VALUE", 2, 2,
         [](const Args& a) -> std::optional<std::string> {
           if (!Number(a[1])) return "\"" + a[1] + "\" is not a number";
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<AudioSource>(c, a[0], "an audio source", [&](AudioSource& s) -> CommandResult {
             if (std::fabs(static_cast<double>(s.Pitch()) - *Number(a[1])) <= kTolerance) return std::nullopt;
             return fmt::format("expected pitch of {} {}, found {}", a[0], a[1], s.Pitch());
           });
         }});
  t.Add({{"expect", "particles"}, "REF playing|stopped", 2, 2, NeedOneOf(1, "playing", "stopped"),
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<ParticleSystem>(c, a[0], "a particle system", [&](ParticleSystem& p) -> CommandResult {
             if ((a[1] == "playing") == p.IsPlaying()) return std::nullopt;
             return fmt::format("expected particles of {} {}, found them {}", a[0], a[1],
                                p.IsPlaying() ? "playing" : "stopped");
           });
         }});
  t.Add({{"expect", "camera"}, "REF on|off", 2, 2, NeedOneOf(1, "on", "off"), [](ScenarioContext& c, const Args& a) {
           return WithComponent<Camera>(c, a[0], "a camera", [&](Camera& camera) -> CommandResult {
             if ((a[1] == "on") == camera.Renders()) return std::nullopt;
             const char* why = camera.Renders()                     ? "on"
                               : !camera.Owner().ActiveInHierarchy() ? "off (its object is inactive)"
                                                                     : "off (disabled)";
             return fmt::format("expected camera {} {}, found it {}", a[0], a[1], why);
           });
         }});
}

}  // namespace engine
