#pragma once
#include "engine/store/StoreValue.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class StoreFile;

/// Saved progress and local settings: a flat map from text keys to 32-bit integers, floats or
/// texts, kept in one SQLite file. Reads come from memory. A write is seen by reads at once and
/// reaches the file at the next Save() or when the store is destroyed; a Save that returned survives
/// a crash, a kill or a power cut at any later moment. Nothing throws: a file that cannot be used is
/// logged and the store carries on in memory. Main thread only.
class KeyValueStore {
 public:
  /// Opens `file`, creating it and its folder when missing. A file that is damaged or not a store
  /// is moved aside to "<file>.corrupt-<N>" (logged with both paths) and the store starts empty at
  /// `file`. Never returns null.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  /// Saves.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The stored value, or `defaultValue` when the key is absent or holds a value of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  /// Replaces the key's value and type. Setting an existing key to an int or a float, or to a text
  /// no longer than its current one, allocates nothing.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// Whether the key exists, whatever its value and type (a key holding 0 exists).
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes every change since the last Save in one transaction and returns once it is on disk:
  /// that costs a disk sync (milliseconds), so save at events, never every frame. Does nothing when
  /// nothing changed. A failed Save is logged and its changes wait for the next.
  void Save();

  const std::filesystem::path& Path() const { return path_; }
  /// False when the file could not be opened and this store lives in memory only.
  bool IsPersistent() const { return file_ != nullptr; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    StoreValue value;
    bool dirty = false;
  };
  using KeyEq = std::equal_to<>;

  explicit KeyValueStore(std::filesystem::path path);
  template <typename T>
  const T* Find(std::string_view key) const;
  StoreValue& Touch(std::string_view key);
  bool WriteChanges();

  std::filesystem::path path_;
  std::unique_ptr<StoreFile> file_;
  std::unordered_map<std::string, Entry, KeyHash, KeyEq> entries_;
  std::unordered_set<std::string, KeyHash, KeyEq> removed_;
  bool removedAll_ = false;
  bool changed_ = false;
  bool reportedMemoryOnly_ = false;
};

}  // namespace engine
