// Reading, parsing and checking content files, with the one-line faults every loader reports.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One value of a parsed content file: a read-only view that lives as long as its document.
/// The parser stays behind ContentFile.cpp, so loaders see only these calls.
class ContentValue {
 public:
  bool IsObject() const;
  bool IsList() const;
  bool IsNumber() const;
  bool IsBool() const;
  bool IsText() const;
  /// elements of a list; 0 for any other value
  std::size_t Size() const;
  /// element I of a list; valid for I < Size()
  ContentValue At(std::size_t i) const;
  /// an object's member KEY; nothing when absent or when this is no object
  std::optional<ContentValue> Find(std::string_view key) const;
  /// an object's keys in sorted order; none for any other value
  std::vector<std::string> Keys() const;
  /// valid when IsNumber(); a file never holds an infinite or NaN number
  double Number() const;
  /// valid when IsBool()
  bool Bool() const;
  /// valid when IsText()
  std::string Text() const;

 private:
  friend class ContentDocument;
  explicit ContentValue(const void* node) : node_(node) {}
  /// the parser's value, owned by the document
  const void* node_;
};

/// A whole content file, parsed.
class ContentDocument {
 public:
  ContentDocument(ContentDocument&&) noexcept;
  ContentDocument& operator=(ContentDocument&&) noexcept;
  ~ContentDocument();

  /// TEXT parsed, or nothing with ERROR set to "PREFIXnot valid JSON ..." (PREFIX names the file).
  /// Never throws: a number past a double's range is a fault like a syntax error.
  static std::optional<ContentDocument> Parse(std::string_view text, const std::string& prefix, std::string& error);

  ContentValue Root() const;

 private:
  struct Tree;
  explicit ContentDocument(std::unique_ptr<Tree> tree);
  std::unique_ptr<Tree> tree_;
};

/// The whole of FILE, or nothing with ERROR set to "FILE: cannot be read" (with the reason when
/// FILE is not a regular file: a FIFO would hang the start, a folder would read as empty).
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error);

/// The first fault found while a loader walks a document, as "WHERE: FAULT"; empty while it holds.
struct ContentChecker {
  std::string fault;

  /// Records the fault unless one came first; false, so a check can return it.
  bool Fail(const std::string& where, const std::string& what);
  /// V is an object whose keys all lie in KEYS: a misspelt key would otherwise leave a value on
  /// a default nobody chose.
  bool Object(const ContentValue& v, const std::string& where, std::span<const std::string_view> keys);
  bool Object(const ContentValue& v, const std::string& where, std::initializer_list<std::string_view> keys) {
    return Object(v, where, std::span<const std::string_view>(keys.begin(), keys.size()));
  }
  /// OBJECT's member KEY, or nothing with the fault "WHERE: missing "KEY"".
  std::optional<ContentValue> Member(const ContentValue& object, const std::string& where, std::string_view key);
};

}  // namespace game
