// A fresh profile store for a test's engine, in the test's scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace test_support {

/// Gives ENGINE an empty SQLite profile in FOLDER, as a run's fresh data folder does; call it
/// before any scene is built (fatal to the test when the store cannot open).
inline void GiveScratchStore(engine::Engine& engine, const ScratchFolder& folder) {
  std::string error;
  auto store = engine::OpenSqliteStore(folder.path() / "profile.db", engine.GetLog(), &error);
  ASSERT_TRUE(store) << error;
  engine.SetStore(std::move(store));
}

}  // namespace test_support
