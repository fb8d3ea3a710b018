// The file read and JSON parse shared by the content loaders.
#include "game/content/ContentFile.h"

#include <fstream>
#include <sstream>

namespace game {

std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
