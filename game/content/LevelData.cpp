// Level files: read and checked against the play area, then built into checkpoint, finish, flag and trail objects.
#include "game/content/LevelData.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/core/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Names.h"
#include "game/content/ContentFile.h"
#include "game/content/LaidTrails.h"
#include "game/content/MarkerShapes.h"
#include "game/content/Surfaces.h"
#include "game/content/TrailFeatures.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/TrailProps.h"
#include "game/content/Trailside.h"
#include "game/content/World.h"

namespace game {
namespace {

// Turns a level's JSON text into checked LevelData, and checked LevelData into engine objects.
// LoadLevel reads the file and passes the text to ParseLevel, where Read walks the document in a
// fixed order with one Checker. The first fault stops the walk, and ParseLevel puts the source's
// name in front of it. The level number found in that name picks the prop plan which the file's
// own "props" then override. BuildLevel is a separate step on the finished data: it makes the
// trail line once and shares it between the trail pieces and the trailside, with gates and flag
// under the same root.
constexpr float kMinVolumeSize = 2.0f;   ///< metres: narrower than this the quad cannot be steered through
constexpr float kMaxVolumeSize = 16.0f;  ///< metres
/// metres of the squares the trail's collider is cut into
constexpr float kTrailPiece = 32.0f;

/// The level's checks over the shared ones: finite numbers in a range, places in the play area.
struct Checker : ContentChecker {
  // Stores the member in OUT only after it has passed both tests, so on a fault OUT keeps what it
  // had. RANGE is the whole fault text for a number outside the limits, not a format.
  bool Number(const ContentValue& object, const std::string& where, const char* key, float lo, float hi,
              const char* range, float& out) {
    const std::optional<ContentValue> v = Member(object, where, key);
    if (!v) return false;
    // IsNumber() has to come first, since Number() is valid only for a number. The finite test has
    // to precede the range test, because both comparisons with a NaN are false and would let it
    // through.
    if (!v->IsNumber() || !std::isfinite(v->Number())) return Fail(where + "." + key, "expected a finite number");
    // Both limits are allowed: for a volume's size 2 and 16 pass, while 1.9 and 16.1 are faults.
    if (v->Number() < lo || v->Number() > hi) return Fail(where + "." + key, range);
    out = static_cast<float>(v->Number());
    return true;
  }

  /// x and z inside the play area.
  bool Position(const ContentValue& object, const std::string& where, glm::vec2& out) {
    // The area is a vec2 over the ground, so its y holds world z; the same goes for OUT and for
    // the other places in a level.
    const PlayArea area = GetPlayArea();
    return Number(object, where, "x", area.min.x, area.max.x, "outside the play area", out.x) &&
           Number(object, where, "z", area.min.y, area.max.y, "outside the play area", out.y);
  }

  bool Size(const ContentValue& object, const std::string& where, float& out) {
    return Number(object, where, "size", kMinVolumeSize, kMaxVolumeSize, "expected a size of 2 to 16 m", out);
  }

  /// A stop's optional "via" list: bends in the play area, each at least kMinRouteStep past the
  /// point before it (FROM, then the bend before), and the stop itself as far past the last bend.
  bool Via(const ContentValue& object, const std::string& where, glm::vec2 from, glm::vec2 stop,
           std::vector<glm::vec2>& out) {
    const std::optional<ContentValue> list = object.Find("via");
    if (!list) return true;
    // Size() is 0 for a value that is not a list, so the IsList() test is what refuses a number or
    // a text here.
    if (!list->IsList() || list->Size() > static_cast<std::size_t>(kMaxVia))
      return Fail(where + ".via", "expected a list of at most " + std::to_string(kMaxVia) + " points");
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const std::string at = where + ".via[" + std::to_string(i) + "]";
      glm::vec2 p;
      // The order matters: P has no value until Position has filled it, and Stepped measures with
      // it. The chain stops at the first failure, so Stepped never sees an unset point.
      if (!Object(list->At(i), at, {"x", "z"}) || !Position(list->At(i), at, p) || !Stepped(at, from, p)) return false;
      out.push_back(p);
      // The next bend is measured from this one. After the loop FROM is the last bend, or still
      // the previous stop when the list is empty.
      from = p;
    }
    // Reported under the stop's own name rather than a bend's, since it is the stop that lies too
    // near.
    return Stepped(where, from, stop);
  }

  bool Stepped(const std::string& where, glm::vec2 from, glm::vec2 to) {
    // Fail returns false, so the expression records the fault and gives the result in one go.
    return glm::distance(from, to) >= kMinRouteStep || Fail(where, "too near the point before it");
  }
};

/// The start: x and z in the play area and a heading; ContentCheck sees that nothing stands there.
bool ReadStart(const ContentValue& root, Checker& c, Start& out) {
  // Member has already recorded the fault when the start is absent, so the chain below can just
  // end in false.
  const std::optional<ContentValue> start = c.Member(root, "level", "start");
  return start && c.Object(*start, "start", {"x", "z", "heading"}) && c.Position(*start, "start", out.position) &&
         c.Number(*start, "start", "heading", -180.0f, 180.0f, "expected -180 to 180 degrees", out.heading);
}

bool ReadTrail(const ContentValue& root, Checker& c, TrailLook& out) {
  static constexpr std::pair<const char*, TrailSurface> kSurfaces[] = {
      {"dirt", TrailSurface::Dirt}, {"snow", TrailSurface::Snow}, {"rock", TrailSurface::Rock}};
  const std::optional<ContentValue> trail = c.Member(root, "level", "trail");
  if (!trail || !c.Object(*trail, "trail", {"surface", "width", "ground"})) return false;
  // Optional, so it is looked up with Find, which records no fault; without the key OUT keeps the
  // ground it came with.
  if (const std::optional<ContentValue> ground = trail->Find("ground")) {
    if (!ground->IsText() || (ground->Text() != "grass" && ground->Text() != "snow"))
      return c.Fail("trail.ground", "expected \"grass\" or \"snow\"");
    out.ground = ground->Text() == "snow" ? TrailGround::Snow : TrailGround::Grass;
  }
  const std::optional<ContentValue> surface = c.Member(*trail, "trail", "surface");
  if (!surface) return false;
  // A surface that is not a text matches no entry, so it ends in the same fault as an unknown
  // name, and Text() is never called on it.
  const auto* kind = std::find_if(std::begin(kSurfaces), std::end(kSurfaces),
                                  [&](const auto& k) { return surface->IsText() && surface->Text() == k.first; });
  if (kind == std::end(kSurfaces)) return c.Fail("trail.surface", "expected \"dirt\", \"snow\" or \"rock\"");
  out.surface = kind->second;
  return c.Number(*trail, "trail", "width", kMinTrailWidth, kMaxTrailWidth, "expected a width of 3 to 5 m", out.width);
}

/// V, a text, as the kind NAMED finds for it; NAMES lists them for the fault.
template <typename Kind>
bool OneOf(const ContentValue& v, Checker& c, const std::string& where, std::optional<Kind> (*named)(std::string_view),
           const char* names, Kind& out) {
  // NAMED is called only for a text; another type of value gives an empty kind and so the same
  // fault as an unknown name.
  const std::optional<Kind> kind = v.IsText() ? named(v.Text()) : std::nullopt;
  if (!kind) return c.Fail(where, std::string("expected one of ") + names);
  out = *kind;
  return true;
}

bool ReadFeature(const ContentValue& v, Checker& c, const std::string& where, PlannedFeature& out) {
  if (!c.Object(v, where, {"kind", "at", "length"})) return false;
  const std::optional<ContentValue> kind = c.Member(v, where, "kind");
  if (!kind || !OneOf(*kind, c, where + ".kind", &FeatureKindNamed, "ramp, jump, bridge, ford, mud, ice", out.kind))
    return false;
  if (!c.Number(v, where, "at", 0.0f, 1.0f, "expected a share of the trail, 0 to 1", out.at)) return false;
  // Needs the kind read above. The default is set first so that a missing "length" leaves it in
  // place, while a given one replaces it below.
  out.length = DefaultLength(out.kind);
  return !v.Find("length") || c.Number(v, where, "length", 4.0f, 40.0f, "expected a length of 4 to 40 m", out.length);
}

/// "props": every key optional; what a key leaves out stays as the band's plan has it.
bool ReadProps(const ContentValue& props, Checker& c, PropPlan& out) {
  if (!c.Object(props, "props", {"beside", "spacing", "trees", "signs", "on"})) return false;
  if (const auto beside = props.Find("beside")) {
    if (!beside->IsList()) return c.Fail("props.beside", "expected a list of kinds");
    // Drops the band's kinds and makes room for the file's; Post only fills the slots until the
    // loop writes each one. An empty list therefore leaves no kinds at all, unlike an absent key,
    // which keeps the plan's.
    out.beside.assign(beside->Size(), PropKind::Post);
    for (std::size_t i = 0; i < beside->Size(); ++i)
      if (!OneOf(beside->At(i), c, "props.beside[" + std::to_string(i) + "]", &BesideKindNamed,
                 "post, bale, barrel, fence, log, wall", out.beside[i]))
        return false;
  }
  if (props.Find("spacing") && !c.Number(props, "props", "spacing", 4.0f, 100.0f, "expected 4 to 100 m", out.spacing))
    return false;
  // Each key is paired with a pointer to its flag in OUT, so an absent key is skipped and the
  // plan's value stands.
  for (auto [key, flag] : {std::pair{"trees", &out.trees}, std::pair{"signs", &out.signs}}) {
    const auto v = props.Find(key);
    if (!v) continue;
    if (!v->IsBool()) return c.Fail(std::string("props.") + key, "expected true or false");
    *flag = v->Bool();
  }
  if (const auto on = props.Find("on")) {
    if (!on->IsList()) return c.Fail("props.on", "expected a list of features");
    // As with "beside", the file's list replaces the planned features as a whole and is not added
    // to them.
    out.features.assign(on->Size(), PlannedFeature{});
    for (std::size_t i = 0; i < on->Size(); ++i)
      if (!ReadFeature(on->At(i), c, "props.on[" + std::to_string(i) + "]", out.features[i])) return false;
  }
  return true;
}

/// NN of the last "levelNN" in SOURCE; 0 for none.
int LevelNumberIn(std::string_view source) {
  // The last match is taken so that a folder name does not count: in "levels/level07.json" the
  // search finds the file's "level", and the digits 0 and 7 give 7.
  const std::size_t at = source.rfind("level");
  // Five letters and two digits must fit, or the reads below would run past the end of SOURCE.
  if (at == std::string_view::npos || at + 7 > source.size()) return 0;
  const char a = source[at + 5], b = source[at + 6];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return 10 * (a - '0') + (b - '0');
}

// Fills a local level and returns it only when the whole document holds, so a half-read one never
// reaches the caller. Each early return leaves the reason in C.
std::optional<LevelData> Read(const ContentValue& root, Checker& c, int number) {
  LevelData level;
  // The defaults must be in place before "props" is read at the end, because ReadProps changes
  // only what the file names.
  level.props = DefaultPropPlan(number);
  if (!c.Object(root, "level", {"start", "trail", "checkpoints", "finish", "reveal", "props"}) ||
      !ReadStart(root, c, level.start))
    return std::nullopt;
  // Found with Find rather than Member, so an absent list gets the same fault as one of the wrong
  // type or length, with the allowed count in it.
  const std::optional<ContentValue> list = root.Find("checkpoints");
  if (!list || !list->IsList() || list->Size() < static_cast<std::size_t>(kMinCheckpoints) ||
      list->Size() > static_cast<std::size_t>(kMaxCheckpoints)) {
    c.Fail("checkpoints", "expected a list of " + std::to_string(kMinCheckpoints) + " to " +
                              std::to_string(kMaxCheckpoints) + " checkpoints");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < list->Size(); ++i) {
    const std::string where = "checkpoints[" + std::to_string(i) + "]";
    Checkpoint cp;
    const ContentValue v = list->At(i);
    // The point the leg starts from: the start for the first checkpoint, then the one before. Via
    // measures the first bend against it.
    const glm::vec2 from = i == 0 ? level.start.position : level.checkpoints.back().position;
    if (!c.Object(v, where, {"x", "z", "size", "via"}) || !c.Position(v, where, cp.position) ||
        !c.Size(v, where, cp.size) || !c.Via(v, where, from, cp.position, cp.via))
      return std::nullopt;
    // Added only once it is fully checked; the next pass reads it back as the start of its leg.
    level.checkpoints.push_back(cp);
  }
  const std::optional<ContentValue> finish = c.Member(root, "level", "finish");
  // Looked up only when there is a finish, so a file lacking both is reported for the finish.
  const std::optional<ContentValue> reveal = finish ? c.Member(root, "level", "reveal") : std::nullopt;
  if (!finish || !reveal) return std::nullopt;
  // The last leg starts at the last checkpoint, so back() relies on the list check above having
  // refused an empty list.
  if (!c.Object(*finish, "finish", {"x", "z", "size", "via"}) ||
      !c.Position(*finish, "finish", level.finish.position) || !c.Size(*finish, "finish", level.finish.size) ||
      !c.Via(*finish, "finish", level.checkpoints.back().position, level.finish.position, level.finish.via))
    return std::nullopt;
  if (!c.Object(*reveal, "reveal", {"x", "z", "delay"}) || !c.Position(*reveal, "reveal", level.reveal.position) ||
      !c.Number(*reveal, "reveal", "delay", 0.0f, 60.0f, "expected 0 to 60 s", level.reveal.delay))
    return std::nullopt;
  if (!ReadTrail(root, c, level.trail)) return std::nullopt;
  if (const auto props = root.Find("props"); props && !ReadProps(*props, c, level.props)) return std::nullopt;
  return level;
}

/// How a volume is drawn: its trigger box is see-through to the rules, but the player sees a
/// gate that glows in its colour and casts no shadow.
struct GateLook {
  // Makes the drawn mesh from the same full extents, in metres, that the trigger box is given.
  std::shared_ptr<const engine::MeshData> (*shape)(glm::vec3 extents);
  bool facesCamera;
  glm::vec3 colour;  ///< RGB, each 0..1
};

const GateLook kCheckpointLook{&CheckpointRings, true, {1.0f, 0.85f, 0.1f}};
const GateLook kFinishLook{&FinishArch, false, {0.2f, 0.9f, 0.3f}};

engine::GameObject& Volume(engine::Engine& engine, engine::GameObject& parent, std::string name, std::string_view tag,
                           glm::vec2 at, float size, const char* material, const GateLook& look) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  o.SetTag(std::string(tag));
  // Sunk kVolumeDepth into the ground so the chassis passes through it on a slope too.
  o.GetTransform().SetPosition({at.x, GroundHeight(at.x, at.y) + 0.5f * (kVolumeHeight - kVolumeDepth), at.y});
  // The centre set above is half of (height - depth) over the ground and the box is height + depth
  // tall, so it runs from kVolumeDepth below the ground to kVolumeHeight above it. Change one
  // expression and the other must follow.
  const glm::vec3 extents{size, kVolumeHeight + kVolumeDepth, size};
  engine::ColliderSettings trigger;
  // A trigger reports contact without stopping the quad, which has to drive through the gate.
  trigger.isTrigger = true;
  o.AddComponent<engine::Collider>(engine::BoxShape{extents}, trigger);
  auto& marker = o.AddComponent<engine::MeshRenderer>();
  marker.mesh = engine::Mesh::Shaped(look.shape(extents));
  marker.material.name = material;
  marker.material.baseColour = glm::vec4(look.colour, 1.0f);
  marker.material.emissive = 0.8f * look.colour;
  marker.faceCamera = look.facesCamera;
  marker.castShadows = false;
  marker.receiveShadows = false;
  return o;
}

/// A pole with a cloth, drawn only: nothing the quad can hit.
engine::GameObject& Flag(engine::Engine& engine, engine::GameObject& parent, glm::vec2 at) {
  auto& flag = engine.CreateObject("Flag", &parent);
  flag.GetTransform().SetPosition({at.x, GroundHeight(at.x, at.y), at.y});
  auto& pole = engine.CreateObject("Pole", &flag);
  // The cylinder is 6 m tall and placed by its middle, so 3 m up puts its foot on the ground.
  pole.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  auto& poleMesh = pole.AddComponent<engine::MeshRenderer>();
  poleMesh.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Cylinder, {0.12f, 6.0f, 0.12f});
  poleMesh.material.name = "FlagPole";
  poleMesh.material.baseColour = {0.85f, 0.85f, 0.85f, 1.0f};
  auto& cloth = engine.CreateObject("Cloth", &flag);
  // Half the cloth's 1.6 m width, so its near edge meets the pole's axis; at 5.4 m, with 1 m of
  // height, it spans 4.9 to 5.9 m, just under the pole's top.
  cloth.GetTransform().SetLocalPosition({0.8f, 5.4f, 0.0f});
  auto& clothMesh = cloth.AddComponent<engine::MeshRenderer>();
  clothMesh.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Box, {1.6f, 1.0f, 0.05f});
  clothMesh.material.name = "Flag";
  clothMesh.material.baseColour = {0.9f, 0.15f, 0.1f, 1.0f};
  return flag;
}

}  // namespace

std::filesystem::path LevelFile(int levelNumber) {
  char name[32];
  // Padded to two digits, level 7 being "level07.json", which is the form LevelNumberIn reads
  // back.
  std::snprintf(name, sizeof name, "level%02d.json", levelNumber);
  return engine::AssetsFolder() / "levels" / name;
}

std::optional<LevelData> ParseLevel(std::string_view text, std::string_view source, std::string& error) {
  const std::string prefix = std::string(source) + ": ";
  const std::optional<ContentDocument> parsed = ContentDocument::Parse(text, prefix, error);
  if (!parsed) return std::nullopt;
  Checker c;
  auto level = Read(parsed->Root(), c, LevelNumberIn(source));
  // The checker's faults name only the place in the document, so the file's name is added here; a
  // parse fault got it from Parse already.
  if (!level) error = prefix + c.fault;
  return level;
}

std::optional<LevelData> LoadLevel(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadContentFile(file, error);
  if (!text) return std::nullopt;
  // The path serves as the source, so it both names the file in faults and carries the level
  // number that picks the default props.
  return ParseLevel(*text, file.string(), error);
}

BuiltLevel BuildLevel(engine::Engine& engine, const LevelData* data, std::string name, engine::GameObject* parent) {
  BuiltLevel built;
  built.root = &engine.CreateObject(std::move(name), parent);
  // Without data the level is a bare root: no path, gates, flag or trail.
  if (!data) return built;
  auto& path = built.root->AddComponent<TrailPath>();
  path.line = MakeTrailLine(*data);
  for (std::size_t i = 0; i < data->checkpoints.size(); ++i)
    path.gates.push_back(&Volume(engine, *built.root, "Checkpoint" + std::to_string(i + 1), kCheckpointTag,
                                 data->checkpoints[i].position, data->checkpoints[i].size, "Checkpoint",
                                 kCheckpointLook));
  // Pushed after the checkpoints, so the gates stand in driving order with the finish last.
  path.gates.push_back(&Volume(engine, *built.root, "Finish", kFinishTag, data->finish.position, data->finish.size,
                               "Finish", kFinishLook));
  built.reveal = &Flag(engine, *built.root, data->reveal.position);
  // Solid as drawn, just above the ground: the wheels roll on the track's own surface, not the
  // grass under it. In pieces, so the renderer leaves out what is behind the camera or past its
  // draw distance, and each body meets only the stretch it is on.
  auto& trail = engine.CreateObject("Trail", built.root);
  const engine::ColliderSettings ground = GroundSettings(TrackSurface(data->trail.surface));
  const auto pieces = TrailPieces(path.line, data->trail);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto& piece = engine.CreateObject("Piece" + std::to_string(i + 1), &trail);
    // Each solid gets an object and collider of its own under the piece that draws it, and is
    // moved out of the temporary list since nothing else uses it.
    for (engine::MeshShape& solid : SolidPieces(*pieces[i], kTrailPiece))
      engine.CreateObject("TrailGround", &piece).AddComponent<engine::Collider>(std::move(solid), ground);
    auto& track = piece.AddComponent<engine::MeshRenderer>();
    track.mesh = engine::Mesh::Shaped(pieces[i]);
    track.material.name = "Trail";
    track.castShadows = false;
  }
  BuildTrailside(engine, *built.root, path.line, *data);
  return built;
}

}  // namespace game
