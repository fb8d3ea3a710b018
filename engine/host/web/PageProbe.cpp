// The probe reads the engine between frames, when the page's script runs: nothing it asks changes the game.
#include "engine/host/web/PageProbe.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/TestAdOverlay.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTree.h"

namespace {

// Null until InstallPageProbe runs; quadtrail_probe dereferences it unchecked, so no call may come
// earlier.
engine::Engine* probed = nullptr;
const engine::TestAdOverlay* probedAds = nullptr;

/// RECT (pixels from the bottom-left of a SCREEN) as JSON, in CSS pixels from the top-left.
std::string CssRect(const engine::PixelRect& rect, glm::vec2 screen) {
  // Width alone sets the scale for both axes: 1600 screen pixels over an 800-pixel canvas give 2.
  // The floor of 1 prevents division by zero while the canvas has no width.
  const double ratio = static_cast<double>(screen.x) /
                       std::max(1.0, EM_ASM_DOUBLE({ return document.getElementById("canvas").clientWidth; }));
  // Flipping y swaps the edges: with height 1200 and ratio 2, y from 200 to 400 becomes top 400,
  // bottom 500.
  return fmt::format("[{},{},{},{}]", rect.min.x / ratio, (screen.y - rect.max.y) / ratio, rect.max.x / ratio,
                     (screen.y - rect.min.y) / ratio);
}

EM_JS(void, DefineProbe, (), {
  Module.quadtrailProbe = function(path) {
    // The text is copied and parsed at once, before another call can overwrite the shared answer.
    return JSON.parse(UTF8ToString(Module.ccall("quadtrail_probe", "number", ["string"], [path])));
  };
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* quadtrail_probe(const char* path) {
  // Static, so the returned pointer stays valid until the next call.
  static std::string answer;
  engine::Engine& engine = *probed;
  const engine::Screen* screen = engine.GetService<engine::Screen>();
  const glm::vec2 size = screen ? glm::vec2(screen->Width(), screen->Height()) : glm::vec2(1.0f);
  // The JSON object stays open here; each optional part below brings its own leading comma.
  answer =
      fmt::format("{{\"scene\":\"{}\",\"frames\":{}", engine.GetScenes().ActiveScene(), engine.GetTime().FrameCount());
  if (probedAds) {
    if (const auto& ad = probedAds->View(size).ad)
      answer += fmt::format(",\"ad\":{{\"format\":\"{}\",\"secondsLeft\":{},\"close\":{}}}", ad->formatName,
                            ad->secondsLeft, CssRect(ad->closeButton, size));
  }
  const std::string_view asked = path;
  // The prefix is 8 characters, so "profile:coins" reads "coins". A path that finds no object adds
  // no fields, and the script sees "shown" missing.
  if (asked.starts_with("profile:")) {
    answer += fmt::format(",\"value\":{}", engine.GetStore().GetInt(asked.substr(8)));
  } else if (const engine::GameObject* object = engine.FindByPath(asked)) {
    const glm::vec3 at = object->GetTransform().Position();
    answer +=
        fmt::format(",\"shown\":{},\"rect\":{},\"position\":[{},{},{}]", engine::IsShown(*object) ? "true" : "false",
                    CssRect(engine::ScreenRectOf(*object, size), size), at.x, at.y, at.z);
  }
  answer += "}";
  return answer.c_str();
}

namespace engine {

void InstallPageProbe(Engine& engine, const TestAdOverlay* ads) {
  probed = &engine;
  probedAds = ads;
  DefineProbe();
}

}  // namespace engine
