/*
 * Moves simulated fingers over two buttons and counts the presses, releases, clicks and exits they
 * report. A press ties the finger to its button, which then gets the release wherever the finger
 * lifts. A click asks for more: the finger must lift over the same button, still uncovered, active
 * and interactable, without having left it in between. The later tests change the listener list,
 * or destroy the button, from inside a listener. Those rest on one rule: an event runs over the
 * listeners it began with, except those removed meanwhile.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/UIEventSystem.h"
#include "tests/gui/UiTest.h"

namespace {

using engine::PointerPhase;
using uitest::ButtonLog;

class Buttons : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    left = &MakeButton("Left", {0, 0}, {160, 160}, {120, 120});
    jump = &MakeButton("Jump", {1, 0}, {160, 160}, {-120, 120});
  }
  // Screen points at the two button centres. Jump hangs from the right edge of a 1280 wide screen,
  // so its offset of -120 becomes 1160.
  static constexpr engine::Vec2 kLeft{120, 120};
  static constexpr engine::Vec2 kJump{1280 - 120, 120};
  engine::Button* left = nullptr;
  engine::Button* jump = nullptr;
};

TEST_F(Buttons, PressReleaseAndClick) {
  ButtonLog log(*left);
  Finger(1, PointerPhase::Down, kLeft);
  EXPECT_EQ(log.presses, 1);
  EXPECT_TRUE(left->isPressed());
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(log.releases, 1);
  EXPECT_EQ(log.clicks, 1);
  EXPECT_FALSE(left->isPressed());
}

TEST_F(Buttons, FingersAreIndependent) {
  ButtonLog leftLog(*left);
  ButtonLog jumpLog(*jump);
  Finger(1, PointerPhase::Down, kLeft);
  Finger(2, PointerPhase::Down, kJump);
  Finger(2, PointerPhase::Up, kJump);
  EXPECT_EQ(jumpLog.releases, 1);
  EXPECT_TRUE(left->isPressed()) << "the direction is still held";
  EXPECT_EQ(leftLog.releases, 0);
  // The fingers now overlap the other way round: the second presses again before the first lifts,
  // and neither may end the other's hold.
  Finger(2, PointerPhase::Down, kJump);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(leftLog.releases, 1);
  EXPECT_TRUE(jump->isPressed());
}

TEST_F(Buttons, TheReleaseGoesToThePressedControlEvenWhenCovered) {
  ButtonLog log(*left);
  Finger(1, PointerPhase::Down, kLeft);
  // The cover comes after the press, so it can affect only what is under the finger when it lifts.
  MakeCover("Pause panel");
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(log.releases, 1);
  EXPECT_EQ(log.clicks, 0) << "it was covered when the finger lifted";
}

TEST_F(Buttons, TheReleaseArrivesWhenTheControlIsOffOrLockedMeanwhile) {
  ButtonLog leftLog(*left);
  ButtonLog jumpLog(*jump);
  Finger(1, PointerPhase::Down, kLeft);
  Finger(2, PointerPhase::Down, kJump);
  left->gameObject().SetActive(false);
  jump->SetInteractable(false);
  Finger(1, PointerPhase::Up, kLeft);
  Finger(2, PointerPhase::Up, kJump);
  EXPECT_EQ(leftLog.releases, 1);
  EXPECT_EQ(jumpLog.releases, 1);
  // Counts cannot be negative, so a sum of zero means neither button clicked.
  EXPECT_EQ(leftLog.clicks + jumpLog.clicks, 0);
}

TEST_F(Buttons, ReleasingElsewhereIsNoClick) {
  ButtonLog log(*left);
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, {640, 360});
  EXPECT_EQ(log.releases, 1);
  EXPECT_EQ(log.clicks, 0);
}

TEST_F(Buttons, SlidingOffReportsExitOnce) {
  ButtonLog log(*left);
  Finger(1, PointerPhase::Down, kLeft);
  // The button is 160 wide around 120 and so spans 40 to 200. This move stays inside, while 400
  // and 500 are both outside and must give one exit between them.
  Finger(1, PointerPhase::Move, {150, 130});
  EXPECT_EQ(log.exits, 0);
  Finger(1, PointerPhase::Move, {400, 130});
  Finger(1, PointerPhase::Move, {500, 130});
  EXPECT_EQ(log.exits, 1);
  // Coming back before lifting does not win the click back.
  Finger(1, PointerPhase::Move, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(log.releases, 1);
  EXPECT_EQ(log.clicks, 0) << "a finger that slid off does not click";
}

TEST_F(Buttons, ANonInteractableButtonTakesNoPressButSwallows) {
  ButtonLog log(*left);
  left->SetInteractable(false);
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(log.presses + log.releases + log.clicks, 0);
  // The locked button is still what the point hits, so the touch does not fall through to
  // something behind it.
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt(kLeft), left);
}

TEST_F(Buttons, ACancelReleasesWithoutClicking) {
  ButtonLog log(*left);
  Finger(1, PointerPhase::Down, kLeft);
  // The release is only queued here and is delivered during the next frame.
  engine::InputSystem::Current().QueueReleaseAll();
  Frames(1);
  EXPECT_EQ(log.releases, 1);
  EXPECT_EQ(log.clicks, 0);
}

TEST_F(Buttons, ListenersAddedAtRunTimeAndOwnedListenersGoWithTheirOwner) {
  struct Owner : engine::Component {};
  engine::GameObject& ownerObject = engine::GameObject::Create("Sound");
  auto& owner = ownerObject.AddComponent<Owner>();
  int owned = 0;
  int free = 0;
  // The second argument ties this listener to the owner component. The other listener has no owner
  // and stays until it is removed.
  left->AddClickListener([&] { ++owned; }, &owner);
  left->AddClickListener([&] {
    ++free;
    left->AddClickListener([&] { ++free; });  // added during a click: runs from the next one
  });
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(free, 1);
  engine::GameObject::Destroy(ownerObject);
  // Destroy takes effect with the frame, so the owned listener is gone before the next click.
  Frames(1);
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(owned, 1);
  // The first click counts 1. The second runs the original listener and the one added by the first
  // click, giving 3, while the one it adds itself waits.
  EXPECT_EQ(free, 3);
}

TEST_F(Buttons, ListenersThatClearTheListStopTheRestAndKeepWhatTheyAdd) {
  std::string calls;
  left->AddClickListener([&] {
    calls += 'a';
    left->RemoveAllListeners();
    left->AddClickListener([&] { calls += 'c'; });  // added after the clear: kept for the next click
  });
  left->AddClickListener([&] { calls += 'b'; });
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(calls, "a") << "a removed listener runs no more, even in the event that removed it";
  Finger(1, PointerPhase::Down, kLeft);
  Finger(1, PointerPhase::Up, kLeft);
  // The second click adds only c, since the clear dropped both a and b.
  EXPECT_EQ(calls, "ac");
}

TEST_F(Buttons, AListenerMayDestroyTheButtonOutright) {
  int after = 0;
  engine::GameObject& object = left->gameObject();
  // Many captures, so the listener lives on the heap and would be freed under itself.
  const std::string note(64, 'x');
  left->AddPressListener([&object, note] { engine::GameObject::DestroyImmediate(object); });
  left->AddPressListener([&after, note] { ++after; });
  Finger(1, PointerPhase::Down, kLeft);
  EXPECT_EQ(after, 1) << "the event finishes over the listeners it began with";
  // The finger still holds a button that no longer exists, and lifting it must do no harm.
  Finger(1, PointerPhase::Up, kLeft);
  EXPECT_EQ(after, 1);
}

TEST_F(Buttons, AListenerMayRaiseTheSameEventAgain) {
  std::string calls;
  int depth = 0;
  left->AddPressListener([&] {
    calls += 'p';
    // Only the first call recurses. The outer p raises the inner event, which runs p and q in
    // full, and then the outer q follows: ppqq. Each p also adds one n.
    if (depth++ == 0) left->PointerDown();
    left->AddPressListener([&] { calls += 'n'; });
  });
  left->AddPressListener([&] { calls += 'q'; });
  left->PointerDown();
  EXPECT_EQ(calls, "ppqq") << "the inner event runs the same listeners, none of those added";
  calls.clear();
  // A depth above zero stops the recursion, so this event runs p, q and the two n listeners added
  // before. The third n has to wait.
  depth = 1;
  left->PointerDown();
  EXPECT_EQ(calls, "pqnn");
}

TEST_F(Buttons, ThePressedAndDisabledLooksTintTheGraphic) {
  auto& image = *left->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(image.DrawColor(), left->normalColor);
  Finger(1, PointerPhase::Down, kLeft);
  EXPECT_EQ(image.DrawColor(), left->pressedColor);
  Finger(1, PointerPhase::Up, kLeft);
  left->SetInteractable(false);
  EXPECT_EQ(image.DrawColor(), left->disabledColor);
}

}  // namespace
