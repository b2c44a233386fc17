/*
 * Runs KeyValueStore::Open against files it cannot take as they are. A damaged file, or a table of
 * the wrong shape, must be renamed to a numbered ".corrupt-N" neighbour while an empty store
 * starts at the old path. An empty file, a path that cannot be opened and single bad rows must not
 * cause such a move. The tests put bytes or rows on disk with the helpers, open the store, and
 * then compare files and captured log lines. Stores are closed, by an inner scope or as
 * temporaries, before their file is reopened.
 */
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/RawConnection.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_store::RawConnection;
using testing_store::TempFolder;

// Yields an empty string when the file cannot be opened, so Holds reports a missing file as one of
// 0 bytes instead of throwing.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens a store on it.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same size and seed give the same bytes, so a test can call this again to get the expected
// content instead of keeping a copy. Different seeds make the moved files distinguishable.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Compares whole files without printing megabytes of bytes on a mismatch.
::testing::AssertionResult Holds(const fs::path& file, const std::string& expected) {
  const std::string bytes = ReadBytes(file);
  if (bytes == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << file << " holds " << bytes.size() << " other bytes than the "
                                       << expected.size() << " expected";
}

// For "progress.db" and 1 this gives "progress.db.corrupt-1". The suffix is joined as text because
// the path operator / would add a folder level.
fs::path Moved(const fs::path& file, int number) { return fs::path(file.string() + ".corrupt-" + std::to_string(number)); }

// A store of several pages, so that cutting it loses pages the table points to.
void FillStore(const fs::path& file) {
  const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
  // 400 values of 200 characters make 80,000 bytes of text alone. The damage cases read or cut the
  // file right after this returns, so they count on the store being closed here.
  for (int i = 0; i < 400; ++i) store->SetString("KEY_" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// Both paths must stand in the same Error line; two lines naming one each do not count.
bool SomeLineNames(const LogCapture& log, const fs::path& first, const fs::path& second) {
  return std::ranges::any_of(log.Lines(), [&](const Log::Line& line) {
    return line.level == LogLevel::Error && line.text.find(first.string()) != std::string::npos &&
           line.text.find(second.string()) != std::string::npos;
  });
}

// The name becomes the suffix of the test name, so it must be unique and made of letters and
// digits. The lambdas capture nothing, which is what lets them convert to a plain function
// pointer.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

const DamageCase kDamage[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(4096, 1)); }},
    {"ShortGarbage", [](const fs::path& file) { WriteBytes(file, "not a database"); }},
    {"GarbageHeader",
     [](const fs::path& file) {
       FillStore(file);
       std::string bytes = ReadBytes(file);
       // Only the first 100 bytes are overwritten; everything FillStore wrote after them stays
       // intact.
       std::fill_n(bytes.begin(), 100, '\xAB');
       WriteBytes(file, bytes);
     }},
    {"TruncatedToHalf",
     [](const fs::path& file) {
       FillStore(file);
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"CutInsideTheHeader",
     [](const fs::path& file) {
       FillStore(file);
       fs::resize_file(file, 50);
     }},
    {"ForeignTableOfTheSameName",
     [](const fs::path& file) { RawConnection(file).Run("CREATE TABLE entries (id INTEGER PRIMARY KEY, name TEXT)"); }},
};

class StoreDamagedFileTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempFolder folder;
};

TEST_P(StoreDamagedFileTest, IsMovedAsideAndAnEmptyStoreStartsInItsPlace) {
  const fs::path file = folder.File();
  GetParam().damage(file);
  // Has to be read before Open moves the file away; the moved copy is compared with it byte for
  // byte.
  const std::string damaged = ReadBytes(file);
  LogCapture log;
  {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    // FillStore writes KEY_0, so finding it would mean that old content leaked into the new store.
    EXPECT_FALSE(store->HasKey("KEY_0"));
    EXPECT_TRUE(SomeLineNames(log, file, Moved(file, 1)));
    store->SetInt("AFTER", 1);
  }
  EXPECT_TRUE(Holds(Moved(file, 1), damaged));
  // Drops the error about the move, so the last check sees only what the second opening logs.
  log.Clear();
  const std::unique_ptr<KeyValueStore> reopened = KeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetInt("AFTER"), 1);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreDamagedFileTest, ::testing::ValuesIn(kDamage),
                         [](const auto& test) { return std::string(test.param.name); });

class StoreRecoveryTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Members are initialised in the order of declaration, so folder must stay above file.
  fs::path file = folder.File();
};

// Zero bytes count as a new store and not as damage: nothing is logged and no ".corrupt-1"
// appears.
TEST_F(StoreRecoveryTest, AnEmptyFileIsAnEmptyStoreAndStaysWhereItIs) {
  WriteBytes(file, "");
  LogCapture log;
  {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("KEY", 1);
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(Moved(file, 1)));
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("KEY"), 1);
}

// The first two files take numbers 1 and 2. Number 3 is then occupied by hand, so the third
// damaged file must skip to 4 and leave the other three unchanged.
TEST_F(StoreRecoveryTest, ALaterDamagedFileNeverReplacesAnEarlierMovedOne) {
  WriteBytes(file, Garbage(2000, 1));
  // The returned store is destroyed within this statement, so the file is closed before the next
  // WriteBytes.
  KeyValueStore::Open(file);
  WriteBytes(file, Garbage(2000, 2));
  KeyValueStore::Open(file);
  WriteBytes(Moved(file, 3), "the player's own copy");
  WriteBytes(file, Garbage(2000, 3));
  LogCapture log;
  KeyValueStore::Open(file);
  EXPECT_TRUE(SomeLineNames(log, file, Moved(file, 4)));
  EXPECT_TRUE(Holds(Moved(file, 1), Garbage(2000, 1)));
  EXPECT_TRUE(Holds(Moved(file, 2), Garbage(2000, 2)));
  EXPECT_TRUE(Holds(Moved(file, 3), "the player's own copy"));
  EXPECT_TRUE(Holds(Moved(file, 4), Garbage(2000, 3)));
}

TEST_F(StoreRecoveryTest, TheJournalFilesGoAsideWithTheirDatabase) {
  // Left in place, the old log would be reset by the new store and lost to anyone repairing the file;
  // the shared-memory index is rebuilt by whoever opens it, so only its presence is checked.
  const fs::path wal = file.string() + "-wal";
  WriteBytes(file, Garbage(4096, 1));
  WriteBytes(wal, Garbage(8192, 2));
  WriteBytes(file.string() + "-shm", Garbage(1024, 3));
  {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    store->SetInt("AFTER", 1);
  }
  // The suffix follows the new name, as in "progress.db.corrupt-1-wal", so the log still matches
  // the database it belongs to.
  EXPECT_TRUE(Holds(Moved(file, 1).string() + "-wal", Garbage(8192, 2)));
  EXPECT_TRUE(fs::exists(Moved(file, 1).string() + "-shm"));
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("AFTER"), 1);
}

TEST_F(StoreRecoveryTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsInMemory) {
  // A folder in place of the file makes opening fail without there being any damaged content to
  // move.
  fs::create_directory(file);
  LogCapture log;
  const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains("cannot use " + file.string(), LogLevel::Error));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(Moved(file, 1)));

  store->SetInt("KEY", 3);
  EXPECT_EQ(store->GetInt("KEY"), 3);
  log.Clear();
  store->Save();
  store->SetInt("KEY", 4);
  store->Save();
  // Two saves, each after a change, must log one Error between them and not one each.
  EXPECT_EQ(std::ranges::count_if(log.Lines(), [](const Log::Line& line) { return line.level == LogLevel::Error; }), 1);
}

TEST_F(StoreRecoveryTest, AMissingFolderIsCreated) {
  // Two levels are missing here, "profile" and "nested", so creating just the last one would not
  // be enough.
  const fs::path nested = folder.Path() / "profile" / "nested" / "progress.db";
  {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(nested);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("KEY", 1);
  }
  EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("KEY"), 1);
}

TEST_F(StoreRecoveryTest, RowsThatDoNotFitTheirTypeAreLeftOutAndTheRestLoads) {
  // Creates the table that the raw INSERT below needs, and closes the store again within the
  // statement.
  KeyValueStore::Open(file)->SetInt("GOOD", 1);
  // The second column is the type and the third the value. 4294967296 is 2^32, one more than 32
  // bits can hold; the next three values do not match their type, and 9 is a type the store does
  // not know.
  RawConnection(file).Run(
      "INSERT INTO entries VALUES ('WIDE', 1, 4294967296), ('INT_AS_TEXT', 1, 'x'), ('FLOAT_AS_TEXT', 2, 'x'),"
      " ('TEXT_AS_INT', 3, 5), ('UNKNOWN_TYPE', 9, 1)");
  LogCapture log;
  const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
  EXPECT_EQ(store->GetInt("GOOD"), 1);
  for (const char* key : {"WIDE", "INT_AS_TEXT", "FLOAT_AS_TEXT", "TEXT_AS_INT", "UNKNOWN_TYPE"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(log.Contains("\"" + std::string(key) + "\"", LogLevel::Warning)) << key;
  }
  // Bad rows cost only themselves; the file is not treated as damaged.
  EXPECT_FALSE(fs::exists(Moved(file, 1)));
}

}  // namespace
}  // namespace engine
