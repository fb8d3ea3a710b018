// The page's events (html5: keys, mouse, touches, visibility, gamepads) become the engine's
// input and app state between animation frames; the frame's time is the wall clock's.
#include "engine/host/web/PageHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostInput.h"
#include "engine/host/TestAdOverlay.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/AdOverlayPainter.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/Device.h"

namespace engine {

namespace {

/// Engine key names (engine/input/Input.h) for the page's KeyboardEvent.code; others are not reported.
std::string KeyName(const char* code) {
  const std::string c = code;
  if (c.size() == 4 && c.starts_with("Key")) return c.substr(3);
  if (c.size() == 6 && c.starts_with("Digit")) return "Alpha" + c.substr(5);
  if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F' && c[1] >= '1' && c[1] <= '9') return c;
  static const std::map<std::string, const char*> kNames{{"Space", "Space"},
                                                         {"Escape", "Escape"},
                                                         {"Enter", "Return"},
                                                         {"Tab", "Tab"},
                                                         {"Backspace", "Backspace"},
                                                         {"ArrowUp", "UpArrow"},
                                                         {"ArrowDown", "DownArrow"},
                                                         {"ArrowLeft", "LeftArrow"},
                                                         {"ArrowRight", "RightArrow"},
                                                         {"ShiftLeft", "LeftShift"},
                                                         {"ShiftRight", "RightShift"},
                                                         {"ControlLeft", "LeftControl"},
                                                         {"AltLeft", "LeftAlt"},
                                                         {"ControlRight", "RightControl"},
                                                         {"AltRight", "RightAlt"},
                                                         {"PageUp", "PageUp"},
                                                         {"PageDown", "PageDown"},
                                                         {"Home", "Home"},
                                                         {"End", "End"}};
  auto it = kNames.find(c);
  return it == kNames.end() ? std::string() : it->second;
}

/// stick travel (0..1) past which a gamepad axis counts as a held key
constexpr float kStickDeadZone = 0.3f;

/// The standard gamepad mapping's buttons, as the desktop host maps SDL's.
constexpr struct {
  int button;
  const char* key;
} kPadKeys[] = {{0, "H"}, {1, "P"}, {2, "T"}, {3, "E"}, {5, "Space"}, {9, "Escape"}};

// Whether the page's layout stands in portrait (the page shows "Turn your phone" then).
EM_JS(int, PageIsPortrait, (), { return window.innerHeight > window.innerWidth ? 1 : 0; });

// Browsers start sound only after a gesture: the first touch, click or key resumes every audio
// context OpenAL made (suspended until then, with no error of ours).
EM_JS(void, ResumeAudioOnFirstGesture, (), {
  const resume = function() {
    if (typeof AL == "object" && AL.contexts)
      for (const id in AL.contexts) {
        const ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state != "running") ctx.audioCtx.resume();
      }
  };
  for (const kind of["pointerdown", "touchend", "keydown"]) window.addEventListener(kind, resume, {capture : true});
});

}  // namespace

/// The page's state and the handlers of its events, each called by the browser between frames.
struct PageHost::Platform {
  Engine* engine = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  /// owned by the engine as its RenderBackend while the page runs
  gl::GlRenderer* renderer = nullptr;
  std::unique_ptr<TestAdOverlay> testAds;
  FingerTracker fingers;
  PadKeys padKeys;
  double lastFrame = 0.0;
  int drawW = 1, drawH = 1;  ///< canvas pixels
  double pixelRatio = 1.0;   ///< canvas pixels per CSS pixel
  /// the page's full screen as last asked for or seen, to tell the game's changes from the browser's
  bool fullScreen = false;

  /// CSS pixels from the canvas's top-left to drawable pixels from its bottom-left.
  glm::vec2 ToPixels(double x, double y) const {
    return glm::vec2(static_cast<float>(x * pixelRatio), static_cast<float>(drawH - y * pixelRatio));
  }
  void ReadGamepads(Input& input);

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
};

void PageHost::Platform::ReadGamepads(Input& input) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = emscripten_get_num_gamepads();
  if (count <= 0) return;
  // The stick and d-pad steer through the same keys as A and D; the triggers are W and S.
  float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
  std::map<std::string, bool> buttons;
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    if (pad.numAxes > 0) steer += static_cast<float>(pad.axis[0]);
    if (pad.numButtons > 15) steer += static_cast<float>(pad.digitalButton[15] - pad.digitalButton[14]);
    if (pad.numButtons > 7) {
      throttle += static_cast<float>(pad.analogButton[7]);
      brake += static_cast<float>(pad.analogButton[6]);
    }
    for (const auto& [button, key] : kPadKeys)
      if (button < pad.numButtons) buttons[key] = buttons[key] || pad.digitalButton[button];
  }
  for (const auto& [key, down] : buttons) padKeys.Set(input, key, down);
  padKeys.Set(input, "D", steer > kStickDeadZone);
  padKeys.Set(input, "A", steer < -kStickDeadZone);
  padKeys.Set(input, "W", throttle > kStickDeadZone);
  padKeys.Set(input, "S", brake > kStickDeadZone);
}

EM_BOOL PageHost::Platform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& p = *static_cast<Platform*>(self);
  const std::string name = KeyName(e->code);
  if (name.empty()) return EM_FALSE;
  if (!e->repeat) p.engine->GetInput().SetKey(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // The browser's own keys (reload, full screen, the developer tools) stay the browser's.
  return name != "F5" && name != "F11" && name != "F12";
}

EM_BOOL PageHost::Platform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& p = *static_cast<Platform*>(self);
  Input& input = p.engine->GetInput();
  input.SetMousePosition(p.ToPixels(e->targetX, e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
    input.SetMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  }
  return EM_TRUE;
}

EM_BOOL PageHost::Platform::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
  // One notch of a wheel scrolls about 100 CSS pixels; upward is positive, as SDL reports it.
  static_cast<Platform*>(self)->engine->GetInput().AddScroll(static_cast<float>(-e->deltaY / 100.0));
  return EM_TRUE;
}

EM_BOOL PageHost::Platform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& p = *static_cast<Platform*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& point = e->touches[i];
    if (!point.isChanged) continue;
    p.fingers.Update(point.identifier, p.ToPixels(point.targetX, point.targetY),
                     type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchPhase::Began
                     : type == EMSCRIPTEN_EVENT_TOUCHEND    ? TouchPhase::Ended
                     : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Canceled
                                                            : TouchPhase::Moved);
  }
  // Handled here: the browser makes no mouse events of the fingers and does not scroll the page.
  return EM_TRUE;
}

EM_BOOL PageHost::Platform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  // A hidden page (another tab, the phone locked) is an app gone to the background.
  static_cast<Platform*>(self)->engine->GetDevice().SetAppState(e->hidden ? AppState::Background
                                                                          : AppState::Foreground);
  return EM_FALSE;
}

std::unique_ptr<PageHost> PageHost::Create(Engine& engine, const PageOptions& options, std::string& error) {
  std::unique_ptr<PageHost> host(new PageHost(engine, options));
  Platform& p = *host->platform_;
  p.engine = &engine;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.alpha = EM_FALSE;
  // The test reads the canvas back after the frame is shown.
  attributes.preserveDrawingBuffer = EM_FALSE;
  p.context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
  if (p.context <= 0) {
    error = "this browser gives the page no WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(p.context);
  std::unique_ptr<gl::GlRenderer> renderer = gl::GlRenderer::Create(AssetsFolder() / gl::GlRenderer::kUiFont, error);
  if (!renderer) return nullptr;
  p.renderer = renderer.get();
  // The browser paces the frames and WebGL allows no waiting on the GPU.
  p.renderer->SetHostPaced(true);
  engine.AddService<RenderBackend>(std::move(renderer));

  if (Screen* screen = engine.GetService<Screen>()) {
    int w = 0, h = 0;
    emscripten_get_screen_size(&w, &h);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), options.maxPixelRatio);
    screen->SetDisplayResolution({std::max(1, static_cast<int>(w * ratio)), std::max(1, static_cast<int>(h * ratio))});
  }
  host->MatchScreen();
  p.testAds = InstallTestAdOverlay(engine, options.attended);
  gl::DrawFramesWithTestAds(engine, *p.renderer, p.testAds.get());

  const char* canvas = options.canvas.c_str();
  Platform* self = &p;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Platform::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Platform::OnKey);
  emscripten_set_mousedown_callback(canvas, self, EM_TRUE, &Platform::OnMouse);
  emscripten_set_mouseup_callback(canvas, self, EM_TRUE, &Platform::OnMouse);
  emscripten_set_mousemove_callback(canvas, self, EM_TRUE, &Platform::OnMouse);
  emscripten_set_wheel_callback(canvas, self, EM_TRUE, &Platform::OnWheel);
  emscripten_set_touchstart_callback(canvas, self, EM_TRUE, &Platform::OnTouch);
  emscripten_set_touchmove_callback(canvas, self, EM_TRUE, &Platform::OnTouch);
  emscripten_set_touchend_callback(canvas, self, EM_TRUE, &Platform::OnTouch);
  emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, &Platform::OnTouch);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, &Platform::OnVisibility);
  ResumeAudioOnFirstGesture();
  p.lastFrame = emscripten_get_now();
  engine.GetLog().Info("Page open at " + std::to_string(p.drawW) + "x" + std::to_string(p.drawH) + ": " +
                       p.renderer->Describe() + ".");
  return host;
}

PageHost::PageHost(Engine& engine, const PageOptions& options)
    : Host(engine, std::nullopt), options_(options), platform_(std::make_unique<Platform>()) {}

PageHost::~PageHost() {
  emscripten_cancel_main_loop();
  engine_.SetRenderHook(nullptr);
  if (platform_->renderer) engine_.AddService<RenderBackend>(std::make_unique<NullRenderBackend>());
  if (platform_->context > 0) emscripten_webgl_destroy_context(platform_->context);
}

const TestAdOverlay* PageHost::TestAds() const { return platform_->testAds.get(); }

void PageHost::Run() { emscripten_set_main_loop_arg(&PageHost::AnimationFrame, this, 0, EM_FALSE); }

void PageHost::AnimationFrame(void* self) {
  auto& host = *static_cast<PageHost*>(self);
  if (PageIsPortrait()) {
    // Paused while the page asks to be turned: no game time passes meanwhile.
    host.platform_->lastFrame = emscripten_get_now();
    return;
  }
  if (!host.Step()) emscripten_cancel_main_loop();
}

void PageHost::MatchScreen() {
  Platform& p = *platform_;
  double cssW = 1.0, cssH = 1.0;
  emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
  p.pixelRatio = std::min(emscripten_get_device_pixel_ratio(), options_.maxPixelRatio);
  const int w = std::max(1, static_cast<int>(cssW * p.pixelRatio));
  const int h = std::max(1, static_cast<int>(cssH * p.pixelRatio));
  if (w != p.drawW || h != p.drawH) emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
  p.drawW = w;
  p.drawH = h;
  p.renderer->SetDrawableSize(w, h);
  Screen* screen = engine_.GetService<Screen>();
  if (!screen) return;
  // The page fills the window. A new full-screen choice of the game's asks the browser (which
  // may say no outside a gesture); the browser's own change (Escape, the first tap) is the game's.
  const bool pageFull = EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
  if (screen->FullScreen() != p.fullScreen) {
    p.fullScreen = screen->FullScreen();
    if (p.fullScreen)
      EM_ASM({
        const root = document.documentElement;
        if (root.requestFullscreen) root.requestFullscreen().catch(function(){});
      });
    else
      EM_ASM({
        if (document.fullscreenElement) document.exitFullscreen().catch(function(){});
      });
  } else if (pageFull != p.fullScreen) {
    p.fullScreen = pageFull;
    screen->SetResolution(w, h, pageFull);
  }
  if (screen->Width() != w || screen->Height() != h) screen->SetResolution(w, h, screen->FullScreen());
}

void PageHost::RunFrame() {
  Platform& p = *platform_;
  MatchScreen();
  Input& input = engine_.GetInput();
  p.ReadGamepads(input);
  p.fingers.Report(input);
  const double now = emscripten_get_now();
  const double dt = FramesRun() == 0 ? FrameTime() : (now - p.lastFrame) / 1000.0;
  p.lastFrame = now;
  engine_.Tick(dt);
  p.fingers.Age();
  if (afterFrame_) afterFrame_();
}

}  // namespace engine
