// Each canvas tree is walked in hierarchy order, so later siblings and children paint over
// earlier ones, as the hit test stacks them.
#include "engine/render/gl/UiPainter.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColourGrid.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace engine::gl {

namespace {

/// pixels the font atlas is rasterised at; text is scaled from it
constexpr float kAtlasSize = 48.0f;

ImU32 Colour(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

struct Painter {
  ImDrawList& list;
  ImFont* font;
  glm::vec2 screen;
  float scale;
  const Button* pressed;

  /// UI pixels are bottom-up, ImGui's top-down.
  ImVec2 Top(glm::vec2 p) const { return ImVec2(p.x, screen.y - p.y); }

  /// O and its children; ABOVE is the world rotation of O's parent, carried down the walk.
  void Paint(const GameObject& o, glm::quat above) {
    if (!IsShown(o)) return;
    const PixelRect r = ScreenRectOf(o, screen);
    const ImVec2 tl = Top({r.min.x, r.max.y}), br = Top({r.max.x, r.min.y});
    const auto* button = o.GetComponent<Button>();
    const bool disabled = button && !button->interactable;
    const glm::quat rotation = above * o.GetTransform().LocalRotation();
    const Turn turn = TurnOf(o, rotation, r);
    for (const auto& c : o.Components()) {
      if (!c->IsLive()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) {
        if (turn.turned)
          PaintTurnedImage(*image, tl, br, turn);
        else
          PaintImage(*image, tl, br, button, disabled);
      }
      if (const auto* text = dynamic_cast<const Text*>(c.get())) PaintText(*text, tl, br, disabled);
      if (const auto* grid = dynamic_cast<const ColourGrid*>(c.get())) PaintGrid(*grid, tl, br);
    }
    if (const auto* slider = o.GetComponent<Slider>()) PaintSlider(*slider, tl, br);
    if (const auto* bar = o.GetComponent<Scrollbar>()) PaintScrollbar(*bar, tl, br);
    // A scroll view's content is cut to its viewport, within any clip already pushed.
    const auto* view = o.GetComponent<ScrollView>();
    const bool clips = view && view->IsLive();
    if (clips) list.PushClipRect(tl, br, true);
    for (const GameObject* child : o.Children()) Paint(*child, rotation);
    if (clips) list.PopClipRect();
  }

  /// A turn of the object's picture about its pivot, in ImGui's top-down pixels.
  struct Turn {
    bool turned = false;
    ImVec2 pivot;
    /// radians anticlockwise on screen
    float angle = 0.0f;

    ImVec2 Apply(ImVec2 p) const {
      const float c = std::cos(angle), s = std::sin(angle), dx = p.x - pivot.x, dy = p.y - pivot.y;
      return ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    }
  };

  /// O's world rotation Q about z (a turn about another axis is not drawn), round the pivot of
  /// its rect R; below a hundredth of a degree the picture is drawn as laid out.
  Turn TurnOf(const GameObject& o, glm::quat q, const PixelRect& r) const {
    const float angle = 2.0f * std::atan2(q.z, q.w);
    if (std::abs(angle) < 2e-4f) return {};
    const auto* rect = o.GetComponent<UiRect>();
    const glm::vec2 pivot = r.min + (rect ? rect->pivot : glm::vec2(0.5f)) * r.Size();
    return {true, Top(pivot), angle};
  }

  void PaintImage(const Image& image, ImVec2 tl, ImVec2 br, const Button* button, bool disabled) {
    glm::vec4 c = image.colour;
    if (disabled)
      c = glm::vec4(glm::vec3(c) * 0.45f + 0.25f, c.a * 0.7f);
    else if (button && button == pressed)
      c = glm::vec4(glm::vec3(c) * 0.7f, c.a);
    if (c.a <= 0.0f) return;
    const float rounding = button ? std::min(12.0f * scale, 0.3f * (br.y - tl.y)) : 0.0f;
    const float fill = image.fillMethod == FillMethod::None ? 1.0f : image.FillAmount();
    if (image.fillMethod == FillMethod::Radial) {
      PaintRadial(image, tl, br, {}, Colour(c));
      return;
    }
    if (fill <= 0.0f) return;
    const ImVec2 end(tl.x + (br.x - tl.x) * fill, br.y);
    // The drop shadow only where it shows below the button: under the whole face it would
    // double the blended pixels a software rasteriser fills for the button.
    if (button)
      list.AddRectFilled(ImVec2(tl.x, std::max(tl.y, end.y - rounding)), ImVec2(end.x, end.y + 3.0f * scale),
                         Colour({0, 0, 0, 0.25f * c.a}), rounding, ImDrawFlags_RoundCornersBottom);
    list.AddRectFilled(tl, end, Colour(c), rounding);
    if (button && !disabled)
      list.AddRectFilled(tl, ImVec2(end.x, tl.y + (br.y - tl.y) * 0.45f), Colour({1, 1, 1, 0.10f * c.a}), rounding,
                         ImDrawFlags_RoundCornersTop);
  }

  /// A radial fill round the rect's centre, turned by TURN: a pie, or a band when the image
  /// leaves its middle empty.
  void PaintRadial(const Image& image, ImVec2 tl, ImVec2 br, const Turn& turn, ImU32 colour) {
    const float fill = image.FillAmount();
    if (fill <= 0.0f) return;
    const ImVec2 centre = turn.turned ? turn.Apply(ImVec2((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f))
                                      : ImVec2((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f);
    const float radius = 0.5f * std::min(br.x - tl.x, br.y - tl.y);
    // ImGui's angles run clockwise from the right; the fill's from the top, and a turn is anticlockwise.
    const float start = glm::radians(image.fillOrigin) - 1.5707963f - turn.angle;
    const float sweep = fill * 6.2831853f;
    const float inner = std::clamp(image.innerRadius, 0.0f, 1.0f) * radius;
    if (inner <= 0.0f) {
      list.PathLineTo(centre);
      list.PathArcTo(centre, radius, start, start + sweep, 48);
      list.PathFillConvex(colour);
      return;
    }
    // A band is not convex: a strip of quads between its two arcs.
    const int steps = std::max(2, static_cast<int>(std::ceil(48.0f * fill)));
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    list.PrimReserve(steps * 6, (steps + 1) * 2);
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int k = 0; k <= steps; ++k) {
      const float a = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
      const ImVec2 dir(std::cos(a), std::sin(a));
      list.PrimWriteVtx(ImVec2(centre.x + dir.x * inner, centre.y + dir.y * inner), uv, colour);
      list.PrimWriteVtx(ImVec2(centre.x + dir.x * radius, centre.y + dir.y * radius), uv, colour);
    }
    for (int k = 0; k < steps; ++k) {
      const auto at = static_cast<ImDrawIdx>(first + 2 * k);
      for (int corner : {0, 1, 3, 0, 3, 2}) list.PrimWriteIdx(static_cast<ImDrawIdx>(at + corner));
    }
  }

  /// An image turned about its pivot: a quad, or its radial fill; a horizontal fill is cut
  /// before the turn.
  void PaintTurnedImage(const Image& image, ImVec2 tl, ImVec2 br, const Turn& turn) {
    const ImU32 colour = Colour(image.colour);
    if (image.colour.a <= 0.0f) return;
    if (image.fillMethod == FillMethod::Radial) {
      PaintRadial(image, tl, br, turn, colour);
      return;
    }
    const float fill = image.fillMethod == FillMethod::None ? 1.0f : image.FillAmount();
    if (fill <= 0.0f) return;
    const float right = tl.x + (br.x - tl.x) * fill;
    list.AddQuadFilled(turn.Apply(tl), turn.Apply(ImVec2(right, tl.y)), turn.Apply(ImVec2(right, br.y)),
                       turn.Apply(ImVec2(tl.x, br.y)), colour);
  }

  /// One vertex per corner, each cell two triangles: the colours blend across the cells.
  void PaintGrid(const ColourGrid& grid, ImVec2 tl, ImVec2 br) {
    if (grid.columns < 1 || grid.rows < 1 || static_cast<int>(grid.corners.size()) != grid.CornerCount()) return;
    const int across = grid.columns + 1;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    list.PrimReserve(grid.columns * grid.rows * 6, grid.CornerCount());
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int r = 0; r <= grid.rows; ++r)
      for (int c = 0; c <= grid.columns; ++c) {
        // Rows run from the bottom up; ImGui's pixels from the top down.
        const ImVec2 at(tl.x + (br.x - tl.x) * static_cast<float>(c) / static_cast<float>(grid.columns),
                        br.y - (br.y - tl.y) * static_cast<float>(r) / static_cast<float>(grid.rows));
        list.PrimWriteVtx(at, uv, Colour(grid.corners[static_cast<std::size_t>(r * across + c)] * grid.colour));
      }
    for (int r = 0; r < grid.rows; ++r)
      for (int c = 0; c < grid.columns; ++c) {
        const auto at = static_cast<ImDrawIdx>(first + r * across + c);
        const auto up = static_cast<ImDrawIdx>(at + across);
        for (ImDrawIdx k : {at, static_cast<ImDrawIdx>(at + 1), static_cast<ImDrawIdx>(up + 1), at,
                            static_cast<ImDrawIdx>(up + 1), up})
          list.PrimWriteIdx(k);
      }
  }

  void PaintText(const Text& text, ImVec2 tl, ImVec2 br, bool disabled) {
    if (text.text.empty()) return;
    glm::vec4 c = text.colour;
    if (disabled) c.a *= 0.5f;
    const float size = text.fontSize * scale;
    const float wrap = std::max(1.0f, br.x - tl.x);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.text.c_str());
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0 ? tl.x : column == 1 ? (tl.x + br.x - extent.x) * 0.5f : br.x - extent.x;
    const float y = row == 0 ? tl.y : row == 1 ? (tl.y + br.y - extent.y) * 0.5f : br.y - extent.y;
    // A soft drop shadow keeps light labels legible over the bright sky and snow.
    list.AddText(font, size, ImVec2(x + 0.06f * size, y + 0.06f * size), Colour({0, 0, 0, 0.45f * c.a}),
                 text.text.c_str(), nullptr, wrap);
    // The outline is the text stamped round a circle under the letters; eight stamps leave no
    // gap at the widths a label takes (a few pixels).
    const float outline = text.outlineWidth * scale;
    if (outline > 0.0f && text.outlineColour.a > 0.0f) {
      const ImU32 edge = Colour({glm::vec3(text.outlineColour), text.outlineColour.a * c.a});
      for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 0.785398f;
        list.AddText(font, size, ImVec2(x + outline * std::cos(angle), y + outline * std::sin(angle)), edge,
                     text.text.c_str(), nullptr, wrap);
      }
    }
    list.AddText(font, size, ImVec2(x, y), Colour(c), text.text.c_str(), nullptr, wrap);
  }

  void PaintSlider(const Slider& slider, ImVec2 tl, ImVec2 br) {
    const float span = slider.Max() - slider.Min();
    // An empty range would divide by zero, so the knob then rests at the left end.
    const float t = span > 0.0f ? (slider.Value() - slider.Min()) / span : 0.0f;
    const float midY = (tl.y + br.y) * 0.5f, half = 5.0f * scale;
    list.AddRectFilled(ImVec2(tl.x, midY - half), ImVec2(br.x, midY + half), Colour({0.1f, 0.1f, 0.12f, 0.8f}), half);
    const float x = tl.x + (br.x - tl.x) * t;
    list.AddRectFilled(ImVec2(tl.x, midY - half), ImVec2(x, midY + half), Colour({0.98f, 0.72f, 0.15f, 1.0f}), half);
    list.AddCircleFilled(ImVec2(x, midY), 14.0f * scale, Colour({1, 1, 1, 1}), 24);
  }

  void PaintScrollbar(const Scrollbar& bar, ImVec2 tl, ImVec2 br) {
    const float h = br.y - tl.y, handle = std::max(h * bar.Size(), 20.0f * scale);
    // A value of 1 puts the handle at the top. With a 200 pixel bar, a size of 0.25 and a value of
    // 0.5, the handle is 50 high and starts 75 below the top.
    const float top = tl.y + (h - handle) * (1.0f - bar.Value());
    list.AddRectFilled(tl, br, Colour({0, 0, 0, 0.3f}), 6.0f * scale);
    list.AddRectFilled(ImVec2(tl.x + 2, top), ImVec2(br.x - 2, top + handle), Colour({1, 1, 1, 0.7f}), 6.0f * scale);
  }
};

}  // namespace

std::unique_ptr<UiPainter> UiPainter::Create(const std::filesystem::path& font, std::string& error) {
  if (!std::filesystem::exists(font)) {
    error = "the UI font " + font.string() + " is missing";
    return nullptr;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::unique_ptr<UiPainter> painter(new UiPainter());
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x2190, 0x2193, 0x25B2, 0x25BC, 0x2605, 0x2606, 0};
  painter->font_ = io.Fonts->AddFontFromFileTTF(font.string().c_str(), kAtlasSize, nullptr, kRanges);
  if (!painter->font_) {
    error = "the UI font " + font.string() + " cannot be read";
    ImGui::DestroyContext();
    return nullptr;
  }
  if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    error = "the UI renderer does not start on this OpenGL";
    ImGui::DestroyContext();
    return nullptr;
  }
  return painter;
}

UiPainter::~UiPainter() {
  // The renderer's state hangs off the ImGui context, so it shuts down first.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void UiPainter::Draw(Engine& engine, int width, int height, RenderStats& stats) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));

  const Input& input = engine.GetInput();
  const Button* pressed = nullptr;
  if (input.GetMouseButton(0)) pressed = HitTest(engine, screen, input.MousePosition()).button;

  std::vector<Canvas*> canvases;
  for (Canvas* c : RenderRegistryOf(engine).canvases.Items()) {
    if (!c->IsLive()) continue;
    bool nested = false;
    for (const GameObject* p = c->Owner().Parent(); p && !nested; p = p->Parent())
      nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) canvases.push_back(c);
  }
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationIndex() < b->CreationIndex();
  });
  for (const Canvas* canvas : canvases) {
    Painter painter{list, font_, screen, canvas->ScaleFactor(screen), pressed};
    const GameObject& root = canvas->Owner();
    const Transform* parent = root.Parent() ? &root.Parent()->GetTransform() : nullptr;
    painter.Paint(root, parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  if (layer_) layer_(list, *font_, screen);

  if (!overlay_.empty()) {
    const float size = 18.0f * std::max(0.6f, screen.y / 720.0f);
    list.AddRectFilled(ImVec2(8, 8), ImVec2(8 + 24 * size, 12 + size * 1.25f * static_cast<float>(overlay_.size())),
                       Colour({0, 0, 0, 0.6f}), 6.0f);
    float y = 10.0f;
    for (const std::string& line : overlay_) {
      list.AddText(font_, size, ImVec2(14, y), Colour({0.6f, 1.0f, 0.6f, 1.0f}), line.c_str());
      y += size * 1.25f;
    }
  }

  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  for (int i = 0; i < data->CmdListsCount; ++i) {
    stats.drawCalls += static_cast<std::uint32_t>(data->CmdLists[i]->CmdBuffer.Size);
    stats.triangles += static_cast<std::uint64_t>(data->CmdLists[i]->IdxBuffer.Size / 3);
  }
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace engine::gl
