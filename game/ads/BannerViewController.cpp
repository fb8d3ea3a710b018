// The small banner's texts and size table.
#include "game/ads/BannerViewController.h"

#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

using engine::ads::BannerPosition;
using engine::ads::BannerSize;

// Gives BannerSlot the small banner's texts and its view per size code: code 2, for example, is a
// centered medium rectangle with the extra "bottom".
constexpr BannerSlotStyle kStyle{"Loading banner ad.",
                                 "Banner view created.",
                                 "Showing banner view.",
                                 false,
                                 {{{BannerSize::Standard, BannerPosition::Top, "bottom"},
                                   {BannerSize::Standard, BannerPosition::TopLeft, "top"},
                                   {BannerSize::MediumRectangle, BannerPosition::Center, "bottom"}}}};

}  // namespace

// BannerSlot keeps a reference to the style, not a copy, so kStyle must outlive the slot.
BannerViewController::BannerViewController() : BannerSlotClass(kStyle, kBannerAdUnitId) {}

}  // namespace game
