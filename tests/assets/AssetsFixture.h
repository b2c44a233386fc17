/*
 * Common ground for the asset tests: the world is set up before the asset service is pointed at
 * the test data, and console logging is off until the world is down again, as many tests provoke
 * errors on purpose.
 */
#pragma once
#include <cstddef>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "tests/assets/TestComponents.h"
#include "tests/support/WorldTest.h"

namespace assetstest {

/// A fresh world whose asset folder is tests/assets/data, with the test components registered.
class AssetsFixture : public testsupport::WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Log::SetConsoleEnabled(false);
    RegisterTestComponents();
    assets().SetRoot(std::string(QR_SOURCE_DIR) + "/tests/assets/data");
  }
  void TearDown() override {
    WorldTest::TearDown();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::Assets& assets() { return engine::Assets::Get(); }
  std::size_t ObjectCount() { return world().scene().objectCount(); }
  static std::size_t ErrorCount(const engine::LogCapture& log) {
    std::size_t count = 0;
    // Counts Error lines only, so a warning does not upset a test that expects exactly one error.
    for (const auto& line : log.Lines()) count += line.level == engine::LogLevel::Error ? 1 : 0;
    return count;
  }
};

}  // namespace assetstest
