// The retained UI drawn through Dear ImGui's draw lists, in the game's UI font.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Engine;
}

namespace engine::gl {

/// Owns an ImGui context used only for its draw lists and its OpenGL 3 renderer.
class UiPainter {
 public:
  /// Null and one ERROR line when the TrueType FONT is missing or unreadable, or the renderer
  /// does not start.
  static std::unique_ptr<UiPainter> Create(const std::filesystem::path& font, std::string& error);
  ~UiPainter();

  /// Step 7, after the scene: every shown canvas tree on a WIDTH x HEIGHT pixel screen, by sort order.
  void Draw(Engine& engine, int width, int height, RenderStats& stats);
  void SetOverlay(std::vector<std::string> lines) { overlay_ = std::move(lines); }

  /// Paints into the UI's draw list after every canvas, in the UI font, on a screen of SCREEN
  /// pixels (the test ads lie over the game's UI); below the debug overlay.
  using Layer = std::function<void(ImDrawList& list, ImFont& font, glm::vec2 screen)>;
  void SetLayer(Layer layer) { layer_ = std::move(layer); }

 private:
  UiPainter() = default;
  ImFont* font_ = nullptr;
  std::vector<std::string> overlay_;
  Layer layer_;
};

}  // namespace engine::gl
