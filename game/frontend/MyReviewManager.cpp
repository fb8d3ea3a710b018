// One review request: information first, and the dialog only when the information came without error.
#include "game/frontend/MyReviewManager.h"

#include "engine/core/Engine.h"

namespace game {

void MyReviewManager::Describe(engine::TypeBuilder<MyReviewManager>& b) {
  b.StaticField("instance", &MyReviewManager::instance).Operation("ShowTheReview", &MyReviewManager::ShowTheReview);
}

void MyReviewManager::OnFirstFrame() { instance = this; }

void MyReviewManager::OnDestroyed() {
  // A later menu scene must not find this prompt through instance; one registered since stays.
  if (!instance.GetLive()) instance = nullptr;
}

void MyReviewManager::ShowTheReview() { StartRoutine(StartTheReview()); }

engine::Routine MyReviewManager::StartTheReview() {
  auto* service = GetEngine().GetService<engine::ReviewService>();
  if (!service) co_return;
  _reviewManager = service->CreateClient();
  // The frame keeps each request alive; the waits see them through plain pointers, since this
  // compiler (GCC 12) destroys the lambda of a co_await operand twice, which a capture that owns
  // something does not survive.
  const std::shared_ptr<engine::ReviewOperation> request = _reviewManager->RequestReviewFlow();
  engine::ReviewOperation* info = request.get();
  co_await engine::WaitUntil([info] { return info->IsDone(); });
  if (info->Error() != 0) co_return;
  const std::shared_ptr<engine::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(info->Result());
  engine::ReviewOperation* dialog = launch.get();
  co_await engine::WaitUntil([dialog] { return dialog->IsDone(); });
}

}  // namespace game
