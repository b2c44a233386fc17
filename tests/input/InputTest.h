#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "tests/support/WorldTest.h"

namespace inputtest {

/// A world whose input listener writes "Jump+" / "Jump-" for each press and release.
class InputTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Display::Current().SetSize(1280, 720);
    input().AddButtonListener([this](engine::InputButton b, bool pressed) {
      events.push_back(std::string(engine::InputButtonName(b)) + (pressed ? "+" : "-"));
    });
  }
  engine::InputSystem& input() { return engine::InputSystem::Current(); }

  /// What the window would hand over: raw SDL events.
  void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    engine::Display::Current().Dispatch(e);
  }
  void PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    engine::Display::Current().Dispatch(e);
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

}  // namespace inputtest
