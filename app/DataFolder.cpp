// Data folder resolution and a write probe, so a read-only folder fails before any scene starts.
#include "app/DataFolder.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace app {

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::string>& explicitDir,
                                                       std::string& error) {
  if (explicitDir) return std::filesystem::path(*explicitDir);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quadtrail";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quadtrail";
  error = "no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)";
  return std::nullopt;
}

bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create data folder " + folder.string() + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "data folder " + folder.string() + " is not a folder";
    return false;
  }
  // Writing a probe file is the only honest test: permission bits say nothing for root or ACLs.
  std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
  bool written;
  {
    std::ofstream out(probe);
    written = out && (out << "ok") && out.flush();
  }
  // A full disk creates the file and then refuses its bytes: it goes in every case.
  std::filesystem::remove(probe, ec);
  if (!written) error = "data folder " + folder.string() + " is not writable";
  return written;
}

void LogToFileIfWritable(const std::filesystem::path& logFile, const std::string& message) {
  engine::Log log;
  if (log.AddFileSink(logFile, nullptr)) log.Error(message);
}

}  // namespace app
