/*
 * Drives the engine's input through recordings and raw SDL events, and checks on which frame each
 * event comes out. Button changes reach a listener that writes them to `framed`, pointer events
 * reach a PointerLog, and both become short strings starting with the frame count, so one vector
 * comparison covers timing, order and content. Nothing is checked until `Frames` has run the world
 * forward, so each test first queues its input, then steps, then compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/InputTest.h"

namespace {

using engine::InputRecording;
using inputtest::InputTest;

/// Notes the frame of every pointer event.
class PointerLog : public engine::PointerSink {
 public:
  virtual ~PointerLog() = default;
  // Builds "frame:id:phase@x,y", so pointer 1 going down at (640, 360) on frame 2 gives
  // "2:1:0@640,360". The casts to int cut off fractions, so two positions within the same pixel
  // look alike here.
  void OnPointer(const engine::PointerEvent& e) override {
    lines.push_back(std::to_string(engine::Time::frameCount()) + ":" + std::to_string(e.pointerId) + ":" +
                    std::to_string(static_cast<int>(e.phase)) + "@" + std::to_string(static_cast<int>(e.position.x)) +
                    "," + std::to_string(static_cast<int>(e.position.y)));
  }
  std::vector<std::string> lines;
};

class Replay : public InputTest {
 protected:
  // The base runs first, since the listener is added to the input that the fixture provides. The
  // replay test calls this a second time by hand, which puts a new listener on the new world while
  // `framed` stays the same vector.
  void SetUp() override {
    InputTest::SetUp();
    input().AddButtonListener([this](engine::InputButton b, bool pressed) {
      framed.push_back(std::to_string(engine::Time::frameCount()) + ":" + std::string(engine::InputButtonName(b)) +
                       (pressed ? "+" : "-"));
    });
  }
  std::vector<std::string> framed;
};

TEST_F(Replay, EntriesActOnTheirFrames) {
  InputRecording recording;
  std::string error;
  ASSERT_TRUE(InputRecording::Parse("# a jump held for 10 frames\n3 Jump press\n13 Jump release\n13 Right press\n",
                                    recording, error))
      << error;
  input().Play(recording);
  // Twenty frames run well past the last entry at frame 13, so the recording has ended by the time
  // `playing` is checked. The two entries for frame 13 must also come out in the order they were
  // written.
  Frames(20);
  EXPECT_EQ(framed, (std::vector<std::string>{"3:Jump+", "13:Jump-", "13:Right+"}));
  EXPECT_FALSE(input().playing());
}

TEST_F(Replay, PointerEntriesReachTheSinks) {
  PointerLog log;
  input().AddPointerSink(log);
  InputRecording recording;
  std::string error;
  ASSERT_TRUE(InputRecording::Parse("2 pointer 1 down 640 360\n4 pointer 1 move 700 360\n5 pointer 1 up 700 360",
                                    recording, error))
      << error;
  input().Play(recording);
  Frames(6);
  // The log is a local of this test, so it is taken off the input before it goes out of scope.
  input().RemovePointerSink(log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"2:1:0@640,360", "4:1:1@700,360", "5:1:2@700,360"}));
}

// Records live keys, turns the recording into text, and plays the parsed text in a second world.
// The same button changes must appear on the same frames.
TEST_F(Replay, ARecordedRunReplaysTheSameInAFreshWorld) {
  input().StartRecording();
  Frames(2);
  Key(SDL_SCANCODE_SPACE, true);
  Frames(5);
  Key(SDL_SCANCODE_LEFT, true);
  // Left goes down before Space comes up with no frame in between, so the recording must also keep
  // the order of changes within one frame.
  Key(SDL_SCANCODE_SPACE, false);
  Frames(3);
  Key(SDL_SCANCODE_LEFT, false);
  input().QueuePointer({1, engine::PointerPhase::Down, {12.5f, 30}});
  Frames(1);
  const std::string text = input().recording().ToText();
  // Copied before `framed` is cleared below; this is what the replay is measured against.
  const std::vector<std::string> live = framed;

  // TearDown and SetUp are called by hand to get a fresh world in the middle of the test. The pair
  // keeps calls balanced, as the framework calls TearDown once more at the end.
  TearDown();
  framed.clear();
  SetUp();
  InputRecording recording;
  std::string error;
  ASSERT_TRUE(InputRecording::Parse(text, recording, error)) << error;
  EXPECT_EQ(recording.ToText(), text);
  input().Play(recording);
  // The live run took 2 + 5 + 3 + 1 = 11 frames, so 12 are enough to reach every entry.
  Frames(12);
  EXPECT_EQ(framed, live);
  // Four button changes: Space and Left, each pressed and released. The queued pointer event does
  // not go through the button listener. The count also stops two empty lists from passing as
  // equal.
  EXPECT_EQ(live.size(), 4u);
}

struct BadLine {
  const char* text;
  const char* expected;
};

class BadRecording : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadRecording, SaysWhichLineAndKeepsNothing) {
  InputRecording out;
  // One entry is there beforehand, so a failed Parse that cleared the list or added its good lines
  // would show in the size across the cases.
  out.entries.push_back({});
  std::string error;
  EXPECT_FALSE(InputRecording::Parse(GetParam().text, out, error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_EQ(out.entries.size(), 1u);
}

const BadLine kBadLines[] = {
    {"1 Jump press\nx Jump press", "line 2: the frame 'x'"},
    {"1 Fly press", "line 1: unknown button 'Fly'"},
    {"1 Jump hold", "line 1: expected press or release"},
    {"5 Jump press\n\n# later\n4 Jump release", "line 4: frame 4 comes after frame 5"},
    {"1 pointer 1 tap 3 4", "line 1: unknown pointer phase 'tap'"},
    {"1 pointer 1 down 3", "line 1: a pointer line is"},
    {"1 pointer -2 down 3 4", "line 1: bad pointer id"},
    {"1 Jump", "line 1: a button line is"},
};
INSTANTIATE_TEST_SUITE_P(Lines, BadRecording, ::testing::ValuesIn(kBadLines));

class Pointers : public InputTest {
 protected:
  // Hands the event straight to the display, without going through SDL's own queue.
  void Dispatch(SDL_Event e) { engine::Display::Current().Dispatch(e); }
};

// SDL counts y down from the top and the engine counts it up from the bottom, so y 20 in a window
// 720 high becomes 720 - 20 = 700.
TEST_F(Pointers, TheMouseIsPointerZeroWithYUp) {
  PointerLog log;
  input().AddPointerSink(log);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;
  Dispatch(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 110;
  e.motion.y = 20;
  Dispatch(e);
  // SDL_Event is a union, so it is cleared to keep values of the motion event from being read as
  // button fields.
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 110;
  e.button.y = 20;
  Dispatch(e);
  e = {};
  e.type = SDL_MOUSEMOTION;  // not held: no pointer
  Dispatch(e);
  // The events are delivered when the frame runs, which is why all three lines carry frame 1.
  Frames(1);
  input().RemovePointerSink(log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1:0:0@100,700", "1:0:1@110,700", "1:0:2@110,700"}));
}

TEST_F(Pointers, FingersGetTheirOwnIdsAndTouchMiceAreIgnored) {
  PointerLog log;
  input().AddPointerSink(log);
  // SDL gives finger positions as fractions of the window. At 1280 by 720, x 0.25 becomes 320, and
  // y 1.0, the bottom edge, becomes 0.
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Dispatch(e);
  };
  finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f);
  // SDL can report a touch a second time as a mouse press marked SDL_TOUCH_MOUSEID. Counting it
  // would add a pointer 0 line to the four finger lines expected below.
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  Dispatch(synthetic);
  // Finger 77 held id 1 and finger 91 holds id 2. Once 77 lifts, id 1 is free, and finger 12 gets
  // it rather than 3.
  finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 12, 0.5f, 1.0f);  // takes the freed id
  Frames(1);
  input().RemovePointerSink(log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1:1:0@320,360", "1:2:0@960,360", "1:1:2@320,360", "1:1:0@640,0"}));
}

}  // namespace
