// Clamping a stored value and reporting it once per scene.
#include "game/profile/StoredRange.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Engine.h"

namespace {

/// Keys already reported in its scene. It sits on an object of that scene, so the next scene
/// (a restart of the same one included) starts with none reported.
class ReportedKeys : public engine::Component {
 public:
  std::set<std::string, std::less<>> keys;
};

constexpr std::string_view kReportsObject = "StoredValueReports";

/// True the first time KEY is reported in the running scene.
bool FirstReportInScene(engine::Engine& engine, std::string_view key) {
  engine::GameObject* holder = engine.FindByPath(kReportsObject);
  if (!holder) holder = &engine.CreateObject(std::string(kReportsObject));
  auto* reported = holder->GetComponent<ReportedKeys>();
  if (!reported) reported = &holder->AddComponent<ReportedKeys>();
  return reported->keys.emplace(key).second;
}

}  // namespace

int ReadInRange(engine::Engine& engine, const StoredRange& range) {
  const int stored = ProfileStore(engine.GetStore()).GetInt(range.key);
  if (stored >= range.lo && stored <= range.hi) return stored;
  const int used = range.outside.value_or(std::clamp(stored, range.lo, range.hi));
  if (FirstReportInScene(engine, range.key))
    engine.GetLog().Error("Profile key \"" + std::string(range.key) + "\" holds " + std::to_string(stored) +
                          ", outside " + std::to_string(range.lo) + ".." + std::to_string(range.hi) + "; using " +
                          std::to_string(used) + ".");
  return used;
}
