// Scenario expectations on the links the game asked to open since the log mark.
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/url/UrlOpener.h"

namespace engine {
namespace {

// Adds "expect url" and "expect no url", both judged by the latest request alone. LastSinceMark
// returns that request if it was made at or after the scenario's log mark, and null otherwise.
// Links that UrlOpener refused or did not open in headless mode count too, since it records a
// request before checking it.
const UrlOpener::Request* LastSinceMark(ScenarioContext& c) {
  const UrlOpener* opener = c.GetEngine().GetService<UrlOpener>();
  // A missing service looks the same as no requests, so "expect no url" passes without an opener.
  if (!opener || opener->Requests().empty()) return nullptr;
  const UrlOpener::Request& last = opener->Requests().back();
  return last.mark >= c.LogMark() ? &last : nullptr;
}

}  // namespace

void AddUrlCommands(CommandTable& table) {
  table.Add({{"expect", "url"}, "\"URL\"", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
               const UrlOpener::Request* last = LastSinceMark(c);
               // The match is exact and on the last link: after A and then B, expecting A fails
               // and names B.
               if (last && last->url == a[0]) return std::nullopt;
               return fmt::format("expected url {}, found {}", script::Quote(a[0]),
                                  last ? script::Quote(last->url) : std::string("none since the mark"));
             }});
  table.Add({{"expect", "no", "url"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) -> CommandResult {
               const UrlOpener::Request* last = LastSinceMark(c);
               if (!last) return std::nullopt;
               return fmt::format("expected no url, found {}", script::Quote(last->url));
             }});
}

}  // namespace engine
