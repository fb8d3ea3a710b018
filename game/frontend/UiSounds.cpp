// The click listener, the balance watch and the one-shots of the front end.
#include "game/frontend/UiSounds.h"

#include "engine/audio/AudioState.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/content/FrontSounds.h"
#include "game/profile/ProfileStore.h"

namespace game {

// Short sounds for the front end all go through one audio source on an object that BuildUiSounds
// creates. Two triggers are wired here: the click listener registered at creation and the balance
// compared in each frame. The fanfare and the loss sound play when their operations are called.
// The creation step uses neither source nor clips, because BuildUiSounds assigns them only after
// adding the component.
void UiSounds::Describe(engine::TypeBuilder<UiSounds>& b) {
  b.StaticField("instance", &instance)
      .Field("source", &UiSounds::source)
      .Field("balance_", &UiSounds::balance_)
      .Operation("Click", &UiSounds::Click)
      .Operation("Coins", &UiSounds::Coins)
      .Operation("Fanfare", &UiSounds::Fanfare)
      .Operation("Loss", &UiSounds::Loss);
}

void UiSounds::OnCreated() {
  instance = this;
  // Starting from the stored balance keeps coins earned earlier from sounding on the first frame.
  balance_ = ProfileStore(GetStore()).GetInt(ProfileKeys::coins);
  // The listener stays for the engine's life; the slot host it serves does too, but a test may
  // free it, so the listener checks.
  if (auto* dispatcher = engine::PointerDispatcher::Of(GetEngine()))
    dispatcher->AddClickListener([self = engine::Ref<UiSounds>(this)](engine::Button&, bool ran) {
      if (UiSounds* sounds = self.GetLive(); sounds && ran) sounds->Click();
    });
}

void UiSounds::OnFrame() {
  const int balance = ProfileStore(GetStore()).GetInt(ProfileKeys::coins);
  // A rise from 100 to 150 plays one sound, whatever its size; a drop to 50 plays none.
  if (balance > balance_) Coins();
  // Follows drops as well, so after spending from 150 down to 50, a gain to 80 is heard again.
  balance_ = balance;
}

void UiSounds::Click() { source->PlayOneShot(click); }

void UiSounds::Coins() { source->PlayOneShot(coins); }

void UiSounds::Fanfare() { source->PlayOneShot(fanfare); }

void UiSounds::Loss() { source->PlayOneShot(loss); }

void BuildUiSounds(engine::Engine& engine) {
  engine::GameObject& host = engine.CreateObject("UiSounds");
  engine.DontDestroyOnLoad(host);
  auto& source = host.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.ignoreTimeScale = true;
  auto& sounds = host.AddComponent<UiSounds>();
  // Must be set before the first sound, since each one-shot goes through this reference unchecked.
  sounds.source = &source;
  sounds.click = engine::ClipNamed(engine, kClickClip, kClickSeconds);
  sounds.coins = engine::ClipNamed(engine, kCoinClip, kCoinSeconds);
  sounds.fanfare = engine::ClipNamed(engine, kFanfareClip, kFanfareSeconds);
  sounds.loss = engine::ClipNamed(engine, kLossClip, kLossSeconds);
}

}  // namespace game
