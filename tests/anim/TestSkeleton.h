#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace animtest {

/// A two-bone skeleton with every kind of timeline, small enough to reason about by hand:
///  - "swing" (1 s, looping use): arm turns 0 -> 90 degrees linearly, event "hit" at 0.5 s;
///  - "reach" (0.5 s): arm translates to x + 1; "raise" (0.25 s): arm turns to 40 degrees;
///  - "flash" (1 s): body colour red at every key; "blink" swaps the eye attachment at 0.5 s;
///  - "kick" (0.4 s, for an upper track): arm turns to -30 degrees;
///  - "tick" (1 s): events "start" at 0 and "end" at 1.
inline constexpr const char* kSkeletonJson = R"({
  "skeleton": "test",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "eye", "bone": "root", "attachment": "open"},
    {"name": "hat", "bone": "arm", "attachment": "hat"}
  ],
  "skins": {
    "default": {
      "attachments": {
        "body": {"body": {"region": "test/body", "width": 2, "height": 1}},
        "eye": {"open": {"region": "test/eye_open", "width": 0.2, "height": 0.2},
                "closed": {"region": "test/eye_closed", "width": 0.2, "height": 0.1}},
        "hat": {"hat": {"region": "test/cap", "width": 1, "height": 0.5}}
      }
    },
    "zepani": {"tints": {"body": "ff8000"}},
    "knight": {"attachments": {"hat": {"hat": {"region": "test/helmet", "width": 1, "height": 1}}},
               "tints": {"body": "808080ff"}}
  },
  "events": ["hit", "start", "end"],
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0.5, "name": "hit"}]},
    "reach": {"bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 1}]}}},
    "raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 40}, {"time": 0.25, "angle": 40}]}}},
    "flash": {"duration": 1, "slots": {"body": {"color": [{"time": 0, "color": "ff0000ff"}]}}},
    "blink": {"duration": 1, "slots": {"eye": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.5, "name": "closed"}]}}},
    "kick": {"bones": {"arm": {"rotate": [{"time": 0, "angle": -30}, {"time": 0.4, "angle": -30}]}}},
    "tick": {"duration": 1, "events": [{"time": 0, "name": "start"}, {"time": 1, "name": "end"}]}
  }
})";

inline std::shared_ptr<const engine::SkeletonData> LoadTestSkeleton() {
  std::string error;
  auto data = engine::SkeletonData::Parse(kSkeletonJson, error);
  EXPECT_TRUE(data) << error;
  return data;
}

}  // namespace animtest
