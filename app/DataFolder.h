// Where the profile, analytics and logs live: $XDG_DATA_HOME/quadtrail, or --data-dir.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The folder to use: EXPLICIT if given, else $XDG_DATA_HOME/quadtrail, else
/// ~/.local/share/quadtrail. None, with ERROR set, when no home is known.
std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::string>& explicitDir,
                                                       std::string& error);

/// Creates FOLDER if needed and proves it writable; false with ERROR set otherwise.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

/// Appends MESSAGE as an error line to LOGFILE when that file can be written (a log file
/// given elsewhere, or a folder that refuses new files but not appends); else does nothing.
void LogToFileIfWritable(const std::filesystem::path& logFile, const std::string& message);

}  // namespace app
