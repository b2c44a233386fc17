/*
 * Covers the start of the game without a window: reading the command line into options, and
 * playing a recorded input file to its end. The replay test writes a recording, runs it twice in
 * separate worlds with separate save folders and compares the summaries as JSON text. It then
 * shows that an unreadable recording yields an error code and no frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/store/Store.h"
#include "game/app/GameOptions.h"
#include "game/app/HeadlessRun.h"
#include "tests/support/WorldTest.h"

namespace {

TEST(GameOptionsTest, ReadsTheCommandLineAndRefusesWhatItCannotUse) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::string error;
  };
  const Case cases[] = {
      {{"--headless", "--map", "3", "--frames", "600", "--seed", "9", "--profile", "/tmp/p"}, true, ""},
      {{"--map", "159"}, true, ""},
      {{"--map", "160"}, false, "--map needs a map number from 1 to 159"},
      {{"--map", "0"}, false, "--map needs"},
      {{"--map"}, false, "--map needs"},
      {{"--frames", "ten"}, false, "--frames needs"},
      {{"--replay", "a.txt", "--record", "b.txt"}, false, "exclude each other"},
      {{"--fast"}, false, "unknown option --fast"},
  };
  for (const Case& c : cases) {
    // Parsing receives the program name as the first argument, as main does, so the options of a
    // row begin at index 1.
    std::vector<const char*> argv = {"quimo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    GameOptions options;
    std::string error;
    EXPECT_EQ(GameOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error), c.ok) << c.args[0];
    // The search accepts a fragment, so a row can give just the start of a longer message, such as
    // "--map needs".
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  GameOptions options;
  std::string error;
  const char* argv[] = {"quimo", "--headless", "--map", "3", "--frames", "600", "--seed", "9"};
  ASSERT_TRUE(GameOptions::Parse(8, argv, options, error));
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.map, 3);
  EXPECT_EQ(options.frames, 600u);
  EXPECT_EQ(options.seed, 9u);
}

// The same recording on the same build plays the same run, to the frame.
TEST(HeadlessRunTest, AReplayReproducesTheRunExactly) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "quimo-headless-replay";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream recording(folder / "run.txt");
  recording << "5 Right press\n";
  // Jump is held for 25 frames out of every 50: pressed at 30, released at 55, pressed again at
  // 80, with the last press at 2980.
  for (int frame = 30; frame < 3000; frame += 50) recording << frame << " Jump press\n" << frame + 25 << " Jump release\n";
  // Closing flushes the text to disk, which has to happen before the run opens the file.
  recording.close();

  GameOptions options;
  options.map = 1;
  options.replay = (folder / "run.txt").string();
  std::vector<std::string> summaries;
  for (int run = 0; run < 2; ++run) {
    // Each run gets an empty profile of its own. With a shared one, the progress saved by the
    // first win would be there for the second run, and the two would not start alike.
    engine::Store::Close();
    engine::Store::SetFolder(folder / ("profile" + std::to_string(run)));
    engine::World world(engine::WorldOptions{options.seed});
    RunSummary summary;
    EXPECT_EQ(RunHeadless(world, options, summary), 0);
    summaries.push_back(summary.ToJson());
    EXPECT_EQ(summary.outcome, "win") << summaries.back();
    EXPECT_EQ(summary.checkpoints, 1);
    EXPECT_GT(summary.timeLeft, 0);
    world.Quit();
  }
  engine::Store::Close();
  EXPECT_EQ(summaries[0], summaries[1]);

  // A recording that cannot be read is refused before anything runs.
  std::ofstream(folder / "bad.txt") << "5 Sideways press\n";
  options.replay = (folder / "bad.txt").string();
  engine::Store::SetFolder(folder / "profile-bad");
  {
    engine::World world;
    RunSummary summary;
    EXPECT_EQ(RunHeadless(world, options, summary), 2);
    EXPECT_EQ(summary.frames, 0u);
  }
  engine::Store::Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
