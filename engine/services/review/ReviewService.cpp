// The simulated review flow: every completion waits for a later platform step, as the store's would.
#include "engine/services/review/ReviewService.h"

#include <cassert>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// Answers review requests through a queue: each call returns a shared operation that the game
// polls, and DeliverDue, run as a service hook, marks it done once its due time has come. An
// information request waits for kInfoLatency. A launch is queued with no delay, or, when a person
// answers, held as the open dialog until CloseDialog queues it.
std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
  // Error and id are fixed at the time of the request, so a later SetInfoError does not change one
  // already waiting. A failed request carries id 0 and uses up no number.
  return service_.Queue(ReviewService::kInfoLatency, service_.infoError_,
                        ReviewInfo{service_.infoError_ == 0 ? service_.nextInfo_++ : 0});
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(ReviewInfo info) {
  service_.launches_.push_back(service_.engine_.GetLog().TakeMark());
  service_.engine_.GetLog().Info("Review dialog launched (simulated).");
  // Just one dialog is held: a launch while it is open falls through to the queue and completes by
  // itself, leaving the open one untouched.
  if (service_.dialogByPerson_ && !service_.dialog_) {
    service_.dialog_ = std::make_shared<ReviewOperation>();
    service_.dialogInfo_ = info;
    return service_.dialog_;
  }
  return service_.Queue(0.0, 0, info);
}

bool ReviewService::CloseDialog(int stars) {
  if (!dialog_ || stars < 0 || stars > kStars) return false;
  engine_.GetLog().Info(stars == 0 ? std::string("Review dialog closed without a rating (simulated).")
                                   : "Review dialog closed with " + std::to_string(stars) + " of " +
                                         std::to_string(kStars) + " stars (simulated).");
  // Pushed directly, not through Queue, which would make a new operation; the game is polling the
  // one returned at launch.
  pending_.push_back({engine_.GetTime().UnscaledNow(), std::move(dialog_), 0, dialogInfo_});
  dialog_.reset();
  return true;
}

std::shared_ptr<ReviewOperation> ReviewService::Queue(double delay, int error, ReviewInfo info) {
  auto operation = std::make_shared<ReviewOperation>();
  pending_.push_back({engine_.GetTime().UnscaledNow() + delay, operation, error, info});
  return operation;
}

void ReviewService::DeliverDue() {
  const double now = engine_.GetTime().UnscaledNow();
  std::vector<Pending> due;
  // Entries that are not yet due return before the move, so they stay whole in the queue. The
  // epsilon lets a request through when rounding leaves the clock a hair short of its due time.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now + Time::kEpsilon) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) {
    p.operation->done_ = true;
    p.operation->error_ = p.error;
    p.operation->info_ = p.info;
  }
}

ReviewService& InstallReviewService(Engine& engine) {
  assert(!engine.GetService<ReviewService>() && "the review service is installed once");
  auto& service = engine.AddService(std::make_unique<ReviewService>(engine));
  // The hook holds a plain reference, so the service has to live as long as the hook can run.
  engine.AddServiceHook([&service] { service.DeliverDue(); });
  return service;
}

}  // namespace engine
