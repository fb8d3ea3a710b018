// The profile's key names as saved files know them, and reads that always reach the store.
#include "game/profile/ProfileStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace {

// Guards the names under which progress is saved and checks that ProfileStore keeps no copy of its
// own. The store tests open a SQLite file in a scratch folder, wrap it in a ProfileStore and
// compare what the two report. Each test declares the store before the profile, so the store is
// destroyed last. Renaming a key's text would make existing profiles read as if that value had
// never been saved, which is why the names are spelled out here as literals.
TEST(ProfileKeysTest, AreSpelledAsSavedProfilesStoreThem) {
  const struct {
    std::string_view constant;
    std::string_view stored;
  } kKeys[] = {
      {ProfileKeys::coins, "coins"},           {ProfileKeys::LevelNumber, "LevelNumber"},
      {ProfileKeys::LockNumber, "LockNumber"}, {ProfileKeys::Modes, "Modes"},
      {ProfileKeys::player, "player"},         {ProfileKeys::quad2, "quad2"},
      {ProfileKeys::quad3, "quad3"},           {ProfileKeys::quad4, "quad4"},
      {ProfileKeys::quad5, "quad5"},           {ProfileKeys::vehicle, "vehicle"},
      {ProfileKeys::Bonus, "Bonus"},           {ProfileKeys::onlyone, "onlyone"},
      {ProfileKeys::NewOne, "NewOne"},         {ProfileKeys::QualityLvl, "QualityLvl"},
      {ProfileKeys::BkMusic, "BkMusic"},       {ProfileKeys::FullSound, "FullSound"},
  };
  for (const auto& key : kKeys) EXPECT_EQ(key.constant, key.stored);
}

class ProfileStoreTest : public ::testing::Test {
 protected:
  // A failed open is recorded with its error but does not stop the test, so callers must assert on
  // the returned pointer before using it.
  std::unique_ptr<engine::KeyValueStore> Open() {
    std::string error;
    std::unique_ptr<engine::KeyValueStore> store = engine::OpenSqliteStore(folder_.path() / "profile.db", log_, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  // Declared first and so destroyed last, after the log.
  test_support::ScratchFolder folder_;
  engine::Log log_;
};

TEST_F(ProfileStoreTest, ReadsAndWritesGoStraightToTheStore) {
  std::unique_ptr<engine::KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  ProfileStore profile(*store);

  profile.SetInt(ProfileKeys::coins, 250);
  EXPECT_EQ(store->GetInt("coins"), 250);
  store->SetInt("coins", 40);  // a scenario script changes the balance behind the game's back
  // A cached balance would still give 250 here.
  EXPECT_EQ(profile.GetInt(ProfileKeys::coins), 40);

  profile.SetFloat(ProfileKeys::BkMusic, 0.35f);
  EXPECT_EQ(store->GetFloat("BkMusic"), 0.35f);
  store->SetFloat("BkMusic", 0.8f);
  EXPECT_EQ(profile.GetFloat(ProfileKeys::BkMusic), 0.8f);
}

TEST_F(ProfileStoreTest, AKeyReadAsTheOtherTypeReadsZero) {
  std::unique_ptr<engine::KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  ProfileStore profile(*store);
  profile.SetInt(ProfileKeys::LevelNumber, 12);
  profile.SetFloat(ProfileKeys::FullSound, 0.5f);

  // The stored integer 12 is not converted to 12.0; a read of the wrong type gives zero.
  EXPECT_EQ(profile.GetFloat(ProfileKeys::LevelNumber), 0.0f);
  EXPECT_EQ(profile.GetInt(ProfileKeys::FullSound), 0);
  // The mismatched read above must leave the stored value and its type alone.
  EXPECT_EQ(profile.GetInt(ProfileKeys::LevelNumber), 12);
  // This key was never written, so a missing key reads the same as one of the other type.
  EXPECT_EQ(profile.GetInt(ProfileKeys::LockNumber), 0);
}

}  // namespace

TEST_F(ProfileStoreTest, CoinAdditionsStopAtTheLargestBalance) {
  std::unique_ptr<engine::KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  ProfileStore profile(*store);
  // 2147483000 + 1500 would be 2147484500, which is 853 more than an int can hold, so the balance
  // stops at 2147483647. At that limit, adding 1 changes nothing.
  const struct {
    int before, amount, after;
  } cases[] = {{100, 1500, 1600}, {0, 0, 0}, {2147483000, 1500, 2147483647}, {2147483647, 1, 2147483647}};
  for (const auto& c : cases) {
    profile.SetInt(ProfileKeys::coins, c.before);
    AddCoins(profile, c.amount);
    EXPECT_EQ(profile.GetInt(ProfileKeys::coins), c.after) << c.before << " + " << c.amount;
  }
}
