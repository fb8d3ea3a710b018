// The links panel: the publisher's other games in the app store, its channel, privacy policy and page, and quit.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// The links are constants of this class, placeholders of the game's own publisher.
class RateUs : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "RateUs";
  static void Describe(engine::TypeBuilder<RateUs>& b);

  /// promotion slots, one button each
  static constexpr int kPromoCount = 16;

  /// which store the promotion links open: 0 the primary store, 1 the second; others none
  static inline int StoreLink = 0;

  void QuitBtn();
  /// Slot S (1..16) opens its page in the store StoreLink names.
  void PromoGameLink(int s);
  void YoutubeSub();
  void PrivacyPolicy();
  void MoreGameBtn();

 protected:
  void OnFirstFrame() override;

 private:
  void OpenLink(std::string_view url);
};

}  // namespace game
