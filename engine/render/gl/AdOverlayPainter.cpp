// Test ads look like a network's test creatives: plain, clearly labelled, never mistaken for the game.
#include "engine/render/gl/AdOverlayPainter.h"

#include <imgui.h>

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::gl {
namespace {

// Paints a test ad view through an ImGui draw list: banners first, then the dialog, then the
// full-screen ad, so that later ones cover earlier ones. The painters share one Pen, which turns
// bottom-up pixel positions into ImGui's top-down ones and multiplies text sizes and roundings,
// given in reference pixels, by the view's scale. Rectangles arrive in screen pixels already. The
// view is asked for again each time the UI layer runs, so nothing is kept between frames.
ImU32 Rgba(int r, int g, int b, float a = 1.0f) { return IM_COL32(r, g, b, static_cast<int>(a * 255.0f)); }

const ImU32 kBadge = Rgba(255, 179, 0);
const ImU32 kInk = Rgba(32, 33, 36);
const ImU32 kGreyInk = Rgba(95, 99, 104);
const ImU32 kPaper = Rgba(250, 250, 250);
const ImU32 kStarOn = Rgba(251, 188, 4);
const ImU32 kStarOff = Rgba(189, 193, 198);

/// Draws in screen pixels given bottom-up, as the overlay's view holds them.
struct Pen {
  ImDrawList& list;
  ImFont& font;
  glm::vec2 screen;
  float scale;

  // On a screen 720 pixels high, y = 100 from the bottom becomes 620 from the top.
  ImVec2 P(glm::vec2 p) const { return ImVec2(p.x, screen.y - p.y); }
  void Box(const PixelRect& r, ImU32 colour, float rounding = 0.0f) const {
    // The flip swaps top and bottom, so the corners are mixed to hand ImGui the upper left and
    // lower right.
    list.AddRectFilled(P({r.min.x, r.max.y}), P({r.max.x, r.min.y}), colour, rounding * scale);
  }
  /// TEXT centred on CENTRE, SIZE reference pixels high, wrapped at WRAP reference pixels (0:
  /// none) into lines each centred on their own.
  void Text(glm::vec2 centre, float size, ImU32 colour, const std::string& text, float wrap = 0.0f) const {
    const float px = size * scale, wrapPx = wrap * scale;
    std::vector<std::pair<const char*, const char*>> lines;
    for (const char *begin = text.c_str(), *end = begin + text.size(); begin < end;) {
      // The wrap call takes a scale relative to the font's own size, not a height in pixels.
      const char* cut = wrapPx > 0.0f ? font.CalcWordWrapPositionA(px / font.FontSize, begin, end, wrapPx) : end;
      if (cut == begin) cut = end;  // a word wider than the wrap stands alone
      lines.emplace_back(begin, cut);
      // The cut lies past the old start, so the loop ends. Spaces at a break are dropped, or they
      // would push the next line off centre.
      begin = cut;
      while (begin < end && *begin == ' ') ++begin;
    }
    const float lineHeight = px * 1.2f;
    const ImVec2 at = P(centre);
    // Centres the whole block, then lowers the glyphs by half the line gap: two lines of 20 pixels
    // are 24 apart, and the first starts 22 above the centre.
    float y = at.y - lineHeight * static_cast<float>(lines.size()) * 0.5f + (lineHeight - px) * 0.5f;
    for (const auto& [begin, end] : lines) {
      const ImVec2 extent = font.CalcTextSizeA(px, FLT_MAX, 0.0f, begin, end);
      list.AddText(&font, px, ImVec2(at.x - extent.x * 0.5f, y), colour, begin, end);
      y += lineHeight;
    }
  }
  /// The amber "Test ad" badge, its left edge at LEFT's x, centred on LEFT's y.
  void Badge(glm::vec2 left, float size) const {
    // Half extents: size 20 at scale 1 gives a badge 88 wide and 30 high.
    const glm::vec2 half(size * 2.2f * scale, size * 0.75f * scale);
    const glm::vec2 centre = left + glm::vec2(half.x, 0.0f);
    Box({centre - half, centre + half}, kBadge, size * 0.3f);
    Text(centre, size, kInk, "Test ad");
  }
  /// Two peaks under a sun in RECT: the picture a test creative shows in place of an advert.
  void Picture(const PixelRect& r) const {
    // The first two colours belong to the upper corners, the last two to the lower, so the sky
    // pales downwards.
    list.AddRectFilledMultiColor(P({r.min.x, r.max.y}), P({r.max.x, r.min.y}), Rgba(120, 180, 235), Rgba(120, 180, 235),
                                 Rgba(200, 228, 250), Rgba(200, 228, 250));
    const glm::vec2 size = r.Size();
    // Positions are fractions of the rectangle from its lower left; the radius follows the height
    // alone, so the sun stays round when the picture is stretched.
    list.AddCircleFilled(P(r.min + size * glm::vec2(0.78f, 0.72f)), size.y * 0.12f, Rgba(255, 214, 90), 32);
    list.AddTriangleFilled(P(r.min), P(r.min + size * glm::vec2(0.38f, 0.8f)), P(r.min + size * glm::vec2(0.76f, 0.0f)),
                           Rgba(86, 120, 96));
    // Drawn after the first peak, whose right flank it overlaps.
    list.AddTriangleFilled(P(r.min + size * glm::vec2(0.42f, 0.0f)), P(r.min + size * glm::vec2(0.7f, 0.58f)),
                           P({r.max.x, r.min.y}), Rgba(60, 94, 76));
    // The cap shares the first peak's tip, and its base corners lie close to that peak's flanks.
    list.AddTriangleFilled(P(r.min + size * glm::vec2(0.31f, 0.66f)), P(r.min + size * glm::vec2(0.38f, 0.8f)),
                           P(r.min + size * glm::vec2(0.45f, 0.66f)), Rgba(245, 248, 250));
  }
};

void PaintBanner(const Pen& pen, const TestAdView::Banner& banner) {
  const PixelRect& r = banner.rect;
  pen.Box(r, kPaper);
  pen.list.AddRect(pen.P({r.min.x, r.max.y}), pen.P({r.max.x, r.min.y}), Rgba(218, 220, 224), 0.0f, 0, 2.0f);
  // Divided by the scale because Text and Badge multiply by it again.
  const float h = r.Size().y / pen.scale;  // reference pixels
  if (banner.size == ads::BannerSize::Standard) {
    const float mid = (r.min.y + r.max.y) * 0.5f;
    pen.Badge({r.min.x + 14.0f * pen.scale, mid}, h * 0.3f);
    // Midway between the right edge and a point 1.4 banner heights from the left; the badge is
    // 1.32 heights wide (4.4 times 0.3).
    const float textX = r.min.x + (r.Size().x + h * 1.4f * pen.scale) * 0.5f;
    pen.Text({textX, mid + h * 0.16f * pen.scale}, h * 0.3f, kInk, banner.headline);
    pen.Text({textX, mid - h * 0.2f * pen.scale}, h * 0.2f, kGreyInk, banner.label + " \u2013 simulated network");
    return;
  }
  const glm::vec2 size = r.Size();
  pen.Picture({r.min + size * glm::vec2(0.06f, 0.36f), r.min + size * glm::vec2(0.94f, 0.94f)});
  // Measured from the picture's upper left corner, and drawn after the picture so it lies on top.
  pen.Badge({r.min.x + size.x * 0.06f + 10.0f * pen.scale, r.max.y - size.y * 0.06f - 26.0f * pen.scale}, 22.0f);
  pen.Text({(r.min.x + r.max.x) * 0.5f, r.min.y + size.y * 0.24f}, 34.0f, kInk, banner.headline);
  pen.Text({(r.min.x + r.max.x) * 0.5f, r.min.y + size.y * 0.1f}, 20.0f, kGreyInk, banner.label);
}

void PaintDialog(const Pen& pen, const TestAdView::Dialog& dialog) {
  pen.Box({{0.0f, 0.0f}, pen.screen}, Rgba(0, 0, 0, 0.55f));
  const PixelRect& box = dialog.box;
  const float cx = (box.min.x + box.max.x) * 0.5f, width = box.Size().x / pen.scale;
  // The shadow is the same box 6 reference pixels lower; painted before the paper, it shows only
  // along the bottom.
  pen.Box({box.min + glm::vec2(0.0f, -6.0f * pen.scale), box.max + glm::vec2(0.0f, -6.0f * pen.scale)},
          Rgba(0, 0, 0, 0.3f), 18.0f);
  pen.Box(box, kPaper, 18.0f);
  pen.Text({cx, box.max.y - 52.0f * pen.scale}, 36.0f, kInk, dialog.title);
  // Without stars the body sits just above the middle; with them it keeps a fixed place 60
  // reference pixels under the title.
  const float bodyY =
      dialog.stars.empty() ? (box.min.y + box.max.y) * 0.5f + 34.0f * pen.scale : box.max.y - 112.0f * pen.scale;
  pen.Text({cx, bodyY}, 24.0f, kGreyInk, dialog.body, width - 80.0f);
  for (std::size_t k = 0; k < dialog.stars.size(); ++k) {
    const PixelRect& star = dialog.stars[k];
    // A rating of 3 fills stars 0, 1 and 2; a rating of 0 fills none.
    const bool on = static_cast<int>(k) < dialog.rating;
    pen.Text((star.min + star.max) * 0.5f, star.Size().y / pen.scale, on ? kStarOn : kStarOff,
             on ? "\u2605" : "\u2606");
  }
  for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
    const TestAdView::Button& b = dialog.buttons[i];
    // The last button is the blue one, also when it is the only one.
    const bool primary = i + 1 == dialog.buttons.size();
    const float alpha = b.enabled ? 1.0f : 0.4f;
    pen.Box(b.rect, primary ? Rgba(26, 115, 232, alpha) : Rgba(232, 234, 237, alpha), 12.0f);
    pen.Text((b.rect.min + b.rect.max) * 0.5f, 26.0f, primary ? Rgba(255, 255, 255, alpha) : Rgba(32, 33, 36, alpha),
             b.label);
  }
}

void PaintFullScreen(const Pen& pen, const TestAdView::FullScreen& ad) {
  const glm::vec2 screen = pen.screen;
  const float s = pen.scale;
  // Opaque, so banners and dialog vanish behind it. It spans the whole screen, so no flip is
  // needed.
  pen.list.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(screen.x, screen.y), Rgba(22, 33, 62), Rgba(22, 33, 62),
                                   Rgba(9, 12, 24), Rgba(9, 12, 24));
  pen.Badge({28.0f * s, screen.y - 60.0f * s}, 30.0f);

  // The close button, with the countdown beside it.
  const PixelRect& close = ad.closeButton;
  const glm::vec2 c = (close.min + close.max) * 0.5f;
  const float radius = close.Size().x * 0.5f;
  pen.list.AddCircleFilled(pen.P(c), radius, Rgba(255, 255, 255, 0.16f), 40);
  pen.list.AddCircle(pen.P(c), radius, Rgba(255, 255, 255, 0.7f), 40, 2.0f * s);
  // The ends of the cross lie about 0.59 of the radius from the centre, inside the ring.
  const float arm = radius * 0.42f;
  pen.list.AddLine(pen.P(c + glm::vec2(-arm, -arm)), pen.P(c + glm::vec2(arm, arm)), Rgba(255, 255, 255), 4.0f * s);
  pen.list.AddLine(pen.P(c + glm::vec2(-arm, arm)), pen.P(c + glm::vec2(arm, -arm)), Rgba(255, 255, 255), 4.0f * s);
  const glm::vec2 pill(250.0f * s, 56.0f * s);
  // Leaves 24 reference pixels between the pill and the button's left edge; the pill's centre is
  // thus 149 from that edge.
  const glm::vec2 pillCentre(close.min.x - 24.0f * s - pill.x * 0.5f, c.y);
  // A rounding of 28 is half the pill's height, which makes its ends half circles.
  pen.Box({pillCentre - pill * 0.5f, pillCentre + pill * 0.5f}, Rgba(255, 255, 255, 0.14f), 28.0f);
  // The text turns from white to amber once no seconds are left.
  pen.Text(pillCentre, 28.0f, ad.secondsLeft > 0.0 ? Rgba(255, 255, 255) : kBadge, ad.countdown);

  const glm::vec2 mid = screen * 0.5f;
  const glm::vec2 picture(620.0f * s, 300.0f * s);
  const glm::vec2 pictureCentre = mid + glm::vec2(0.0f, 90.0f * s);
  // Eight reference pixels larger on each side and painted first, so it remains as a frame round
  // the picture.
  pen.Box({pictureCentre - picture * 0.5f - glm::vec2(8.0f * s), pictureCentre + picture * 0.5f + glm::vec2(8.0f * s)},
          Rgba(255, 255, 255, 0.9f), 10.0f);
  pen.Picture({pictureCentre - picture * 0.5f, pictureCentre + picture * 0.5f});
  pen.Text(mid - glm::vec2(0.0f, 120.0f * s), 60.0f, Rgba(255, 255, 255), "Test ad");
  pen.Text(mid - glm::vec2(0.0f, 180.0f * s), 32.0f, Rgba(170, 190, 230), ad.formatName + " \u2013 simulated network");
  pen.Text(mid - glm::vec2(0.0f, 222.0f * s), 20.0f, Rgba(120, 135, 170), ad.unitId);
  if (!ad.hint.empty()) pen.Text({mid.x, 40.0f * s}, 26.0f, kBadge, ad.hint);
}

}  // namespace

void PaintTestAds(ImDrawList& list, ImFont& font, const TestAdView& view, glm::vec2 screen) {
  const Pen pen{list, font, screen, view.scale};
  for (const TestAdView::Banner& banner : view.banners) PaintBanner(pen, banner);
  if (view.dialog) PaintDialog(pen, *view.dialog);
  if (view.ad) PaintFullScreen(pen, *view.ad);
}

void DrawFramesWithTestAds(Engine& engine, GlRenderer& renderer, const TestAdOverlay* overlay) {
  if (overlay)
    renderer.SetUiLayer([overlay](ImDrawList& list, ImFont& font, glm::vec2 screen) {
      // Laid out for the screen size of this very call, so the ads follow a resized window.
      PaintTestAds(list, font, overlay->View(screen), screen);
    });
  engine.SetRenderHook([&engine, &renderer] { renderer.DrawFrame(engine); });
}

}  // namespace engine::gl
