/*
 * Exercises the asset service: loading by path and type, the cache and its clean-up, resolvers
 * tried by path prefix, and loads that run on a worker thread. Small probe loaders registered in
 * SetUp make the threading visible, one by recording its thread and one by blocking on a global
 * gate that the test opens. Async results are handed over during a frame, so those tests step the
 * world with Frames and look at the request in between. Lockstep is switched on where a test needs
 * the worker's result by the next frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/TextAsset.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using assetstest::AssetsFixture;
using engine::AssetLoadContext;
using engine::AssetLoaders;
using engine::JsonAsset;
using engine::TextAsset;

/// An asset that remembers the thread its loader ran on.
struct ThreadProbe {
  std::thread::id loadedOn;
};

/// An asset whose loader waits until the test opens the gate.
struct GateProbe {
  int value = 0;
};
// Written by the test thread and read by the worker, hence atomic. It outlives a single test, so
// SetUp closes it again.
std::atomic<bool> gGateOpen{false};

void RegisterProbeLoaders() {
  AssetLoaders::Register<ThreadProbe>("test thread probe", "Probe/", [](AssetLoadContext&) {
    // The id is taken inside the loader, so it names the thread that did the loading and not the
    // one that made the request.
    return std::make_shared<const ThreadProbe>(ThreadProbe{std::this_thread::get_id()});
  });
  AssetLoaders::Register<GateProbe>("test gate probe", "Gate/", [](AssetLoadContext&) {
    // Blocks while the flag is false and returns at once if it is already true. Opening the gate
    // therefore takes both the store and a notify.
    gGateOpen.wait(false);
    return std::make_shared<const GateProbe>(GateProbe{7});
  });
  // A resolver of virtual paths: the text is the rest of the path.
  AssetLoaders::Register<TextAsset>("test virtual text", "Virtual/", [](AssetLoadContext& context) {
    const std::string path(context.path());
    // Drops the eight characters of "Virtual/", so "Virtual/made up" gives the text "made up".
    return std::make_shared<const TextAsset>(path, "", path.substr(8));
  });
  // A more specific resolver that only knows one path and passes every other one on.
  AssetLoaders::Register<TextAsset>("test shadowing text", "Text/", [](AssetLoadContext& context) {
    // An empty pointer means the path is not known here, and the lookup goes on to the next loader
    // without an error.
    if (context.path() != "Text/Shadowed") return std::shared_ptr<const TextAsset>();
    return std::make_shared<const TextAsset>("Text/Shadowed", "", "from the resolver");
  });
}

/// Runs hooks from its Update and LateUpdate.
class Hooks : public engine::Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    // Calling an empty std::function throws, and tests may set only one of the two hooks.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

class AssetsTest : public AssetsFixture {
 protected:
  void SetUp() override {
    AssetsFixture::SetUp();
    RegisterProbeLoaders();
    // The previous test's TearDown leaves the gate open, which would let a gated load finish too
    // early.
    gGateOpen = false;
  }
  void TearDown() override {
    gGateOpen = true;  // never leave the worker waiting
    gGateOpen.notify_all();
    // Has to follow the opening of the gate: the world teardown joins the worker, which cannot
    // return while it is held in the gate loader.
    AssetsFixture::TearDown();
  }
};

TEST_F(AssetsTest, SyncLoadsTextCsvAndJsonByPathWithoutExtension) {
  auto hello = assets().Load<TextAsset>("Text/Hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->text(), "Hello\nworld\n");
  EXPECT_EQ(hello->path(), "Text/Hello");
  auto score = assets().Load<TextAsset>("CSV/Score");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->text(), "map,score\n1,300\n2,450\n");
  EXPECT_EQ(score->file().extension(), ".csv");
  auto settings = assets().Load<JsonAsset>("Json/Settings");
  ASSERT_TRUE(settings);
  EXPECT_DOUBLE_EQ(settings->json()["volume"].get<double>(), 0.5);
}

TEST_F(AssetsTest, MissingAssetLoadsAsNoneWithoutAnError) {
  engine::LogCapture log;
  EXPECT_EQ(assets().Load<TextAsset>("Text/Nope"), nullptr);
  EXPECT_EQ(assets().Load<JsonAsset>("CSV/Score"), nullptr);  // exists, but not as a .json document
  EXPECT_EQ(ErrorCount(log), 0u);
  // Failed lookups leave nothing in the cache.
  EXPECT_EQ(assets().cachedCount(), 0u);
}

TEST_F(AssetsTest, BrokenJsonLoadsAsNoneWithOneErrorNamingFileAndLine) {
  engine::LogCapture log;
  EXPECT_EQ(assets().Load<JsonAsset>("Json/Broken"), nullptr);
  ASSERT_EQ(ErrorCount(log), 1u);
  EXPECT_TRUE(log.Contains("Json/Broken.json", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("line 3", engine::LogLevel::Error));
}

TEST_F(AssetsTest, PathsLeavingTheAssetFolderAreRefused) {
  // The second path climbs out of the root and back in to a file that exists, so it is refused for
  // its form and not because nothing was found.
  for (const char* path : {"../assets/data/Text/Hello", "Text/../../data/Text/Hello", "/etc/hostname", "Text\\Hello", ""}) {
    engine::LogCapture log;
    EXPECT_EQ(assets().Load<TextAsset>(path), nullptr) << path;
    EXPECT_TRUE(log.Contains("not a relative path inside the asset folder", engine::LogLevel::Error)) << path;
  }
}

TEST_F(AssetsTest, SamePathAndTypeLoadsTheSameObject) {
  auto first = assets().Load<TextAsset>("Text/Hello");
  auto second = assets().Load<TextAsset>("Text/Hello");
  EXPECT_EQ(first.get(), second.get());
  // The same file as another type is another asset.
  auto asText = assets().Load<TextAsset>("Json/Settings");
  auto asJson = assets().Load<JsonAsset>("Json/Settings");
  ASSERT_TRUE(asText && asJson);
  // Three entries from four loads: Text/Hello once, and Json/Settings once as text and once as
  // JSON.
  EXPECT_EQ(assets().cachedCount(), 3u);
}

TEST_F(AssetsTest, UnloadUnusedFreesOnlyWhatNothingHolds) {
  auto held = assets().Load<TextAsset>("Text/Hello");
  // The returned shared pointer is gone at the end of the statement, which leaves the cache as the
  // only holder.
  std::weak_ptr<const TextAsset> dropped = assets().Load<TextAsset>("CSV/Score");
  EXPECT_EQ(assets().UnloadUnused(), 1u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(assets().cachedCount(), 1u);
  EXPECT_EQ(assets().Load<TextAsset>("Text/Hello").get(), held.get());
  EXPECT_EQ(assets().UnloadUnused(), 0u);
}

TEST_F(AssetsTest, UnloadUnusedAlsoFreesWhatOnlyFreedAssetsHeld) {
  // Chain holds Spark (a template) and Text/Hello through its fields.
  std::weak_ptr<const engine::Prefab> chain = assets().Load<engine::Prefab>("Template/Chain");
  ASSERT_FALSE(chain.expired());
  EXPECT_EQ(assets().cachedCount(), 3u);
  // Only Chain is unused at first. Spark and Text/Hello lose their last holder when Chain goes,
  // and the same call must free them too, giving 3.
  EXPECT_EQ(assets().UnloadUnused(), 3u);
  EXPECT_EQ(assets().cachedCount(), 0u);
}

TEST_F(AssetsTest, ResolversByPrefixPassUnknownPathsOn) {
  auto virtualText = assets().Load<TextAsset>("Virtual/made up");
  ASSERT_TRUE(virtualText);
  EXPECT_EQ(virtualText->text(), "made up");
  auto shadowed = assets().Load<TextAsset>("Text/Shadowed");
  ASSERT_TRUE(shadowed);
  EXPECT_EQ(shadowed->text(), "from the resolver");
  // The "Text/" resolver has no Hello, so the file loader behind it reads the file.
  auto hello = assets().Load<TextAsset>("Text/Hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->text(), "Hello\nworld\n");
}

TEST_F(AssetsTest, AsyncLoadParsesOnTheWorkerAndSyncLoadOnTheCaller) {
  // In lockstep the next frame waits for the worker, so a single frame is enough however slow the
  // thread is.
  assets().SetLockstep(true);
  auto request = assets().LoadAsync<ThreadProbe>("Probe/A");
  Frames(1);
  ASSERT_TRUE(request.isDone());
  ASSERT_TRUE(request.asset());
  EXPECT_NE(request.asset()->loadedOn, std::this_thread::get_id());
  // Uses another path, because Probe/A would come from the cache with the worker's id in it.
  auto sync = assets().Load<ThreadProbe>("Probe/B");
  ASSERT_TRUE(sync);
  EXPECT_EQ(sync->loadedOn, std::this_thread::get_id());
}

TEST_F(AssetsTest, AsyncRequestCompletesOnTheNextFrameNeverInItsOwnFrame) {
  assets().SetLockstep(true);
  assets().Load<TextAsset>("CSV/Score");  // cached: no disk at all, still not done at once
  auto& probe = engine::GameObject::Create("probe").AddComponent<Hooks>();
  engine::AssetRequest<TextAsset> fresh;
  engine::AssetRequest<TextAsset> cached;
  std::uint64_t madeIn = 0;
  // Starts as true, so the test also fails if LateUpdate does not run in the frame that made the
  // requests.
  bool doneInOwnFrame = true;
  probe.onUpdate = [&] {
    // Later frames must not replace the requests the test is watching.
    if (fresh.valid()) return;
    madeIn = engine::Time::frameCount();
    fresh = assets().LoadAsync<TextAsset>("Text/Hello");
    cached = assets().LoadAsync<TextAsset>("CSV/Score");
  };
  probe.onLateUpdate = [&] {
    // LateUpdate comes after Update in the same frame, so this is a look at the requests after
    // they were made but before their frame is over.
    if (engine::Time::frameCount() == madeIn) doneInOwnFrame = fresh.isDone() || cached.isDone();
  };
  Frames(1);
  EXPECT_FALSE(doneInOwnFrame);
  EXPECT_FALSE(fresh.isDone());
  EXPECT_FALSE(cached.isDone());
  EXPECT_EQ(fresh.asset(), nullptr);
  Frames(1);
  ASSERT_TRUE(fresh.isDone() && cached.isDone());
  EXPECT_EQ(fresh.asset()->text(), "Hello\nworld\n");
  // The same pointer shows that the async load put its result in the cache that Load reads.
  EXPECT_EQ(fresh.asset().get(), assets().Load<TextAsset>("Text/Hello").get());
  EXPECT_EQ(cached.asset().get(), assets().Load<TextAsset>("CSV/Score").get());
}

TEST_F(AssetsTest, FramesGoOnWhileTheWorkerIsBusy) {
  // Lockstep stays off while the gate is shut, since a frame that waited for the worker could not
  // end.
  auto request = assets().LoadAsync<GateProbe>("Gate/slow");
  Frames(5);
  EXPECT_FALSE(request.isDone());
  // The store comes before the notify: a worker woken while the flag is still false would go back
  // to waiting.
  gGateOpen = true;
  gGateOpen.notify_all();
  assets().SetLockstep(true);  // from now on the next frame must see it
  Frames(1);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.asset()->value, 7);
}

TEST_F(AssetsTest, AsyncMissingAndBrokenAssetsCompleteWithNone) {
  assets().SetLockstep(true);
  auto missing = assets().LoadAsync<TextAsset>("Text/Nope");
  auto broken = assets().LoadAsync<JsonAsset>("Json/Broken");
  engine::LogCapture log;
  Frames(1);
  ASSERT_TRUE(missing.isDone() && broken.isDone());
  EXPECT_EQ(missing.asset(), nullptr);
  // A missing asset is an ordinary result, so its request carries no error text, unlike the broken
  // one.
  EXPECT_TRUE(missing.error().empty());
  EXPECT_EQ(broken.asset(), nullptr);
  EXPECT_NE(broken.error().find("Json/Broken.json"), std::string::npos);
  // The error reaches the log on the main thread, once, when the request completes.
  EXPECT_EQ(ErrorCount(log), 1u);
}

TEST_F(AssetsTest, WorldTeardownWithALoadInFlightIsSafe) {
  auto request = assets().LoadAsync<GateProbe>("Gate/never");
  Frames(1);
  gGateOpen = true;  // the worker finishes its task; the teardown joins it
  gGateOpen.notify_all();
  // Still not done with the gate open, because requests complete during a frame and none has run
  // since. The handle is destroyed at the end of the test body, before TearDown ends the worker.
  EXPECT_FALSE(request.isDone());
}

// An input system that runs before the asset service in the same phase of the same frame.
class EarlyRequester final : public engine::FrameSystem {
 public:
  void OnFrame(engine::FramePhase) override {
    if (!request.valid()) request = engine::Assets::Get().LoadAsync<TextAsset>("Text/Hello");
    doneAfterRequestFrame.push_back(request.isDone());
  }
  engine::AssetRequest<TextAsset> request;
  std::vector<bool> doneAfterRequestFrame;  // isDone() as seen at each Input phase
};

class EarlyRequestTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().AddSystem(requester, engine::FramePhase::Input);  // before the asset service exists
    engine::Assets::Get().SetRoot(std::string(QR_SOURCE_DIR) + "/tests/assets/data");
    engine::Assets::Get().SetLockstep(true);
  }
  void TearDown() override {
    // The system is a member of this fixture, so it is taken out of the world before the world is
    // torn down.
    world().RemoveSystem(requester);
    WorldTest::TearDown();
  }
  EarlyRequester requester;
};

TEST_F(EarlyRequestTest, RequestMadeInTheInputPhaseCompletesOnTheNextFrame) {
  engine::Assets::Get().Load<TextAsset>("Text/Hello");  // cached: the fastest possible load
  Frames(1);
  EXPECT_FALSE(requester.request.isDone());
  Frames(1);
  EXPECT_TRUE(requester.request.isDone());
  // The first entry is read right after the request. The second is read in the next frame but
  // ahead of the asset service, which completes the request later in that same frame.
  EXPECT_EQ(requester.doneAfterRequestFrame, (std::vector<bool>{false, false}));
}

TEST(AssetRootTest, EnvironmentVariableWins) {
  ::setenv("QR_ASSETS", "/tmp/somewhere", 1);
  EXPECT_EQ(engine::AssetRoot::Default(), "/tmp/somewhere");
  ::unsetenv("QR_ASSETS");
  // With the variable removed, the default falls back to the assets folder of the source tree.
  EXPECT_EQ(engine::AssetRoot::Default(), std::string(QR_SOURCE_DIR) + "/assets");
}

}  // namespace
