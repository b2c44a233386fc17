#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/analytics/RemoteValue.h"

/// Where one remote value goes: its owner's getter and setter.
struct RemoteIntTarget {
  int (*get)();
  void (*set)(int);
};
/// An integer value held as a float (the revenue threshold).
struct RemoteFloatTarget {
  float (*get)();
  void (*set)(float);
};
struct RemoteTextTarget {
  std::string (*get)();
  void (*set)(std::string_view);
};

/// One remote key: its name, what it accepts, and its target. Integers arrive as 64-bit whole
/// numbers and are accepted in [min, max] (which keeps them within 32 bits); texts are accepted up
/// to `max` bytes.
struct RemoteKey {
  std::string_view name;
  std::int64_t min;
  std::int64_t max;
  std::variant<RemoteIntTarget, RemoteFloatTarget, RemoteTextTarget> target;
};

/// What one application of remote values did.
struct RemoteApplyReport {
  int applied = 0;
  int missing = 0;
  int rejected = 0;
};

/// The 24 remote keys of the game and their application.
class RemoteConfigKeys {
 public:
  /// Every key, in the order in which the values are applied.
  static std::span<const RemoteKey> All();

  /// Writes `values` key by key, in the order of `keys`, each through its target's setter. A value
  /// of the wrong kind or outside its range is rejected with a warning and the stored value kept;
  /// a missing key is skipped with a warning and the others still applied.
  static RemoteApplyReport Apply(const platform::RemoteValues& values,
                                 std::span<const RemoteKey> keys = All());
};
