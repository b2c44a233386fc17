#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/StoreKeys.h"

/// A composed key's text without a heap allocation: prefix then number or name, no separator.
class ComposedKey {
 public:
  ComposedKey(std::string_view prefix, int number);
  ComposedKey(std::string_view prefix, std::string_view name);
  std::string_view view() const;

 private:
  std::array<char, 96> text_{};
  std::size_t length_ = 0;
  std::string overflow_;  // only for texts that do not fit
};

/// Typed reads and writes of the saved-progress store (engine::Store::Current()) through the key
/// declarations of StoreKeys.h, so every read gets the declared default. Writes are seen at once and
/// reach the disk at the next Save(). Main thread only.
class SavedProgress {
 public:
  static int Get(const IntKey& key);
  /// For the keys whose absent value is a scene value of their owner.
  static int Get(const IntKey& key, int defaultValue);
  static void Set(const IntKey& key, int value);
  static float Get(const FloatKey& key);
  static void Set(const FloatKey& key, float value);
  static std::string Get(const TextKey& key);
  static void Set(const TextKey& key, std::string_view value);

  /// The stored value once written, else the followed key's current value.
  static int Get(const FollowingIntKey& key);
  static void Set(const FollowingIntKey& key, int value);

  /// Whether the flag is set: the key exists, whatever it holds.
  static bool Has(const PresenceKey& key);
  /// Sets the flag with its placeholder (int 1, or the key's own text).
  static void Mark(const PresenceKey& key);
  static void Clear(const PresenceKey& key);

  static int Get(const ComposedIntKey& key, int number);
  static void Set(const ComposedIntKey& key, int number, int value);
  static float Get(const ComposedFloatKey& key, std::string_view name);
  static void Set(const ComposedFloatKey& key, std::string_view name, float value);
  /// `defaultValue` when absent.
  static std::string Get(const ComposedTextKey& key, std::string_view name, std::string_view defaultValue);
  static void Set(const ComposedTextKey& key, std::string_view name, std::string_view value);

  /// For value keys whose absence means something (the trial skin, the free-spin date).
  static bool Has(std::string_view key);
  static void Delete(std::string_view key);

  /// Flushes every write to disk (a disk sync: at events, never every frame).
  static void Save();
};
