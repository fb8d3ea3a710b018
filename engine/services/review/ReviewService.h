// The store's in-app review service, simulated: review information after 0.5 s, then the rating dialog.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class CommandTable;
class Engine;

/// What a review-information request gives back for the launch; opaque to the game.
struct ReviewInfo {
  int id = 0;
};

/// One asynchronous request. The game polls IsDone (a timed routine waits on it); the service
/// completes it in a later frame's platform step, never inside the call that made it.
class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  /// 0 means none; valid once done
  int Error() const { return error_; }
  /// valid once done without error
  ReviewInfo Result() const { return info_; }

 private:
  friend class ReviewService;
  bool done_ = false;
  int error_ = 0;
  ReviewInfo info_;
};

/// An engine service (see InstallReviewService), standing in for the store's review flow.
class ReviewService;

/// The client the game creates for each review request.
class ReviewClient {
 public:
  explicit ReviewClient(ReviewService& service) : service_(service) {}
  /// Completes after kInfoLatency seconds of unscaled time with the error code the service holds.
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  /// Completes when the dialog is done: headless, in the next frame's platform step; with a
  /// person at the window, in the one after they close it (ReviewService::CloseDialog).
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(ReviewInfo info);

 private:
  ReviewService& service_;
};

class ReviewService {
 public:
  /// seconds of unscaled time a review-information request takes
  static constexpr double kInfoLatency = 0.5;

  explicit ReviewService(Engine& engine) : engine_(engine) {}

  std::unique_ptr<ReviewClient> CreateClient() { return std::make_unique<ReviewClient>(*this); }
  /// Later information requests complete with ERROR (0: none); scripts set it.
  void SetInfoError(int error) { infoError_ = error; }

  /// Log marks of every launch of the review flow, in order.
  const std::vector<Log::Mark>& Launches() const { return launches_; }

  /// 1 to 5 stars
  static constexpr int kStars = 5;
  /// BYPERSON true (a window with a person at it): a launched rating dialog stays open until
  /// CloseDialog; false (the default: headless, unattended runs) it is done in the next frame.
  void SetDialogAnsweredByPerson(bool byPerson) { dialogByPerson_ = byPerson; }
  /// A rating dialog is open for the person.
  bool DialogOpen() const { return dialog_ != nullptr; }
  /// The person closed the dialog: STARS 1..kStars submitted, 0 not now. The launch completes
  /// at the service's next delivery (the same frame's, when the pointer's platform hook closes
  /// it); as on a store, the game never learns the rating. One info line names it. False when
  /// no dialog is open or STARS is out of range.
  bool CloseDialog(int stars);

  /// Platform step (a service hook): completes the requests that are due.
  void DeliverDue();

 private:
  friend class ReviewClient;
  std::shared_ptr<ReviewOperation> Queue(double delay, int error, ReviewInfo info);

  struct Pending {
    double due;  // unscaled time
    std::shared_ptr<ReviewOperation> operation;
    int error;
    ReviewInfo info;
  };
  Engine& engine_;
  int infoError_ = 0;
  int nextInfo_ = 1;
  std::vector<Pending> pending_;
  std::vector<Log::Mark> launches_;
  bool dialogByPerson_ = false;
  /// the open dialog's launch, completed when the person closes it
  std::shared_ptr<ReviewOperation> dialog_;
  ReviewInfo dialogInfo_;
};

/// Installs the service on ENGINE with its service hook. Installing twice is a programmer error.
ReviewService& InstallReviewService(Engine& engine);

/// review error N, expect review launched|not launched (docs/scenarios.md, "Links and the review prompt").
void AddReviewCommands(CommandTable& table);

}  // namespace engine
