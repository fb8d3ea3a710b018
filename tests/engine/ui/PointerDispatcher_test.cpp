// Pointers through the dispatcher: what a press, a drag and a release reach, over UI and world.
#include "engine/ui/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::PointerDispatcher;
using glm::vec2;

using Trace = std::vector<std::string>;

// Writes each pointer step of its object, and each operation a button runs, to a shared trace.
class PointerProbe : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "PointerProbe";
  static void Describe(engine::TypeBuilder<PointerProbe>& b) { b.Operation("Poke", &PointerProbe::Poke); }

  // Must be set before the probe sees a pointer step or a frame, since nothing checks it for null.
  // It points into the scene, whose trace outlives the engine.
  Trace* trace = nullptr;
  void Poke() { trace->push_back(Owner().Name() + " ran"); }

 protected:
  void OnPointerDown() override { trace->push_back(Owner().Name() + " down"); }
  void OnPointerUp() override { trace->push_back(Owner().Name() + " up"); }
  void OnPointerClick() override { trace->push_back(Owner().Name() + " click"); }
  // Only the probe on Play reports frames, so a Tick leaves one "frame" entry instead of one for
  // each probe in the scene.
  void OnFrame() override {
    if (Owner().Name() == "Play") trace->push_back("frame");
  }
};

// On a 1280×720 screen: the button "Play" centred at (340, 360), the bare touch pad "Hold" at
// (940, 360), a hidden modal canvas "Menu" covering everything, and under the screen's centre
// a crate 10 m ahead of the camera.
struct PointerScene {
  // Elements are 200×100, so Play spans x 240 to 440 and Hold x 840 to 1040, both y 310 to 410.
  // The world point at x 640 falls in the gap between them, where no HUD element can take the
  // pointer.
  static constexpr vec2 kPlay{340.0f, 360.0f};
  static constexpr vec2 kHold{940.0f, 360.0f};
  static constexpr vec2 kWorld{640.0f, 360.0f};

  /// The render state brings the dispatcher, as in every run.
  static PointerDispatcher& Install(engine::Engine& e) {
    engine::InstallRenderState(e);
    return *PointerDispatcher::Of(e);
  }

  // The engine is declared before the dispatcher, so it already exists when Install receives it.
  PointerScene() : dispatcher(Install(engine)) {
    auto& hud = engine.CreateObject("Hud");
    hud.AddComponent<engine::Canvas>();
    button = &Element(hud, "Play", kPlay).AddComponent<engine::Button>();
    // Element has already added the probe by now, so the lookup finds it and can be dereferenced.
    button->Bind(*button->Owner().GetComponent<PointerProbe>(), &PointerProbe::Poke);
    Element(hud, "Hold", kHold);

    auto& menuObject = engine.CreateObject("Menu");
    menu = &menuObject.AddComponent<engine::Canvas>();
    // Puts the menu above the HUD, so that enabling it is all a case needs to cover the buttons.
    menu->sortOrder = 1;
    menu->SetEnabled(false);
    menuObject.AddComponent<engine::Image>();

    auto& camera = engine.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    auto& crate = engine.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    crate.AddComponent<engine::Collider>(engine::BoxShape{{2.0f, 2.0f, 2.0f}});
    // The crate gets a probe but no Button, so a click on it shows up as pointer steps alone, with
    // no "ran" or "heard" entry.
    crate.AddComponent<PointerProbe>().trace = &trace;

    // Writes to the same trace as the probes, so the order between an operation and the listener
    // can be checked. The lambda keeps this, so the scene must stay at the address where it was
    // built.
    dispatcher.AddClickListener([this](engine::Button& b, bool ran) {
      trace.push_back("heard " + b.Owner().Name() + (ran ? " ran" : " idle"));
    });
  }

  engine::GameObject& Element(engine::GameObject& canvas, const char* name, vec2 centre) {
    auto& o = engine.CreateObject(name, &canvas);
    o.AddComponent<engine::UiRect>(vec2(0.0f), centre, vec2(200.0f, 100.0f));
    o.AddComponent<engine::Image>();
    o.AddComponent<PointerProbe>().trace = &trace;
    return o;
  }
  /// Runs FN between frames, as a script line does.
  void Between(const std::function<void()>& fn) { engine.RunBetweenFrames(fn); }

  // Declared before the engine, so it is destroyed after it and the probes' pointers hold for as
  // long as the probes live.
  Trace trace;
  engine::Engine engine;
  PointerDispatcher& dispatcher;
  engine::Button* button = nullptr;
  engine::Canvas* menu = nullptr;
};

TEST(PointerDispatcher, PressAndReleaseReachWhatLiesUnderThePressAndClickOnlyWhereTheyMeet) {
  using P = PointerScene;
  // An empty setUp leaves the scene as built. Expected traces are compared whole, so an extra step
  // or a different order fails the case too.
  const struct {
    const char* name;
    std::function<void(PointerScene&)> setUp;
    std::function<void(PointerDispatcher&)> pointer;
    Trace expected;
  } cases[] = {
      {"a tap on a button",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         d.Release(1, P::kPlay);
       },
       {"Play down", "Play up", "Play click", "Play ran", "heard Play ran"}},
      {"a slip within the drag travel still clicks",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         // 8 units off the press point is still on Play and counts as a tap.
         d.Release(1, P::kPlay + vec2(8.0f, 0.0f));
       },
       {"Play down", "Play up", "Play click", "Play ran", "heard Play ran"}},
      {"released over another element: let go, no click",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         // The release point is on Hold, yet Hold gets no entry: the step up goes to the object
         // that was pressed.
         d.Release(1, P::kHold);
       },
       {"Play down", "Play up"}},
      {"dragged away and back: no click",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         // At x 400 the pointer is still inside Play, whose right edge is at 440. So it is the
         // distance travelled that rules out the click, not leaving the element, and coming back
         // to the exact start doesn't restore it.
         d.Move(1, P::kPlay + vec2(60.0f, 0.0f));
         d.Release(1, P::kPlay);
       },
       {"Play down", "Play up"}},
      {"cancelled: no click",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         d.Cancel(1);
       },
       {"Play down", "Play up"}},
      {"a greyed-out button tells its behaviours but runs nothing",
       [](PointerScene& s) { s.button->interactable = false; },
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         d.Release(1, P::kPlay);
       },
       {"Play down", "Play up", "Play click"}},
      {"a layer above takes the pointer from everything below",
       [](PointerScene& s) { s.menu->SetEnabled(true); },
       [](PointerDispatcher& d) {
         d.Press(1, P::kPlay);
         d.Release(1, P::kPlay);
         d.Press(1, P::kWorld);
         d.Release(1, P::kWorld);
       },
       {}},
      {"no UI under the pointer: the camera ray's object",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kWorld);
         d.Release(1, P::kWorld);
       },
       {"Crate down", "Crate up", "Crate click"}},
      {"pressed on the world, released on the UI: no click",
       nullptr,
       [](PointerDispatcher& d) {
         d.Press(1, P::kWorld);
         d.Release(1, P::kPlay);
       },
       {"Crate down", "Crate up"}},
      {"two fingers: one holds while the other taps",
       nullptr,
       [](PointerDispatcher& d) {
         // Each pointer id keeps its own pressed object, so the complete tap of 2 doesn't disturb
         // 1, which still ends in a click on Hold.
         d.Press(1, P::kHold);
         d.Press(2, P::kPlay);
         d.Release(2, P::kPlay);
         d.Release(1, P::kHold);
       },
       {"Hold down", "Play down", "Play up", "Play click", "Play ran", "heard Play ran", "Hold up", "Hold click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointerScene scene;
    // The cases without setup hold an empty function, and calling one would throw.
    if (c.setUp) c.setUp(scene);
    scene.Between([&] { c.pointer(scene.dispatcher); });
    EXPECT_EQ(scene.trace, c.expected);
    // Every case uses pointer 1 and must leave it up, also when it was cancelled or the menu took
    // the press.
    EXPECT_FALSE(scene.dispatcher.IsDown(1));
  }
}

TEST(PointerDispatcher, TheHostsMouseAndTouchesArriveInThePlatformStepBeforeTheFrame) {
  PointerScene scene;
  scene.engine.Tick(1.0 / 60.0);  // the probes' first frame
  scene.trace.clear();
  // Down and up between two frames: both land in the next frame's platform step.
  auto& input = scene.engine.GetInput();
  // The position goes in before the button changes, so that the press lands on Play.
  input.SetMousePosition(PointerScene::kPlay);
  input.SetMouseButton(0, true);
  input.SetMouseButton(0, false);
  scene.engine.Tick(1.0 / 60.0);
  // "frame" comes last because the whole tap is delivered before the behaviours' frame step of the
  // same Tick.
  EXPECT_EQ(scene.trace, (Trace{"Play down", "Play up", "Play click", "Play ran", "heard Play ran", "frame"}));

  scene.trace.clear();
  input.SetTouches({{7, PointerScene::kHold, vec2(0.0f), engine::TouchPhase::Began}});
  scene.engine.Tick(1.0 / 60.0);
  // The third value is the step since the last position: 340 - 940 gives -600 across and 0 down.
  // The finger is now over Play, but Play gets no entry for it.
  input.SetTouches({{7, PointerScene::kPlay, PointerScene::kPlay - PointerScene::kHold, engine::TouchPhase::Moved}});
  scene.engine.Tick(1.0 / 60.0);
  input.SetTouches({{7, PointerScene::kPlay, vec2(0.0f), engine::TouchPhase::Ended}});
  scene.engine.Tick(1.0 / 60.0);
  // One "frame" for each of the three Ticks. The move writes nothing, and the release goes to
  // Hold, where the touch began, without a click.
  EXPECT_EQ(scene.trace, (Trace{"Hold down", "frame", "frame", "Hold up", "frame"})) << "a finger slid off the pad";
}

TEST(PointerDispatcher, WhileTheGameIsPausedNoPressLandsAndAHeldPointerIsLetGoWithoutAClick) {
  PointerScene scene;
  bool paused = false;
  // The query reads the local through a reference, so flipping it later changes the answer without
  // registering again.
  scene.engine.AddCoverQuery([&paused] { return paused; });
  // Pressed before the pause starts, so pointer 1 is already held when the game is covered.
  scene.Between([&] { scene.dispatcher.Press(1, PointerScene::kHold); });
  paused = true;
  scene.Between([&] {
    scene.dispatcher.Press(2, PointerScene::kPlay);
    scene.dispatcher.Release(2, PointerScene::kPlay);
    scene.dispatcher.Release(1, PointerScene::kHold);
  });
  // Pointer 2 leaves no trace at all, though the same tap would run Play in an unpaused game.
  // Pointer 1 is released right where it was pressed, which would otherwise click, and gets only
  // its step up.
  EXPECT_EQ(scene.trace, (Trace{"Hold down", "Hold up"}));
}

}  // namespace
