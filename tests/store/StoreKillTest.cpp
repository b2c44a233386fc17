#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/KillWriterSteps.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing_store;

struct WriterRun {
  int lastReported = 0;  // 0: nothing reported
  bool killedByUs = false;
  int status = 0;
};

// Starts the writer, waits for `reports` saved steps, waits `delay` more and kills it.
WriterRun RunAndKill(const fs::path& file, int reports, std::chrono::microseconds delay) {
  WriterRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  std::string program = QR_STORE_KILL_WRITER;
  std::string fileArgument = file.string();
  std::string fdArgument = std::to_string(pipeFds[1]);
  char* arguments[] = {program.data(), fileArgument.data(), fdArgument.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    execv(arguments[0], arguments);
    _exit(127);
  }
  close(pipeFds[1]);
  std::FILE* in = fdopen(pipeFds[0], "r");
  char line[32];
  for (int count = 0; count < reports && std::fgets(line, sizeof line, in) != nullptr; ++count) {
    run.lastReported = std::atoi(line);
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  // Steps reported before the kill landed are saved steps too.
  while (std::fgets(line, sizeof line, in) != nullptr) run.lastReported = std::atoi(line);
  std::fclose(in);
  waitpid(child, &run.status, 0);
  run.killedByUs = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
  return run;
}

// The state after `step` steps, and nothing of any later one.
void ExpectStateOfStep(const KeyValueStore& store, int step) {
  SCOPED_TRACE("state of step " + std::to_string(step));
  EXPECT_EQ(store.GetInt("COUNTER", 0), step);
  EXPECT_EQ(store.HasKey("RATIO"), step > 0);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("RATIO")), std::bit_cast<std::uint32_t>(StepRatio(step)));
  for (int slot = 0; slot < kTextSlots; ++slot) {
    const int lastWriter = step - ((step - slot) % kTextSlots + kTextSlots) % kTextSlots;
    EXPECT_EQ(store.GetString(SlotKey(slot), "<absent>"), lastWriter >= 1 ? StepText(lastWriter) : "<absent>");
  }
  for (int kept = 1; kept <= step + 2; ++kept) {
    const bool expected = kept <= step && kept > step - kKeptSteps;
    EXPECT_EQ(store.HasKey(StepKey(kept)), expected) << StepKey(kept);
    if (expected) {
      EXPECT_EQ(store.GetInt(StepKey(kept)), kept);
    }
  }
}

TEST(StoreKillTest, EverySavedStepSurvivesAKillAtAnyMoment) {
  const TempFolder folder;
  const fs::path file = folder.File();
  std::mt19937 random(1729);
  int saved = 0;  // the last step known to be saved
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int reports = std::uniform_int_distribution(0, 8)(random);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution(0, 4000)(random));
    const WriterRun run = RunAndKill(file, reports, delay);
    ASSERT_TRUE(run.killedByUs) << "the writer ended on its own, status " << run.status;
    saved = std::max(saved, run.lastReported);
    // Checking only some rounds lets the next writer start on the file exactly as the kill left it.
    if (round + 1 < kRounds && std::bernoulli_distribution(0.5)(random)) continue;

    LogCapture log;
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The writer may have been killed after a Save returned but before it could report it.
    const int stored = store->GetInt("COUNTER", 0);
    ASSERT_TRUE(stored == saved || stored == saved + 1) << "stored " << stored << ", saved " << saved;
    ExpectStateOfStep(*store, stored);
    saved = stored;
  }
  EXPECT_GT(saved, kRounds);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine
