// The store's in-memory path: game code reads and writes it many times per frame (coins, score),
// so a write of an existing key must not allocate.
#include "engine/store/KeyValueStore.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 64;

// A store in a fresh temp folder with kKeys keys already set, removed afterwards. The timed loops
// never save.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    store_ = engine::KeyValueStore::Open(folder_ / "progress.db");
    for (int i = 0; i < kKeys; ++i) keys_.push_back("KEY_DATA_SCORE_IN_MAP" + std::to_string(i));
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  engine::KeyValueStore* Store() { return store_.get(); }
  const std::string& Key(int i) const { return keys_[static_cast<std::size_t>(i % kKeys)]; }

 private:
  fs::path folder_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::vector<std::string> keys_;
};

// Runs set(store, key, i) then get(store, key) per iteration over the keys, after one warm-up pass
// that creates every key, and reports heap allocations per iteration.
template <typename Set, typename Get>
void SetThenGet(benchmark::State& state, Set set, Get get) {
  BenchStore bench;
  engine::KeyValueStore* store = bench.Store();
  if (store == nullptr) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  for (int i = 0; i < kKeys; ++i) set(*store, bench.Key(i), i);
  const auto before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) {
    set(*store, bench.Key(i), i);
    benchmark::DoNotOptimize(get(*store, bench.Key(i)));
    ++i;
  }
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_StoreSetGetInt(benchmark::State& state) {
  SetThenGet(
      state, [](engine::KeyValueStore& store, const std::string& key, int i) { store.SetInt(key, i); },
      [](const engine::KeyValueStore& store, const std::string& key) { return store.GetInt(key); });
}
BENCHMARK(BM_StoreSetGetInt);

void BM_StoreSetGetFloat(benchmark::State& state) {
  SetThenGet(
      state,
      [](engine::KeyValueStore& store, const std::string& key, int i) { store.SetFloat(key, static_cast<float>(i)); },
      [](const engine::KeyValueStore& store, const std::string& key) { return store.GetFloat(key); });
}
BENCHMARK(BM_StoreSetGetFloat);

// A skin list such as ",0,3,7,": short texts stay inside the string's own buffer.
void BM_StoreSetGetShortText(benchmark::State& state) {
  SetThenGet(
      state, [](engine::KeyValueStore& store, const std::string& key, int i) { store.SetString(key, i % 2 ? ",0,3," : ",0,3,7,"); },
      [](const engine::KeyValueStore& store, const std::string& key) { return store.GetString(key); });
}
BENCHMARK(BM_StoreSetGetShortText);

// A long text is reused on Set but GetString returns a copy: one allocation per read.
void BM_StoreSetGetLongText(benchmark::State& state) {
  SetThenGet(
      state,
      [](engine::KeyValueStore& store, const std::string& key, int i) {
        store.SetString(key, i % 2 ? ",6,14,26,38,46,58,66,78," : ",6,14,26,38,46,58,66,78,88,");
      },
      [](const engine::KeyValueStore& store, const std::string& key) { return store.GetString(key); });
}
BENCHMARK(BM_StoreSetGetLongText);

}  // namespace
