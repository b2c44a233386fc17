/*
 * Drives skeleton views frame by frame in a test world and checks the pose, animation name and
 * quads that result. The views share the small skeleton from TestSkeleton.h, whose arm angles can
 * be worked out by hand at 60 frames a second. A view gets its data through its fields before its
 * object is activated, or later through SetSkeletonData, which starts over with a fresh state. The
 * asset path test instead writes skeleton files to a folder and loads them through the asset
 * service.
 */
#include "engine/anim/SkeletonView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "tests/anim/TestSkeleton.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonGraphic;
using engine::SkeletonView;

class SkeletonViewTest : public testsupport::WorldTest {
 protected:
  // Fills in the fields while the object is inactive, so that activation finds the data and the
  // starting animation in place.
  template <class View>
  View& MakeView(const char* startingAnimation = "") {
    GameObject& object = GameObject::Create("view");
    object.SetActive(false);
    View& view = object.AddComponent<View>();
    view.skeletonDataAsset = data;
    view.startingAnimation = startingAnimation;
    object.SetActive(true);
    return view;
  }
  // Bone 1 is the arm, the second entry in the JSON's bone list. The view must already have its
  // skeleton.
  static float ArmRotation(SkeletonView& view) { return view.skeleton()->bones()[1].rotation; }

  std::shared_ptr<const engine::SkeletonData> data = animtest::LoadTestSkeleton();
};

TEST_F(SkeletonViewTest, WorldSkeletonsStopAtTimeScaleZeroAndInterfaceSkeletonsDoNot) {
  SkeletonAnimation& world = MakeView<SkeletonAnimation>("swing");
  SkeletonGraphic& ui = MakeView<SkeletonGraphic>("swing");
  Frames(6);
  const float worldBefore = ArmRotation(world);
  const float uiBefore = ArmRotation(ui);
  engine::Time::SetTimeScale(0);
  Frames(12);
  EXPECT_EQ(ArmRotation(world), worldBefore);
  // Swing turns 90 degrees a second, so 12 frames add 90 * 12 / 60 = 18 degrees. Starting near 9
  // after the first six frames, the arm stays well short of the loop point.
  EXPECT_NEAR(ArmRotation(ui), uiBefore + 90.0f * 12 / 60, 1e-3f);
}

TEST_F(SkeletonViewTest, ViewTimeScaleZeroHoldsThePoseAndOneResumes) {
  SkeletonAnimation& view = MakeView<SkeletonAnimation>("swing");
  Frames(6);
  view.timeScale = 0;
  const float held = ArmRotation(view);
  Frames(30);
  EXPECT_EQ(ArmRotation(view), held);
  view.timeScale = 1;
  Frames(6);
  // Six frames are 0.1 s, or 9 degrees. If the 30 held frames were caught up on resuming, another
  // 45 would show.
  EXPECT_NEAR(ArmRotation(view), held + 9.0f, 1e-3f);
}

TEST_F(SkeletonViewTest, AnimationSetDuringUpdateShowsInTheSameFrame) {
  SkeletonAnimation& view = MakeView<SkeletonAnimation>();
  view.state()->SetAnimation(0, "raise", true);
  Frames(1);
  // Raise has 40 degrees at both of its keys, so the result does not depend on how much time the
  // first frame adds.
  EXPECT_NEAR(ArmRotation(view), 40.0f, 1e-4f);
  EXPECT_EQ(view.AnimationName(), "raise");
  EXPECT_EQ(view.quads().size(), 3u);
}

TEST_F(SkeletonViewTest, RebuildingWithAnotherSkinDropsTheOldStateAndItsCallbacks) {
  SkeletonAnimation& view = MakeView<SkeletonAnimation>("swing");
  bool called = false;
  view.state()->SetAnimation(1, "kick", false)->OnComplete([&] { called = true; });
  view.SetSkeletonData(data, "knight");
  EXPECT_EQ(view.AnimationName(), "swing");  // the starting animation again, on a fresh state
  EXPECT_EQ(view.state()->GetCurrent(1), nullptr);
  // One second outlasts the 0.4 s kick, so an old state that was still running would have
  // completed it by now.
  Frames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(view.skeleton()->skin()->name, "knight");
}

TEST_F(SkeletonViewTest, UnknownInitialSkinIsLoggedAndTheDefaultSkinShows) {
  engine::LogCapture log;
  SkeletonAnimation& view = MakeView<SkeletonAnimation>();
  view.SetSkeletonData(data, "pirate");
  EXPECT_TRUE(log.Contains("Skin 'pirate' not found in skeleton 'test'", engine::LogLevel::Warning));
  EXPECT_EQ(view.skeleton()->skin(), nullptr);
  // With no skin set, the default attachments still fill the body, eye and hat slots.
  EXPECT_EQ(view.quads().size(), 3u);
}

TEST_F(SkeletonViewTest, ViewWithoutDataShowsNothing) {
  GameObject& object = GameObject::Create("empty");
  SkeletonAnimation& view = object.AddComponent<SkeletonAnimation>();
  Frames(2);
  EXPECT_FALSE(view.valid());
  EXPECT_EQ(view.state(), nullptr);
  EXPECT_EQ(view.AnimationName(), "");
  EXPECT_TRUE(view.quads().empty());
}

TEST_F(SkeletonViewTest, DataLoadsByAssetPathMissingIsSilentAndBrokenIsLogged) {
  const auto root = profileFolder() / "assets";
  std::filesystem::create_directories(root / "Skin" / "Test 0");
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  std::ofstream(root / "Skin" / "Test 0" / "test_SkeletonData.json") << animtest::kSkeletonJson;
  std::ofstream(root / "Skin" / "broken.json") << R"({"bones": []})";
  engine::Assets::Get().SetRoot(root);
  engine::LogCapture log;

  const auto loaded = engine::SkeletonData::Load("Skin/Test 0/test_SkeletonData");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name(), "test");
  EXPECT_EQ(engine::SkeletonData::Load("Skin/Test 0/test_SkeletonData"), loaded);  // cached

  EXPECT_EQ(engine::SkeletonData::Load("Skin/Test 1/test_SkeletonData"), nullptr);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(engine::SkeletonData::Load("Skin/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.json", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("a skeleton needs at least one bone", engine::LogLevel::Error));
}

}  // namespace
