// The measured figures' file: four numbers per quad, every one required and above 0.
#include "game/content/QuadStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Assets.h"
#include "game/content/ContentFile.h"

namespace game {
namespace {

/// Where each bar's scale starts and ends: a bar is empty at `empty` and full at `full`.
struct Scale {
  float empty, full;
  // Works for a falling scale too, since a `full` below `empty` makes both differences negative: 8
  // s on kZeroTo50 gives (8 - 14) / (2 - 14) = 0.5. The clamp holds figures off the scale to its
  // ends and leaves even the poorest a bar of 0.05. `empty` and `full` must differ, or the
  // division has no meaning.
  float Share(float v) const { return std::clamp((v - empty) / (full - empty), 0.05f, 1.0f); }
};
constexpr Scale kTopSpeed{0.0f, 100.0f};  // km/h
constexpr Scale kZeroTo50{14.0f, 2.0f};   // seconds: the quicker, the longer the bar
constexpr Scale kGrip{0.5f, 0.8f};        // g: the quads lie close together
constexpr Scale kWeight{0.0f, 450.0f};    // kg

// In the order of the `fields` array in ParseQuadStats, which pairs with it by index.
// QuadStatsText spells the same keys out in its format string, so a renamed key has to change in
// both.
constexpr const char* kKeys[] = {"topSpeed", "zeroTo50", "grip", "weight"};

}  // namespace

StatBars BarsOf(const QuadStats& s) {
  return {kTopSpeed.Share(s.topSpeed), kZeroTo50.Share(s.zeroTo50), kGrip.Share(s.grip), kWeight.Share(s.weight)};
}

std::string QuadStatsText(const std::vector<QuadStats>& all) {
  std::string text = "{\"quads\": [\n";
  for (std::size_t i = 0; i < all.size(); ++i) {
    char line[160];
    // The comma goes after every entry but the last, as JSON allows no trailing one.
    std::snprintf(line, sizeof line, "  {\"topSpeed\": %.1f, \"zeroTo50\": %.2f, \"grip\": %.3f, \"weight\": %.0f}%s\n",
                  all[i].topSpeed, all[i].zeroTo50, all[i].grip, all[i].weight, i + 1 < all.size() ? "," : "");
    text += line;
  }
  return text + "]}\n";
}

std::optional<std::vector<QuadStats>> ParseQuadStats(std::string_view text, std::string_view source, std::size_t count,
                                                     std::string& error) {
  const std::string prefix = std::string(source) + ": ";
  const std::optional<ContentDocument> parsed = ContentDocument::Parse(text, prefix, error);
  if (!parsed) return std::nullopt;
  const std::optional<ContentValue> quads = parsed->Root().Find("quads");
  // The list check comes before Size, and an exact count lets entry i stand for quad i.
  if (!quads || !quads->IsList() || quads->Size() != count) {
    error = prefix + "quads: expected a list of " + std::to_string(count) + " quads";
    return std::nullopt;
  }
  ContentChecker c;
  std::vector<QuadStats> out;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string where = "quads[" + std::to_string(i) + "]";
    const ContentValue q = quads->At(i);
    QuadStats s;
    float* fields[] = {&s.topSpeed, &s.zeroTo50, &s.grip, &s.weight};
    bool ok = c.Object(q, where, {kKeys[0], kKeys[1], kKeys[2], kKeys[3]});
    // `ok` in the condition ends the loop at the first bad figure, so later keys can't add faults
    // of their own.
    for (std::size_t k = 0; ok && k < std::size(kKeys); ++k) {
      const std::optional<ContentValue> v = c.Member(q, where, kKeys[k]);
      // The upper limit also turns away numbers too large for the float they are cast to below.
      ok = v && (v->IsNumber() && v->Number() > 0.0 && v->Number() < 1e6
                     ? true
                     : c.Fail(where + "." + kKeys[k], "expected a number above 0"));
      if (ok) *fields[k] = static_cast<float>(v->Number());
    }
    // One bad entry drops the whole list, so a caller never gets a partial one.
    if (!ok) {
      error = prefix + c.fault;
      return std::nullopt;
    }
    out.push_back(s);
  }
  return out;
}

std::filesystem::path QuadStatsFile() { return engine::AssetsFolder() / "quad-stats.json"; }

std::optional<std::vector<QuadStats>> LoadQuadStats(const std::filesystem::path& file, std::size_t count,
                                                    std::string& error) {
  const std::optional<std::string> text = ReadContentFile(file, error);
  if (!text) return std::nullopt;
  return ParseQuadStats(*text, file.string(), count, error);
}

}  // namespace game
