/*
 * Feeds the input system raw SDL events, queued pointers and queued buttons, and compares what its
 * listeners hear with the expected order of presses and releases. Events wait in a queue until a
 * frame's input phase, so a test sends them, runs a frame and then calls Take(), which returns the
 * log and empties it. The tests cover default keys, shared and changed bindings, loss of focus,
 * the gamepad and the lifetime of listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/input/InputTest.h"

namespace {

using engine::InputButton;
using inputtest::InputTest;

struct KeyCase {
  SDL_Scancode key;
  const char* button;
};

class KeyboardMapping : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardMapping, EachDefaultKeyPressesAndReleasesItsButton) {
  Key(GetParam().key, true);
  EXPECT_TRUE(events.empty()) << "nothing acts before the input phase";
  Frames(1);
  Key(GetParam().key, false);
  Frames(1);
  const std::string name = GetParam().button;
  // The log is taken once after both frames, so it also shows that neither frame added anything
  // extra.
  EXPECT_EQ(Take(), (std::vector<std::string>{name + "+", name + "-"}));
}

const KeyCase kKeys[] = {
    {SDL_SCANCODE_LEFT, "Left"},   {SDL_SCANCODE_A, "Left"},      {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_D, "Right"},     {SDL_SCANCODE_SPACE, "Jump"},  {SDL_SCANCODE_UP, "Jump"},
    {SDL_SCANCODE_W, "Jump"},      {SDL_SCANCODE_X, "Shoot"},     {SDL_SCANCODE_J, "Shoot"},
    {SDL_SCANCODE_DOWN, "Down"},   {SDL_SCANCODE_S, "Down"},      {SDL_SCANCODE_ESCAPE, "Pause"},
};
// Several keys share a button, so the index keeps the test names unique: 0_Left and 1_Left.
INSTANTIATE_TEST_SUITE_P(Defaults, KeyboardMapping, ::testing::ValuesIn(kKeys),
                         [](const auto& c) { return std::to_string(c.index) + "_" + c.param.button; });

class Keyboard : public InputTest {};

TEST_F(Keyboard, TwoKeysOnOneButtonReleaseItOnlyWhenBothAreUp) {
  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_LEFT, true);
  Frames(1);
  // The button stays held while one of its keys is down, so letting go of A reports nothing and
  // Left+ remains the only entry.
  Key(SDL_SCANCODE_A, false);
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Left+"});
  EXPECT_TRUE(input().IsHeld(InputButton::Left));
  Key(SDL_SCANCODE_LEFT, false);
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Left-"});
}

TEST_F(Keyboard, KeyRepeatAndUnboundKeysDoNothing) {
  Key(SDL_SCANCODE_SPACE, true);
  // The last argument sets SDL's repeat flag, as when a key is held down. Without the filter this
  // would log a second Jump+.
  Key(SDL_SCANCODE_SPACE, true, true);
  Key(SDL_SCANCODE_Q, true);
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Jump+"});
}

TEST_F(Keyboard, PressAndReleaseInOneFrameStillArriveInOrder) {
  Key(SDL_SCANCODE_X, true);
  // Both events arrive before the frame. Looking at the key's state once per frame would miss this
  // tap, while the queue keeps it.
  Key(SDL_SCANCODE_X, false);
  Key(SDL_SCANCODE_D, true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Shoot+", "Shoot-", "Right+"}));
}

TEST_F(Keyboard, LosingFocusReleasesEverythingHeld) {
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_SPACE, true);
  // A finger is down too when focus goes, but it adds no button entry: the four expected are two
  // presses and two releases.
  input().QueuePointer({3, engine::PointerPhase::Down, {10, 10}});
  Frames(1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  engine::Display::Current().Dispatch(focus);
  Frames(1);
  std::vector<std::string> seen = Take();
  // Must hold before the sort below, which steps two entries into the list.
  ASSERT_EQ(seen.size(), 4u);
  std::sort(seen.begin() + 2, seen.end());  // the releases come in no particular order
  EXPECT_EQ(seen, (std::vector<std::string>{"Right+", "Jump+", "Jump-", "Right-"}));
  // The key-up that comes later, after focus returns, must not release anything twice.
  Key(SDL_SCANCODE_RIGHT, false);
  Frames(1);
  EXPECT_TRUE(Take().empty());
}

class Rebinding : public InputTest {};

TEST_F(Rebinding, ANewKeyDrivesTheButtonAndAnUnboundOneStops) {
  input().bindings().BindKey(SDL_SCANCODE_K, InputButton::Jump);
  // Binding K adds a second key for the button and leaves Space bound, so Space has to be unbound
  // separately.
  input().bindings().UnbindKey(SDL_SCANCODE_SPACE);
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_K, true);
  Frames(1);
  Key(SDL_SCANCODE_K, false);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Jump+", "Jump-"}));
}

TEST_F(Rebinding, AKeyReboundWhileHeldReleasesWhatItPressed) {
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  // The release follows the button that the key pressed, not its present binding. Otherwise Jump
  // would stay held and Shoot would get a release without a press.
  input().bindings().BindKey(SDL_SCANCODE_SPACE, InputButton::Shoot);
  Key(SDL_SCANCODE_SPACE, false);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Jump+", "Jump-"}));
  // The new binding counts from the next press.
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Shoot+"});
}

TEST_F(Rebinding, ClearingAButtonUnbindsItsKeysAndPadButtons) {
  // One call clears both devices, so neither of the two default keys nor the pad's left button
  // reports anything.
  input().bindings().ClearButton(InputButton::Left);
  Key(SDL_SCANCODE_LEFT, true);
  Key(SDL_SCANCODE_A, true);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Frames(1);
  EXPECT_TRUE(Take().empty());
}

class Gamepad : public InputTest {};

TEST_F(Gamepad, ButtonsMapAndATouchHandsTheScreenBack) {
  PadButton(SDL_CONTROLLER_BUTTON_A, true);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frames(1);
  EXPECT_TRUE(input().gamepadInUse());
  PadButton(SDL_CONTROLLER_BUTTON_A, false);
  PadButton(SDL_CONTROLLER_BUTTON_START, true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Jump+", "Right+", "Jump-", "Pause+"}));
  // A touch switches the flag back, although it presses no button.
  input().QueuePointer({1, engine::PointerPhase::Down, {5, 5}});
  Frames(1);
  EXPECT_FALSE(input().gamepadInUse());
}

// Has no behaviour of its own. It serves as the component that a listener is tied to.
class Owner : public engine::Component {};
class Listeners : public InputTest {};

TEST_F(Listeners, AListenerGoesWithItsOwner) {
  engine::GameObject& owner = engine::GameObject::Create("Controller");
  auto& component = owner.AddComponent<Owner>();
  int calls = 0;
  input().AddButtonListener([&](InputButton, bool) { ++calls; }, &component);
  input().QueueButton(InputButton::Jump, true);
  Frames(1);
  engine::GameObject::Destroy(owner);
  // Lets the destruction take effect before the release is queued.
  Frames(1);
  input().QueueButton(InputButton::Jump, false);
  Frames(1);
  // The tied listener heard the press alone, while the fixture's own listener, which has no owner,
  // hears both.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Jump+", "Jump-"}));
}

TEST_F(Listeners, RemovedInsideADispatchStopsAtTheNextEvent) {
  int calls = 0;
  // Declared first and captured by reference, because the listener needs the id that
  // AddButtonListener returns only after the lambda is made.
  int id = 0;
  id = input().AddButtonListener([&](InputButton, bool) {
    ++calls;
    input().RemoveButtonListener(id);
  });
  input().QueueButton(InputButton::Down, true);
  // Both events wait for the same frame, so a count of 1 shows that the removal already holds for
  // the second.
  input().QueueButton(InputButton::Down, false);
  Frames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
