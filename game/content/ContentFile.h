// Reading and parsing content files with the one-line faults every loader reports.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

/// The whole of FILE, or nothing with ERROR set to "FILE: cannot be read".
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error);

/// TEXT parsed, or nothing with ERROR set to "PREFIXnot valid JSON ..." (PREFIX names the file).
/// Never throws: a number past a double's range is a fault like a syntax error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& prefix, std::string& error);

}  // namespace game
