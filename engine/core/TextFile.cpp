// Whole-file reads of regular files only.
#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Reads a whole file as raw bytes once the kind of thing its path names has been checked, with
// KindOf wording the reason for a refusal.
std::string KindOf(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "a device";
    default: return "not a file";
  }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& whyNot) {
  whyNot.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // A missing path or a failed status query does not count as existing, so it goes on to the open
  // with whyNot empty.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    whyNot = "it is " + KindOf(status.type()) + ", not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets failbit on text, yet str() still returns an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
