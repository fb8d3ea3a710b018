// libFuzzer's entry for the target named QUADTRAIL_FUZZ_TARGET, one executable per target.
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzEntries.h"

namespace {

int (*Entry())(const std::uint8_t*, std::size_t) {
  for (const fuzz::Target& target : fuzz::kTargets)
    if (target.name == QUADTRAIL_FUZZ_TARGET) return target.entry;
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto entry = Entry();
  return entry(data, size);
}
