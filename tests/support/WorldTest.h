#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

/// A fresh headless world per test: its own scene, clocks and routines, fixed 1/60 s frames, a
/// seeded random source. Destroying it runs every reset hook, so singletons, channels and pools
/// never leak from one test into the next.
class WorldTest : public ::testing::Test {
 public:
  void SetUp() override { world_ = std::make_unique<engine::World>(engine::WorldOptions{1234}); }
  void TearDown() override { world_.reset(); }

  engine::World& world() { return *world_; }
  void Frames(int count = 1) { world_->StepFrames(count); }
  /// Runs frames until `seconds` of real time have passed (at the fixed delta).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / engine::World::kFixedDelta + 0.5)); }

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace testsupport
