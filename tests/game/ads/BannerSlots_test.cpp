// The banner slots' size codes: where a new view goes, the "collapsible" extra of each load,
// and the codes that make no view.
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "game/ads/AdUnitIds.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using engine::ads::AdCallKind;
using engine::ads::AdFormat;
using engine::ads::BannerPosition;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the two banner slots through LoadAd with each size code and checks what reaches the ad
// SDK's call log. The parameterised suite covers codes 0 to 2 on a slot that has no view yet; the
// plain tests cover a second load on an existing view, unknown codes and a failed load. Where
// calls are counted, Mark comes before the load inside Between, so that CallsSinceMark returns
// that load's calls alone.
struct SizeCase {
  const char* name;
  bool mrec;
  int size;
  AdFormat format;  // of the view: banner or medium rectangle
  BannerPosition position;
  std::string_view collapsible;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SizeCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class BannerSizeTest : public AdSlotsTest, public ::testing::WithParamInterface<SizeCase> {
 public:
  // The cast brings the Mrec side to the base type, so the conditional yields an lvalue and the
  // reference names the fixture's own slot.
  game::BannerSlot& Slot() { return GetParam().mrec ? static_cast<game::BannerSlot&>(Mrec()) : Banner(); }
};

TEST_P(BannerSizeTest, PlacesTheNewViewAndLoadsItWithTheExtra) {
  const SizeCase& c = GetParam();
  Start();
  Mark();
  Between([&] { Slot().LoadAd(c.size); });
  auto created = CallsSinceMark(AdCallKind::CreateBanner);
  // Asserted, not expected: the lines below index created[0], which an empty list does not have.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].format, c.format);
  EXPECT_EQ(created[0].position, c.position);
  EXPECT_EQ(created[0].unitId, c.mrec ? game::kMrecAdUnitId : game::kBannerAdUnitId);
  auto loads = CallsSinceMark(AdCallKind::Load);
  ASSERT_EQ(loads.size(), 1u);
  // One element in ElementsAre means exactly one extra, so a load that also carried another key
  // would fail.
  EXPECT_THAT(loads[0].extras, ElementsAre(std::pair<const std::string, std::string>("collapsible", c.collapsible)));
  EXPECT_EQ(Slot()._bannerView->Visible(), !c.mrec) << "a medium rectangle hides right after its load";
}

// A code means different things to the two slots: 0 asks for "bottom" on the banner but "top" on
// the medium rectangle. Banner2 makes a medium rectangle view under the banner's unit id, and it
// stays visible.
INSTANTIATE_TEST_SUITE_P(
    Codes, BannerSizeTest,
    ::testing::Values(SizeCase{"Banner0", false, 0, AdFormat::Banner, BannerPosition::Top, "bottom"},
                      SizeCase{"Banner1", false, 1, AdFormat::Banner, BannerPosition::TopLeft, "top"},
                      SizeCase{"Banner2", false, 2, AdFormat::MediumRectangle, BannerPosition::Center, "bottom"},
                      SizeCase{"Mrec0", true, 0, AdFormat::MediumRectangle, BannerPosition::BottomLeft, "top"},
                      SizeCase{"Mrec1", true, 1, AdFormat::MediumRectangle, BannerPosition::BottomLeft, "bottom"},
                      SizeCase{"Mrec2", true, 2, AdFormat::MediumRectangle, BannerPosition::Center, "bottom"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

using BannerSlotTest = AdSlotsTest;

TEST_F(BannerSlotTest, ALaterCodeKeepsTheViewAndChangesOnlyTheExtra) {
  Start();
  Between([&] { Banner().LoadAd(0); });
  auto* view = Banner()._bannerView.get();
  Mark();
  // On a slot without a view, code 1 would create one at the top left. Here the view from code 0
  // is reused, and only the extra goes from "bottom" to "top".
  Between([&] { Banner().LoadAd(1); });
  EXPECT_EQ(Banner()._bannerView.get(), view);
  EXPECT_THAT(CallsSinceMark(AdCallKind::CreateBanner), IsEmpty());
  auto loads = CallsSinceMark(AdCallKind::Load);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].extras.at("collapsible"), "top");
}

TEST_F(BannerSlotTest, AnUnknownCodeMakesNoViewAndLoadsNothing) {
  Start();
  // One past the last code, and one below the first.
  for (int size : {3, -1}) {
    Mark();
    Between([&] { Mrec().LoadAd(size); });
    EXPECT_THAT(CallsSinceMark(AdCallKind::CreateBanner), IsEmpty());
    EXPECT_THAT(CallsSinceMark(AdCallKind::Load), IsEmpty());
    EXPECT_THAT(LinesSinceMark(), ElementsAre("Creating banner view.", "Loading banner ad MREC."));
    EXPECT_FALSE(Mrec()._bannerView);
  }
}

TEST_F(BannerSlotTest, AFailedLoadWritesNothingAndKeepsTheEmptyView) {
  Start();
  // Armed before LoadAd, because it applies to the next load of this format.
  network->FailNextLoad(AdFormat::Banner, "No fill.");
  Between([&] { Banner().LoadAd(0); });
  Mark();
  Frames(120);
  EXPECT_FALSE(LoggedPrefix("Banner view"));
  ASSERT_TRUE(Banner()._bannerView);
  EXPECT_FALSE(Banner()._bannerView->HasAd());
}

}  // namespace
}  // namespace ads_test
