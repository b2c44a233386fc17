/*
 * Runs posted tasks one by one on a thread that the first Post starts. Queue and flags are guarded
 * by one mutex; wake_ announces work or stopping, idle_ an empty queue.
 */
#include "platform/analytics/TaskThread.h"

#include <utility>

namespace platform {

TaskThread::~TaskThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  // Joined without the lock, because Run must retake it to leave its loop.
  if (thread_.joinable()) thread_.join();
}

void TaskThread::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void TaskThread::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

bool TaskThread::Stopping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopping_;
}

void TaskThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) break;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Set before unlocking, or WaitIdle would see an empty queue while this task still runs.
    running_ = true;
    // Unlocked so the task itself can call Post or Stopping.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace platform
