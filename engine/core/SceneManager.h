// Scenes registered by name; a load is a request that the engine carries out at frame end.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Log;

/// A scene builder makes the scene's objects, sets their fields and references and binds
/// buttons. Creation steps run after it returns, in creation order.
using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  explicit SceneManager(Log& log) : log_(log) {}

  void Register(std::string name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  /// Asks for NAME to replace the active scene at the end of this frame; the caller goes on
  /// with its later steps. An unknown NAME writes an error line and changes nothing.
  void Load(std::string_view name);
  /// The scene built last; empty before the first.
  const std::string& ActiveScene() const { return active_; }
  /// The scene whose builder is running, else the active one: the scene an error line of a
  /// builder names.
  const std::string& CurrentScene() const { return building_.empty() ? active_ : building_; }
  const std::optional<std::string>& PendingLoad() const { return pending_; }

 private:
  friend class Engine;
  Log& log_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::string active_;
  std::string building_;
  std::optional<std::string> pending_;
};

}  // namespace engine
