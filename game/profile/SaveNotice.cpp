// Shows or hides the notice from the store's last commit, rewriting its text only when the cause changes.
#include "game/profile/SaveNotice.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void SaveNotice::Describe(engine::TypeBuilder<SaveNotice>& b) { b.Field("Notice", &SaveNotice::Notice); }

void SaveNotice::OnFrame() {
  const std::optional<std::string> fault = GetStore().SaveFault();
  Notice->Owner().SetActive(fault.has_value());
  if (!fault) return;
  const std::string text = "Progress is not being saved: " + *fault;
  if (Notice->text != text) Notice->text = text;
}

}  // namespace game
