#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputButton.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// Input as a list of what happened on which frame, for headless replays, bots and tests. Frames
/// are the world's frame count during that frame's input phase (the first frame is 1).
///
/// Text form, one event a line ('#' starts a comment):
///   120 Jump press
///   131 Jump release
///   200 pointer 1 down 640 360
struct InputRecording {
  struct Entry {
    std::uint64_t frame = 0;
    bool isPointer = false;
    InputButton button = InputButton::Left;
    bool pressed = false;
    PointerEvent pointer;
  };
  std::vector<Entry> entries;  // frames never decrease

  /// Reads the text form. On a bad line returns false with "line N: why" in `error` and leaves
  /// `out` untouched.
  static bool Parse(std::string_view text, InputRecording& out, std::string& error);
  static bool Load(const std::filesystem::path& path, InputRecording& out, std::string& error);
  std::string ToText() const;
  bool Save(const std::filesystem::path& path) const;
};

}  // namespace engine
