/*
 * Exercises the static Store interface: which default folder follows from the environment, and
 * when the current store is opened, replaced, saved and closed. The folder tests change
 * environment variables through ScopedEnvironment, which puts them back. The other tests set a
 * temporary folder before first use and close the store afterwards, because its state outlives a
 * single test.
 */
#include "engine/store/Store.h"

#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_store::TempFolder;

// Sets an environment variable (or unsets it, for nullopt) for the life of the object.
class ScopedEnvironment {
 public:
  // Keeps the name pointer without copying the text, so it must outlive the object; string
  // literals do.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied at once, since a later setenv may invalidate the pointer. If the variable was not
    // set, old_ stays empty and the destructor unsets it again instead of leaving an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// For dataHome, nullopt means unset and "" means set but empty.
struct FolderCase {
  const char* name;
  std::optional<std::string> dataHome;
  const char* expected;
};

class StoreDefaultFolderTest : public ::testing::TestWithParam<FolderCase> {};

// Only an absolute XDG_DATA_HOME counts: "/data" gives "/data/quimo", while unset, empty and the
// relative "data" all fall back to ".local/share" under HOME.
TEST_P(StoreDefaultFolderTest, FollowsTheDataHomeOfTheUser) {
  const ScopedEnvironment home("HOME", "/home/player");
  const ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
  EXPECT_EQ(Store::DefaultFolder(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Environment, StoreDefaultFolderTest,
                         ::testing::Values(FolderCase{"DataHomeSet", "/data", "/data/quimo"},
                                           FolderCase{"DataHomeUnset", std::nullopt, "/home/player/.local/share/quimo"},
                                           FolderCase{"DataHomeEmpty", "", "/home/player/.local/share/quimo"},
                                           FolderCase{"DataHomeRelative", "data", "/home/player/.local/share/quimo"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Every test points the store at its own folder first: nothing here may reach the player's data.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Store::SetFolder(folder.Path() / "profile"); }
  // Runs before the members are destroyed, so the store is closed while its folder still exists.
  void TearDown() override { Store::Close(); }

  TempFolder folder;
};

TEST_F(StoreTest, CurrentOpensTheProfileFileOnFirstUseAndCloseSavesIt) {
  const fs::path file = folder.Path() / "profile" / "progress.db";
  EXPECT_EQ(Store::File(), file);
  // Asking for File() must not create anything; the file appears through Current().
  EXPECT_FALSE(fs::exists(file));
  Store::Current().SetInt("MapInGame", 4);
  EXPECT_EQ(Store::Current().Path(), file);
  EXPECT_EQ(Store::Current().GetInt("MapInGame"), 4);
  Store::Close();
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("MapInGame"), 4);
  // Current() after Close() opens the file again, so closing is not final.
  EXPECT_EQ(Store::Current().GetInt("MapInGame"), 4);
}

TEST_F(StoreTest, UseReplacesTheCurrentStoreAndSavesThePreviousOne) {
  Store::Use(KeyValueStore::Open(folder.File("first.db")));
  Store::Current().SetInt("KEY", 1);
  Store::Use(KeyValueStore::Open(folder.File("second.db")));
  EXPECT_EQ(Store::Current().Path(), folder.File("second.db"));
  EXPECT_FALSE(Store::Current().HasKey("KEY"));
  // Reads first.db from disk through a separate store, which proves that Use saved it.
  EXPECT_EQ(KeyValueStore::Open(folder.File("first.db"))->GetInt("KEY"), 1);
}

TEST_F(StoreTest, ANewFolderTakesEffectAtTheNextOpen) {
  Store::Current().SetInt("KEY", 1);
  Store::SetFolder(folder.Path() / "other");
  // The open store keeps its old path until it is closed.
  EXPECT_EQ(Store::Current().Path(), folder.Path() / "profile" / "progress.db");
  Store::Close();
  EXPECT_EQ(Store::Current().Path(), folder.Path() / "other" / "progress.db");
  EXPECT_FALSE(Store::Current().HasKey("KEY"));
}

}  // namespace
}  // namespace engine
