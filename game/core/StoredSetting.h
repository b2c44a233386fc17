#pragma once
#include <string>
#include <string_view>

#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"

/// A tunable integer setting backed by its store key: the last value received survives restarts,
/// the key's default applies until one arrives. Set writes without saving (the store saves later).
class IntSetting {
 public:
  constexpr explicit IntSetting(IntKey key) : key_(key) {}
  int Get() const { return SavedProgress::Get(key_); }
  void Set(int value) const { SavedProgress::Set(key_, value); }
  const IntKey& key() const { return key_; }

 private:
  IntKey key_;
};

/// A tunable text setting; its default may be worked out at run time (`defaultOf`).
class TextSetting {
 public:
  constexpr explicit TextSetting(TextKey key, std::string (*defaultOf)() = nullptr) : key_(key), defaultOf_(defaultOf) {}
  std::string Get() const {
    if (defaultOf_ != nullptr && !SavedProgress::Has(key_.name)) return defaultOf_();
    return SavedProgress::Get(key_);
  }
  void Set(std::string_view value) const { SavedProgress::Set(key_, value); }
  /// Whether the setting holds `part` as a substring (lists of ",tag," entries).
  bool Contains(std::string_view part) const { return Get().find(part) != std::string::npos; }
  const TextKey& key() const { return key_; }

 private:
  TextKey key_;
  std::string (*defaultOf_)();
};
