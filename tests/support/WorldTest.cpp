/*
 * Builds and removes the world and profile folder of each test; process id and counter keep the
 * folder names apart.
 */
#include "tests/support/WorldTest.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/store/Store.h"

namespace testsupport {
namespace {
std::atomic<int> gProfileCounter{0};
}  // namespace

void WorldTest::SetUp() {
  profile_ = std::filesystem::path(::testing::TempDir()) /
             ("quimo-test-" + std::to_string(::getpid()) + "-" + std::to_string(gProfileCounter++));
  std::filesystem::remove_all(profile_);
  // A store that is already open would keep its old folder, so it is closed before SetFolder.
  engine::Store::Close();
  engine::Store::SetFolder(profile_);
  world_ = std::make_unique<engine::World>(engine::WorldOptions{1234});
}

void WorldTest::TearDown() {
  world_.reset();
  engine::Store::Close();
  std::error_code ignored;
  std::filesystem::remove_all(profile_, ignored);
}

}  // namespace testsupport
