// Format words, read and listed from the format table.
#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

std::optional<AdFormat> ParseAdFormat(std::string_view word) {
  for (const AdFormatInfo& info : kAdFormatTable)
    if (info.name == word) return info.format;
  return std::nullopt;
}

std::string AdFormatWords(bool fullScreenOnly) {
  std::string words;
  for (const AdFormatInfo& info : kAdFormatTable) {
    if (fullScreenOnly && !info.fullScreen) continue;
    if (!words.empty()) words += ", ";
    words += info.name;
  }
  return words;
}

}  // namespace engine::ads
