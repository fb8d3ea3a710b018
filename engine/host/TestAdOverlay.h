// What a window shows over the game for the simulated services, as a player sees test ads: the
// full-screen ad with its countdown and close button, banners, the consent forms and the store's
// rating dialog. It lays them out and takes the pointer; engine/render/gl/AdOverlayPainter draws it.
//
// The countdown lives here, not in the network: headless, nobody watches an ad, and a script or
// the auto-close setting decides whether it was watched to the end (`ads close`, `ads close
// early`). A person decides by when they press the close button, so the window's close button is
// one more caller of SimulatedAdNetwork::Close, and headless runs stay exactly as they were.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Engine;
class ReviewService;

/// One frame's overlay in screen pixels (origin bottom-left), back to front: banners, then a
/// dialog, then a full-screen ad over everything.
struct TestAdView {
  struct Banner {
    ads::BannerSize size = ads::BannerSize::Standard;
    PixelRect rect;
    std::string label;     ///< "Banner 320×50", "Medium rectangle 300×250"
    std::string headline;  ///< "<app name> test ad"
  };
  struct Button {
    std::string label;
    PixelRect rect;
    bool enabled = true;
  };
  struct Dialog {
    std::string title;
    std::string body;
    PixelRect box;
    std::vector<Button> buttons;
    /// the rating dialog's stars, left to right; empty for the consent forms
    std::vector<PixelRect> stars;
    /// stars picked so far, 0..5
    int rating = 0;
  };
  struct FullScreen {
    ads::FullScreenFormat format = ads::FullScreenFormat::Interstitial;
    std::string formatName;  ///< "Interstitial", "Rewarded", "App open"
    std::string unitId;
    PixelRect closeButton;
    /// seconds of unscaled time left on the countdown, 0 once it ran out
    double secondsLeft = 0.0;
    /// "Reward in 3 s", "Reward earned", "3 s left", "Ad finished"
    std::string countdown;
    /// a rewarded ad's warning while an early close forfeits the reward; else empty
    std::string hint;
  };
  /// screen pixels per reference pixel, the UI's scale
  float scale = 1.0f;
  std::vector<Banner> banners;
  std::optional<Dialog> dialog;
  std::optional<FullScreen> ad;
};

class TestAdOverlay final : public PointerLayer {
 public:
  /// seconds a test ad counts down when the network has no auto-close setting
  static constexpr double kTestAdSeconds = 5.0;
  /// reference pixels per density-independent pixel of the ad sizes (320×50, 300×250): a
  /// desktop window is a large screen, 600 points tall, so a banner takes 30% of its width
  static constexpr float kReferencePixelsPerDp = 1.2f;

  /// NETWORK, REVIEW (null: no rating dialog) and DISPATCHER outlive the overlay.
  TestAdOverlay(Engine& engine, ads::SimulatedAdNetwork& network, ReviewService* review, PointerDispatcher& dispatcher);
  /// Leaves the pointer dispatcher.
  ~TestAdOverlay() override;
  TestAdOverlay(const TestAdOverlay&) = delete;
  TestAdOverlay& operator=(const TestAdOverlay&) = delete;

  /// What is on screen now, on a screen of SCREEN pixels. Valid at any time; the renderer asks
  /// in step 7.
  TestAdView View(glm::vec2 screen) const;
  /// The countdown of a full-screen ad: the network's auto-close setting, else kTestAdSeconds.
  double CountdownSeconds() const;

  // --- PointerLayer: the platform step, before the game's UI ---
  /// A full-screen ad or a dialog takes every press (the game beneath gets none); a shown banner
  /// with an ad takes the presses on it.
  bool Press(int pointer, glm::vec2 pixel) override;
  /// A click on the close button closes the ad, watched to the end once the countdown ran out;
  /// on a dialog's button or star, it does what that says.
  void Release(int pointer, glm::vec2 pixel, bool clicked) override;

 private:
  enum class Target { None, Swallow, AdClose, DialogButton, Star };
  struct Hit {
    Target target = Target::None;
    int index = 0;  // button or star, from 0
  };
  Hit HitAt(const TestAdView& view, glm::vec2 pixel) const;
  glm::vec2 ScreenSize() const;

  Engine& engine_;
  ads::SimulatedAdNetwork& network_;
  ReviewService* review_;
  PointerDispatcher& dispatcher_;
  /// what each pointer the overlay took went down on
  std::map<int, Hit> pressed_;
  /// stars picked on the open rating dialog
  int rating_ = 0;
};

/// Makes the overlay over ENGINE's simulated ad network (null when the engine has another ad
/// SDK, or no pointer dispatcher) and puts it in front of the pointer dispatcher. ATTENDED: a
/// person at the window answers the consent forms and the rating dialog; false (autopilot,
/// scripts) leaves them to the simulated user, as headless. Before the first frame; the caller
/// keeps the overlay for the engine's frames.
std::unique_ptr<TestAdOverlay> InstallTestAdOverlay(Engine& engine, bool attended);

}  // namespace engine
