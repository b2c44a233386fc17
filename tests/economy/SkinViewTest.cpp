/*
 * Checks that changing a skin finds the skeleton set holding it, for world and UI views alike, and
 * what happens when no set or no row fits. Each test builds a view on a known set, changes the
 * skin by catalogue id and looks at the view's asset and initial skin name. Where the view should
 * be left alone, the animation state's address is compared before and after, since a rebuilt view
 * would get a new state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "tests/economy/EconomyFixture.h"

namespace {

// Set(k) is compared with a view's asset by pointer, so the tests rely on Load giving the same
// object for the same path.
std::shared_ptr<const engine::SkeletonData> Set(int k) {
  return engine::SkeletonData::Load("Skin/Quimo " + std::to_string(k) + "/quimo_SkeletonData");
}

class SkinViewTest : public testsupport::EconomyTest {
 protected:
  template <class View>
  View& MakeView(int set, const char* skin) {
    View& view = engine::GameObject::Create("view").AddComponent<View>();
    view.SetSkeletonData(Set(set), skin);
    return view;
  }
  /// The catalogue id of the skin named `name`.
  int IdOf(const std::string& name) {
    // Ids are looked up by name, so the tests hold no catalogue numbers. A missing name fails the
    // test but does not stop it: it goes on with id 0.
    for (const DataSkin& skin : Manager().GetDataSkin()) {
      if (skin.nameSkinData == name) return skin.idSkin;
    }
    ADD_FAILURE() << name << " is not in the catalogue";
    return 0;
  }
};

TEST_F(SkinViewTest, FindsTheSetHoldingTheSkin) {
  ASSERT_TRUE(Set(0) && Set(1));
  auto& world = MakeView<engine::SkeletonAnimation>(0, "zepani");
  Manager().ChangeSkinAnimation(IdOf("robot"), world);
  EXPECT_EQ(world.skeletonDataAsset, Set(1));
  EXPECT_EQ(world.initialSkinName, "robot");
  EXPECT_TRUE(world.valid());

  auto& ui = MakeView<engine::SkeletonGraphic>(1, "robot");
  Manager().ChangeSkinGraphic(IdOf("ninja"), ui);
  EXPECT_EQ(ui.skeletonDataAsset, Set(0));
  EXPECT_EQ(ui.initialSkinName, "ninja");
}

TEST_F(SkinViewTest, ANameInNoSetLeavesTheViewAsItWas) {
  auto& view = MakeView<engine::SkeletonAnimation>(1, "robot");
  view.state()->SetAnimation(0, "run", true);
  const engine::AnimationState* before = view.state();
  DataSkin unknown;
  // The new id equals the old row count, so id and row position agree once the row is appended:
  // after 12 rows it is id 12 at position 12.
  unknown.idSkin = static_cast<int>(Manager().GetDataSkin().size());
  unknown.nameSkinData = "no such costume";
  Manager().DataTables().dataSkin.push_back(unknown);
  Manager().ChangeSkinAnimation(unknown.idSkin, view);
  EXPECT_EQ(view.skeletonDataAsset, Set(1));
  EXPECT_EQ(view.initialSkinName, "zepani") << "only the initial name changed";
  EXPECT_EQ(view.state(), before) << "not rebuilt";
  EXPECT_EQ(view.AnimationName(), "run");
}

TEST_F(SkinViewTest, AnIdOutsideTheTableShowsRowZero) {
  auto& view = MakeView<engine::SkeletonAnimation>(1, "robot");
  Manager().ChangeSkinAnimation(999, view);
  EXPECT_EQ(view.initialSkinName, Manager().GetDataSkin()[0].nameSkinData);
  EXPECT_EQ(view.skeletonDataAsset, Set(0));
}

TEST_F(SkinViewTest, TrialSkinInPlayKeepsTheHeroMoving) {
  GameManager& manager = Manager();
  auto& hero = MakeView<engine::SkeletonAnimation>(0, "zepani");
  hero.state()->SetAnimation(0, "run", true);
  manager.SetIDSkinInGame(0);
  manager.SetTrySkinInGame(IdOf("samurai"), hero);
  EXPECT_EQ(hero.initialSkinName, "samurai");
  EXPECT_EQ(hero.AnimationName(), "run");
  EXPECT_EQ(manager.GetIDSkinInGame(), 0);
  EXPECT_EQ(manager.GetIDTrySkin(), -1);
  EXPECT_FALSE(manager.IsOnwedSkin(IdOf("samurai")));

  const engine::AnimationState* before = hero.state();
  // An id of -1 means no trial skin, so the hero keeps both his state and the samurai skin from
  // the call before.
  manager.SetTrySkinInGame(-1, hero);
  EXPECT_EQ(hero.state(), before);
  EXPECT_EQ(hero.initialSkinName, "samurai");
}

}  // namespace
