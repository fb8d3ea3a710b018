// Runs a scenario text through a command table on an engine, as the binary's --script does.
#pragma once

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScenarioScript.h"

namespace test_support {

/// Parses and checks TEXT (named FILE in messages), then runs it with RUNNER's commands on a
/// headless host over ENGINE; what the script prints goes to OUT. A text that does not parse or
/// check comes back Malformed with the reason, and nothing runs.
inline engine::ScenarioOutcome RunScript(engine::Engine& engine, engine::ScenarioRunner& runner,
                                         const std::string& text, std::ostream& out,
                                         const std::string& file = "case.scn") {
  std::string error;
  auto script = engine::ParseScript(text, file, error);
  if (!script) return {engine::ScenarioOutcome::Status::Malformed, error};
  if (auto malformed = runner.Check(*script)) return {engine::ScenarioOutcome::Status::Malformed, *malformed};
  engine::HeadlessHost host(engine, {});
  engine::ScenarioContext context(host, out);
  return runner.Run(*script, context);
}

}  // namespace test_support
