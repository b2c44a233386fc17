/*
 * Checks the search for a skin by name across numbered skeleton data files, and the switch of a
 * view to the file that holds it. WriteSets lays out the files and moves the asset root to them,
 * so it has to run before MakeView, which loads set 0. ChangeSkin then moves the view between
 * sets, and the tests compare asset pointers, which works because loading a path again gives the
 * cached object. The shipped data test writes no files and uses the root it finds.
 */
#include "game/core/SkinSkeletonLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "tests/anim/TestSkeleton.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;

/// Skin data sets in a test asset folder: set k holds the skins named in `sets[k]`; an empty
/// entry leaves a gap (that set is missing).
class SkinSkeletonLookupTest : public testsupport::WorldTest {
 protected:
  void WriteSets(const std::vector<std::vector<std::string>>& sets) {
    const auto root = profileFolder() / "assets";
    for (std::size_t k = 0; k < sets.size(); ++k) {
      if (sets[k].empty()) continue;
      std::string skins;
      for (const std::string& name : sets[k]) skins += ",\"" + name + "\": {\"tints\": {\"body\": \"ff0000\"}}";
      std::string json = animtest::kSkeletonJson;
      // Swaps the zepani entry of the shared JSON for an empty "test" skin followed by the wanted
      // ones, which is why each name in skins can start with a comma. The marker must match the
      // shared text exactly, since replace throws when find returns npos. The shared knight entry
      // stays, so every written set has a knight.
      const std::string marker = "\"zepani\": {\"tints\": {\"body\": \"ff8000\"}}";
      json.replace(json.find(marker), marker.size(), "\"test\": {}" + skins);
      const auto folder = root / "Skin" / ("Quimo " + std::to_string(k));
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "quimo_SkeletonData.json") << json;
    }
    engine::Assets::Get().SetRoot(root);
  }
  template <class View>
  View& MakeView() {
    View& view = GameObject::Create("hero").AddComponent<View>();
    view.SetSkeletonData(engine::SkeletonData::Load(SkinSkeletonLookup::DataSetPath(0)), "zepani");
    return view;
  }
};

TEST_F(SkinSkeletonLookupTest, DataSetPathsCountFromZero) {
  EXPECT_EQ(SkinSkeletonLookup::DataSetPath(0), "Skin/Quimo 0/quimo_SkeletonData");
  EXPECT_EQ(SkinSkeletonLookup::DataSetPath(12), "Skin/Quimo 12/quimo_SkeletonData");
}

TEST_F(SkinSkeletonLookupTest, FindsTheSkinInWhicheverDataSetHoldsItForBothKindsOfView) {
  WriteSets({{"zepani", "knight"}, {"robot", "bee"}});
  const auto second = engine::SkeletonData::Load(SkinSkeletonLookup::DataSetPath(1));
  auto& world = MakeView<engine::SkeletonAnimation>();
  auto& ui = MakeView<engine::SkeletonGraphic>();
  for (engine::SkeletonView* view : {static_cast<engine::SkeletonView*>(&world), static_cast<engine::SkeletonView*>(&ui)}) {
    view->state()->SetAnimation(0, "swing", true);
    ASSERT_TRUE(SkinSkeletonLookup::ChangeSkin(*view, "bee"));
    EXPECT_EQ(view->skeletonDataAsset, second);
    EXPECT_EQ(view->skeleton()->skin()->name, "bee");
    EXPECT_EQ(view->AnimationName(), "");  // rebuilt: the old state is gone
    ASSERT_TRUE(SkinSkeletonLookup::ChangeSkin(*view, "knight"));
    // Set 1 has a knight too, kept from the shared JSON, so ending on set 0 shows that the search
    // starts from the lowest set and not from the one in use.
    EXPECT_EQ(view->skeletonDataAsset, engine::SkeletonData::Load(SkinSkeletonLookup::DataSetPath(0)));
    EXPECT_EQ(view->skeleton()->skin()->name, "knight");
  }
}

TEST_F(SkinSkeletonLookupTest, AMissingNameLeavesTheViewAsItWasButForItsInitialSkinName) {
  WriteSets({{"zepani", "knight"}, {"robot"}, {}, {"pirate"}});
  auto& view = MakeView<engine::SkeletonAnimation>();
  ASSERT_TRUE(SkinSkeletonLookup::ChangeSkin(view, "robot"));
  view.state()->SetAnimation(0, "swing", true);
  // Kept to show that the failed search leaves the skeleton in place rather than rebuilding it.
  const engine::Skeleton* before = view.skeleton();
  // Set by hand to something other than zepani, so that the value found after the failed search
  // must come from ChangeSkin.
  view.initialSkinName = "robot";
  // "pirate" sits beyond the gap at set 2: the search stops there.
  EXPECT_FALSE(SkinSkeletonLookup::ChangeSkin(view, "pirate"));
  EXPECT_EQ(view.initialSkinName, "zepani");
  EXPECT_EQ(view.skeleton(), before);
  EXPECT_EQ(view.skeleton()->skin()->name, "robot");
  EXPECT_EQ(view.AnimationName(), "swing");
}

TEST_F(SkinSkeletonLookupTest, TheShippedDataSetsHoldTheDefaultSkinFirstAndTheOthersAfter) {
  GameObject& object = GameObject::Create("hero");
  auto& view = object.AddComponent<engine::SkeletonAnimation>();
  // The view has no data yet, so ChangeSkin must also work as the call that first gives it some.
  ASSERT_TRUE(SkinSkeletonLookup::ChangeSkin(view, "zepani"));
  EXPECT_EQ(view.skeletonDataAsset->skins()[1].name, "zepani");
  ASSERT_TRUE(SkinSkeletonLookup::ChangeSkin(view, "superhero"));
  EXPECT_EQ(view.skeletonDataAsset, engine::SkeletonData::Load(SkinSkeletonLookup::DataSetPath(1)));
}

}  // namespace
