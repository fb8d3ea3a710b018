// The device service: app-state changes reach subscribers and behaviours in the next frame, and only on a change.
#include "engine/services/Device.h"

#include <gmock/gmock.h>

#include "engine/core/Engine.h"

namespace {

using engine::AppState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The test must set HEARD before the first tick that delivers a change, because OnAppPause writes
// through it unchecked. The listener does not own the vector.
class PauseListener : public engine::Behaviour {
 public:
  std::vector<std::string>* heard = nullptr;

 protected:
  void OnAppPause(bool paused) override { heard->push_back(paused ? "behaviour paused" : "behaviour resumed"); }
};

TEST(Device, AppStateNotifiesOnlyOnAChangeAndInTheNextFrame) {
  engine::Engine e;
  engine::Device& device = e.GetDevice();
  std::vector<std::string> heard;
  // The engine subscribed first, for its behaviours: they hear before this handler does.
  device.SubscribeAppState([&](AppState s) {
    heard.push_back(std::string(engine::AppStateName(s)) + " at " + std::to_string(e.GetTime().FrameCount()));
  });
  e.CreateObject("Listener").AddComponent<PauseListener>().heard = &heard;

  device.SetAppState(AppState::Foreground);  // already there
  e.Tick(1.0 / 60.0);
  EXPECT_THAT(heard, IsEmpty());

  device.SetAppState(AppState::Background);
  // The repeated Background queues nothing, so the tick below delivers one pair of notes. The
  // earlier tick was frame 1, which makes this delivery frame 2.
  device.SetAppState(AppState::Background);
  EXPECT_EQ(device.GetAppState(), AppState::Background) << "the state itself changes at once";
  EXPECT_THAT(heard, IsEmpty()) << "the news waits for the platform step";
  e.Tick(1.0 / 60.0);
  EXPECT_THAT(heard, ElementsAre("behaviour paused", "Background at 2"));

  heard.clear();
  // Three changes before one tick are not folded into the final state. Each is delivered in turn,
  // to the behaviours and then to the handler, before the next one, all in frame 3.
  device.SetAppState(AppState::Foreground);
  device.SetAppState(AppState::Background);
  device.SetAppState(AppState::Foreground);
  e.Tick(1.0 / 60.0);
  EXPECT_THAT(heard, ElementsAre("behaviour resumed", "Foreground at 3", "behaviour paused", "Background at 3",
                                 "behaviour resumed", "Foreground at 3"));
}

TEST(Device, AHandlerThatUnsubscribesAnotherStopsItHearingTheSameChange) {
  engine::Engine e;
  engine::Device& device = e.GetDevice();
  std::vector<std::string> heard;
  // Declared ahead of the first handler, which captures it by reference and reads the id at
  // delivery, after the second subscription has filled it in.
  int second = 0;
  device.SubscribeAppState([&](AppState) {
    heard.push_back("first");
    device.UnsubscribeAppState(second);
  });
  second = device.SubscribeAppState([&](AppState) { heard.push_back("second"); });
  device.SetAppState(AppState::Background);
  e.Tick(1.0 / 60.0);
  EXPECT_THAT(heard, ElementsAre("first"));
}

}  // namespace
