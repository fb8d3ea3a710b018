// The links of the panel, and the choice between the two stores' pages of a promoted game.
#include "game/frontend/RateUs.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/url/UrlOpener.h"

namespace game {
namespace {

// Ends inside an open query, so PromoGameLink appends the package and can then add the search
// words with an ampersand.
constexpr std::string_view kPrimaryStore = "https://store.quadtrail-games.example/details?id=";
// Ends in a path, so the package alone completes it and no search words follow.
constexpr std::string_view kSecondStore = "https://apps.second-store.quadtrail-games.example/appdetail/";
constexpr std::string_view kVideoChannel = "https://video.quadtrail-games.example/@quadtrailgames?sub_confirmation=1";
constexpr std::string_view kPrivacyPolicy = "https://quadtrail-games.example/privacy-policy";
constexpr std::string_view kDeveloperPage = "https://store.quadtrail-games.example/developer?id=QuadTrail+Games";

struct Promo {
  std::string_view package;
  // Words are already joined with plus signs, the query form of a space, because the link is put
  // together without any encoding.
  std::string_view search;  // appended to the primary store's page, as a query
  // When false, the slot opens nothing while StoreLink is 1; it does not fall back to the primary
  // store.
  bool onSecondStore;
};

// The position is the slot: button 4 opens the fourth entry, index 3, so moving an entry changes
// what a button opens. A seventeenth entry would not compile, while a missing one would leave an
// empty package at the end.
constexpr std::array<Promo, RateUs::kPromoCount> kPromos{{
    {"com.quadtrailgames.mountainquad", "mountain+quad", true},
    {"com.quadtrailgames.snowtrail", "snow+trail", true},
    {"com.quadtrailgames.cargoquad", "cargo+quad", true},
    {"com.quadtrailgames.farmtractor", "farm+tractor", false},
    {"com.quadtrailgames.offroadjeep", "offroad+jeep", true},
    {"com.quadtrailgames.desertbuggy", "desert+buggy", true},
    {"com.quadtrailgames.bikestunts", "bike+stunts", true},
    {"com.quadtrailgames.trucktransport", "truck+transport", true},
    {"com.quadtrailgames.policechase", "police+chase", true},
    {"com.quadtrailgames.taxidriver", "taxi+driver", true},
    {"com.quadtrailgames.busroute", "bus+route", true},
    {"com.quadtrailgames.parkingpro", "parking+pro", true},
    {"com.quadtrailgames.boatrescue", "boat+rescue", false},
    {"com.quadtrailgames.skyplane", "sky+plane", false},
    {"com.quadtrailgames.horsetrail", "horse+trail", true},
    {"com.quadtrailgames.tractorpull", "tractor+pull", true},
}};

}  // namespace

void RateUs::Describe(engine::TypeBuilder<RateUs>& b) {
  b.StaticField("StoreLink", &RateUs::StoreLink, 0)
      .Operation("QuitBtn", &RateUs::QuitBtn)
      .Operation("PromoGameLink", &RateUs::PromoGameLink)
      .Operation("YoutubeSub", &RateUs::YoutubeSub)
      .Operation("PrivacyPolicy", &RateUs::PrivacyPolicy)
      .Operation("MoreGameBtn", &RateUs::MoreGameBtn);
}

// StoreLink is static and outlives this object, so a choice from an earlier visit would otherwise
// carry over. A value set before this step is lost.
void RateUs::OnFirstFrame() { StoreLink = 0; }

void RateUs::QuitBtn() { GetEngine().GetDevice().RequestQuit(); }

// Slots count from 1 while the table counts from 0. Slot 2 with StoreLink 1 opens the second
// store's page, and with 0 the primary store's page with its search words.
void RateUs::PromoGameLink(int s) {
  if (s < 1 || s > kPromoCount) return;
  const Promo& promo = kPromos[s - 1];
  if (StoreLink == 1 && promo.onSecondStore)
    OpenLink(std::string(kSecondStore) + std::string(promo.package));
  else if (StoreLink == 0)
    OpenLink(std::string(kPrimaryStore) + std::string(promo.package) + "&q=" + std::string(promo.search));
}

void RateUs::YoutubeSub() { OpenLink(kVideoChannel); }

void RateUs::PrivacyPolicy() { OpenLink(kPrivacyPolicy); }

void RateUs::MoreGameBtn() { OpenLink(kDeveloperPage); }

// The view may point at a temporary string built by PromoGameLink, which lives only until this
// call returns, so it must not be stored here. Without the opener service a link does nothing.
void RateUs::OpenLink(std::string_view url) {
  if (auto* opener = GetEngine().GetService<engine::UrlOpener>()) opener->Open(url);
}

}  // namespace game
