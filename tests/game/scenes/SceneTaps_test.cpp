// Every scene as a run starts it, in each state its panels can show, tapped button by button
// through the pointer dispatcher: each button runs its own operation and none hides another.
// A button in a scroll view is scrolled into sight before its tap.
#include <gtest/gtest.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/host/TestAdOverlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/GameModule.h"
#include "game/ads/BonusScript.h"
#include "game/level/LevelFixture.h"
#include "game/vehicle/JSCustomButton.h"

namespace {

using engine::GameObject;

/// The panels each scene's behaviours show and hide, bottom to top. A panel is meant to cover
/// what lies below it; buttons of one panel, or of the scene's always-shown canvases, are not.
/// A panel inside another shows with it.
const std::map<std::string, std::vector<std::string>> kPanels = {
    {"Loading", {}},
    {"MainMenu",
     {"MainMenu/Menu", "MainMenu/ModesPanel", "MainMenu/Level", "MainMenu/VehiclePanel", "MainMenu/SettingPanel",
      "MainMenu/LinksPanel", "MainMenu/CarouselPanel", "MainMenu/BonusPanel", "MainMenu/PrivacyPanel",
      "MainMenu/loading", "MainMenu/QuitSetting"}},
    {"demo",
     {"Canvas/InstructionPanel", "Canvas/WinPanel", "Canvas/LosePanel", "PauseMenu", "PauseMenu/Panel/QuitConfirm",
      "loadingPanel"}},
    {"Ending",
     {"endScreen/Canvas/winpanel", "endScreen/Canvas/losepanel", "endScreen/Canvas/Loading",
      "endScreen/Canvas/QuitSetting"}},
    {"TestBench", {}},
    {"AdsTest", {}},
    {"AdsCheck", {}},
    {"TestTrack", {}},
};

/// Profiles a scene is also started with, where what shows depends on the profile (integer keys).
using Profile = std::vector<std::pair<std::string, int>>;
std::vector<Profile> ProfilesOf(const std::string& scene) {
  // A free mode, then a level, whose pause menu also offers the skip.
  if (scene == "demo") return {{}, {{"LevelNumber", 7}}};
  if (scene != "MainMenu") return {{}};
  // A first run (with its privacy notice), then each count of unlocked levels: the list shows
  // the unlock-by-ad marker of one level at a time, and level 20 only when all are open. Only
  // the bonus step to collect can be pressed, so the counts take each step in turn.
  std::vector<Profile> profiles{{}};
  for (int lock = 2; lock <= 20; ++lock)
    profiles.push_back({{"onlyone", 1}, {"LockNumber", lock}, {"Bonus", (lock - 2) % game::BonusScript::kSteps}});
  return profiles;
}

std::string PathOf(const GameObject& o) { return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name(); }

bool IsUnder(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

void SetShown(GameObject& panel, bool shown) {
  if (auto* canvas = panel.GetComponent<engine::Canvas>())
    canvas->SetEnabled(shown);
  else
    panel.SetActive(shown);
}

void CollectTappables(GameObject& o, std::vector<GameObject*>& out) {
  if (o.GetComponent<engine::Button>() || o.GetComponent<game::JSCustomButton>()) out.push_back(&o);
  for (GameObject* child : o.Children()) CollectTappables(*child, out);
}

/// One scene started as a run starts it, with one of its panels shown (or none) over its
/// always-shown canvases.
class SceneState {
 public:
  SceneState(const std::string& scene, const std::string* panel, const Profile& profile, engine::Resolution screen)
      : panel_(panel) {
    run_.engine.GetService<engine::Screen>()->SetResolution(screen.width, screen.height, false);
    game::RegisterGame(run_.engine);
    for (const auto& [key, value] : profile) run_.engine.GetStore().SetInt(key, value);
    run_.Start(scene);
    run_.Frames(3);  // the creation and first-frame steps that show and hide panels
    for (const std::string& path : kPanels.at(scene)) {
      GameObject* o = run_.engine.FindByPath(path);
      EXPECT_TRUE(o) << scene << " has no panel " << path;
      if (o) panels_.push_back(o);
    }
    for (GameObject* root : run_.engine.RootObjects()) CollectTappables(*root, all_);
    engine::PointerDispatcher::Of(run_.engine)->AddClickListener([this](engine::Button& b, bool ran) {
      heard_.push_back(PathOf(b.Owner()) + (ran ? "" : " (ran nothing)"));
    });
  }

  /// Hides every panel but the state's own and those it lies in, as its behaviours would have
  /// it, undoing what a tap before may have changed.
  void Apply() {
    const GameObject* own = nullptr;
    for (GameObject* p : panels_)
      if (panel_ && PathOf(*p) == *panel_) own = p;
    for (GameObject* p : panels_) SetShown(*p, own && IsUnder(*own, *p));
    for (GameObject* o : all_)
      if (auto* b = o->GetComponent<game::JSCustomButton>()) b->isButtonPressed = b->isButtonClicked = false;
    heard_.clear();
  }

  /// The panel O belongs to, or "" for the always-shown canvases.
  std::string LayerOf(const GameObject& o) const {
    std::string layer;
    for (GameObject* p : panels_)
      if (IsUnder(o, *p)) layer = PathOf(*p);  // the innermost, listed last if nested
    return layer;
  }

  std::vector<GameObject*> ShownTappables() const {
    std::vector<GameObject*> shown;
    for (GameObject* o : all_) {
      const auto* button = o->GetComponent<engine::Button>();
      const auto* custom = o->GetComponent<game::JSCustomButton>();
      if ((button && button->AcceptsInput()) || (custom && engine::IsShown(*o) && custom->Enabled()))
        shown.push_back(o);
    }
    return shown;
  }

  engine::PixelRect RectOf(const GameObject& o) const { return engine::ScreenRectOf(o, Screen()); }
  /// The part a scroll view above O leaves in sight.
  engine::PixelRect VisibleRectOf(const GameObject& o) const { return engine::VisibleRectOf(o, Screen()); }
  glm::vec2 Screen() const { return engine::PointerScreenSize(run_.engine); }
  engine::Engine& Engine() { return run_.engine; }
  const std::vector<GameObject*>& All() const { return all_; }
  const std::vector<std::string>& Heard() const { return heard_; }

 private:
  level_test::Harness run_;
  const std::string* panel_;
  std::vector<GameObject*> panels_;
  std::vector<GameObject*> all_;
  std::vector<std::string> heard_;
};

/// Moves the scrollbar of the nearest scroll view above O, from its start in twentieths, until
/// O's centre lies in sight, as a player scrolls to a level further down the list. False when
/// no value shows it; true at once when it is in sight or under no scroll view.
bool ScrollIntoView(GameObject& o, glm::vec2 screen) {
  const auto centreShown = [&] {
    const engine::PixelRect rect = engine::ScreenRectOf(o, screen);
    return engine::VisibleRectOf(o, screen).Contains((rect.min + rect.max) * 0.5f);
  };
  if (centreShown()) return true;
  for (GameObject* p = o.Parent(); p; p = p->Parent()) {
    auto* view = p->GetComponent<engine::ScrollView>();
    if (!view || !view->scrollbar.Get()) continue;
    for (int step = 0; step <= 20; ++step) {
      view->scrollbar->SetValue(static_cast<float>(step) / 20.0f);
      if (centreShown()) return true;
    }
    return false;
  }
  return false;
}

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  const auto empty = [](const engine::PixelRect& r) { return r.min.x >= r.max.x || r.min.y >= r.max.y; };
  if (empty(a) || empty(b)) return false;  // scrolled out of sight
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// Labels named "Title" under O that show: the panels' headings.
void CollectTitles(GameObject& o, std::vector<GameObject*>& out) {
  if (o.Name() == "Title" && o.GetComponent<engine::Text>() && engine::IsShown(o)) out.push_back(&o);
  for (GameObject* child : o.Children()) CollectTitles(*child, out);
}

/// R lies on the screen; a rect scrolled out of its list's sight (empty) holds nothing to cut.
bool Inside(const engine::PixelRect& r, glm::vec2 screen) {
  if (r.min.x >= r.max.x || r.min.y >= r.max.y) return true;
  constexpr float kSlack = 0.5f;  // pixels of rounding
  return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= screen.x + kSlack && r.max.y <= screen.y + kSlack;
}

/// The UI font's advances, as the window's painter lays text out: no kerning, words wrapped at
/// spaces to the label's width, one font size per line.
class TextWidths {
 public:
  TextWidths() {
    std::ifstream in(engine::AssetsFolder() / "fonts" / "DejaVuSans-Bold.ttf", std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok_ = !bytes_.empty() && stbtt_InitFont(&font_, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
  }
  bool Ok() const { return ok_; }
  /// Pixels TEXT (UTF-8, one line) takes at SIZE pixels.
  float Width(const std::string& text, float size) const {
    const float scale = stbtt_ScaleForPixelHeight(&font_, size);
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      // UTF-8: the code point and its length
      const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      int code = length == 1 ? c : c & (0x3F >> (length - 1));
      for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font_, code, &advance, &bearing);
      width += static_cast<float>(advance) * scale;
      i += static_cast<std::size_t>(length);
    }
    return width;
  }
  /// Lines TEXT takes in a box WIDE pixels across at SIZE, wrapped at spaces; a word wider than
  /// the box counts as infinitely many.
  int Lines(const std::string& text, float size, float wide) const {
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string paragraph = text.substr(start, end - start);
      float line = 0.0f;
      ++lines;
      for (std::size_t w = 0; w <= paragraph.size();) {
        const std::size_t space = std::min(paragraph.find(' ', w), paragraph.size());
        const float word = Width(paragraph.substr(w, space - w), size), gap = Width(" ", size);
        if (word > wide) return 1000;
        if (line > 0.0f && line + gap + word > wide) {
          ++lines;
          line = word;
        } else {
          line += (line > 0.0f ? gap : 0.0f) + word;
        }
        w = space + 1;
      }
      start = end + 1;
    }
    return lines;
  }

 private:
  std::vector<unsigned char> bytes_;
  stbtt_fontinfo font_{};
  bool ok_ = false;
};

void CollectLabels(GameObject& o, std::vector<GameObject*>& out) {
  if (const auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty() && engine::IsShown(o))
    out.push_back(&o);
  for (GameObject* child : o.Children()) CollectLabels(*child, out);
}

/// Screen pixels per reference pixel of the canvas O is drawn on.
float ScaleOf(const GameObject& o, glm::vec2 screen) {
  const engine::Canvas* root = nullptr;
  for (const GameObject* p = &o; p; p = p->Parent())
    if (const auto* canvas = p->GetComponent<engine::Canvas>()) root = canvas;
  return root ? root->ScaleFactor(screen) : 1.0f;
}

/// A landscape screen of a phone or a tablet.
struct Shape {
  const char* name;
  engine::Resolution size;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.size.width << "x" << shape.size.height; }

class SceneTaps : public ::testing::TestWithParam<Shape> {};

// On every screen shape the game meets, every shown button lies on the screen and clear of the
// ads, is tapped at its centre and runs its own operation; every panel title shows whole and
// clear of the banner; every label fits its box; the level's instructions leave the countdown
// in view.
TEST_P(SceneTaps, EveryShownButtonRunsItsOwnOperationAtItsCentreAndOnlyPanelsCoverOthers) {
  const engine::Resolution size = GetParam().size;
  const TextWidths widths;
  ASSERT_TRUE(widths.Ok()) << "the UI font is not in the assets";
  level_test::Harness registry;
  game::RegisterGame(registry.engine);
  for (const std::string& scene : registry.engine.GetScenes().Names()) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(kPanels.count(scene)) << "list the panels of the new scene " << scene;
    std::vector<const std::string*> states{nullptr};
    for (const std::string& panel : kPanels.at(scene)) states.push_back(&panel);

    std::set<std::string> tapped;
    std::vector<std::string> buttons;
    for (const Profile& profile : ProfilesOf(scene))
      for (const std::string* panel : states) {
        SCOPED_TRACE(panel ? "with " + *panel : "with no panel");
        SCOPED_TRACE("profile keys set: " + std::to_string(profile.size()));
        SceneState state(scene, panel, profile, size);
        state.Apply();
        if (buttons.empty())
          for (GameObject* o : state.All()) buttons.push_back(PathOf(*o));

        const std::vector<GameObject*> shown = state.ShownTappables();
        for (std::size_t i = 0; i < shown.size(); ++i) {
          for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const std::string a = state.LayerOf(*shown[i]), b = state.LayerOf(*shown[j]);
            if (a != b && (!a.empty() || !b.empty())) continue;  // a panel over what lies below
            EXPECT_FALSE(Overlap(state.VisibleRectOf(*shown[i]), state.VisibleRectOf(*shown[j])))
                << PathOf(*shown[i]) << " overlaps " << PathOf(*shown[j]);
          }
        }

        // The banner ad lies across the top centre of these scenes, the end screen's medium
        // rectangle in the bottom-left corner, over all of their UI; both scale as the test ads
        // do, with the tighter of the screen's two axes.
        const glm::vec2 screen = state.Screen();
        const float adScale = std::min(screen.x / engine::kReferenceCanvas.x, screen.y / engine::kReferenceCanvas.y);
        const glm::vec2 banner = glm::vec2(320.0f, 50.0f) * engine::TestAdOverlay::kReferencePixelsPerDp * adScale;
        const glm::vec2 mrec = glm::vec2(300.0f, 250.0f) * engine::TestAdOverlay::kReferencePixelsPerDp * adScale;
        std::vector<engine::PixelRect> ads;
        if (scene == "MainMenu" || scene == "demo" || scene == "Ending")
          ads.push_back(
              {{(screen.x - banner.x) * 0.5f, screen.y - banner.y}, {(screen.x + banner.x) * 0.5f, screen.y}});
        if (scene == "Ending") ads.push_back({{0.0f, 0.0f}, mrec});
        for (const engine::PixelRect& ad : ads)
          for (GameObject* o : shown)
            EXPECT_FALSE(Overlap(state.VisibleRectOf(*o), ad)) << PathOf(*o) << " lies under an ad";
        for (GameObject* o : shown)
          EXPECT_TRUE(Inside(state.VisibleRectOf(*o), screen)) << PathOf(*o) << " is cut off by the screen's edge";
        std::vector<GameObject*> titles;
        for (GameObject* root : state.Engine().RootObjects()) CollectTitles(*root, titles);
        for (GameObject* title : titles) {
          EXPECT_TRUE(Inside(state.RectOf(*title), screen)) << PathOf(*title) << " is cut off by the screen's edge";
          for (const engine::PixelRect& ad : ads)
            EXPECT_FALSE(Overlap(state.RectOf(*title), ad)) << PathOf(*title) << " lies under an ad";
        }
        // Every label fits its box: no word wider than it, no more lines than its height holds
        // (a line is the font size tall; a quarter of a line may stand out).
        std::vector<GameObject*> labels;
        for (GameObject* root : state.Engine().RootObjects()) CollectLabels(*root, labels);
        for (GameObject* o : labels) {
          const engine::PixelRect box = state.RectOf(*o);
          if (state.VisibleRectOf(*o).Size().y <= 0.0f) continue;  // scrolled out of sight
          const auto& text = *o->GetComponent<engine::Text>();
          const float px = text.fontSize * ScaleOf(*o, screen);
          const int lines = widths.Lines(text.text, px, box.Size().x);
          EXPECT_LE((static_cast<float>(lines) - 0.25f) * px, box.Size().y)
              << PathOf(*o) << ": \"" << text.text << "\" takes " << lines << " lines of " << px << " px in a box of "
              << box.Size().x << " x " << box.Size().y;
        }
        GameObject* instructions = state.Engine().FindByPath("Canvas/InstructionPanel");
        GameObject* timer = state.Engine().FindByPath("Canvas/timer");
        if (instructions && timer && engine::IsShown(*instructions)) {
          EXPECT_FALSE(Overlap(state.RectOf(*instructions), state.RectOf(*timer)))
              << "the instructions cover the timer";
        }

        for (GameObject* o : shown) {
          const std::string path = PathOf(*o);
          SCOPED_TRACE(path);
          state.Apply();
          // A button scrolled out of its list's view is not hit where it lies: scroll to it first.
          ASSERT_TRUE(ScrollIntoView(*o, state.Screen())) << "out of sight at every scroll position";
          const engine::PixelRect rect = state.RectOf(*o);
          const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
          GameObject* hit = engine::HitTest(state.Engine(), state.Screen(), centre).target;
          ASSERT_TRUE(hit) << "nothing to tap at its centre";
          if (!IsUnder(*hit, *o)) {
            const std::string cover = state.LayerOf(*hit);
            EXPECT_TRUE(!cover.empty() && cover != state.LayerOf(*o)) << "covered by " << PathOf(*hit);
            continue;
          }
          auto& dispatcher = *engine::PointerDispatcher::Of(state.Engine());
          state.Engine().RunBetweenFrames([&] {
            dispatcher.Press(0, centre);
            dispatcher.Release(0, centre);
          });
          tapped.insert(path);
          if (o->GetComponent<engine::Button>()) {
            EXPECT_EQ(state.Heard(), std::vector<std::string>{path});
            continue;
          }
          EXPECT_TRUE(state.Heard().empty());
          for (GameObject* other : state.All()) {
            if (auto* b = other->GetComponent<game::JSCustomButton>()) {
              EXPECT_EQ(b->isButtonClicked, other == o) << PathOf(*other);
              EXPECT_FALSE(b->isButtonPressed) << PathOf(*other);
            }
          }
        }
      }
    for (const std::string& path : buttons) EXPECT_TRUE(tapped.count(path)) << path << " is never tapped";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneTaps,
                         ::testing::Values(Shape{"Wide16x9", {1280, 720}}, Shape{"Phone19x9", {2340, 1080}},
                                           Shape{"Phone20x9", {2400, 1080}}, Shape{"Tablet16x10", {1920, 1200}},
                                           Shape{"Tablet4x3", {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
