// SDK start-up: main-thread delivery, test devices, consent, and initializing the SDK once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AdSdkStartup : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "AdSdkStartup";
  static void Describe(engine::TypeBuilder<AdSdkStartup>& b);

  /// Initialization of the SDK, once per run across every start-up object.
  enum class InitializeState { NotStarted, Started, Done };
  static inline InitializeState initializeState = InitializeState::NotStarted;

  /// interactable exactly when the consent service requires privacy options, or after a
  /// consent error; may be unset
  engine::Ref<engine::Button> PrivacyButton;
  /// shown with the text of a consent step's error; both may be unset
  engine::Ref<engine::GameObject> ErrorPopup;
  engine::Ref<engine::Text> ErrorText;

  /// For a scene button: the SDK's ad inspector.
  void OpenAdInspector();
  /// For a scene button: the consent service's privacy options form.
  void ShowPrivacyOptionsForm();

 protected:
  void OnFirstFrame() override;

 private:
  void GatherConsent();
  void ConsentGathered(const std::optional<std::string>& error);
  void InitializeOnce();
  void UpdatePrivacyButton();
  /// A non-empty ERROR goes into the popup, which is shown, and opens the privacy button.
  void UpdateErrorPopup(const std::optional<std::string>& error);
};

}  // namespace game
