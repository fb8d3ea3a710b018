// The probe reads the engine between frames, when the page's script runs: nothing it asks changes the game.
#include "engine/host/web/PageProbe.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTree.h"

namespace {

engine::Engine* probed = nullptr;

EM_JS(void, DefineProbe, (), {
  Module.quadtrailProbe = function(path) {
    return JSON.parse(UTF8ToString(Module.ccall("quadtrail_probe", "number", ["string"], [path])));
  };
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* quadtrail_probe(const char* path) {
  static std::string answer;
  engine::Engine& engine = *probed;
  answer = fmt::format("{{\"scene\":\"{}\"", engine.GetScenes().ActiveScene());
  if (const engine::GameObject* object = engine.FindByPath(path)) {
    const engine::Screen* screen = engine.GetService<engine::Screen>();
    const glm::vec2 size = screen ? glm::vec2(screen->Width(), screen->Height()) : glm::vec2(1.0f);
    const engine::PixelRect rect = engine::ScreenRectOf(*object, size);
    const double ratio = static_cast<double>(size.x) / std::max(1.0, EM_ASM_DOUBLE({
                                                  return document.getElementById("canvas").clientWidth;
                                                }));
    const glm::vec3 at = object->GetTransform().Position();
    answer += fmt::format(",\"shown\":{},\"rect\":[{},{},{},{}],\"position\":[{},{},{}]",
                          engine::IsShown(*object) ? "true" : "false", rect.min.x / ratio,
                          (size.y - rect.max.y) / ratio, rect.max.x / ratio, (size.y - rect.min.y) / ratio, at.x,
                          at.y, at.z);
  }
  answer += "}";
  return answer.c_str();
}

namespace engine {

void InstallPageProbe(Engine& engine) {
  probed = &engine;
  DefineProbe();
}

}  // namespace engine
