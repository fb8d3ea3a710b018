// Parsing a content file's JSON text with the one-line fault every loader reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

/// TEXT parsed, or nothing with ERROR set to "PREFIXnot valid JSON ..." (PREFIX names the file).
/// Never throws: a number past a double's range is a fault like a syntax error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& prefix, std::string& error);

}  // namespace game
