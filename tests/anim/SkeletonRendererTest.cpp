// The hero drawn through the renderer on the null backend: one draw per visible attachment, from
// the "anim" atlas, tinted by the skeleton colour, placed where the object stands.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/render/RenderTest.h"

namespace {

/// The render tests' headless world (null device, 1280x720, 72 pixels per unit) with a hero on it.
class SkeletonRendererTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    hero_ = &engine::GameObject::Create("hero");
    hero_->SetActive(false);
    view_ = &hero_->AddComponent<engine::SkeletonAnimation>();
    view_->skeletonDataAsset = engine::SkeletonData::Load("Skin/Quimo 0/quimo_SkeletonData");
    view_->initialSkinName = "zepani";
    view_->startingAnimation = "idle_mainMenu";
    renderer_ = &hero_->AddComponent<engine::SkeletonRenderer>();
    renderer_->SetSortingLayerName("Player");
    hero_->SetActive(true);
  }

  engine::GameObject* hero_ = nullptr;
  engine::SkeletonAnimation* view_ = nullptr;
  engine::SkeletonRenderer* renderer_ = nullptr;
};

TEST_F(SkeletonRendererTest, DrawsEveryVisibleAttachmentFromTheAtlas) {
  ASSERT_TRUE(view_->valid());
  Frames(1);
  ASSERT_FALSE(view_->quads().empty());
  EXPECT_EQ(device().frame().size(), view_->quads().size());
  EXPECT_NE(renderer_->sortingTexture(), engine::kNoTexture);
  // The feet stand on the object's position: the lowest quad's bottom is near screen y = 360.
  float lowest = 1e9f;
  for (const auto& record : device().frame()) lowest = std::min(lowest, record.quad.centerY - record.quad.height / 2);
  EXPECT_NEAR(lowest, 360.0f, 6.0f);
}

TEST_F(SkeletonRendererTest, SkeletonColourTintsTheDrawsAndHidingTheObjectDrawsNothing) {
  view_->SetColor({0, 0, 0, 1});
  Frames(1);
  for (const auto& record : device().frame()) EXPECT_EQ(record.tint.r, 0.0f);
  view_->SetColor({1, 1, 1, 0});
  Frames(1);
  EXPECT_TRUE(device().frame().empty());
  view_->SetColor(engine::Color::White());
  hero_->SetActive(false);
  Frames(1);
  EXPECT_TRUE(device().frame().empty());
}

TEST_F(SkeletonRendererTest, AMirroredObjectDrawsMirrored) {
  Frames(1);
  const float rightX = device().frame().front().quad.centerX;
  hero_->transform().SetRotation(engine::Quat::Euler({0, 180, 0}));  // facing left
  Frames(1);
  EXPECT_NEAR(device().frame().front().quad.centerX - 640.0f, -(rightX - 640.0f), 0.5f);
}

}  // namespace
