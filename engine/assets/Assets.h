#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/app/World.h"
#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetRequest.h"
#include "engine/assets/AssetWorker.h"

namespace engine {

struct AssetResult {
  std::shared_ptr<const void> asset;  // none when missing or broken
  std::string error;                  // set when broken
};

/// Loads assets by path ("CSV/Score", "Template/Coin", "Map/Map 12": no extension) from the asset
/// folder, through the loaders registered for each type (AssetLoaders), and caches them: loading
/// the same type and path again returns the same object until UnloadUnused frees it.
/// One per world: `Assets::Get()`. Main thread only, except Resolve (used by loaders).
///
/// A missing asset (or a type no loader makes) loads as none and logs nothing: the caller decides.
/// A broken one loads as none and logs one error naming the file (and, for templates, the object
/// path and field). Paths that would leave the asset folder ("..", absolute) are refused with an
/// error.
class Assets final : public WorldService, private FrameSystem {
 public:
  static Assets& Get() { return World::Current().Service<Assets>(); }

  Assets();
  ~Assets() override;
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  /// The asset folder; AssetRoot::Default() until set.
  const std::filesystem::path& root() const { return root_; }
  /// Reads later loads from `root` and forgets the cache (assets still held live on with their
  /// holders). Meant for start-up and tests: loads already under way finish from the old folder.
  void SetRoot(std::filesystem::path root);

  /// Loads now, on the calling (main) thread.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadUntyped(typeid(T), path));
  }
  std::shared_ptr<const void> LoadUntyped(std::type_index type, std::string_view path);

  /// Starts a load whose reading and parsing run on the asset worker thread; see AssetRequest for
  /// when it completes. A cached asset completes the same way, on the next frame.
  template <class T>
  AssetRequest<T> LoadAsync(std::string_view path) {
    return AssetRequest<T>(StartJob(typeid(T), path));
  }

  /// Frees the cached assets nothing else holds (also those only held by other freed assets).
  /// Returns how many were freed.
  std::size_t UnloadUnused();
  std::size_t cachedCount() const;

  /// Lockstep: every request completes exactly on the frame after it was made (the main thread
  /// waits for the worker at the Input phase if it must). For headless runs that must replay
  /// exactly; off by default, so the game keeps animating while a load is under way.
  void SetLockstep(bool lockstep) { lockstep_ = lockstep; }
  bool lockstep() const { return lockstep_; }

  /// The load itself, from any thread: cache, then the loaders of `type` for `path`. `chain` lists
  /// the loads in progress on this thread (for dependencies), nullptr at the top.
  AssetResult Resolve(std::type_index type, std::string_view path, const std::filesystem::path& root,
                      const AssetLoadChain* chain);

 private:
  using Key = std::pair<std::type_index, std::string>;

  void OnFrame(FramePhase phase) override;
  std::shared_ptr<AssetJob> StartJob(std::type_index type, std::string_view path);
  std::shared_ptr<const void> FindCached(const Key& key) const;
  /// Caches `asset` unless another thread cached the same key meanwhile; returns what is cached.
  std::shared_ptr<const void> Keep(Key key, std::shared_ptr<const void> asset);

  World& world_;
  std::filesystem::path root_;
  mutable std::mutex cacheMutex_;
  std::map<Key, std::shared_ptr<const void>> cache_;
  std::vector<std::shared_ptr<AssetJob>> pending_;
  bool lockstep_ = false;
  AssetWorker worker_;  // last member: joined before the cache it fills goes away
};

}  // namespace engine
