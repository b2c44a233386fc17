/*
 * Replays the map 1 recording in two ways: once through the built game binary, judged by the text
 * it prints, and twice inside the test process, compared frame by frame. The binary run shows that
 * the recording still wins, and the pair shows that the simulation is deterministic.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/e2e/ReplayRun.h"
#include "tests/support/WorldTest.h"

namespace {

const std::filesystem::path kRecording = std::filesystem::path(QR_SOURCE_DIR) / "tests/replays/map1-win.rec";
constexpr int kLongestRun = 60 * 120;  // two minutes of play; map 1 takes well under one

/// Runs the game binary as the play command does and returns what it printed on stdout.
std::string RunGame(const std::string& arguments) {
  const std::string command = std::string(QR_BINARY_DIR) + "/quimo " + arguments + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // A pipe that cannot be opened gives an empty string, which fails the searches in the calling
  // test.
  if (!pipe) return {};
  std::string out;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) out += buffer.data();
  return out;
}

class Map1ReplayTest : public testsupport::WorldTest {};

TEST_F(Map1ReplayTest, TheShippedRecordingWinsMap1InTheGameBinary) {
  // The single quotes keep paths with spaces whole in the shell.
  const std::string out = RunGame("--headless --map 1 --replay '" + kRecording.string() + "' --profile '" +
                                  (profileFolder() / "binary").string() + "'");
  EXPECT_NE(out.find("\"map\":1"), std::string::npos) << out;
  EXPECT_NE(out.find("\"outcome\":\"win\""), std::string::npos) << out;
}

TEST_F(Map1ReplayTest, ReplayingTwiceGivesTheSameHeroPositionsFrameByFrame) {
  const ReplayRun first = ReplayRun::Play(1, kRecording, kLongestRun);
  ASSERT_EQ(first.outcome, "win");
  // Called by hand to give the second run a fresh world; the framework's own TearDown then ends
  // that one.
  TearDown();
  SetUp();
  const ReplayRun second = ReplayRun::Play(1, kRecording, kLongestRun);
  ASSERT_EQ(second.outcome, "win");
  ASSERT_EQ(first.heroPositions.size(), second.heroPositions.size());
  for (std::size_t frame = 0; frame < first.heroPositions.size(); ++frame) {
    const engine::Vec3 a = first.heroPositions[frame];
    const engine::Vec3 b = second.heroPositions[frame];
    // Compared exactly, without a tolerance, since the smallest drift would already mean the runs
    // diverged.
    ASSERT_TRUE(a.x == b.x && a.y == b.y) << "frame " << frame << ": (" << a.x << ", " << a.y << ") vs (" << b.x
                                          << ", " << b.y << ")";
  }
  EXPECT_EQ(first.timeLeft, second.timeLeft);
}

}  // namespace
