/*
 * Exercises a typed key-value store that keeps changes in memory and writes them to an SQLite file
 * on Save or on closing. The tests set and delete keys, then check the result both in memory and
 * after reopening the file, since the two may go wrong separately. Where reopening would hide the
 * answer, a second store or a raw SQLite connection on the same file is used instead. The helpers
 * choose the typed call from the value's own type, so one list can mix ints, floats and texts.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "tests/store/RawConnection.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_store::RawConnection;
using testing_store::TempFolder;

// Whatever is neither int nor float is taken as text; std::get throws if StoreValue ever gains
// another type that is not handled here.
void Set(KeyValueStore& store, std::string_view key, const StoreValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    store.SetInt(key, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    store.SetFloat(key, *real);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

// Reads the key as the expected value's type; defaults that no case uses show a missing value.
void ExpectHolds(const KeyValueStore& store, std::string_view key, const StoreValue& expected) {
  // Names the key in failure messages, as the callers run this in loops.
  SCOPED_TRACE(std::string(key));
  ASSERT_TRUE(store.HasKey(key));
  if (const auto* number = std::get_if<std::int32_t>(&expected)) {
    EXPECT_EQ(store.GetInt(key, 12345), *number);
  } else if (const auto* real = std::get_if<float>(&expected)) {
    const float stored = store.GetFloat(key, 12345.0F);
    // NaN compares unequal even to itself, so only its being NaN is checked.
    if (std::isnan(*real)) {
      EXPECT_TRUE(std::isnan(stored));
    } else {
      // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(*real)) << stored;
    }
  } else {
    EXPECT_EQ(store.GetString(key, "<default>"), std::get<std::string>(expected));
  }
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void Reopen() {
    // The old store must close, and so save, before the file is opened again. Assigning directly
    // would run Open first and load the file without the pending changes.
    store.reset();
    store = KeyValueStore::Open(folder.File());
  }

  // Declared before the store, so it is created first and destroyed last: the closing store still
  // has a folder to write to.
  TempFolder folder;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder.File());
};

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeComeBackExactlyBeforeAndAfterReopen) {
  // The explicit length 10 keeps the text after the embedded nul; without it the string would end
  // at "nul".
  const std::vector<StoreValue> values = {
      std::int32_t{0},
      std::int32_t{-1},
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max(),
      0.1F,
      -0.0F,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::string(),
      std::string(",0,"),
      std::string("h\xC3\xA9llo \xE2\x9C\x93"),
      std::string("nul\0inside", 10),
      std::string(100000, 'x'),
  };
  for (std::size_t i = 0; i < values.size(); ++i) Set(*store, "VALUE_" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) ExpectHolds(*store, "VALUE_" + std::to_string(i), values[i]);
  store->Save();
  Reopen();
  for (std::size_t i = 0; i < values.size(); ++i) ExpectHolds(*store, "VALUE_" + std::to_string(i), values[i]);
}

TEST_F(KeyValueStoreTest, KeysAreStoredAsGivenWhateverTheyHold) {
  // The quoted SQL and "?1" must be stored as plain data. "a" gets 105 and "a\0b" gets 106; if
  // keys were cut at the nul, both would share one entry and "a" would read 106.
  const std::vector<std::string> keys = {
      "",
      "KEY_DATA_STAR_IN_MAP7",
      "KEY_DATA_STAR_IN_MAP",
      "'); DROP TABLE entries; --",
      "?1",
      "a",
      std::string("a\0b", 3),
      "cl\xC3\xA9",
      std::string(10000, 'k'),
  };
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  store->Save();
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) ExpectHolds(*store, keys[i], static_cast<std::int32_t>(i + 100));
  EXPECT_FALSE(store->HasKey("KEY_DATA_STAR_IN_MAP70"));
}

// Values are not converted: the text "12" read as an int gives the default 3, not 12. The first
// pass reads from memory and the second from the file, which must therefore keep the type too.
TEST_F(KeyValueStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
  store->SetInt("INT", 5);
  store->SetFloat("FLOAT", 1.5F);
  store->SetString("TEXT", "12");
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopen" : "in memory");
    EXPECT_EQ(store->GetFloat("INT", 7.5F), 7.5F);
    EXPECT_EQ(store->GetString("INT", "d"), "d");
    EXPECT_EQ(store->GetInt("FLOAT", 9), 9);
    EXPECT_EQ(store->GetString("FLOAT", "d"), "d");
    EXPECT_EQ(store->GetInt("TEXT", 3), 3);
    EXPECT_EQ(store->GetFloat("TEXT", 2.5F), 2.5F);
    store->Save();
    Reopen();
  }
}

TEST_F(KeyValueStoreTest, AKeyHoldingZeroOrEmptyTextIsPresent) {
  store->SetInt("MUSIC", 0);
  store->SetString("KEYRATE", "");
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopen" : "in memory");
    EXPECT_TRUE(store->HasKey("MUSIC"));
    // The default 1 differs from the stored 0, so a store that took 0 for missing would be caught.
    EXPECT_EQ(store->GetInt("MUSIC", 1), 0);
    EXPECT_TRUE(store->HasKey("KEYRATE"));
    EXPECT_FALSE(store->HasKey("SOUND"));
    EXPECT_EQ(store->GetInt("SOUND", 1), 1);
    store->Save();
    Reopen();
  }
}

TEST_F(KeyValueStoreTest, ANewTypeReplacesTheOldInTheFile) {
  store->SetInt("KEY", 1);
  store->Save();
  store->SetString("KEY", "now text");
  store->Save();
  Reopen();
  EXPECT_EQ(store->GetString("KEY"), "now text");
  // The default shows that no int remains beside the text.
  EXPECT_EQ(store->GetInt("KEY", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterReopen) {
  store->SetInt("SAVED_THEN_DELETED", 1);
  // This key is in the file when it is deleted and set again before one Save, so the later write
  // must win over the pending delete.
  store->SetInt("DELETED_THEN_SET", 2);
  store->SetInt("KEPT", 3);
  store->Save();
  store->DeleteKey("SAVED_THEN_DELETED");
  store->DeleteKey("DELETED_THEN_SET");
  store->SetInt("DELETED_THEN_SET", 4);
  // Set and deleted between two saves, this key should never reach the file.
  store->SetInt("NEW_THEN_DELETED", 5);
  store->DeleteKey("NEW_THEN_DELETED");
  store->DeleteKey("NEVER_THERE");
  EXPECT_FALSE(store->HasKey("SAVED_THEN_DELETED"));
  EXPECT_EQ(store->GetInt("SAVED_THEN_DELETED", -1), -1);
  store->Save();
  Reopen();
  EXPECT_FALSE(store->HasKey("SAVED_THEN_DELETED"));
  EXPECT_FALSE(store->HasKey("NEW_THEN_DELETED"));
  EXPECT_EQ(store->GetInt("DELETED_THEN_SET"), 4);
  EXPECT_EQ(store->GetInt("KEPT"), 3);
}

TEST_F(KeyValueStoreTest, DeleteAllLeavesOnlyWhatIsSetAfterIt) {
  store->SetInt("OLD_SAVED", 1);
  store->Save();
  store->SetInt("OLD_UNSAVED", 2);
  // Has to drop both the saved key and the one still waiting to be saved, while the writes after
  // it count as usual.
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("OLD_SAVED"));
  store->SetInt("NEW", 3);
  store->DeleteKey("NEW");
  store->SetInt("NEW", 4);
  store->Save();
  Reopen();
  EXPECT_FALSE(store->HasKey("OLD_SAVED"));
  EXPECT_FALSE(store->HasKey("OLD_UNSAVED"));
  EXPECT_EQ(store->GetInt("NEW"), 4);
}

TEST_F(KeyValueStoreTest, OnlySavedWritesAreInTheFileUntilTheStoreCloses) {
  store->SetInt("SAVED", 1);
  store->Save();
  store->SetInt("SAVED", 3);
  store->SetInt("UNSAVED", 2);
  {
    // A second store sees only what is in the file: SAVED is still 1, though the first store
    // already holds 3.
    const std::unique_ptr<KeyValueStore> other = KeyValueStore::Open(folder.File());
    EXPECT_EQ(other->GetInt("SAVED"), 1);
    EXPECT_FALSE(other->HasKey("UNSAVED"));
  }
  Reopen();  // closing saves
  EXPECT_EQ(store->GetInt("SAVED"), 3);
  EXPECT_EQ(store->GetInt("UNSAVED"), 2);
}

TEST_F(KeyValueStoreTest, SaveWritesOnlyTheKeysThatChanged) {
  store->SetInt("UNTOUCHED", 1);
  store->SetInt("TOUCHED", 1);
  store->Save();
  // Changes the row behind the store's back, which still remembers 1. If Save rewrote unchanged
  // keys too, it would put that 1 over the 7.
  RawConnection(folder.File()).Run("UPDATE entries SET value = 7 WHERE key = 'UNTOUCHED'");
  store->SetInt("TOUCHED", 2);
  store->Save();
  Reopen();
  EXPECT_EQ(store->GetInt("UNTOUCHED"), 7);
  EXPECT_EQ(store->GetInt("TOUCHED"), 2);
}

TEST_F(KeyValueStoreTest, AFailedSaveKeepsItsChangesForTheNextSave) {
  store->SetInt("KEY", 1);
  store->SetInt("GONE", 1);
  store->Save();
  // One changed and one deleted key are pending, so the failed save has both kinds to keep.
  store->SetInt("KEY", 2);
  store->DeleteKey("GONE");
  {
    RawConnection holder(folder.File());
    // The exclusive transaction locks out other connections until COMMIT, which makes the Save
    // below fail.
    holder.Run("BEGIN EXCLUSIVE");
    LogCapture log;
    store->Save();
    EXPECT_TRUE(log.Contains("saving " + folder.File().string() + " failed", LogLevel::Error));
    holder.Run("COMMIT");
  }
  // Nothing was set since the failure, so this can only write what the failed save kept.
  store->Save();
  // Reopen would save once more on closing and could hide a retry that wrote nothing, so a second
  // store reads the file.
  const std::unique_ptr<KeyValueStore> other = KeyValueStore::Open(folder.File());
  EXPECT_EQ(other->GetInt("KEY"), 2);
  EXPECT_FALSE(other->HasKey("GONE"));
}

}  // namespace
}  // namespace engine
