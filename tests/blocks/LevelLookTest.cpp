// The level's objects as the player sees them: every picture the templates name must be in the
// atlases. With QR_LOOK_DIR set and a display (xvfb-run), the scenes are drawn in a window and
// saved there as PNG files:
//   QR_LOOK_DIR=docs/screens xvfb-run -a -s "-screen 0 1280x720x24"
//     build/<dir>/tests/blocks/test_blocks --gtest_filter='LevelLook.*'   (one line)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/WindowedRunner.h"
#include "engine/assets/Assets.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/SmartPool.h"
#include "game/enemies/Mushroom.h"
#include "game/level/Block.h"
#include "game/level/HiddenBlock.h"
#include "tests/blocks/LevelWorld.h"

namespace {

class LevelLook : public LevelWorld {
 protected:
  void BeforeScene() override {
    const char* dir = std::getenv("QR_LOOK_DIR");
    if (dir == nullptr) return;
    folder_ = dir;
    engine::WindowedRunnerOptions options;
    options.title = "Quimo Run - level objects";
    window_ = runner_.Open(world(), options);
  }

  /// The gameplay camera looking at `centre`, the sky behind, and tiled ground under the floor.
  void Stage(engine::Vec2 centre) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({centre.x, centre.y, -10});
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 4.2f;
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition({centre.x - 12, -3, 0});
    auto& tiles = ground.AddComponent<engine::TilemapRenderer>();
    engine::AtlasLibrary& atlases = engine::AtlasLibrary::Current();
    tiles.tileset = {atlases.FindSprite("world", "ground_top"), atlases.FindSprite("world", "ground")};
    tiles.SetSize(24, 3);
    for (int c = 0; c < 24; ++c) {
      for (int r = 0; r < 3; ++r) tiles.SetTile(c, r, r == 2 ? 0 : 1);
    }
  }

  /// Every sprite has its picture and every skeleton its data.
  static void ExpectArtFound() {
    std::vector<engine::SpriteRenderer*> sprites;
    engine::Scene::Current().FindObjectsOfType(sprites);
    EXPECT_FALSE(sprites.empty());
    for (engine::SpriteRenderer* sprite : sprites) {
      EXPECT_NE(sprite->sprite, nullptr) << "no picture on " << sprite->gameObject().name();
    }
    std::vector<engine::SkeletonAnimation*> skeletons;
    engine::Scene::Current().FindObjectsOfType(skeletons);
    for (engine::SkeletonAnimation* skeleton : skeletons) {
      EXPECT_TRUE(skeleton->valid()) << "no skeleton data on " << skeleton->gameObject().name();
    }
  }

  /// Saves the next frame as `name` in the look folder (only with a window).
  void Shot(const char* name) {
    if (!window_) return;
    engine::RenderSystem& render = engine::RenderSystem::Current();
    render.RequestScreenshot(folder_ / name);
    Frames(1);
    EXPECT_TRUE(render.screenshotSaved()) << name;
  }

  static void ScoreText(engine::Vec2 at, const char* text) {
    engine::GameObject& object = engine::GameObject::Create("Score text");
    object.transform().SetPosition({at.x, at.y, 0});
    auto& label = object.AddComponent<engine::TextRenderer>();
    label.text = text;
    label.fontSize = 0.42f;
    label.style.outline = 3;
    label.color = {1, 0.95f, 0.45f, 1};
    label.SetSortingLayerName("Die");
  }

 private:
  engine::WindowedRunner runner_;
  std::filesystem::path folder_;
  bool window_ = false;
};

TEST_F(LevelLook, BlocksAndCollectibles) {
  Stage({3, 1.6f});
  for (int i = 0; i < 5; ++i) {
    const float x = -3.2f + 0.8f * static_cast<float>(i);
    Place("templates/level/Coin", {x, 1.4f + 0.9f * std::sin(0.7f * static_cast<float>(i))});
  }
  for (int i = 0; i < 3; ++i) Place("templates/level/Coin", {7.0f + 0.75f * static_cast<float>(i), 3.9f});
  Place("templates/level/Block", {1, 3});
  engine::GameObject& question = Place("templates/level/BlockQuestion", {2, 3});
  Place("templates/level/Block", {3, 3});
  engine::GameObject& broken = Place("templates/level/Block", {4, 3});
  Place("templates/level/BlockQuestion", {5, 3}, {{"", {{"Block", {{"item", "star"}}}}}});
  Place("templates/level/Star", {5, 4.9f});
  Place("templates/level/BrickShaky", {7, 3});
  Place("templates/level/BrickShaky", {8, 3});
  Place("templates/level/HiddenBlockGroup", {10, 0.5f});
  Place("templates/level/Gem", {-0.6f, 3.1f});
  Frames(29);  // the coins spin in step: shown when they face the camera
  ExpectArtFound();
  // A coin pops out of the question block the hero just bumped; the brick beside it breaks.
  question.GetComponent<Block>()->CheckPlayer(heroBody());
  Block& brick = *broken.GetComponent<Block>();
  brick.isGrow = true;
  brick.CheckPlayer(heroBody());
  PlaceHero({2, 1.2f});
  ScoreText({2.6f, 4.3f}, "+200");
  Frames(12);
  Shot("level-blocks.png");
  ExpectArtFound();
}

TEST_F(LevelLook, Enemies) {
  Stage({3, 1.6f});
  PlaceHero({-3.5f, kStandHeight});
  Place("templates/enemies/Mushroom", {0, 0}, {{"", {{"Mushroom", {{"isMoveRight", true}}}}}});
  engine::GameObject& frozen = Place("templates/enemies/Mushroom", {2.5f, 0}, {{"", {{"Mushroom", {{"velocityX", 0}}}}}});
  engine::GameObject& squashed = Place("templates/enemies/Mushroom", {5, 0}, {{"", {{"Mushroom", {{"velocityX", 0}}}}}});
  engine::GameObject& dying = Place("templates/enemies/Mushroom", {7.5f, 1.5f}, {{"", {{"Mushroom", {{"velocityX", 0}}}}}});
  Place("templates/level/Block", {7.5f, 1});
  Frames(20);
  ExpectArtFound();
  auto* ice = frozen.GetComponent<Mushroom>();
  ice->ice->SetActive(true);  // as an ice shot leaves it
  ice->skeleton->timeScale = 0;
  squashed.GetComponent<Mushroom>()->skeleton->state()->SetAnimation(0, "die2", false);
  dying.GetComponent<Mushroom>()->EffectDieMove();
  auto shot = engine::Assets::Get().Load<engine::Prefab>("templates/enemies/BulletEnemy");
  SmartPool::Instance()->Spawn(shot, {9.5f, 1.2f, 0});
  ScoreText({7.5f, 3.2f}, "+100");
  Frames(8);
  Shot("level-enemies.png");
  ExpectArtFound();
}

}  // namespace
