// SDL events become the engine's keys, mouse, touches, screen size and app state between
// frames; the frame's time is the wall clock's, clamped like any long frame.
#include "engine/host/sdl/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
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

/// Engine key names (engine/input/Input.h) for SDL's keys; others are not reported.
std::string KeyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return "Alpha" + std::to_string(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
  static const std::map<SDL_Keycode, const char*> kNames{{SDLK_SPACE, "Space"},
                                                         {SDLK_ESCAPE, "Escape"},
                                                         {SDLK_RETURN, "Return"},
                                                         {SDLK_TAB, "Tab"},
                                                         {SDLK_BACKSPACE, "Backspace"},
                                                         {SDLK_UP, "UpArrow"},
                                                         {SDLK_DOWN, "DownArrow"},
                                                         {SDLK_LEFT, "LeftArrow"},
                                                         {SDLK_RIGHT, "RightArrow"},
                                                         {SDLK_LSHIFT, "LeftShift"},
                                                         {SDLK_RSHIFT, "RightShift"},
                                                         {SDLK_LCTRL, "LeftControl"},
                                                         {SDLK_RCTRL, "RightControl"},
                                                         {SDLK_LALT, "LeftAlt"},
                                                         {SDLK_RALT, "RightAlt"},
                                                         {SDLK_PAGEUP, "PageUp"},
                                                         {SDLK_PAGEDOWN, "PageDown"},
                                                         {SDLK_HOME, "Home"},
                                                         {SDLK_END, "End"}};
  auto it = kNames.find(key);
  return it == kNames.end() ? std::string() : it->second;
}

/// stick travel (0..1) past which a gamepad axis counts as a held key
constexpr float kStickDeadZone = 0.3f;

/// Window points, top-down, to drawable pixels, bottom-up, as the events of one pump see them.
struct PixelMapping {
  int drawW = 1, drawH = 1;    ///< pixels of the drawable
  float sx = 1.0f, sy = 1.0f;  ///< drawable pixels per window point
  glm::vec2 ToPixels(float x, float y) const { return glm::vec2(x * sx, static_cast<float>(drawH) - y * sy); }
};

PixelMapping MeasureWindow(SDL_Window* window) {
  PixelMapping m;
  int winW = 1, winH = 1;
  SDL_GL_GetDrawableSize(window, &m.drawW, &m.drawH);
  SDL_GetWindowSize(window, &winW, &winH);
  m.sx = static_cast<float>(m.drawW) / static_cast<float>(std::max(winW, 1));
  m.sy = static_cast<float>(m.drawH) / static_cast<float>(std::max(winH, 1));
  return m;
}

/// Why the video driver SDL_Init chose shows nothing, or none; valid while SDL's video is up.
std::optional<std::string> UnseenDriver() {
  const char* chosen = SDL_GetCurrentVideoDriver();
  if (!chosen || SDL_strcasecmp(chosen, "offscreen") != 0) return std::nullopt;
  // SDL_VIDEODRIVER (or its hint) may name several drivers, comma-separated, to try in turn.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string wanted = asked ? asked : "";
  for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (("," + wanted + ",").find(",offscreen,") != std::string::npos) return std::nullopt;
  return std::string("no display for a window (SDL found no video driver but \"offscreen\", which shows nothing)");
}

}  // namespace

/// The window's SDL state and the handlers of its events, one per kind, called in the platform
/// step (PumpEvents) before the engine's Tick.
struct WindowHost::Platform {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  /// owned by the engine as its RenderBackend while the window is open
  gl::GlRenderer* renderer = nullptr;
  /// the simulated network's test ads over the game; null with another ad SDK
  std::unique_ptr<TestAdOverlay> testAds;
  std::vector<SDL_GameController*> pads;
  FingerTracker fingers;
  PadKeys padKeys;
  // When the last Step read the clock; the difference to the next reading is that frame's time.
  std::chrono::steady_clock::time_point lastFrame;
  bool overlay = false;
  bool screenshotKey = false;
  /// milliseconds, eased: the whole frame, and its fixed steps (behaviours and world) together
  double frameMs = 0.0;
  double physicsMs = 0.0;
  // Valid only while inPhysics is true: set at a frame's first physics step, read at its Frame
  // trace.
  std::chrono::steady_clock::time_point physicsStart;
  bool inPhysics = false;

  /// Keyboard: F11 full screen, F3 the stats overlay, F12 a screenshot; every named key to Input.
  void OnKey(const SDL_KeyboardEvent& key, Engine& engine);
  /// Mouse: position, buttons (not those SDL makes from fingers) and the wheel.
  void OnMouse(const SDL_Event& e, const PixelMapping& pixels, Input& input);
  /// Touch: a finger's place, its travel since the last frame and its phase.
  void OnFinger(const SDL_Event& e, const PixelMapping& pixels);
  /// Gamepad: a pad plugged in, and its face buttons as the keys they stand for.
  void OnPad(const SDL_Event& e, Input& input);
  /// Window: focus lost and gained are the app's background and foreground.
  void OnWindowEvent(const SDL_WindowEvent& window, Device& device);
  /// After the pump: the sticks, the d-pad and the triggers as held keys.
  void ReadPadAxes(Input& input);
  /// The F3 overlay's lines: the eased frame and physics times, the last frame's draw calls.
  void ShowStats();
};

void WindowHost::Platform::OnKey(const SDL_KeyboardEvent& key, Engine& engine) {
  if (key.repeat) return;
  const bool down = key.type == SDL_KEYDOWN;
  if (down) {
    if (key.keysym.sym == SDLK_F11) {
      if (Screen* screen = engine.GetService<Screen>())
        screen->SetResolution(screen->Width(), screen->Height(), !screen->FullScreen());
    } else if (key.keysym.sym == SDLK_F3) {
      overlay = !overlay;
      if (!overlay) renderer->SetOverlay({});
    } else if (key.keysym.sym == SDLK_F12) {
      screenshotKey = true;
    }
  }
  if (std::string name = KeyName(key.keysym.sym); !name.empty()) engine.GetInput().SetKey(name, down);
}

void WindowHost::Platform::OnMouse(const SDL_Event& e, const PixelMapping& pixels, Input& input) {
  if (e.type == SDL_MOUSEMOTION) {
    input.SetMousePosition(pixels.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
  } else if (e.type == SDL_MOUSEWHEEL) {
    input.AddScroll(static_cast<float>(e.wheel.y));
  } else if (e.button.which != SDL_TOUCH_MOUSEID) {  // fingers come as touches
    input.SetMousePosition(pixels.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
    input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
  }
}

void WindowHost::Platform::OnFinger(const SDL_Event& e, const PixelMapping& pixels) {
  const glm::vec2 at(e.tfinger.x * static_cast<float>(pixels.drawW),
                     (1.0f - e.tfinger.y) * static_cast<float>(pixels.drawH));
  fingers.Update(static_cast<long long>(e.tfinger.fingerId), at,
                 e.type == SDL_FINGERDOWN ? TouchPhase::Began
                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                          : TouchPhase::Moved);
}

void WindowHost::Platform::OnPad(const SDL_Event& e, Input& input) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(pad);
    return;
  }
  static const std::map<int, const char*> kPadKeys{{SDL_CONTROLLER_BUTTON_A, "H"},
                                                   {SDL_CONTROLLER_BUTTON_B, "P"},
                                                   {SDL_CONTROLLER_BUTTON_X, "T"},
                                                   {SDL_CONTROLLER_BUTTON_Y, "E"},
                                                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Space"},
                                                   {SDL_CONTROLLER_BUTTON_START, "Escape"}};
  if (auto it = kPadKeys.find(e.cbutton.button); it != kPadKeys.end())
    input.SetPadKey(it->second, e.type == SDL_CONTROLLERBUTTONDOWN);
}

void WindowHost::Platform::OnWindowEvent(const SDL_WindowEvent& window, Device& device) {
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) device.SetAppState(AppState::Background);
  if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) device.SetAppState(AppState::Foreground);
}

void WindowHost::Platform::ReadPadAxes(Input& input) {
  if (pads.empty()) return;
  // The stick and d-pad steer through the same keys as A and D; the triggers are W and S.
  float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
  for (SDL_GameController* pad : pads) {
    steer += static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
    steer += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    throttle += static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) / 32767.0f;
    brake += static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) / 32767.0f;
  }
  padKeys.Set(input, "D", steer > kStickDeadZone);
  padKeys.Set(input, "A", steer < -kStickDeadZone);
  padKeys.Set(input, "W", throttle > kStickDeadZone);
  padKeys.Set(input, "S", brake > kStickDeadZone);
}

void WindowHost::Platform::ShowStats() {
  const RenderStats stats = renderer->LastFrameStats();
  char line[4][96];
  std::snprintf(line[0], sizeof line[0], "%.0f fps", frameMs > 0.0 ? 1000.0 / frameMs : 0.0);
  std::snprintf(line[1], sizeof line[1], "frame %.2f ms", frameMs);
  std::snprintf(line[2], sizeof line[2], "%u draw calls, %llu triangles", stats.drawCalls,
                static_cast<unsigned long long>(stats.triangles));
  std::snprintf(line[3], sizeof line[3], "physics %.2f ms", physicsMs);
  renderer->SetOverlay({line[0], line[1], line[2], line[3]});
}

std::optional<std::string> WindowHost::NoDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display for a window (") + SDL_GetError() + ")";
  std::optional<std::string> unseen = UnseenDriver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return unseen;
}

std::unique_ptr<WindowHost> WindowHost::Create(Engine& engine, const WindowOptions& options, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (auto unseen = UnseenDriver()) {
    error = *unseen;
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost(engine, options));
  Platform& p = *host->platform_;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p.window = SDL_CreateWindow(engine.AppName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!p.window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  p.context = SDL_GL_CreateContext(p.window);
  if (!p.context) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  std::unique_ptr<gl::GlRenderer> renderer = gl::GlRenderer::Create(AssetsFolder() / gl::GlRenderer::kUiFont, error);
  if (!renderer) return nullptr;
  p.renderer = renderer.get();
  // The engine draws through the window's renderer from here on; the null one is let go.
  engine.AddService<RenderBackend>(std::move(renderer));

  Screen* screen = engine.GetService<Screen>();
  if (screen) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
      screen->SetDisplayResolution({std::max(1, mode.w), std::max(1, mode.h)});
    screen->SetScreenshotsAvailable(true);
  }
  host->MatchScreen();
  p.testAds = InstallTestAdOverlay(engine, options.attended);
  gl::DrawFramesWithTestAds(engine, *p.renderer, p.testAds.get());
  p.lastFrame = std::chrono::steady_clock::now();
  // The fixed steps run from the first PhysicsStep trace to the per-frame step's.
  Platform* platform = host->platform_.get();
  engine.SetTraceHook([platform](FramePhase phase) {
    const auto now = std::chrono::steady_clock::now();
    if (phase == FramePhase::PhysicsStep && !platform->inPhysics) {
      platform->inPhysics = true;
      platform->physicsStart = now;
    } else if (phase == FramePhase::Frame) {
      const double ms =
          platform->inPhysics ? std::chrono::duration<double, std::milli>(now - platform->physicsStart).count() : 0.0;
      platform->physicsMs = platform->physicsMs * 0.9 + ms * 0.1;
      platform->inPhysics = false;
    }
  });
  engine.GetLog().Info("Window open at " + std::to_string(options.width) + "x" + std::to_string(options.height) + ": " +
                       p.renderer->Describe() + ".");
  return host;
}

WindowHost::WindowHost(Engine& engine, const WindowOptions& options)
    : Host(engine, options.frames), options_(options), platform_(std::make_unique<Platform>()) {}

WindowHost::~WindowHost() {
  // The hooks go first because they hold plain pointers to the renderer and to Platform, both of
  // which are about to be destroyed.
  engine_.SetRenderHook(nullptr);
  engine_.SetTraceHook(nullptr);
  // The renderer's GL objects go while their context is still current.
  if (platform_->renderer) engine_.AddService<RenderBackend>(std::make_unique<NullRenderBackend>());
  for (SDL_GameController* pad : platform_->pads) SDL_GameControllerClose(pad);
  // The context goes before its window, and both before SDL_Quit. The test ad overlay outlives
  // this body: it goes with platform_ afterwards and still reaches the pointer dispatcher, so the
  // engine must outlive the host.
  if (platform_->context) SDL_GL_DeleteContext(platform_->context);
  if (platform_->window) SDL_DestroyWindow(platform_->window);
  SDL_Quit();
}

void WindowHost::MatchScreen() {
  Platform& p = *platform_;
  Screen* screen = engine_.GetService<Screen>();
  if (!screen) return;
  // The game asked for a change (the settings' full-screen toggle): the window follows.
  const bool windowFull = (SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (screen->FullScreen() != windowFull)
    SDL_SetWindowFullscreen(p.window, screen->FullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(p.window, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (screen->Width() != w || screen->Height() != h) screen->SetResolution(w, h, screen->FullScreen());
  p.renderer->SetDrawableSize(w, h);
}

void WindowHost::PumpEvents() {
  Platform& p = *platform_;
  Input& input = engine_.GetInput();
  const PixelMapping pixels = MeasureWindow(p.window);
  p.fingers.Age();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine_.EndRun(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: p.OnKey(e.key, engine_); break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEWHEEL: p.OnMouse(e, pixels, input); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: p.OnFinger(e, pixels); break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: p.OnPad(e, input); break;
      case SDL_WINDOWEVENT: p.OnWindowEvent(e.window, engine_.GetDevice()); break;
      default: break;
    }
  }
  p.ReadPadAxes(input);
  p.fingers.Report(input);
}

void WindowHost::Render() {
  Platform& p = *platform_;
  Screen* screen = engine_.GetService<Screen>();
  std::optional<std::string> shot = screen ? screen->TakeScreenshotRequest() : std::nullopt;
  if (p.screenshotKey) {
    p.screenshotKey = false;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    shot = (std::filesystem::path(options_.dataFolder) / (std::string("screenshot-") + stamp + ".png")).string();
  }
  if (options_.screenshot && options_.frames && FramesRun() == *options_.frames) shot = options_.screenshot;
  if (shot) {
    std::string error;
    if (p.renderer->WritePng(*shot, error))
      engine_.GetLog().Info("Screenshot written to " + *shot + ".");
    else
      engine_.GetLog().Error(error);
  }
  SDL_GL_SwapWindow(p.window);
}

void WindowHost::RunFrame() {
  Platform& p = *platform_;
  PumpEvents();
  MatchScreen();
  const auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - p.lastFrame).count();
  p.lastFrame = now;
  if (options_.fixedFrameTime || options_.frames || FramesRun() == 0) dt = FrameTime();
  if (p.overlay) p.ShowStats();
  engine_.Tick(dt);
  Render();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
  p.frameMs = p.frameMs == 0.0 ? ms : p.frameMs * 0.9 + ms * 0.1;
}

}  // namespace engine
