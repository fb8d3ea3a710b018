// The file read, the JSON parse and the checks shared by the content loaders; the parser lives only here.
#include "game/content/ContentFile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

namespace game {
namespace {

using nlohmann::json;

// Turns JSON text into a tree owned by a ContentDocument and lets loaders walk it through
// ContentValue, a bare pointer to one node. Parse builds the tree, Root gives the first value, and
// Find and At step down from there. A value must not outlive its document. Parse and
// ReadContentFile report failure as an empty result plus one error line, while ContentChecker
// keeps a fault of its own.
const json& Node(const void* node) { return *static_cast<const json*>(node); }

}  // namespace

bool ContentValue::IsObject() const { return Node(node_).is_object(); }
bool ContentValue::IsList() const { return Node(node_).is_array(); }
bool ContentValue::IsNumber() const { return Node(node_).is_number(); }
bool ContentValue::IsBool() const { return Node(node_).is_boolean(); }
bool ContentValue::IsText() const { return Node(node_).is_string(); }

// Zero for an object too, although the library would count its members, so an index loop over a
// non-list does nothing.
std::size_t ContentValue::Size() const { return IsList() ? Node(node_).size() : 0; }

// Unchecked: the value must be a list and i below Size().
ContentValue ContentValue::At(std::size_t i) const { return ContentValue(&Node(node_)[i]); }

// A key whose value is null is still found; only an absent key or a non-object gives none.
std::optional<ContentValue> ContentValue::Find(std::string_view key) const {
  if (!IsObject()) return std::nullopt;
  const auto it = Node(node_).find(key);
  if (it == Node(node_).end()) return std::nullopt;
  return ContentValue(&*it);
}

std::vector<std::string> ContentValue::Keys() const {
  std::vector<std::string> keys;
  // Without this test a list would yield its indices "0", "1" as keys.
  if (IsObject())
    for (const auto& [key, value] : Node(node_).items()) keys.push_back(key);
  return keys;
}

// Integers convert as well; any other type throws, so ask IsNumber first.
double ContentValue::Number() const { return Node(node_).get<double>(); }
bool ContentValue::Bool() const { return Node(node_).get<bool>(); }
std::string ContentValue::Text() const { return Node(node_).get<std::string>(); }

struct ContentDocument::Tree {
  json root;
};

ContentDocument::ContentDocument(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
ContentDocument::ContentDocument(ContentDocument&&) noexcept = default;
ContentDocument& ContentDocument::operator=(ContentDocument&&) noexcept = default;
// Defaulted here because destroying the tree needs the complete Tree type.
ContentDocument::~ContentDocument() = default;

ContentValue ContentDocument::Root() const { return ContentValue(&tree_->root); }

std::optional<ContentDocument> ContentDocument::Parse(std::string_view text, const std::string& prefix,
                                                      std::string& error) {
  try {
    auto tree = std::make_unique<Tree>();
    tree->root = json::parse(text);
    return ContentDocument(std::move(tree));
  } catch (const json::parse_error& e) {
    error = prefix + "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const json::exception& e) {
    // A number past the range of a double: keep the library's reason, without its "[json.exception...] " code.
    const std::string what = e.what();
    // "[json.exception.out_of_range.406] number overflow" becomes "number overflow": the 2 skips
    // the bracket and the space.
    error = prefix + "not valid JSON: " + what.substr(what.find(']') + 2);
  }
  return std::nullopt;
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error) {
  std::string whyNot;
  auto text = engine::ReadRegularFile(file, whyNot);
  if (!text) error = file.string() + ": cannot be read" + (whyNot.empty() ? "" : ": " + whyNot);
  return text;
}

// The first fault sticks, and the constant false lets a check return the call directly.
bool ContentChecker::Fail(const std::string& where, const std::string& what) {
  if (fault.empty()) fault = where + ": " + what;
  return false;
}

// Absent keys pass here; Member reports those.
bool ContentChecker::Object(const ContentValue& v, const std::string& where, std::span<const std::string_view> keys) {
  if (!v.IsObject()) return Fail(where, "expected an object");
  for (const std::string& key : v.Keys())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return Fail(where, "unknown key \"" + key + "\"");
  return true;
}

std::optional<ContentValue> ContentChecker::Member(const ContentValue& object, const std::string& where,
                                                   std::string_view key) {
  std::optional<ContentValue> v = object.Find(key);
  if (!v) Fail(where, "missing \"" + std::string(key) + "\"");
  return v;
}

}  // namespace game
