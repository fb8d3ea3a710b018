// The test binary describes the game's classes before its first test, as the game does at
// start-up, so every test's engine starts their class-wide fields at their launch values.
#include <gtest/gtest.h>

#include "game/GameTypes.h"

namespace {

class DescribeGame : public ::testing::Environment {
 public:
  void SetUp() override { game::DescribeGameTypes(); }
};

[[maybe_unused]] ::testing::Environment* const kDescribeGame = ::testing::AddGlobalTestEnvironment(new DescribeGame);

}  // namespace
