#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

/// One background thread that runs posted tasks in order (fetches, checks). Started by the first
/// task. The destructor lets the running task finish, drops the queued ones and joins, so a task
/// must not block for long without looking at Stopping().
class TaskThread {
 public:
  TaskThread() = default;
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  void Post(std::function<void()> task);
  /// Blocks until no task is queued or running (tests, shutdown). Never call it from a task.
  void WaitIdle();
  /// True once the destructor has begun; long tasks give up when they see it.
  bool Stopping() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
