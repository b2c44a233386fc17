// The skeleton data sets the build generates from assets/anim/src: they load in the engine, hold
// every animation the game plays by name, and every picture they draw has its art source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace {

// Uses EXPECT because gtest's fatal assertions need a function returning void. A file that is
// missing or doesn't parse is recorded as a failure and the result may be null, so callers must
// check it before use.
std::shared_ptr<const engine::SkeletonData> LoadGenerated(const std::string& assetPath) {
  const std::filesystem::path file = std::filesystem::path(QR_SOURCE_DIR) / "assets" / (assetPath + ".json");
  std::ifstream in(file);
  EXPECT_TRUE(in) << file << " was not generated";
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto data = engine::SkeletonData::Parse(text.str(), error);
  EXPECT_TRUE(data) << file << ": " << error;
  return data;
}

// assetPath is relative to the assets folder and has no ".json"; LoadGenerated adds both.
struct Expected {
  const char* assetPath;
  std::vector<const char*> animations;
};

const Expected kHero{"Skin/Quimo 0/quimo_SkeletonData",
                     {"idle_mainMenu", "run", "jump_up", "jump_up2", "jump_down", "jump_down2", "swim_idle", "swim_run",
                      "hug", "win_endGame", "win", "die", "default", "ride_idle", "invulnerable", "ice", "kick_shell"}};
const Expected kMushroom{"anim/Mushroom/mushroom_SkeletonData", {"move", "idle", "die2", "die"}};

TEST(GeneratedSkeletonsTest, EveryAnimationTheGamePlaysIsThere) {
  // The second hero data set is checked against the first one's list, so both must offer the same
  // animation names.
  for (const Expected& expected : {kHero, Expected{"Skin/Quimo 1/quimo_SkeletonData", kHero.animations}, kMushroom}) {
    const auto data = LoadGenerated(expected.assetPath);
    // The load failure is already recorded, and moving on still checks the other data sets.
    if (!data) continue;
    for (const char* name : expected.animations) {
      const engine::Animation* animation = data->FindAnimation(name);
      ASSERT_NE(animation, nullptr) << expected.assetPath << " lacks \"" << name << "\"";
      EXPECT_GT(animation->duration(), 0.0f) << name;
    }
  }
}

TEST(GeneratedSkeletonsTest, HeroSkinsAreManyDistinctAndStartWithZepani) {
  std::set<std::string> names;
  std::size_t total = 0;
  for (const char* path : {"Skin/Quimo 0/quimo_SkeletonData", "Skin/Quimo 1/quimo_SkeletonData"}) {
    const auto data = LoadGenerated(path);
    ASSERT_TRUE(data);
    for (const engine::Skin& skin : data->skins()) {
      // "default" is not a selectable look of its own, and counting it from both sets would
      // register as a duplicate name.
      if (skin.name == "default") continue;
      names.insert(skin.name);
      ++total;
      EXPECT_FALSE(skin.tints.empty()) << skin.name << " has no colours of its own";
    }
  }
  EXPECT_GE(names.size(), 12u);
  // A set keeps one copy of each name, so a name used twice makes it smaller than the total: 12
  // skins with one shared name would give 11 against 12.
  EXPECT_EQ(names.size(), total) << "a skin name is used by two data sets";
  EXPECT_EQ(LoadGenerated("Skin/Quimo 0/quimo_SkeletonData")->skins()[1].name, "zepani");
}

TEST(GeneratedSkeletonsTest, EveryPictureHasItsArtSource) {
  for (const char* path : {kHero.assetPath, "Skin/Quimo 1/quimo_SkeletonData", kMushroom.assetPath}) {
    const auto data = LoadGenerated(path);
    ASSERT_TRUE(data);
    // A region name doubles as the path of its picture below assets/art.
    for (const std::string& region : data->regions()) {
      const auto svg = std::filesystem::path(QR_SOURCE_DIR) / "assets" / "art" / (region + ".svg");
      EXPECT_TRUE(std::filesystem::exists(svg)) << path << " draws " << region << " but " << svg << " is missing";
    }
  }
}

TEST(GeneratedSkeletonsTest, BodyAnimationsOwnEveryBoneSoAKickLeavesNothingBehind) {
  const auto data = LoadGenerated(kHero.assetPath);
  ASSERT_TRUE(data);
  engine::Skeleton skeleton(data);
  engine::AnimationState state(data);
  state.SetAnimation(0, "run", true);
  // Clearing track 3 leaves the bones where the kick put them, so only "run" can bring them back.
  // A bone that "run" doesn't animate would stay displaced and differ from the reference, which
  // never played the kick.
  state.SetAnimation(3, "kick_shell", false)->OnComplete([&] { state.ClearTrack(3); });
  for (int i = 0; i < 30; ++i) {
    state.Update(1.0f / 60.0f);
    state.Apply(skeleton);
  }
  engine::Skeleton reference(data);
  engine::AnimationState runOnly(data);
  runOnly.SetAnimation(0, "run", true);
  // Reaches the same 0.5 s in one step; the tolerance in the comparison absorbs the rounding of
  // thirty small ones.
  runOnly.Update(30.0f / 60.0f);
  runOnly.Apply(reference);
  for (std::size_t i = 0; i < skeleton.bones().size(); ++i) {
    EXPECT_NEAR(skeleton.bones()[i].rotation, reference.bones()[i].rotation, 1e-3f) << data->bones()[i].name;
  }
}

}  // namespace
