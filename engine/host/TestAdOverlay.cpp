// Test ads laid out from the network's public state each time they are asked for, so what is drawn
// and what the pointer hits can never disagree.
#include "engine/host/TestAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/ads/AdFormat.h"
#include "engine/services/review/ReviewService.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// reference pixels
constexpr float kCloseSize = 72.0f;
constexpr float kCloseInset = 60.0f;  // from the top and right edges to the button's centre
// The two buttons sit 155 either side of the middle, so at 270 wide they leave a gap of 40 between
// them and 60 to each edge of the box.
constexpr glm::vec2 kDialogSize{700.0f, 400.0f};
constexpr glm::vec2 kDialogButton{270.0f, 76.0f};
constexpr float kStarSize = 64.0f;
constexpr float kStarPitch = 84.0f;

PixelRect Centred(glm::vec2 centre, glm::vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

// Starts from the centre and lets each test move one axis, so Top keeps the centred x while
// TopLeft changes both. The origin is bottom-left: a banner 320 wide on a screen 1080 wide gets x
// = 380 when centred and 760 at the right.
PixelRect BannerRect(ads::BannerPosition position, glm::vec2 size, glm::vec2 screen) {
  using P = ads::BannerPosition;
  float x = (screen.x - size.x) * 0.5f, y = (screen.y - size.y) * 0.5f;
  if (position == P::Top || position == P::TopLeft || position == P::TopRight) y = screen.y - size.y;
  if (position == P::Bottom || position == P::BottomLeft || position == P::BottomRight) y = 0.0f;
  if (position == P::TopLeft || position == P::BottomLeft) x = 0.0f;
  if (position == P::TopRight || position == P::BottomRight) x = screen.x - size.x;
  return {{x, y}, {x + size.x, y + size.y}};
}

}  // namespace

// Hooks itself into DISPATCHER, which is held by reference and must outlive the overlay, as the
// destructor calls it again. REVIEW may be null; the code that uses it checks first.
TestAdOverlay::TestAdOverlay(Engine& engine, ads::SimulatedAdNetwork& network, ReviewService* review,
                             PointerDispatcher& dispatcher)
    : engine_(engine), network_(network), review_(review), dispatcher_(dispatcher) {
  dispatcher_.SetLayer(this);
}

TestAdOverlay::~TestAdOverlay() { dispatcher_.SetLayer(nullptr); }

glm::vec2 TestAdOverlay::ScreenSize() const { return PointerScreenSize(engine_); }

double TestAdOverlay::CountdownSeconds() const { return network_.Settings().autoClose.value_or(kTestAdSeconds); }

TestAdView TestAdOverlay::View(glm::vec2 screen) const {
  TestAdView view;
  // The smaller ratio keeps the whole reference canvas on the screen: twice its width at the same
  // height gives min(2, 1) = 1.
  const float s = std::min(screen.x / kReferenceCanvas.x, screen.y / kReferenceCanvas.y);
  view.scale = s;

  for (const ads::BannerState& banner : network_.Banners()) {
    // A banner skipped here is neither drawn nor hit, so it takes no presses.
    if (!banner.visible || !banner.hasAd) continue;
    const ads::AdFormatInfo& format = ads::InfoOf(banner.size);
    const glm::vec2 dp(static_cast<float>(format.widthDp), static_cast<float>(format.heightDp));
    const std::string label =
        std::string(format.label) + " " + std::to_string(format.widthDp) + "\u00d7" + std::to_string(format.heightDp);
    // The size goes from dp to reference pixels and then, through s, to screen pixels.
    view.banners.push_back({banner.size, BannerRect(banner.position, dp * kReferencePixelsPerDp * s, screen), label,
                            engine_.AppName() + " test ad"});
  }

  const glm::vec2 mid = screen * 0.5f;
  // Builds the box and its two buttons around the screen's middle. The left button must stay at
  // index 0 and the right at 1, since Release tells them apart by index.
  auto dialog = [&](std::string title, std::string body, const char* left, const char* right, bool rightEnabled) {
    TestAdView::Dialog d;
    d.title = std::move(title);
    d.body = std::move(body);
    d.box = Centred(mid, kDialogSize * s);
    // Button centres lie 60 above the bottom of the box, so at 76 high they span 22 to 98 before
    // scaling.
    const float y = d.box.min.y + 60.0f * s;
    d.buttons.push_back({left, Centred({mid.x - 155.0f * s, y}, kDialogButton * s), true});
    d.buttons.push_back({right, Centred({mid.x + 155.0f * s, y}, kDialogButton * s), rightEnabled});
    return d;
  };
  // A consent form comes before the review dialog when both are open; Release tests them in the
  // same order, so a tap acts on the one that was laid out.
  if (std::optional<ads::ConsentForm> form = network_.OpenForm()) {
    view.dialog = *form == ads::ConsentForm::Consent
                      ? dialog("Your privacy (test form)",
                               engine_.AppName() +
                                   " and its ad partners would like to use data from this device to show you "
                                   "ads. You can change your choice later in the privacy options.",
                               "Do not consent", "Consent", true)
                      : dialog("Privacy options (test form)",
                               "Choose again whether " + engine_.AppName() +
                                   " and its ad partners may use data from this device to show you ads.",
                               "Do not consent", "Consent", true);
  } else if (review_ && review_->DialogOpen()) {
    // The right button stays disabled until a star has been tapped, because rating_ is 0 until
    // then.
    TestAdView::Dialog d =
        dialog("Enjoying " + engine_.AppName() + "?", "Tap a star to rate it on the store (test dialog).", "Not now",
               "Submit", rating_ > 0);
    // Subtracting 2 puts star 2 in the middle: star 0 lies 2 × 84 = 168 to its left, star 4 as far
    // to its right.
    for (int k = 0; k < ReviewService::kStars; ++k)
      d.stars.push_back(Centred({mid.x + (static_cast<float>(k) - 2.0f) * kStarPitch * s, mid.y - 10.0f * s},
                                glm::vec2(kStarSize * s)));
    d.rating = rating_;
    view.dialog = std::move(d);
  }

  // Independent of the dialog above: both can be in the view at once, and HitAt then lets the ad
  // win.
  if (std::optional<ads::ShownAd> shown = network_.OnScreen()) {
    TestAdView::FullScreen ad;
    ad.format = shown->format;
    ad.formatName = ads::InfoOf(shown->format).label;
    ad.unitId = shown->unitId;
    ad.closeButton = Centred(screen - glm::vec2(kCloseInset * s), glm::vec2(kCloseSize * s));
    // Clamped, as the ad may stay on screen after its countdown has run out.
    ad.secondsLeft = std::max(0.0, CountdownSeconds() - shown->secondsOnScreen);
    // Rounds up, so 4.2 seconds left reads "5 s". Taking off kEpsilon first stops a remainder a
    // hair above 4 from showing as 5.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft - Time::kEpsilon))) + " s";
    const bool rewarded = ads::InfoOf(shown->format).rewards;
    if (ad.secondsLeft > 0.0) {
      ad.countdown = rewarded ? "Reward in " + seconds : seconds + " left";
      if (rewarded) ad.hint = "Close it now and there is no reward.";
    } else {
      ad.countdown = rewarded ? "Reward earned" : "Ad finished";
    }
    view.ad = std::move(ad);
  }
  return view;
}

// Looks from the top layer down: ad, dialog, banners. An ad or dialog claims the whole screen,
// giving Swallow wherever no control lies, so nothing beneath it can be hit. Banners claim only
// their own rectangles.
TestAdOverlay::Hit TestAdOverlay::HitAt(const TestAdView& view, glm::vec2 pixel) const {
  if (view.ad) return {view.ad->closeButton.Contains(pixel) ? Target::AdClose : Target::Swallow, 0};
  if (view.dialog) {
    for (std::size_t i = 0; i < view.dialog->buttons.size(); ++i)
      if (view.dialog->buttons[i].rect.Contains(pixel)) return {Target::DialogButton, static_cast<int>(i)};
    for (std::size_t i = 0; i < view.dialog->stars.size(); ++i)
      if (view.dialog->stars[i].Contains(pixel)) return {Target::Star, static_cast<int>(i)};
    return {Target::Swallow, 0};
  }
  for (const TestAdView::Banner& banner : view.banners)
    if (banner.rect.Contains(pixel)) return {Target::Swallow, 0};
  return {};
}

// Remembers what this pointer went down on, inert parts included, so that Release can compare. A
// press that hits nothing is not recorded, and its release is then ignored.
bool TestAdOverlay::Press(int pointer, glm::vec2 pixel) {
  const Hit hit = HitAt(View(ScreenSize()), pixel);
  if (hit.target == Target::None) return false;
  pressed_[pointer] = hit;
  return true;
}

void TestAdOverlay::Release(int pointer, glm::vec2 pixel, bool clicked) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  const Hit pressed = it->second;
  // Erased before any check below can return, so a press is used up by its release even when it
  // does nothing.
  pressed_.erase(it);
  // Laid out afresh, since the countdown may have run out or a dialog closed since the press.
  const TestAdView view = View(ScreenSize());
  const Hit hit = HitAt(view, pixel);
  // Acts only if the pointer comes up on the same control it went down on: pressing button 0 and
  // lifting on button 1 does nothing.
  if (!clicked || hit.target != pressed.target || hit.index != pressed.index) return;
  switch (hit.target) {
    // The target is AdClose only when this same view holds an ad, so view.ad is set. True is
    // passed once the countdown has reached zero, false for an early close.
    case Target::AdClose: network_.Close(view.ad->secondsLeft <= 0.0); break;
    case Target::DialogButton:
      if (!view.dialog->buttons[hit.index].enabled) break;
      if (network_.OpenForm()) {
        network_.CloseForm();
      } else if (review_ && review_->DialogOpen()) {
        // "Not now" passes 0; "Submit" passes the tapped rating, at least 1 because the button is
        // disabled before that. Clearing rating_ makes the next dialog start without stars.
        review_->CloseDialog(hit.index == 0 ? 0 : rating_);
        rating_ = 0;
      }
      break;
    // Ratings count from 1, so the star at index 3 gives 4; a later tap replaces the earlier one.
    case Target::Star: rating_ = hit.index + 1; break;
    case Target::None:
    case Target::Swallow: break;
  }
}

// Returns null, with no setting changed, when the engine lacks the simulated network or a
// dispatcher; a missing review service only means no review dialog. The caller owns the overlay
// and must destroy it while the dispatcher still exists.
std::unique_ptr<TestAdOverlay> InstallTestAdOverlay(Engine& engine, bool attended) {
  ads::SimulatedAdNetwork* network = ads::FindSimulatedAdNetwork(engine);
  PointerDispatcher* dispatcher = PointerDispatcher::Of(engine);
  if (!network || !dispatcher) return nullptr;
  ReviewService* review = engine.GetService<ReviewService>();
  network->SetFormsAnsweredByPerson(attended);
  if (review) review->SetDialogAnsweredByPerson(attended);
  return std::make_unique<TestAdOverlay>(engine, *network, review, *dispatcher);
}

}  // namespace engine
