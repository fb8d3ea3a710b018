// The persistent key-value store: integers and floats by key, an absent key reads 0.
#pragma once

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
/// Every set returns only after its transaction has committed to disk.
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
};

/// Opens (or creates) the store in FILE. A file that is not a store of ours or fails its
/// integrity check is renamed aside with a time stamp (an error line names both paths) and
/// an empty store takes its place. Returns null with ERROR set when FILE cannot be created.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file, Log& log, std::string* error);

}  // namespace engine
