/*
 * Checks that skeleton JSON is either parsed or refused with a message naming the faulty place,
 * and that a parsed skeleton turns into the right quads. The pose tests change bones, slots, skin
 * or colour directly and then read the outcome through QuadOfSlot, which recomputes the transforms
 * and the quad list on each call. A change therefore shows without any further step, but a pointer
 * from an earlier call must not be used after a later one.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Skeleton.h"
#include "tests/anim/TestSkeleton.h"

namespace {

using engine::Color;
using engine::PosedQuad;
using engine::Skeleton;

// Each input is meant to fail for one reason, and the expected text starts with the path of the
// offending node where there is one, such as bones[1].parent.
TEST(SkeletonJsonTest, BadInputIsRefusedNamingWhereAndWhy) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"bones": [)", "not valid JSON"},
      {R"({"bones": []})", "bones: a skeleton needs at least one bone"},
      {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "bones[1]: only the first bone may have no parent"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1].parent: unknown bone \"c\""},
      {R"({"bones": [{"name": "a", "rotaton": 3}]})", "bones[0]: unknown key \"rotaton\""},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: expected a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone: unknown bone \"z\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "12345"}]})",
       "slots[0].color: expected \"rrggbb\" or \"rrggbbaa\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
       "slots[0].attachment: no skin has attachment \"x\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"attachments": {"s": {"x": {"region": "r", "width": 1}}}}}})",
       "skins.default.attachments.s.x: an attachment needs a width and a height"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"bones": {"a": {"rotate":
           [{"time": 0.5, "angle": 1}, {"time": 0.2, "angle": 2}]}}}}})",
       "animations.run.bones.a.rotate[1]: time goes backwards"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}}})",
       "animations.run.bones.a.rotate[0].curve: unknown curve \"bouncy\""},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"events": [{"time": 0, "name": "boom"}]}}})",
       "animations.run.events[0]: unknown event \"boom\""},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"duration": 0.1, "bones": {"a": {"rotate": [{"time": 1}]}}}}})",
       "animations.run.duration: shorter than the last key"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"slots": {"nope": {}}}}})",
       "animations.run.slots.nope: unknown slot"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::SkeletonData::Parse(c.json, error), nullptr) << c.json;
    // Searches for a substring, so the parser may add detail around the expected text.
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
  }
}

TEST(SkeletonJsonTest, DurationDefaultsToTheLastKeyOrEvent) {
  const auto data = animtest::LoadTestSkeleton();
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->FindAnimation("swing")->duration(), 1.0f);
  EXPECT_FLOAT_EQ(data->FindAnimation("reach")->duration(), 0.5f);
  EXPECT_FLOAT_EQ(data->FindAnimation("tick")->duration(), 1.0f);
  // Looking up an unknown animation gives null, which callers have to check for.
  EXPECT_EQ(data->FindAnimation("missing"), nullptr);
}

class SkeletonPoseTest : public ::testing::Test {
 protected:
  // Returns a pointer into quads, valid until the next call refills the list, or null when the
  // slot draws nothing. Quads are placed from the world transforms, so those are brought up to
  // date first.
  const PosedQuad* QuadOfSlot(const char* slot) {
    skeleton.UpdateWorldTransform();
    skeleton.PoseQuads(quads);
    const int index = data->FindSlot(slot);
    for (const PosedQuad& quad : quads) {
      if (quad.slot == index) return &quad;
    }
    return nullptr;
  }

  // Declared before skeleton, whose initialiser needs it.
  std::shared_ptr<const engine::SkeletonData> data = animtest::LoadTestSkeleton();
  Skeleton skeleton{data};
  std::vector<PosedQuad> quads;
};

TEST_F(SkeletonPoseTest, QuadsFollowTheBoneChainInSlotOrder) {
  // Turning the arm's offset (1, 0) by 90 degrees gives (0, 1), the position expected of the hat.
  skeleton.bones()[0].rotation = 90;  // root turns a quarter; the arm (at x = 1) swings up to y = 1
  const PosedQuad* hat = QuadOfSlot("hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(*hat->region, "test/cap");
  EXPECT_NEAR(hat->transform.tx, 0.0f, 1e-5f);
  EXPECT_NEAR(hat->transform.ty, 1.0f, 1e-5f);
  // Unit square x maps to the hat's width (1), turned a quarter.
  EXPECT_NEAR(hat->transform.c, 1.0f, 1e-5f);
  // All three slots draw something in the setup pose, and the list keeps slot order: body 0, eye
  // 1, hat 2.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].slot, 0);
  EXPECT_EQ(quads[2].slot, 2);
}

TEST_F(SkeletonPoseTest, SkinsSwapAttachmentsAndTintsAndUnknownSkinsChangeNothing) {
  ASSERT_TRUE(skeleton.SetSkin("knight"));
  EXPECT_EQ(*QuadOfSlot("hat")->region, "test/helmet");
  // Colour channels are bytes divided by 255, so a tint byte of 128 becomes about 0.502.
  EXPECT_NEAR(QuadOfSlot("body")->color.r, 128.0f / 255.0f, 1e-5f);
  EXPECT_EQ(*QuadOfSlot("eye")->region, "test/eye_open");  // not in the skin: the default one

  EXPECT_FALSE(skeleton.SetSkin("pirate"));
  // A refused skin leaves the previous one fully in place, both its name and its attachments.
  EXPECT_EQ(skeleton.skin()->name, "knight");
  EXPECT_EQ(*QuadOfSlot("hat")->region, "test/helmet");

  ASSERT_TRUE(skeleton.SetSkin("zepani"));
  EXPECT_EQ(*QuadOfSlot("hat")->region, "test/cap");
  // The red channel is back at 1, so nothing of the knight's tint remains after the switch.
  EXPECT_EQ(QuadOfSlot("body")->color, Color(1, 128.0f / 255.0f, 0, 1));
}

TEST_F(SkeletonPoseTest, SkeletonColourTintsEveryQuadAndZeroAlphaHidesThem) {
  skeleton.color = Color(0, 0, 0, 1);  // "tint the skeleton black"
  EXPECT_EQ(QuadOfSlot("hat")->color, Color(0, 0, 0, 1));
  skeleton.slots()[0].color = Color(1, 1, 1, 0.5f);
  skeleton.color = Color(1, 1, 1, 0.5f);
  // Slot and skeleton alpha multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(QuadOfSlot("body")->color.a, 0.25f);
  skeleton.color = Color(1, 1, 1, 0);  // the blink's hidden phase
  // Fully transparent quads are left out of the list instead of being emitted invisibly, so the
  // lookup finds none.
  EXPECT_EQ(QuadOfSlot("hat"), nullptr);
  EXPECT_TRUE(quads.empty());
}

TEST_F(SkeletonPoseTest, SetAttachmentByNameChecksSlotAndSkin) {
  EXPECT_TRUE(skeleton.SetAttachment("eye", "closed"));
  EXPECT_EQ(*QuadOfSlot("eye")->region, "test/eye_closed");
  // An empty name is a valid request that clears the slot; it returns true, unlike an unknown
  // name.
  EXPECT_TRUE(skeleton.SetAttachment("eye", ""));
  EXPECT_EQ(QuadOfSlot("eye"), nullptr);
  EXPECT_FALSE(skeleton.SetAttachment("eye", "hat"));  // that name lives in another slot
  EXPECT_FALSE(skeleton.SetAttachment("tail", "closed"));
  // The slot was left empty above and the two refused calls changed nothing, so the open eye can
  // only come from this reset.
  skeleton.SetToSetupPose();
  EXPECT_EQ(*QuadOfSlot("eye")->region, "test/eye_open");
}

}  // namespace
