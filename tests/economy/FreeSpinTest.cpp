/*
 * Covers the stored form of a date and the free spin that depends on it. The DateValue tests pin
 * the binary and text forms, what is rejected and how hours are added. The FreeSpinTest cases
 * replace the clock with a value they move themselves, so the waiting time is tested to the tick
 * without waiting. Claims go through GameManager and are read back from the saved progress.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/core/DateValue.h"
#include "game/core/SavedProgress.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using testsupport::EconomyTest;

constexpr std::int64_t k2024 = 638'396'640'000'000'000;  // 2024-01-01 00:00:00 UTC
constexpr std::int64_t kTick = 1;

// Ticks are 10,000,000 to the second. The local mark is the top bit, so the signed value is the
// ticks minus 2^63: 638396640000000000 becomes -8584975396854775808.
TEST(DateValue, KnownValueWithTheLocalMark) {
  const DateValue newYear = DateValue::FromUnixSeconds(1'704'067'200);
  EXPECT_EQ(newYear.ticks(), k2024);
  EXPECT_EQ(newYear.ToBinary(), -8'584'975'396'854'775'808);
  EXPECT_EQ(newYear.ToText(), "-8584975396854775808");
  EXPECT_EQ(DateValue::Parse("-8584975396854775808"), newYear);
}

TEST(DateValue, RoundTripsThroughTheStoredText) {
  for (const std::int64_t ticks : {std::int64_t{0}, k2024, k2024 + 12345, DateValue::kMaxTicks}) {
    const DateValue value = DateValue::FromTicks(ticks);
    EXPECT_LT(value.ToBinary(), 0) << "the local mark makes it negative";
    EXPECT_EQ(DateValue::Parse(value.ToText()), value) << ticks;
  }
}

// Bit 62 marks UTC and is not part of the ticks, so a value with it and one with no mark read as
// the same date.
TEST(DateValue, ReadsUtcAndUnmarkedValuesAsUtcTicks) {
  EXPECT_EQ(DateValue::FromBinary(k2024 | (std::int64_t{1} << 62)), DateValue::FromTicks(k2024));
  EXPECT_EQ(DateValue::FromBinary(k2024), DateValue::FromTicks(k2024));
}

// The twenty nines do not fit in 64 bits. The last text is 2^62 - 1, which fits below the mark
// bits but lies beyond the largest date.
TEST(DateValue, RejectsWhatIsNoDate) {
  for (const char* text : {"", "abc", "12x", " 5", "99999999999999999999", "4611686018427387903"}) {
    EXPECT_EQ(DateValue::Parse(text), std::nullopt) << "\"" << text << "\"";
  }
}

// 2147483647 hours in ticks is more than 64 bits can hold, so the limit has to apply before a
// multiplication could overflow. The results stop at kMaxTicks and 0.
TEST(DateValue, AddingHoursStaysInRange) {
  EXPECT_EQ(DateValue::FromTicks(k2024).AddHours(12).ticks(), k2024 + 12 * DateValue::kTicksPerHour);
  EXPECT_EQ(DateValue::FromTicks(k2024).AddHours(2'147'483'647).ticks(), DateValue::kMaxTicks);
  EXPECT_EQ(DateValue::FromTicks(k2024).AddHours(-2'147'483'647).ticks(), 0);
}

class FreeSpinTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The clock reads the member on each call, so At changes the time for the manager from then
    // on.
    DateValue::SetClock([this] { return now; });
  }
  void At(std::int64_t ticks) { now = DateValue::FromTicks(ticks); }

  DateValue now = DateValue::FromTicks(k2024);
};

// The limit is inclusive: one tick before the twelve hours are over the spin is refused, and on
// the tick itself it is free. The refused check also leaves the due time in nextDay.
TEST_F(FreeSpinTest, FreeAgainExactlyTwelveHoursAfterTheClaim) {
  GameManager& manager = Manager();
  EXPECT_TRUE(manager.CheckCanFreeSpin()) << "never used";
  manager.ClaimFreeSpin();
  EXPECT_EQ(SavedProgress::Get(StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO), "-8584975396854775808");
  EXPECT_FALSE(manager.CheckCanFreeSpin());
  const std::int64_t due = k2024 + 12 * DateValue::kTicksPerHour;
  EXPECT_EQ(manager.GetCurrentNextTimeFreeSpin().ticks(), due);
  At(due - kTick);
  EXPECT_FALSE(manager.CheckCanFreeSpin());
  EXPECT_EQ(manager.nextDay.ticks(), due);
  At(due);
  EXPECT_TRUE(manager.CheckCanFreeSpin());
}

// A second claim after 3 hours must not replace the stored time, or the wait would start again and
// end at hour 15 instead of 12.
TEST_F(FreeSpinTest, ClaimingTooEarlyKeepsTheFirstClaim) {
  GameManager& manager = Manager();
  manager.ClaimFreeSpin();
  At(k2024 + 3 * DateValue::kTicksPerHour);
  manager.ClaimFreeSpin();
  EXPECT_EQ(DateValue::Parse(SavedProgress::Get(StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO)), DateValue::FromTicks(k2024));
}

// The claim is made under the old interval, yet one hour is then enough: the due time is worked
// out from the claim and the current setting.
TEST_F(FreeSpinTest, TheIntervalFollowsTheSetting) {
  GameManager& manager = Manager();
  manager.ClaimFreeSpin();
  GameManager::TIME_FREE_SPIN.Set(1);
  At(k2024 + DateValue::kTicksPerHour);
  EXPECT_TRUE(manager.CheckCanFreeSpin());
}

// Unreadable text counts as never claimed, with a warning that quotes it. The next claim replaces
// it, so the damage does not give endless free spins.
TEST_F(FreeSpinTest, ADamagedStoredTimeGivesAFreeSpin) {
  SavedProgress::Set(StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO, "yesterday");
  engine::LogCapture log;
  EXPECT_TRUE(Manager().CheckCanFreeSpin());
  EXPECT_TRUE(log.Contains("yesterday", engine::LogLevel::Warning));
  Manager().ClaimFreeSpin();
  EXPECT_FALSE(Manager().CheckCanFreeSpin());
}

// Nothing asks for a save between the claim and the closing of the store.
TEST_F(FreeSpinTest, TheClaimIsSavedAtOnce) {
  Manager().ClaimFreeSpin();
  engine::Store::Close();
  EXPECT_FALSE(Manager().CheckCanFreeSpin());
}

TEST_F(EconomyTest, SpinsAddUp) {
  Manager().AddSpin(3);
  Manager().AddSpin(-1);
  EXPECT_EQ(Manager().GetSpinCurrent(), 2);
  EXPECT_EQ(Manager().GetDataSpin().size(), 8u);
  EXPECT_EQ(Manager().GetDataRewardMiletoneSpin().size(), 5u);
}

}  // namespace
