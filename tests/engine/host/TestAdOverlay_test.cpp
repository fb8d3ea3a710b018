// The window's test ads as the pointer meets them, without a window: what they take from the
// game's UI, and what their buttons do to the simulated network and the review service.
#include "engine/host/TestAdOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/services/review/ReviewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/ScratchFolder.h"

namespace {

using glm::vec2;

// At this size one reference pixel is one screen pixel, so the expected banner sizes can be
// written directly in pixels.
constexpr vec2 kScreen{1280.0f, 720.0f};
/// the game's button across the top centre, where the top banner comes
constexpr vec2 kGameButton{640.0f, 690.0f};

// The midpoint of the two corners, used to tap a button or star wherever the overlay has laid it
// out.
vec2 Centre(const engine::PixelRect& r) { return (r.min + r.max) * 0.5f; }

// A game UI with one button at the top of the screen, under an overlay that draws the simulated
// ads and dialogs. Tests change the state of the network or the review service, let frames pass,
// read View() and tap what it shows, while gameClicks tells whether a tap got through to the game.
struct OverlayScene : ::testing::Test {
  OverlayScene() {
    // The install returns an error line or nothing, so false is the good result.
    EXPECT_FALSE(engine::InstallDesktopServices(engine, {folder.path(), {}}));
    network = engine::ads::FindSimulatedAdNetwork(engine);
    review = engine.GetService<engine::ReviewService>();
    overlay = engine::InstallTestAdOverlay(engine, true);
    auto& hud = engine.CreateObject("Hud");
    hud.AddComponent<engine::Canvas>();
    auto& top = engine.CreateObject("Top", &hud);
    // The button is 600 pixels wide and a standard banner 384, so the button reaches out on both
    // sides and its centre lies under a banner at the top.
    top.AddComponent<engine::UiRect>(vec2(0.0f), kGameButton, vec2(600.0f, 60.0f));
    top.AddComponent<engine::Image>();
    top.AddComponent<engine::Button>();
    // The listener counts a click on any game button, so a tap that the overlay takes leaves the
    // count alone.
    engine::PointerDispatcher::Of(engine)->AddClickListener([this](engine::Button&, bool) { ++gameClicks; });
  }

  // Press and release at the same pixel make one click. Both are sent between frames, so no tick
  // falls in the middle of the tap.
  void Tap(vec2 pixel) {
    engine::PointerDispatcher& d = *engine::PointerDispatcher::Of(engine);
    engine.RunBetweenFrames([&] {
      d.Press(engine::PointerDispatcher::kMouse, pixel);
      d.Release(engine::PointerDispatcher::kMouse, pixel);
    });
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame: 2.0 s gives 120 ticks and 0.05 s gives 3.
    // Without it a product such as 2.9999 would lose a frame.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine.Tick(1.0 / 60.0);
  }
  // The view is built anew at each call, so tests ask again after a tap or a tick instead of
  // keeping an old one.
  engine::TestAdView View() const { return overlay->View(kScreen); }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::ads::SimulatedAdNetwork* network = nullptr;
  engine::ReviewService* review = nullptr;
  // Declared after the engine and therefore destroyed before it. The network and review pointers
  // above are borrowed from the engine and not freed here.
  std::unique_ptr<engine::TestAdOverlay> overlay;
  int gameClicks = 0;
};

TEST_F(OverlayScene, AShownBannerWithItsAdSwallowsTheTapsOnItAndNothingElse) {
  const struct {
    const char* name;
    std::function<void(engine::ads::BannerView&)> state;
    int gameClicks;
  } cases[] = {
      {"an empty view draws nothing and takes nothing", [](engine::ads::BannerView&) {}, 1},
      {"a loaded banner takes the tap", [](engine::ads::BannerView& b) { b.LoadAd({}); }, 0},
      {"a hidden banner takes nothing",
       [](engine::ads::BannerView& b) {
         b.LoadAd({});
         b.Hide();
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto banner =
        network->CreateBannerView("unit", engine::ads::BannerSize::Standard, engine::ads::BannerPosition::Top);
    c.state(*banner);
    // A load takes simulated time, so frames must pass before the banner holds an ad and can take
    // a tap.
    Seconds(2.0);
    gameClicks = 0;
    Tap(kGameButton);
    EXPECT_EQ(gameClicks, c.gameClicks);
    // This point is far from both the banner and the button, so the count must stay as the first
    // tap left it.
    Tap({100.0f, 100.0f});
    EXPECT_EQ(gameClicks, c.gameClicks) << "beside the banner the game's UI gets the tap";
    // Without this the banner would still be on the screen in the next case and take its tap.
    banner->Destroy();
  }
}

TEST_F(OverlayScene, EachFormatShowsItsOwnLabelSizeAndCountdown) {
  using engine::ads::BannerSize;
  const struct {
    BannerSize size;
    const char* label;
    // For the standard banner 320 x 1.2 = 384 and 50 x 1.2 = 60; for the rectangle 300 x 1.2 = 360
    // and 250 x 1.2 = 300.
    vec2 pixels;  // the ad size in dp at 1.2 reference pixels each, on a reference-size screen
  } banners[] = {{BannerSize::Standard, "Banner 320\u00d750", {384.0f, 60.0f}},
                 {BannerSize::MediumRectangle, "Medium rectangle 300\u00d7250", {360.0f, 300.0f}}};
  for (const auto& b : banners) {
    SCOPED_TRACE(b.label);
    auto view = network->CreateBannerView("unit", b.size, engine::ads::BannerPosition::Center);
    view->LoadAd({});
    Seconds(2.0);
    ASSERT_EQ(View().banners.size(), 1u);
    EXPECT_EQ(View().banners[0].label, b.label);
    EXPECT_EQ(View().banners[0].rect.Size(), b.pixels);
    view->Destroy();
  }

  using engine::ads::FullScreenFormat;
  const struct {
    FullScreenFormat format;
    const char* name;
    const char* counting;
    const char* finished;
    // True where the ad shows a hint while it counts down, which of the three formats only the
    // rewarded one does.
    bool hint;
  } ads[] = {{FullScreenFormat::Interstitial, "Interstitial", "5 s left", "Ad finished", false},
             {FullScreenFormat::Rewarded, "Rewarded", "Reward in 5 s", "Reward earned", true},
             {FullScreenFormat::AppOpen, "App open", "5 s left", "Ad finished", false}};
  for (const auto& a : ads) {
    SCOPED_TRACE(a.name);
    std::shared_ptr<engine::ads::FullScreenAd> ad;
    // The callback runs during the ticks below and fills the local pointer. A failed load would
    // leave it null, which the assertion after the wait catches.
    network->Load(a.format, "unit", {}, [&](std::shared_ptr<engine::ads::FullScreenAd> loaded, auto) { ad = loaded; });
    Seconds(2.0);
    ASSERT_TRUE(ad);
    ad->Show();
    // No tick has run since Show, so the ad must be visible at once and its countdown still at the
    // full 5 s.
    ASSERT_TRUE(View().ad);
    EXPECT_EQ(View().ad->formatName, a.name);
    EXPECT_EQ(View().ad->countdown, a.counting);
    EXPECT_EQ(View().ad->hint.empty(), !a.hint);
    // The extra 0.1 s is six frames, enough to be past the end of the countdown and not on its
    // edge.
    Seconds(overlay->CountdownSeconds() + 0.1);
    EXPECT_EQ(View().ad->countdown, a.finished);
    EXPECT_TRUE(View().ad->hint.empty());
    network->Close(true);
    // Three frames let the closing take effect before the next format is loaded and shown.
    Seconds(0.05);
  }
}

TEST_F(OverlayScene, TheConsentFormWaitsForThePersonAndKeepsTheGameFromThePointer) {
  // The mode has to be set before Update, which is the call that finds out whether a form is
  // required.
  network->Settings().consent = engine::ads::ConsentMode::Required;
  engine::ads::ConsentService& consent = network->Consent();
  consent.Update({}, nullptr);
  Seconds(0.1);
  int done = 0;
  // Success adds 1 and an error adds 100, so the later totals of 1 and 2 prove one callback for
  // each form and no error among them.
  consent.LoadAndShowFormIfRequired([&](std::optional<engine::ads::AdError> e) { done += e ? 100 : 1; });
  Seconds(1.0);
  ASSERT_EQ(network->OpenForm(), engine::ads::ConsentForm::Consent);
  EXPECT_EQ(done, 0) << "no answer while the form is up";
  Tap(kGameButton);
  EXPECT_EQ(gameClicks, 0) << "the form is modal";

  Tap(Centre(View().dialog->buttons[1].rect));  // "Consent"
  Seconds(0.05);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(network->OpenForm());
  EXPECT_EQ(consent.Status(), engine::ads::ConsentStatus::Obtained);

  consent.ShowPrivacyOptionsForm([&](std::optional<engine::ads::AdError> e) { done += e ? 100 : 1; });
  Seconds(0.1);
  ASSERT_EQ(network->OpenForm(), engine::ads::ConsentForm::PrivacyOptions);
  // Refusing is an answer like any other: the callback comes without an error and the total goes
  // from 1 to 2.
  Tap(Centre(View().dialog->buttons[0].rect));  // "Do not consent"
  Seconds(0.05);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(network->OpenForm());
}

TEST_F(OverlayScene, TheRatingDialogClosesWithTheStarsPickedOrWithoutARating) {
  const struct {
    const char* name;
    std::optional<int> star;  // from 0, tapped before the button
    int button;               // 0 "Not now", 1 "Submit"
    const char* line;
  } cases[] = {
      {"four stars submitted", 3, 1, "Review dialog closed with 4 of 5 stars (simulated)."},
      {"not now, after a star", 1, 0, "Review dialog closed without a rating (simulated)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The search further down starts from this mark, so a line logged by an earlier case cannot
    // satisfy it.
    const engine::Log::Mark mark = engine.GetLog().TakeMark();
    auto launch = review->CreateClient()->LaunchReviewFlow({1});
    Seconds(0.5);
    ASSERT_TRUE(review->DialogOpen());
    EXPECT_FALSE(launch->IsDone());
    // Both cases try Submit first with no star picked, and the dialog must ignore it.
    Tap(Centre(View().dialog->buttons[1].rect));
    EXPECT_TRUE(review->DialogOpen()) << "Submit waits for a star";
    if (c.star) Tap(Centre(View().dialog->stars[*c.star]));
    // Stars are indexed from 0 and ratings from 1: index 3 reads as 4 stars, and 0 stands for no
    // rating yet.
    EXPECT_EQ(View().dialog->rating, c.star ? *c.star + 1 : 0);
    Tap(Centre(View().dialog->buttons[c.button].rect));
    Seconds(0.05);
    EXPECT_FALSE(review->DialogOpen());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_TRUE(engine.GetLog().Contains(c.line, mark)) << c.line;
    // None of the taps on the dialog may have fallen through to the game's button.
    EXPECT_EQ(gameClicks, 0);
  }
}

}  // namespace

// The engine knows no game: every text that names the app takes the name the game registered.
TEST_F(OverlayScene, TheFormsTheTestAdsAndTheRatingDialogNameTheAppTheGameSet) {
  // The name is set after the services and the overlay were installed, so the texts must read it
  // when they are shown and not keep a copy from the install.
  engine.SetAppName("Pebble Run");
  auto banner = network->CreateBannerView("unit", engine::ads::BannerSize::Standard, engine::ads::BannerPosition::Top);
  banner->LoadAd({});
  Seconds(2.0);
  ASSERT_EQ(View().banners.size(), 1u);
  EXPECT_EQ(View().banners[0].headline, "Pebble Run test ad");

  network->Settings().consent = engine::ads::ConsentMode::Required;
  network->Consent().Update({}, nullptr);
  Seconds(0.1);
  network->Consent().LoadAndShowFormIfRequired([](std::optional<engine::ads::AdError>) {});
  Seconds(1.0);
  ASSERT_TRUE(View().dialog);
  EXPECT_NE(View().dialog->body.find("Pebble Run and its ad partners"), std::string::npos) << View().dialog->body;
  // The view has room for one dialog, so the consent form is answered before the rating dialog is
  // asked for.
  Tap(Centre(View().dialog->buttons[1].rect));
  Seconds(0.05);

  auto launch = review->CreateClient()->LaunchReviewFlow({1});
  Seconds(0.5);
  ASSERT_TRUE(View().dialog);
  EXPECT_EQ(View().dialog->title, "Enjoying Pebble Run?");
}
