// Fences after each frame: waited on two frames later on the desktop, polled where waits are not allowed.
#include "engine/render/gl/FrameFences.h"

#include <GL/glew.h>

#include <cstddef>

namespace engine::gl {
namespace {

/// frames the CPU may run ahead of the GPU
constexpr std::size_t kQueued = 2;
/// fences kept unfinished at most while the host paces frames; older ones are let go unanswered
constexpr std::size_t kPolledAtMost = 8;

}  // namespace

FrameFences::~FrameFences() {
  for (void* fence : inFlight_) glDeleteSync(static_cast<GLsync>(fence));
}

void FrameFences::BeforeFrame() {
  // WebGL 2 allows only a zero timeout: a poll, which retires the fences already passed.
  while (!inFlight_.empty()) {
    const GLenum state = glClientWaitSync(static_cast<GLsync>(inFlight_.front()), 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
    glDeleteSync(static_cast<GLsync>(inFlight_.front()));
    inFlight_.pop_front();
  }
  const std::size_t limit = hostPaced_ ? kPolledAtMost : kQueued - 1;
  while (inFlight_.size() > limit) {
    // At most two frames queued on the rasteriser: a software one takes frame after frame
    // without drawing them while the CPU runs ahead, then draws dozens at once (a half-second
    // stall, and that much input lag before it).
    auto* oldest = static_cast<GLsync>(inFlight_.front());
    if (!hostPaced_) glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1'000'000'000});
    glDeleteSync(oldest);
    inFlight_.pop_front();
  }
}

void FrameFences::AfterFrame() {
  // An off-screen surface's swap does not hand the frame on: unflushed, a software rasteriser
  // keeps binning frame after frame until its buffers fill, then draws them all in one frame.
  inFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  glFlush();
}

}  // namespace engine::gl
