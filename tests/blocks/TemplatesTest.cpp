#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/Block.h"
#include "tests/blocks/LevelWorld.h"

namespace {

class TemplatesTest : public LevelWorld {};

/// The asset paths ("templates/level/Coin") of every template the level and enemy rooms ship.
std::vector<std::string> ShippedTemplates() {
  std::vector<std::string> paths;
  for (const char* folder : {"level", "enemies"}) {
    const std::filesystem::path dir = std::filesystem::path(QR_SOURCE_DIR) / "assets/templates" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".json") {
        paths.push_back(std::string("templates/") + folder + "/" + entry.path().stem().string());
      }
    }
  }
  return paths;
}

TEST_F(TemplatesTest, EveryShippedTemplateLoadsAndBuildsWithoutAComplaint) {
  engine::LogCapture log;
  const std::vector<std::string> paths = ShippedTemplates();
  ASSERT_GE(paths.size(), 15u);
  float x = 50;
  for (const std::string& path : paths) {
    const auto prefab = engine::Assets::Get().Load<engine::Prefab>(path);
    ASSERT_NE(prefab, nullptr) << path;
    // Far apart, so that nothing meets anything.
    EXPECT_NE(prefab->Instantiate({x += 10, 20, 0}, engine::Quat::Identity()), nullptr) << path;
  }
  Frames(2);
  for (const engine::Log::Line& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

// The skeletal break: the parts and boxes go at once, the skeleton plays the break, and the block
// is gone the frame after the animation has ended.
TEST_F(TemplatesTest, SkeletalBreakRemovesTheBlockWhenItsAnimationEnds) {
  engine::GameObject& object = Place("templates/level/Block", {0, 6});
  engine::GameObject& art = engine::GameObject::Create("BreakArt", &object);
  art.SetActive(false);
  auto& skeleton = art.AddComponent<engine::SkeletonAnimation>();
  skeleton.skeletonDataAsset = engine::Assets::Get().Load<engine::SkeletonData>("anim/Mushroom/mushroom_SkeletonData");
  art.AddComponent<engine::SkeletonRenderer>();
  skeleton.Initialize(false);
  Block& block = *object.GetComponent<Block>();
  block.skeleton = &skeleton;
  block.isSkeletonBreak = true;
  block.nameAnimBreak = "die2";  // a short (0.3 s) once animation stands in for a block's break
  block.isGrow = true;
  const engine::Ref<engine::GameObject> alive(object);
  block.CheckPlayer(heroBody());
  EXPECT_TRUE(art.activeSelf());
  EXPECT_EQ(skeleton.AnimationName(), "die2");
  EXPECT_FALSE(object.GetChild(0)->activeSelf());
  EXPECT_FALSE(object.GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(Played("audio/brick_break"), 1);
  Seconds(0.25);
  EXPECT_TRUE(alive) << "still playing";
  Seconds(0.15);
  EXPECT_FALSE(alive);
}

}  // namespace
