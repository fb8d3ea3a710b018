// The review prompt: asks the store's in-app review flow for its rating dialog.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/services/review/ReviewService.h"

namespace game {

/// Registers itself at its start step, so it must be created before PlayScreen, whose
/// first-frame step asks for the prompt. A failed information step ends the request silently.
class MyReviewManager : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "MyReviewManager";
  static void Describe(engine::TypeBuilder<MyReviewManager>& b);

  /// the prompt of the current menu scene; cleared when that prompt is destroyed
  static inline engine::Ref<MyReviewManager> instance;

  /// Starts StartTheReview as a routine of this object and returns at once.
  void ShowTheReview();
  engine::Routine StartTheReview();

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  /// the client of the latest request, replaced by each new one; none without the service
  std::unique_ptr<engine::ReviewClient> _reviewManager;
};

}  // namespace game
