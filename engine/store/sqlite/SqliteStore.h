// How a store file written by OpenSqliteStore identifies itself, for tools that examine one.
#pragma once

#include <cstdint>

namespace engine::sqlite_store {

/// PRAGMA application_id of every store file ("QTKV"). A file with any other id, or with
/// tables but no id, belongs to someone else and is moved aside rather than reused.
inline constexpr std::int32_t kApplicationId = 0x51544B56;

/// PRAGMA user_version of the table layout this build reads and writes. A file of version 1 (the
/// same entries without their checksums) is given them when it is opened; a file of any other
/// version is moved aside: it is never rewritten in a layout its writer does not expect.
inline constexpr std::int32_t kSchemaVersion = 2;

// Floats are kept as SQLite REALs, which cannot hold NaN: SetFloat(NaN) keeps the old value
// and logs an error line. Any other set that fails (the file locked past a second, an I/O
// fault) logs an error line, is read back from memory for the rest of the run and is written
// again before every later set, so it reaches the file once the fault is gone.
//
// Each entry carries a checksum of its key, type and value (EntryChecksum.h). An entry whose
// checksum fails reads as absent, with one error line naming its key; the rest of the file is
// kept, and the next set of that key writes it whole again.

}  // namespace engine::sqlite_store
