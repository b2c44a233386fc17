/*
 * Keeps all entries in memory and writes back only what changed. Open loads the rows, setters mark
 * entries dirty through Touch, and deletions are remembered apart because their entries are gone.
 * Save passes both to WriteChanges as one transaction and clears the marks only once that has
 * committed.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "engine/store/StoreFile.h"

#include <utility>
#include <vector>

namespace engine {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file));
  std::vector<StoreRow> rows;
  // A null file_ means the store works in memory only. Loaded entries start with dirty off, so the
  // first Save does not write them back.
  store->file_ = StoreFile::Open(file, rows);
  store->entries_.reserve(rows.size());
  for (StoreRow& row : rows) store->entries_.emplace(std::move(row.key), Entry{std::move(row.value), false});
  return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() { Save(); }

// Null covers both an absent key and a value of another type, which is how the getters fall back
// to their default in either case.
template <typename T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : std::get_if<T>(&found->second.value);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const std::int32_t* value = Find<std::int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

// Marks the entry as changed before the caller has assigned anything, so call it only when a value
// is about to be written. A missing key gets a default value for the caller to replace.
StoreValue& KeyValueStore::Touch(std::string_view key) {
  changed_ = true;
  auto found = entries_.find(key);
  if (found == entries_.end()) found = entries_.emplace(std::string(key), Entry{}).first;
  found->second.dirty = true;
  return found->second.value;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Touch(key) = std::int32_t{value}; }

void KeyValueStore::SetFloat(std::string_view key, float value) { Touch(key) = value; }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  StoreValue& slot = Touch(key);
  if (auto* text = std::get_if<std::string>(&slot)) {
    // Assigning into the existing text reuses its buffer; another type has to be replaced as a
    // whole.
    text->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  entries_.erase(found);
  // After DeleteAll the whole table goes anyway.
  if (!removedAll_) removed_.emplace(key);
  changed_ = true;
}

void KeyValueStore::DeleteAll() {
  entries_.clear();
  removed_.clear();
  removedAll_ = true;
  changed_ = true;
}

void KeyValueStore::Save() {
  if (!changed_) return;
  if (file_ == nullptr) {
    // Said once: a Save can come with every coin.
    if (!reportedMemoryOnly_) Log::Error("store: " + path_.string() + " is not usable; progress is not saved");
    reportedMemoryOnly_ = true;
    // changed_ stays set here, so each later Save comes back to this branch, where the flag keeps
    // the log quiet.
    return;
  }
  if (!WriteChanges()) {
    // Taken before Rollback, so that the logged reason belongs to the write that failed.
    const std::string reason = file_->LastError();
    file_->Rollback();
    Log::Error("store: saving " + path_.string() + " failed (" + reason + "); the changes wait for the next save");
    return;
  }
  for (auto& [key, entry] : entries_) entry.dirty = false;
  removed_.clear();
  removedAll_ = false;
  changed_ = false;
}

// Removals must come before puts, since a key can be deleted and then set again before a save.
// After DeleteAll and SetInt("coins", 5), the table is emptied first and coins is then written, so
// only coins remains. Any failure returns with the transaction open, and Save rolls it back.
bool KeyValueStore::WriteChanges() {
  if (!file_->BeginWrite()) return false;
  if (removedAll_ && !file_->RemoveAll()) return false;
  for (const std::string& key : removed_) {
    if (!file_->Remove(key)) return false;
  }
  for (const auto& [key, entry] : entries_) {
    if (entry.dirty && !file_->Put(key, entry.value)) return false;
  }
  return file_->Commit();
}

}  // namespace engine
