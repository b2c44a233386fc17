#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

/// One asynchronous load, shared by the asset service, its worker and the request handles.
struct AssetJob {
  AssetJob(std::type_index type_, std::string path_, std::filesystem::path root_, std::uint64_t frameMade_)
      : type(type_), path(std::move(path_)), root(std::move(root_)), frameMade(frameMade_) {}

  const std::type_index type;
  const std::string path;
  const std::filesystem::path root;
  const std::uint64_t frameMade;
  // Written by whoever did the work before `worked` is set; read by the main thread after.
  std::shared_ptr<const void> asset;
  std::string error;
  std::atomic<bool> worked{false};
  bool delivered = false;  // main thread only
};

/// An asynchronous load of an asset of type T. Poll isDone() each frame (or
/// `co_await WaitUntil{[&] { return request.isDone(); }}`). It turns true at the Input phase of a
/// later frame than the one the request was made in, never earlier, however fast the disk: code
/// that waits frame by frame behaves the same everywhere. Main thread only.
template <class T>
class AssetRequest {
 public:
  AssetRequest() = default;
  explicit AssetRequest(std::shared_ptr<AssetJob> job) : job_(std::move(job)) {}

  bool valid() const { return job_ != nullptr; }
  bool isDone() const { return job_ != nullptr && job_->delivered; }
  /// The asset once done; none while loading, and when it is missing or broken.
  std::shared_ptr<const T> asset() const {
    return isDone() ? std::static_pointer_cast<const T>(job_->asset) : nullptr;
  }
  /// Why a done request has no asset although the file exists (empty when loaded or missing).
  const std::string& error() const {
    static const std::string kNone;
    return isDone() ? job_->error : kNone;
  }
  const std::string& path() const {
    static const std::string kNone;
    return job_ != nullptr ? job_->path : kNone;
  }

 private:
  std::shared_ptr<AssetJob> job_;
};

}  // namespace engine
