// The medium rectangle's texts and size table; it stays hidden after each load until shown.
#include "game/ads/MRECViewController.h"

#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

using engine::ads::BannerPosition;
using engine::ads::BannerSize;

// Sets up the medium-rectangle slot by handing its log texts, a flag and three placements to
// BannerSlot, which does the rest of the work. All three placements use the same size: two sit at
// the bottom left, the third in the centre.
constexpr BannerSlotStyle kStyle{"Loading banner ad MREC.",
                                 "Banner view created MREC.",
                                 "Showing banner view MREC.",
                                 true,
                                 {{{BannerSize::MediumRectangle, BannerPosition::BottomLeft, "top"},
                                   {BannerSize::MediumRectangle, BannerPosition::BottomLeft, "bottom"},
                                   {BannerSize::MediumRectangle, BannerPosition::Center, "bottom"}}}};

}  // namespace

MRECViewController::MRECViewController() : BannerSlotClass(kStyle, kMrecAdUnitId) {}

}  // namespace game
