// The quads file's reader: every key required, every value checked, the first fault reported.
#include "game/content/QuadCatalogue.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace game {
namespace {

/// coins: the dearest quad the garage may ask for
constexpr int kMostCoins = 1000000;

// Reads one quad part by part. Each bool method returns false at its first fault, which is left in
// `c`, and may by then have filled part of its output, so a caller must drop that output on false.
// `c` is a reference: the checker has to outlive the reader, and `ParseQuadCatalogue` takes the
// fault from it.
struct Reader {
  ContentChecker& c;

  bool Text(const ContentValue& object, const std::string& where, const char* key, std::string& out) {
    const std::optional<ContentValue> v = c.Member(object, where, key);
    if (!v) return false;
    if (!v->IsText() || v->Text().empty()) return c.Fail(where + "." + key, "expected a text that is not empty");
    out = v->Text();
    return true;
  }

  /// Quad 0 is free; each other costs more than the one before, so the garage's price tiers rank them.
  bool Price(const ContentValue& quad, const std::string& where, int before, int& out) {
    const std::optional<ContentValue> v = c.Member(quad, where, "price");
    if (!v) return false;
    // A negative `before` marks the first quad and narrows the range to 0 alone. Otherwise the
    // price must beat the one before: after 250 the range is 251 to 1000000. After a quad at
    // `kMostCoins` no price fits, so only the last quad can cost that much.
    const int low = before < 0 ? 0 : before + 1;
    const int high = before < 0 ? 0 : kMostCoins;
    // The range and whole-number tests come before the cast below, so it neither overflows nor
    // drops a fraction; 99.5 is refused, not cut to 99.
    if (!v->IsNumber() || v->Number() < low || v->Number() > high || v->Number() != std::floor(v->Number()))
      return c.Fail(where + ".price",
                    before < 0 ? "expected 0: the first quad is free"
                               : "expected whole coins from " + std::to_string(low) + " to " + std::to_string(high));
    out = static_cast<int>(v->Number());
    return true;
  }

  bool Colour(const ContentValue& paint, const std::string& where, const char* key, glm::vec4& out) {
    const std::optional<ContentValue> v = c.Member(paint, where, key);
    if (!v) return false;
    // `ok` also guards the loop: the elements are looked at only once the value is known to be a
    // list of three.
    bool ok = v->IsList() && v->Size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i)
      ok = v->At(i).IsNumber() && v->At(i).Number() >= 0.0 && v->At(i).Number() <= 1.0;
    if (!ok) return c.Fail(where + "." + key, "expected a colour [red, green, blue], each from 0 to 1");
    // The file gives no alpha; every paint is opaque.
    out = {static_cast<float>(v->At(0).Number()), static_cast<float>(v->At(1).Number()),
           static_cast<float>(v->At(2).Number()), 1.0f};
    return true;
  }

  bool Paint(const ContentValue& quad, const std::string& quadWhere, QuadPaint& p) {
    const std::optional<ContentValue> v = c.Member(quad, quadWhere, "paint");
    if (!v) return false;
    const std::string where = quadWhere + ".paint";
    if (!c.Object(*v, where, {"body", "stripe", "trim", "rim", "spring", "jacket", "trousers", "helmet", "stripes"}))
      return false;
    // Each key stands beside the field it fills, and the loop reads them in this order, so with
    // two bad colours the earlier one here is reported.
    const std::pair<const char*, glm::vec4*> colours[] = {
        {"body", &p.body},     {"stripe", &p.stripe}, {"trim", &p.trim},         {"rim", &p.rim},
        {"spring", &p.spring}, {"jacket", &p.jacket}, {"trousers", &p.trousers}, {"helmet", &p.helmet}};
    for (const auto& [key, colour] : colours)
      if (!Colour(*v, where, key, *colour)) return false;
    const std::optional<ContentValue> stripes = c.Member(*v, where, "stripes");
    if (!stripes) return false;
    // Comparing with the exact values refuses 1.5 as well as 3 before the cast.
    if (!stripes->IsNumber() || (stripes->Number() != 0 && stripes->Number() != 1 && stripes->Number() != 2))
      return c.Fail(where + ".stripes", "expected 0, 1 or 2");
    p.stripes = static_cast<int>(stripes->Number());
    return true;
  }

  /// KEY of BUILD: one of NAMES, stored as the enum value of its place in the list.
  template <class E>
  bool Choice(const ContentValue& build, const std::string& where, const char* key,
              std::initializer_list<const char*> names, E& out) {
    const std::optional<ContentValue> v = c.Member(build, where, key);
    if (!v) return false;
    int index = 0;
    std::string listed;
    for (const char* name : names) {
      if (v->IsText() && v->Text() == name) {
        // NAMES must follow the order of E's enumerators, since only the position is stored:
        // "stack" is third for "exhaust" and becomes value 2. Reordering one without the other
        // would quietly pick another part.
        out = static_cast<E>(index);
        return true;
      }
      // Collects the choices for the fault line while searching: three names read "plates",
      // "flared" or "boxed", two read "nose" or "bumper". A match returns earlier and discards the
      // text.
      listed += std::string(index == 0                                    ? ""
                            : index + 1 == static_cast<int>(names.size()) ? " or "
                                                                          : ", ") +
                '"' + name + '"';
      ++index;
    }
    return c.Fail(where + "." + key, "expected " + listed);
  }

  bool Build(const ContentValue& quad, const std::string& quadWhere, QuadBuild& b) {
    const std::optional<ContentValue> v = c.Member(quad, quadWhere, "build");
    if (!v) return false;
    const std::string where = quadWhere + ".build";
    // The chain stops at the first failure, so a later choice can't replace the fault already
    // reported.
    return c.Object(*v, where, {"fenders", "seat", "exhaust", "frontRack", "lamps"}) &&
           Choice(*v, where, "fenders", {"plates", "flared", "boxed"}, b.fenders) &&
           Choice(*v, where, "seat", {"single", "touring"}, b.seat) &&
           Choice(*v, where, "exhaust", {"low", "twin", "stack"}, b.exhaust) &&
           Choice(*v, where, "frontRack", {"none", "tubes", "basket"}, b.frontRack) &&
           Choice(*v, where, "lamps", {"nose", "bumper"}, b.lamps);
  }

  std::optional<QuadEntry> Quad(const ContentValue& q, const std::string& where, int pricedBefore) {
    // The five keys read here plus those of the tuning, joined once and shared by all quads. The
    // list holds views, so the key texts must live as long as the program.
    static const std::vector<std::string_view> keys = [] {
      std::vector<std::string_view> all{"name", "card", "price", "paint", "build"};
      all.insert(all.end(), kQuadTuningKeys.begin(), kQuadTuningKeys.end());
      return all;
    }();
    QuadEntry e;
    // The key check runs first, then the parts in this order; the first to fail ends the reading
    // and the half-filled entry is dropped.
    if (!c.Object(q, where, keys) || !Text(q, where, "name", e.name) || !Text(q, where, "card", e.card) ||
        !Price(q, where, pricedBefore, e.price) || !Paint(q, where, e.paint) || !Build(q, where, e.build) ||
        !ReadQuadTuning(q, where, c, e.tuning))
      return std::nullopt;
    return e;
  }
};

}  // namespace

std::optional<QuadCatalogue> ParseQuadCatalogue(std::string_view text, std::string_view source, std::string& error) {
  const std::string prefix = std::string(source) + ": ";
  const std::optional<ContentDocument> parsed = ContentDocument::Parse(text, prefix, error);
  if (!parsed) return std::nullopt;
  const std::optional<ContentValue> quads = parsed->Root().Find("quads");
  // A missing list, another type and a wrong count all give this one fault, before any quad is
  // read.
  if (!quads || !quads->IsList() || quads->Size() != static_cast<std::size_t>(kQuadCount)) {
    error = prefix + "quads: expected a list of " + std::to_string(kQuadCount) + " quads";
    return std::nullopt;
  }
  ContentChecker c;
  Reader r{c};
  QuadCatalogue out;
  for (std::size_t i = 0; i < quads->Size(); ++i) {
    // The previous quad's price goes in as the lower bound, with -1 for the first, so the quads
    // must be read in file order.
    auto quad = r.Quad(quads->At(i), "quads[" + std::to_string(i) + "]", out.empty() ? -1 : out.back().price);
    if (!quad) {
      // The checker's fault already carries its place, such as "quads[2].price", so only the
      // source name is put in front.
      error = prefix + c.fault;
      return std::nullopt;
    }
    out.push_back(std::move(*quad));
  }
  return out;
}

QuadLook LookOf(const QuadEntry& entry) {
  // 0.24 is the wheel mesh's base width in metres, which `Wheel` divides by again: a body scale of
  // 1.5 gives 0.36 m and a stretch of 1.5, keeping the tyres in proportion to the body.
  return {entry.paint, entry.build, entry.tuning.wheelRadius, 0.24f * QuadBodyScale(entry.tuning.track)};
}

std::optional<QuadCatalogue> LoadQuadCatalogue(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadContentFile(file, error);
  if (!text) return std::nullopt;
  return ParseQuadCatalogue(*text, file.string(), error);
}

std::filesystem::path QuadCatalogueFile() { return engine::AssetsFolder() / "quads.json"; }

std::optional<QuadCatalogue> LoadShippedQuads(engine::Engine& engine) {
  std::string error;
  std::optional<QuadCatalogue> quads = LoadQuadCatalogue(QuadCatalogueFile(), error);
  // The fault is logged here, so a caller has only to handle the empty result.
  if (!quads) engine.GetLog().Error(error);
  return quads;
}

const QuadCatalogue& ShippedQuads() {
  // The static runs its loader once, and a failed load is kept too: later calls return the same
  // empty list without trying the file again. The error text is dropped, and callers must check
  // the size before indexing.
  static const QuadCatalogue shipped = [] {
    std::string error;
    std::optional<QuadCatalogue> loaded = LoadQuadCatalogue(QuadCatalogueFile(), error);
    return loaded ? std::move(*loaded) : QuadCatalogue{};
  }();
  return shipped;
}

}  // namespace game
