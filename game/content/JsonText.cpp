// The JSON parse shared by the content loaders.
#include "game/content/JsonText.h"

namespace game {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& prefix, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = prefix + "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const nlohmann::json::exception& e) {
    // A number past the range of a double: keep the library's reason, without its "[json.exception...] " code.
    const std::string what = e.what();
    error = prefix + "not valid JSON: " + what.substr(what.find(']') + 2);
  }
  return std::nullopt;
}

}  // namespace game
