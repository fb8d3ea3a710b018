// Running a bound UI operation.
#include "engine/ui/UiCall.h"

namespace engine {

bool UiCall::Run() const {
  Behaviour* target = target_.GetLive();
  if (!target) return false;
  op_->invoke(*target, arg_);
  return true;
}

}  // namespace engine
