// The ends of the frames still being drawn, so the CPU never runs more than two frames ahead.
#pragma once

#include <deque>

namespace engine::gl {

class FrameFences {
 public:
  FrameFences() = default;
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;
  ~FrameFences();

  /// Whether the host paces frames itself (a browser's animation frames): then no frame waits
  /// for the GPU, finished fences are only polled; otherwise (the desktop window, the default)
  /// a frame waits up to a second for the frame two back.
  void SetHostPaced(bool paced) { hostPaced_ = paced; }

  /// Before a frame's first draw.
  void BeforeFrame();
  /// After a frame's last draw: marks its end and hands it to the GPU.
  void AfterFrame();

 private:
  /// GLsync handles, oldest first
  std::deque<void*> inFlight_;
  bool hostPaced_ = false;
};

}  // namespace engine::gl
