/*
 * Exercises a queue of event lines kept in a file, which hands them out in batches until each
 * batch is acknowledged. The tests append numbered lines, form batches and reopen the same file to
 * imitate a restart. They pin down that a batch keeps its id, that ids do not repeat, that the
 * size bound drops the oldest events, and what Open does with a damaged or unusable file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/EventQueue.h"
#include "tests/store/TempFolder.h"

namespace platform {
namespace {

using engine::testing_store::TempFolder;

// The range is half open: Lines(0, 3) gives the events 0, 1 and 2, each ended by a newline as
// Append takes them.
std::string Lines(int from, int to) {
  std::string lines;
  for (int i = from; i < to; ++i) lines += "{\"n\":" + std::to_string(i) + "}\n";
  return lines;
}

// The same events as Lines, but without the newlines, as a batch holds them.
std::vector<std::string> Expected(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i < to; ++i) lines.push_back("{\"n\":" + std::to_string(i) + "}");
  return lines;
}

class EventQueueTest : public ::testing::Test {
 protected:
  std::unique_ptr<EventQueue> Open(std::size_t maxEvents = 100) {
    std::string error;
    auto queue = EventQueue::Open(folder_.File("queue.db"), maxEvents, error);
    EXPECT_NE(queue, nullptr) << error;
    return queue;
  }
  void Append(EventQueue& queue, const std::string& lines, std::size_t expectDropped = 0) {
    // Starts at a value no test expects, so an Append that leaves the count unset is noticed.
    std::size_t dropped = 99;
    ASSERT_TRUE(queue.Append(lines, dropped)) << queue.LastError();
    EXPECT_EQ(dropped, expectDropped);
  }

  // Belongs to the fixture, so each queue opened within a test finds the same file.
  TempFolder folder_;
};

TEST_F(EventQueueTest, BatchKeepsItsIdAndEventsUntilAcknowledgedEvenAcrossRestarts) {
  EventQueue::Batch first;
  {
    auto queue = Open();
    Append(*queue, Lines(0, 5));
    ASSERT_TRUE(queue->NextBatch(3, first));
    EXPECT_EQ(first.lines, Expected(0, 3));
    // The new event arrives while a batch is formed but not acknowledged. Asking again must give
    // the same id and lines, so that a repeated send can be recognised as the same batch.
    Append(*queue, Lines(5, 6));
    EventQueue::Batch again;
    ASSERT_TRUE(queue->NextBatch(3, again));
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.lines, first.lines);
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Size(), 6u);
  EventQueue::Batch afterRestart;
  ASSERT_TRUE(reopened->NextBatch(3, afterRestart));
  EXPECT_EQ(afterRestart.id, first.id);
  EXPECT_EQ(afterRestart.lines, first.lines);

  // Only the acknowledgement removes events: 6 less the batch of 3 leaves 3, 4 and 5 for the next
  // batch, which gets a new id.
  ASSERT_TRUE(reopened->Acknowledge(afterRestart));
  EXPECT_EQ(reopened->Size(), 3u);
  EventQueue::Batch second;
  ASSERT_TRUE(reopened->NextBatch(3, second));
  EXPECT_NE(second.id, first.id);
  EXPECT_EQ(second.lines, Expected(3, 6));
  ASSERT_TRUE(reopened->Acknowledge(second));
  EXPECT_FALSE(reopened->NextBatch(3, second));
}

TEST_F(EventQueueTest, BatchIdsNeverRepeatAfterRestartsAndCarryTheInstallId) {
  std::vector<std::string> ids;
  std::string install;
  for (int launch = 0; launch < 3; ++launch) {
    auto queue = Open();
    if (launch == 0) install = queue->InstallId();
    EXPECT_EQ(queue->InstallId(), install) << "the install id is kept";
    Append(*queue, Lines(0, 1));
    EventQueue::Batch batch;
    ASSERT_TRUE(queue->NextBatch(10, batch));
    // Each launch leaves the queue empty, so the next id must differ even though no earlier event
    // is left in the file.
    ASSERT_TRUE(queue->Acknowledge(batch));
    EXPECT_EQ(batch.id.rfind(install, 0), 0u);
    for (const std::string& earlier : ids) EXPECT_NE(batch.id, earlier);
    ids.push_back(batch.id);
  }
  EXPECT_EQ(install.size(), 32u);
}

TEST_F(EventQueueTest, BoundDropsTheOldestFirstAndCountsThemDurably) {
  {
    auto queue = Open(4);
    Append(*queue, Lines(0, 3));
    // 3 waiting and 3 new make 6 against a bound of 4, so 0 and 1 go. After the reopening, adding
    // event 6 pushes out 2, which leaves 3 to 6.
    Append(*queue, Lines(3, 6), 2);
    EXPECT_EQ(queue->Size(), 4u);
    EXPECT_EQ(queue->DroppedTotal(), 2u);
  }
  auto queue = Open(4);
  EXPECT_EQ(queue->DroppedTotal(), 2u);
  Append(*queue, Lines(6, 7), 1);
  EXPECT_EQ(queue->DroppedTotal(), 3u);
  EventQueue::Batch batch;
  ASSERT_TRUE(queue->NextBatch(10, batch));
  EXPECT_EQ(batch.lines, Expected(3, 7));
}

TEST_F(EventQueueTest, BoundMayShrinkAFormedBatchButNotRenameIt) {
  auto queue = Open(4);
  Append(*queue, Lines(0, 4));
  EventQueue::Batch batch;
  ASSERT_TRUE(queue->NextBatch(2, batch));
  // Adding event 4 drops event 0, which is already part of the formed batch of 0 and 1. The batch
  // keeps its id and shrinks to event 1; it is not topped up with event 2.
  Append(*queue, Lines(4, 5), 1);
  EventQueue::Batch shrunk;
  ASSERT_TRUE(queue->NextBatch(2, shrunk));
  EXPECT_EQ(shrunk.id, batch.id);
  EXPECT_EQ(shrunk.lines, Expected(1, 2));
}

TEST_F(EventQueueTest, DamagedFileIsMovedAsideAndAFreshQueueStarts) {
  {
    std::ofstream junk(folder_.File("queue.db"), std::ios::binary);
    junk << std::string(4096, 'j');
  }
  std::string error;
  auto queue = EventQueue::Open(folder_.File("queue.db"), 10, error);
  ASSERT_NE(queue, nullptr) << error;
  // Open succeeds here and still fills the error text, so a caller must judge failure by the null
  // pointer and not by the text.
  EXPECT_NE(error.find("queue.db.corrupt-1"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(folder_.File("queue.db.corrupt-1")));
  EXPECT_EQ(queue->Size(), 0u);
}

TEST_F(EventQueueTest, UnusablePathIsAClearError) {
  { std::ofstream file(folder_.File("in-the-way")); }
  std::string error;
  // The parent of the path is a plain file, so no database can be created below it.
  EXPECT_EQ(EventQueue::Open(folder_.File("in-the-way") / "queue.db", 10, error), nullptr);
  EXPECT_NE(error.find("in-the-way"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
