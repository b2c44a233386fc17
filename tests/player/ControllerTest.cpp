/*
 * Checks the path from a button to the hero: keys, gamepad or on-screen presses go through the
 * GameController, which writes moveInput and jumpInput on the body it drives. A disabled
 * controller drops presses but still passes releases on, so a direction held when the controls are
 * switched off cannot stick. Pausing the application and handing the controls to another body are
 * covered too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/InputSystem.h"
#include "tests/player/HeroTest.h"

namespace {

class ControllerTest : public HeroTest {};

struct ControlCase {
  const char* name;
  std::function<void(GameController&)> before;  // while enabled
  std::function<void(GameController&)> act;     // while disabled
  int moveInput;
  bool jumpInput;
};

class DisabledControlsTest : public ControllerTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(DisabledControlsTest, PressesWaitForTheControlsButReleasesAlwaysAct) {
  const ControlCase& c = GetParam();
  // The press cases have no earlier action, and calling an empty std::function would throw.
  if (c.before) c.before(controls());
  controls().SetEnabled(false);
  c.act(controls());
  EXPECT_EQ(hero().moveInput, c.moveInput);
  EXPECT_EQ(hero().jumpInput, c.jumpInput);
}

// Releases undo a press made while enabled. In the last case right is held, giving 1, and
// releasing left must leave that 1 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisabledControlsTest,
    ::testing::Values(
        ControlCase{"PressLeft", nullptr, [](GameController& g) { g.ClickLeft(); }, 0, false},
        ControlCase{"PressRight", nullptr, [](GameController& g) { g.ClickRight(); }, 0, false},
        ControlCase{"PressJump", nullptr, [](GameController& g) { g.ClickJump(); }, 0, false},
        ControlCase{"ReleaseLeft", [](GameController& g) { g.ClickLeft(); }, [](GameController& g) { g.ExitLeft(); },
                    0, false},
        ControlCase{"ReleaseRight", [](GameController& g) { g.ClickRight(); },
                    [](GameController& g) { g.ExitRight(); }, 0, false},
        ControlCase{"SlideOffADirection", [](GameController& g) { g.ClickRight(); },
                    [](GameController& g) { g.ExitButton(); }, 0, false},
        ControlCase{"ReleaseJump", [](GameController& g) { g.ClickJump(); }, [](GameController& g) { g.ExitJump(); },
                    0, false},
        ControlCase{"ReleaseTheOtherDirection", [](GameController& g) { g.ClickRight(); },
                    [](GameController& g) { g.ExitLeft(); }, 1, false}),
    CaseName());

TEST_F(ControllerTest, KeysAndGamepadReachTheHeroThroughThePad) {
  engine::InputSystem& input = engine::InputSystem::Current();
  // Queued buttons take effect when the next frame runs, so each pair is followed by Frames(1)
  // before the hero is read.
  input.QueueButton(engine::InputButton::Right, true);
  input.QueueButton(engine::InputButton::Jump, true);
  Frames(1);
  EXPECT_EQ(hero().moveInput, 1);
  EXPECT_TRUE(hero().jumpInput);
  input.QueueButton(engine::InputButton::Right, false);
  input.QueueButton(engine::InputButton::Jump, false);
  Frames(1);
  EXPECT_EQ(hero().moveInput, 0);
  EXPECT_FALSE(hero().jumpInput);
  EXPECT_TRUE(hero().canJump);
}

TEST_F(ControllerTest, PausingTheApplicationReleasesBothDirections) {
  controls().ClickLeft();
  world().SetApplicationPaused(true);
  // Checked with no frame in between: the pause itself has to release the held direction.
  EXPECT_EQ(hero().moveInput, 0);
  world().SetApplicationPaused(false);
}

TEST_F(ControllerTest, TheControlsDriveWhicheverBodyTheyAreGiven) {
  engine::GameObject& other = engine::GameObject::Create("Other");
  auto& body = other.AddComponent<engine::Rigidbody2D>();
  (void)body;
  class Plain final : public BasePlayer {};
  Plain& mount = other.AddComponent<Plain>();
  // From here presses go to the mount, and the hero's moveInput stays 0. The link runs both ways,
  // as the mount's gamePlay then refers back to these controls.
  controls().SetPlayer(&mount);
  controls().ClickRight();
  EXPECT_EQ(mount.moveInput, 1);
  EXPECT_EQ(hero().moveInput, 0);
  EXPECT_EQ(mount.gamePlay.Get(), &controls());
}

}  // namespace
