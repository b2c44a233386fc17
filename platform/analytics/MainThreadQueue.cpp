#include "platform/analytics/MainThreadQueue.h"

#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> call) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  if (draining_) return;  // a nested drain would run the batch being iterated
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.empty()) return;
    running_.swap(pending_);
  }
  // Run outside the lock: a call may post again (to the next drain).
  draining_ = true;
  for (auto& call : running_) call();
  running_.clear();
  draining_ = false;
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace platform
