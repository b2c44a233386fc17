/*
 * Loads assets through the registered loaders and shares the results in a mutex-guarded cache.
 * Synchronous loads, loader dependencies and worker jobs all go through Resolve, which returns
 * errors as text instead of logging, because it may run off the main thread. An asynchronous job
 * is filled by the worker, published through its `worked` flag, and delivered by OnFrame in a
 * later frame's Input phase, where its error is logged.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetRoot.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool InChain(const AssetLoadChain* chain, std::type_index type, std::string_view path) {
  for (; chain != nullptr; chain = chain->outer) {
    if (chain->type == type && chain->path == path) return true;
  }
  return false;
}

}  // namespace

Assets::Assets() : world_(World::Current()), root_(AssetRoot::Default()) {
  world_.AddSystem(*this, FramePhase::Input);
}

Assets::~Assets() { world_.RemoveSystem(*this); }

void Assets::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Declared outside the lock's scope so the old assets are released after the mutex is unlocked;
  // an asset's destructor may release further assets.
  std::map<Key, std::shared_ptr<const void>> forgotten;
  {
    std::lock_guard lock(cacheMutex_);
    forgotten.swap(cache_);
  }
}

std::shared_ptr<const void> Assets::LoadUntyped(std::type_index type, std::string_view path) {
  AssetResult result = Resolve(type, path, root_, nullptr);
  if (!result.error.empty()) Log::Error(result.error);
  return std::move(result.asset);
}

AssetResult Assets::Resolve(std::type_index type, std::string_view path, const std::filesystem::path& root,
                            const AssetLoadChain* chain) {
  if (!AssetLoadContext::IsSafePath(path)) {
    return {nullptr, "Asset path '" + std::string(path) + "' is not a relative path inside the asset folder"};
  }
  Key key(type, std::string(path));
  if (auto cached = FindCached(key)) return {std::move(cached), {}};
  // Catches template A loading B loading A: the chain then holds B and A, and the second request
  // for A matches. The same path under another type is a different asset and passes.
  if (InChain(chain, type, path)) return {nullptr, "Asset '" + key.second + "' refers to itself (circular reference)"};

  // Holds a view of key.second, so `key` must stay unmoved until the loader has finished.
  const AssetLoadChain self{type, key.second, chain};
  for (const auto& loader : AssetLoaders::Candidates(type, path)) {
    AssetLoadContext context(*this, root, self);
    std::shared_ptr<const void> asset;
    try {
      asset = loader->load(context);
    } catch (const std::exception& error) {
      context.Fail("Asset '" + key.second + "': loader '" + loader->name + "' failed: " + error.what());
    }
    // A failure ends the search; later candidates are tried only after a loader returns nullptr
    // without failing.
    if (context.failed()) return {nullptr, context.error()};
    if (asset) return {Keep(std::move(key), std::move(asset)), {}};
  }
  return {};
}

std::shared_ptr<const void> Assets::FindCached(const Key& key) const {
  std::lock_guard lock(cacheMutex_);
  const auto it = cache_.find(key);
  return it != cache_.end() ? it->second : nullptr;
}

std::shared_ptr<const void> Assets::Keep(Key key, std::shared_ptr<const void> asset) {
  std::lock_guard lock(cacheMutex_);
  // emplace leaves an existing entry alone, so when two threads load the same key, both receive
  // the object cached first.
  const auto [it, inserted] = cache_.emplace(std::move(key), std::move(asset));
  return it->second;
}

std::shared_ptr<AssetJob> Assets::StartJob(std::type_index type, std::string_view path) {
  auto job = std::make_shared<AssetJob>(type, std::string(path), root_, world_.clock().frameCount);
  // An unsafe path skips the cache and goes to the worker, where Resolve refuses it, so its error
  // arrives through normal delivery.
  auto cached = AssetLoadContext::IsSafePath(path) ? FindCached({type, job->path}) : nullptr;
  if (cached) {
    job->asset = std::move(cached);
    job->worked.store(true, std::memory_order_release);
  } else {
    worker_.Post([this, job] {
      AssetResult result = Resolve(job->type, job->path, job->root, nullptr);
      job->asset = std::move(result.asset);
      job->error = std::move(result.error);
      // The release store pairs with the acquire load in OnFrame, making the asset and error
      // written above visible there. It must stay after both writes.
      job->worked.store(true, std::memory_order_release);
      job->worked.notify_all();
    });
  }
  pending_.push_back(job);
  return job;
}

void Assets::OnFrame(FramePhase phase) {
  if (phase != FramePhase::Input || pending_.empty()) return;
  const std::uint64_t frame = world_.clock().frameCount;
  for (const auto& job : pending_) {
    // A job made at frameCount 10 is skipped while the count is 10 and can be delivered from 11
    // on, even if it was cached.
    if (job->frameMade >= frame) continue;
    if (!job->worked.load(std::memory_order_acquire)) {
      if (!lockstep_) continue;
      job->worked.wait(false, std::memory_order_acquire);
    }
    job->delivered = true;
    if (!job->error.empty()) Log::Error(job->error);
  }
  std::erase_if(pending_, [](const auto& job) { return job->delivered; });
}

std::size_t Assets::UnloadUnused() {
  std::size_t freed = 0;
  for (;;) {
    // Freed outside the lock: an asset's destructor releases the assets it holds, which then
    // become unused for the next pass.
    std::vector<std::shared_ptr<const void>> unused;
    {
      std::lock_guard lock(cacheMutex_);
      for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the sole owner, and the lock keeps FindCached from
        // handing out a copy meanwhile. If a template alone holds another cached asset, pass one
        // frees the template, pass two the other asset, and pass three finds nothing and returns
        // 2.
        if (it->second.use_count() == 1) {
          unused.push_back(std::move(it->second));
          it = cache_.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (unused.empty()) return freed;
    freed += unused.size();
  }
}

std::size_t Assets::cachedCount() const {
  std::lock_guard lock(cacheMutex_);
  return cache_.size();
}

}  // namespace engine
