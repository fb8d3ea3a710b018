// The persistent key-value store: integers and floats by key, an absent key reads 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

/// A key holds one value of one type; a set of the other type replaces it. A get of the
/// other type reads as absent (0 or 0.0), so a float key never leaks into an integer read.
/// Every set returns only after its transaction has committed to the store's file, unless a
/// StoreBatch is open: then the sets are read back at once and reach the file together when it
/// closes. What that file is differs by host:
/// - desktop and Node: a file on the disk, so a committed set survives a kill at once;
/// - browser page: a file in the page's memory (Emscripten's IDBFS), copied to IndexedDB by a
///   write that starts at the end of the frame that changed it and on pagehide, and finishes a
///   moment later; a reload keeps every set made more than a frame before it. A browser that
///   refuses IndexedDB keeps the file in memory only, for the page's life.
class KeyValueStore {
 public:
  enum class Type { Int, Float };

  virtual ~KeyValueStore() = default;

  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  /// The stored type of KEY, or none when it is absent (scripts compare with the stored type).
  virtual std::optional<Type> TypeOf(std::string_view key) const = 0;
  /// All keys in key order, for dumps.
  virtual std::vector<std::string> Keys() const = 0;

  /// Writes every set held back by a failed commit once more, waiting out another program's lock
  /// as a set does. Returns how many keys are still not on the disk; call before the run ends.
  virtual std::size_t SaveHeldBack() = 0;
  /// Why the last commit failed ("the disk is full"), or none once a commit has succeeded.
  virtual std::optional<std::string> SaveFault() const = 0;

 private:
  friend class StoreBatch;
  /// Batches nest: the sets of every open one go in one transaction when the outermost ends.
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
};

/// Every set made on the store while it lives reaches the disk in one transaction when it ends:
/// all of them or none, so a kill never leaves half of a game action saved. A failed commit
/// holds the whole batch back, as it would a single set.
class [[nodiscard]] StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~StoreBatch() { store_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore& store_;
};

/// Opens (or creates) the store in FILE. A file that is not a store of ours or fails its
/// integrity check is renamed aside with a time stamp (an error line names both paths) and
/// an empty store takes its place. Returns null with ERROR set when FILE cannot be created.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file, Log& log, std::string* error);

}  // namespace engine
