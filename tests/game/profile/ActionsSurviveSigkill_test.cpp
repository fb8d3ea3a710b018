// The game's actions that change several profile keys, killed with SIGKILL at random moments: none is ever half saved.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopServices.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/GameModule.h"
#include "game/ads/BonusScript.h"
#include "game/frontend/GarageTiers.h"
#include "game/frontend/MenuScreen.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/profile/ProfileStore.h"
#include "support/KillLoop.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

/// The keys the four actions change, as the file holds them.
struct Saved {
  int coins, quad2, LevelNumber, Bonus;
  bool operator==(const Saved&) const = default;
};

void PrintTo(const Saved& s, std::ostream* out) {
  *out << "coins " << s.coins << ", quad2 " << s.quad2 << ", LevelNumber " << s.LevelNumber << ", Bonus " << s.Bonus;
}

constexpr Saved kBefore{100000, 0, 5, 2};

enum class Act { Purchase, Skip, BonusStep, Win };

struct Action {
  const char* name;
  Act act;
  Saved after;  ///< what the action leaves from kBefore
};

const Action kActions[] = {
    {"purchase", Act::Purchase, {kBefore.coins - 5000, 1, kBefore.LevelNumber, kBefore.Bonus}},
    {"paid skip", Act::Skip, {kBefore.coins - game::Pause::kSkipPrice, 0, kBefore.LevelNumber + 1, kBefore.Bonus}},
    {"bonus step", Act::BonusStep, {kBefore.coins + 1000, 0, kBefore.LevelNumber, kBefore.Bonus + 1}},
    {"win", Act::Win, {kBefore.coins + 1500, 0, kBefore.LevelNumber + 1, kBefore.Bonus}},
};

Saved Read(ProfileStore profile) {
  return {profile.GetInt(ProfileKeys::coins), profile.GetInt(ProfileKeys::quad2),
          profile.GetInt(ProfileKeys::LevelNumber), profile.GetInt(ProfileKeys::Bonus)};
}

template <class T>
T* Only(const engine::Engine& engine, std::string_view type) {
  const std::vector<engine::Behaviour*> found = engine.FindBehaviours(type);
  return found.size() == 1 ? dynamic_cast<T*>(found[0]) : nullptr;
}

// Each step: the profile put back to kBefore in one batch, then the next action as its button or
// the level's end runs it, then a byte on the pipe. A fresh pause menu and player per action, as a
// fresh level scene would give, so their once-per-level guards let each one through.
[[noreturn]] void PlayUntilKilled(const fs::path& folder, int report_fd) {
  engine::Engine engine(1);
  if (engine::InstallDesktopServices(engine, {folder, {}})) {
    fprintf(stderr, "child exit 2\n");
    _exit(2);
  }
  game::RegisterGame(engine);
  if (!game::StartGame(engine, "MainMenu")) {
    fprintf(stderr, "child exit 3\n");
    _exit(3);
  }
  engine.Tick(1.0 / 60.0);
  // The garage panel starts hidden; its behaviour is found all the same.
  auto* garage = Only<game::MenuScreen>(engine, "MenuScreen");
  auto* bonus = Only<game::BonusScript>(engine, "BonusScript");
  if (!garage || !bonus || game::GarageTiers()[0].price != kBefore.coins - kActions[0].after.coins) {
    fprintf(stderr, "child exit 4\n");
    _exit(4);
  }
  auto& cover = engine.CreateObject("loadingPanel").AddComponent<engine::Canvas>();
  ProfileStore profile(engine.GetStore());
  for (int n = 0;; ++n) {
    {
      const engine::StoreBatch reset = profile.Batch();
      profile.SetInt(ProfileKeys::coins, kBefore.coins);
      profile.SetInt(ProfileKeys::quad2, kBefore.quad2);
      profile.SetInt(ProfileKeys::LevelNumber, kBefore.LevelNumber);
      profile.SetInt(ProfileKeys::Bonus, kBefore.Bonus);
    }
    engine.RunBetweenFrames([&] {
      switch (kActions[n % std::size(kActions)].act) {
        case Act::Purchase:
          garage->selectedIndex = 1;
          garage->QuadPurchaser();
          break;
        case Act::Skip: engine.CreateObject("Pause").AddComponent<game::Pause>().SkipBtn(); break;
        case Act::BonusStep: bonus->CollectButton(); break;
        case Act::Win: {
          auto& player = engine.CreateObject("Player").AddComponent<game::Player>();
          player.loadingPanel = &cover;
          player.Win();
          break;
        }
      }
    });
    if (Read(profile) != kActions[n % std::size(kActions)].after) {
      fprintf(stderr, "child exit 5\n");
      _exit(5);
    }
    const char done = 'x';
    if (write(report_fd, &done, 1) != 1) {
      fprintf(stderr, "child exit 6\n");
      _exit(6);
    }
  }
}

// After every kill the file passes SQLite's integrity check and holds the profile from before an
// action or from after it, never a mix: no coins paid for a quad not owned, no step used unpaid.
TEST(ActionsSurviveSigkill, NoKillLeavesAPurchaseSkipBonusStepOrWinHalfSaved) {
  test_support::ScratchFolder folder;
  const fs::path file = folder.path() / engine::kProfileFile;
  const int rounds = test_support::KillRounds(40);
  std::mt19937 random(20270103);
  int halfDone = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int steps = std::uniform_int_distribution<int>(1, 8)(random);
    const auto lateBy = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random));
    test_support::KilledChild game([&](int report_fd) { PlayUntilKilled(folder.path(), report_fd); });
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.AwaitSteps(steps)) << "the game stopped before its actions";
    std::this_thread::sleep_for(lateBy);
    ASSERT_TRUE(game.Kill());
    ASSERT_EQ(test_support::IntegrityCheck(file), "ok");

    engine::Log log;
    std::string error;
    std::unique_ptr<engine::KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(log.Contains("damaged"));
    const Saved found = Read(ProfileStore(*store));
    bool whole = found == kBefore;
    for (const Action& action : kActions) whole = whole || found == action.after;
    if (!whole) ++halfDone;
    EXPECT_TRUE(whole) << ::testing::PrintToString(found);
  }
  EXPECT_EQ(halfDone, 0) << "of " << rounds << " kills";
}

}  // namespace
