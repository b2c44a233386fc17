/*
 * Maps typed key declarations onto the plain key-value store. Each call picks the store's int,
 * float or string access from the key's type and supplies the declared or given default. Keys with
 * a variable part are first joined by ComposedKey, whose text lives only for that call. Setters
 * change the store alone; Save is a separate step that callers must take.
 */
#include "game/core/SavedProgress.h"

#include <charconv>
#include <cstring>

#include "engine/store/Store.h"

namespace {

// Asked for again on each access instead of being kept, so a change of the current store takes
// effect at once.
engine::KeyValueStore& Store() { return engine::Store::Current(); }

}  // namespace

ComposedKey::ComposedKey(std::string_view prefix, int number) {
  // The longest int, -2147483648, takes 11 characters; no terminator is written, so the length
  // comes from the end pointer.
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  (void)error;  // 16 characters hold every int
  // Points into the local buffer, which is fine because the other constructor copies the
  // characters before this one returns.
  const std::string_view suffix(digits, static_cast<std::size_t>(end - digits));
  *this = ComposedKey(prefix, suffix);
}

ComposedKey::ComposedKey(std::string_view prefix, std::string_view name) {
  length_ = prefix.size() + name.size();
  // Up to 96 characters stay inline; a prefix of 90 with a name of 10 makes 100 and goes to the
  // string instead.
  if (length_ > text_.size()) {
    overflow_.reserve(length_);
    overflow_.append(prefix).append(name);
    return;
  }
  std::memcpy(text_.data(), prefix.data(), prefix.size());
  std::memcpy(text_.data() + prefix.size(), name.data(), name.size());
}

// An empty overflow string marks the inline case, as text sent there is longer than 96 characters.
// The view points into this object and must not outlive it.
std::string_view ComposedKey::view() const {
  return overflow_.empty() ? std::string_view(text_.data(), length_) : std::string_view(overflow_);
}

int SavedProgress::Get(const IntKey& key) { return Store().GetInt(key.name, key.defaultValue); }
int SavedProgress::Get(const IntKey& key, int defaultValue) { return Store().GetInt(key.name, defaultValue); }
void SavedProgress::Set(const IntKey& key, int value) { Store().SetInt(key.name, value); }
float SavedProgress::Get(const FloatKey& key) { return Store().GetFloat(key.name, key.defaultValue); }
void SavedProgress::Set(const FloatKey& key, float value) { Store().SetFloat(key.name, value); }
std::string SavedProgress::Get(const TextKey& key) { return Store().GetString(key.name, key.defaultValue); }
void SavedProgress::Set(const TextKey& key, std::string_view value) { Store().SetString(key.name, value); }

int SavedProgress::Get(const FollowingIntKey& key) {
  // Tests for the key instead of comparing with a default, so a stored 0 counts as written and
  // does not fall through to the followed key.
  return Store().HasKey(key.name) ? Store().GetInt(key.name, 0) : Get(key.follows);
}
void SavedProgress::Set(const FollowingIntKey& key, int value) { Store().SetInt(key.name, value); }

bool SavedProgress::Has(const PresenceKey& key) { return Store().HasKey(key.name); }
void SavedProgress::Mark(const PresenceKey& key) {
  // Has looks only at existence, so the mark just decides which type of value is stored.
  if (key.mark == PresenceMark::IntOne) {
    Store().SetInt(key.name, 1);
  } else {
    Store().SetString(key.name, key.name);
  }
}
void SavedProgress::Clear(const PresenceKey& key) { Store().DeleteKey(key.name); }

int SavedProgress::Get(const ComposedIntKey& key, int number) {
  return Store().GetInt(ComposedKey(key.prefix, number).view(), key.defaultValue);
}
void SavedProgress::Set(const ComposedIntKey& key, int number, int value) {
  Store().SetInt(ComposedKey(key.prefix, number).view(), value);
}
float SavedProgress::Get(const ComposedFloatKey& key, std::string_view name) {
  return Store().GetFloat(ComposedKey(key.prefix, name).view(), key.defaultValue);
}
void SavedProgress::Set(const ComposedFloatKey& key, std::string_view name, float value) {
  Store().SetFloat(ComposedKey(key.prefix, name).view(), value);
}
std::string SavedProgress::Get(const ComposedTextKey& key, std::string_view name, std::string_view defaultValue) {
  return Store().GetString(ComposedKey(key.prefix, name).view(), defaultValue);
}
void SavedProgress::Set(const ComposedTextKey& key, std::string_view name, std::string_view value) {
  Store().SetString(ComposedKey(key.prefix, name).view(), value);
}

bool SavedProgress::Has(std::string_view key) { return Store().HasKey(key); }
void SavedProgress::Delete(std::string_view key) { Store().DeleteKey(key); }
void SavedProgress::Save() { Store().Save(); }
