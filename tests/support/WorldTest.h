#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

/// A fresh headless world per test: its own scene, clocks and routines, fixed 1/60 s frames, a
/// seeded random source, and an empty saved-progress store in a folder of its own (never the
/// player's). Destroying the world runs every reset hook, so singletons, channels and pools never
/// leak from one test into the next.
class WorldTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  engine::World& world() { return *world_; }
  void Frames(int count = 1) { world_->StepFrames(count); }
  /// Runs frames until `seconds` of real time have passed (at the fixed delta).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / engine::World::kFixedDelta + 0.5)); }
  /// This test's profile folder (the store file lives in it).
  const std::filesystem::path& profileFolder() const { return profile_; }

 private:
  std::unique_ptr<engine::World> world_;
  std::filesystem::path profile_;
};

}  // namespace testsupport
