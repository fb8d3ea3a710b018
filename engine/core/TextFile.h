// Reading a whole file that the game is given (content, a script): a regular file, or a fault.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The whole of FILE, or nothing with WHYNOT set to the reason when there is more to say than
/// that it cannot be opened (missing, no permission: WHYNOT empty): "it is a folder, not a
/// regular file" (a FIFO, a device, a socket alike). Only a regular file is opened: a FIFO would
/// block the caller until a writer came, and a folder reads as empty. A symbolic link is followed
/// to what it points at.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& whyNot);

}  // namespace engine
