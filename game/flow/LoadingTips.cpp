// The hints and the choice of one.
#include "game/flow/LoadingTips.h"

#include <array>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"

namespace game {
namespace {

// The length is written out, so a ninth hint will not compile until it is raised, and removing a
// hint without lowering it leaves an empty entry that OnCreated can pick.
constexpr std::array<std::string_view, 8> kTips{
    "TIP: W or \u2191 drives, S or \u2193 brakes and then reverses, A and D steer.",
    "TIP: Hold Space for the handbrake and swing the quad round a tight bend.",
    "TIP: H switches the headlights on, P sounds the siren.",
    "TIP: Win levels for coins and buy a bigger quad in the GARAGE.",
    "TIP: The arrow points to the next checkpoint and tells how far it is.",
    "TIP: Keep the cargo on the rack: a hard landing or a rollover loses it.",
    "TIP: Claim on the end screen's dial while the needle points at 5X: five times the coins.",
    "TIP: Come back every day: the BONUS ladder pays more at each step.",
};

}  // namespace

void LoadingTips::Describe(engine::TypeBuilder<LoadingTips>& b) {
  b.Field("Tip", &LoadingTips::Tip).Field("shown", &LoadingTips::shown);
}

std::span<const std::string_view> LoadingTips::Tips() { return kTips; }

void LoadingTips::OnCreated() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(GetEngine().GetDevice().Now().time_since_epoch()).count();
  // Signed, because the unsigned size() in the remainder below would turn negative seconds into a
  // huge positive number.
  const auto count = static_cast<long long>(kTips.size());
  // The remainder takes the sign of seconds, so a clock before the epoch needs count added: -3
  // gives -3, then 5; 13 also gives 5.
  shown = static_cast<int>((seconds % count + count) % count);
  Tip->text = std::string(kTips[static_cast<std::size_t>(shown)]);
}

}  // namespace game
