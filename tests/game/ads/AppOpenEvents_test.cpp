// The app-open ad's informational events, each raised on the held ad as the SDK would.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

// RAISE fires one event on the ad it is given, and LINE is the one log line expected in return.
struct EventCase {
  const char* name;
  std::function<void(engine::ads::FullScreenAd&)> raise;
  std::string_view line;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AppOpenEventsTest : public AdSlotsTest, public ::testing::WithParamInterface<EventCase> {};

// Nothing is shown: the events are raised straight on the loaded ad, so the handlers must be
// attached by the time the slot holds it. No frame runs before the check, so the line has to be
// written during the raise itself.
TEST_P(AppOpenEventsTest, WriteTheirLine) {
  Start();
  Frames(4 * 60);
  ASSERT_TRUE(AppOpen()._appOpenAd);
  // Leaves the lines written while loading out of the comparison, which demands exactly one line.
  Mark();
  GetParam().raise(*AppOpen()._appOpenAd);
  EXPECT_EQ(LinesSinceMark(), std::vector<std::string>{std::string(GetParam().line)});
}

INSTANTIATE_TEST_SUITE_P(
    Events, AppOpenEventsTest,
    ::testing::Values(EventCase{"Clicked", [](engine::ads::FullScreenAd& ad) { ad.Clicked.Raise(); },
                                "App open ad was clicked."},
                      EventCase{"Impression", [](engine::ads::FullScreenAd& ad) { ad.ImpressionRecorded.Raise(); },
                                "App open ad recorded an impression."},
                      EventCase{"Paid",
                                [](engine::ads::FullScreenAd& ad) {
                                  // The amount is logged as it comes, without scaling: 1234 and
                                  // "EUR" give "paid 1234 EUR".
                                  ad.Paid.Raise(engine::ads::AdValue{1234, "EUR"});
                                },
                                "App open ad paid 1234 EUR."}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
