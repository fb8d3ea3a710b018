// Scenario control of the simulated review service and expectations on its dialog.
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/review/ReviewService.h"

namespace engine {
namespace {

// Lets a script set the error of later review requests and check whether the review flow was
// launched since the log mark. ExpectLaunched looks only at the newest launch: launches are kept
// in order, so if that one lies before the mark, they all do. A missing service fails either form
// of the expectation, "not launched" included.
CommandResult ExpectLaunched(ScenarioContext& c, const Args& a) {
  const ReviewService* service = c.GetEngine().GetService<ReviewService>();
  if (!service) return std::string("expected the review service, found none");
  const bool wanted = a[0] == "launched";
  const auto& launches = service->Launches();
  const bool launched = !launches.empty() && launches.back() >= c.LogMark();
  if (launched == wanted) return std::nullopt;
  return fmt::format("expected review {}, found it {} since the mark", wanted ? "launched" : "not launched",
                     launched ? "launched" : "not launched");
}

}  // namespace

void AddReviewCommands(CommandTable& table) {
  table.Add({{"review", "error"},
             "N",
             1,
             1,
             [](const Args& a) { return script::NeedInt32(a, 0); },
             [](ScenarioContext& c, const Args& a) -> CommandResult {
               ReviewService* service = c.GetEngine().GetService<ReviewService>();
               if (!service) return std::string("expected the review service, found none");
               // The code stays in force until the command runs again; N = 0 clears it. The
               // argument check has already had NeedInt32 look at this argument.
               service->SetInfoError(*script::ParseInt32(a[0]));
               return std::nullopt;
             }});
  table.Add({{"expect", "review"},
             "launched|not launched",
             1,
             2,
             [](const Args& a) -> std::optional<std::string> {
               // Joining the words lets one comparison cover both forms; a lone "not" or "launched
               // now" is refused.
               const std::string joined = a.size() == 2 ? a[0] + " " + a[1] : a[0];
               if (joined == "launched" || joined == "not launched") return std::nullopt;
               return fmt::format("expected launched or not launched, found \"{}\"", joined);
             },
             [](ScenarioContext& c, const Args& a) {
               // After the check above, two words can only be "not launched" and one only
               // "launched", so the count decides. ExpectLaunched reads just the first word, and
               // anything but "launched" there means the negative form.
               return ExpectLaunched(c, a.size() == 2 ? Args{"not"} : Args{"launched"});
             }});
}

}  // namespace engine
