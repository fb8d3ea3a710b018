// Texts of quads files for the loader's and the builder's tests: valid but for what a case changes.
#pragma once

#include <string>

namespace quads_file {

/// One quad's entry: a name, a card, the price of garage index INDEX (free, then 5000 a step), a
/// plain paint and build, followed by REST (its tuning keys, or the keys a case breaks).
inline std::string Entry(int index, const std::string& rest) {
  const std::string grey = "[0.5, 0.5, 0.5]";
  std::string paint = R"({"stripes": 0)";
  for (const char* part : {"body", "stripe", "trim", "rim", "spring", "jacket", "trousers", "helmet"})
    paint += std::string(", \"") + part + "\": " + grey;
  return R"({"name": "Q", "card": "C", "price": )" + std::to_string(5000 * index) + R"(, "paint": )" + paint + "}, " +
         R"("build": {"fenders": "plates", "seat": "single", "exhaust": "low", "frontRack": "tubes", "lamps": "nose"}, )" +
         rest + "}";
}

/// A file of five quads, quad I holding REST(I).
template <class Rest>
std::string File(Rest rest) {
  std::string text = R"({"quads": [)";
  for (int i = 0; i < 5; ++i) text += (i > 0 ? "," : "") + Entry(i, rest(i));
  return text + "]}";
}

}  // namespace quads_file
