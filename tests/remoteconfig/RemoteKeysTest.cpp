// The 24 remote keys: their order, their targets, and the checks every value passes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/StoredSetting.h"
#include "game/services/RemoteConfigKeys.h"
#include "game/services/RevenueThresholds.h"
#include "tests/remoteconfig/AnalyticsWorld.h"

namespace {

using engine::LogLevel;
using testsupport::AnalyticsWorld;

// Written out by hand and not taken from RemoteConfigKeys, so that a key moved, renamed or dropped
// there fails a test. The spelling has to match letter for letter, odd as some names are.
const std::vector<std::string> kOrder{
    "MIN_VALUE_REVENUE",
    "MAX_DAY_SEND_REVENUE",
    "MIN_LEVEL_NOT_SHOWINTERTITIAL",
    "MIN_LEVEL_NOT_BANNER",
    "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL",
    "TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL",
    "TIME_FREE_SPIN",
    "OPEN_CLAIM_ADS_PANEL",
    "NUMBER_HEALRTH_OWN_START_GAME",
    "COIN_SHOT",
    "LEGACY_VERSION",
    "FORCE_VERSION",
    "SHOW_INTER_RESTART",
    "SHOW_INTER_PAUSE_TO_MAIN",
    "SHOW_INTER_WIN_TO_LEVEL",
    "LEVEL_RATE",
    "DEVICE_CHEAT",
    "OPEN_ADS_ENABLE",
    "COUNT_OPEN_SHOW_ADS",
    "TIME_PAUSE_SHOW_ADS",
    "SHOW_BANNER_GAMEPLAY",
    "LEVEL_SHOW_GIFT_SPIN",
    "LEVEL_SHOW_X2_COIN",
    "LEVEL_SHOW_SHOP",
};

// Wraps each member without converting it, so that a null, a list or a fraction reaches the checks
// in Apply just as the configuration gave it. Expects a JSON object, whose member names become the
// keys.
platform::RemoteValues Values(const nlohmann::json& object) {
  platform::RemoteValues values;
  for (const auto& [key, value] : object.items()) values.emplace(key, platform::RemoteValue(value));
  return values;
}

// Every key with a value none of the owners uses as default, and how to read each back.
struct Fresh {
  const char* key;
  nlohmann::json value;
  // Returns text whatever the type of the setting, so that numbers and strings can be compared in
  // the same loop. Being a plain function pointer, it accepts only lambdas that capture nothing.
  std::string (*read)();
};

std::string Int(int value) {
  return std::to_string(value);
}

// Needs a row for each name in kOrder, since the tests count 24 applied keys. Apart from the two
// flags set to 1, the numbers all differ, so a value that lands in another key's setting is
// noticed. Two keys are stored under other names: SHOW_INTER_PAUSE_TO_MAIN is read from
// SHOW_INTER_PAUSE, and SHOW_INTER_WIN_TO_LEVEL from SHOW_INTER_SELECT_LEVEL.
const std::vector<Fresh> kFresh{
    {"MIN_VALUE_REVENUE", 3, [] { return std::to_string(RevenueThresholds::MIN_VALUE_REVENUE()); }},
    {"MAX_DAY_SEND_REVENUE", 4, [] { return Int(RevenueThresholds::MAX_DAY_SEND_REVENUE()); }},
    {"MIN_LEVEL_NOT_SHOWINTERTITIAL", 5,
     [] { return Int(IntSetting{StoreKeys::MIN_LEVEL_NOT_SHOWINTERTITIAL}.Get()); }},
    {"MIN_LEVEL_NOT_BANNER", 6, [] { return Int(IntSetting{StoreKeys::MIN_LEVEL_NOT_BANNER}.Get()); }},
    {"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", 7,
     [] { return Int(IntSetting{StoreKeys::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL}.Get()); }},
    {"TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL", 8,
     [] { return Int(IntSetting{StoreKeys::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL}.Get()); }},
    {"TIME_FREE_SPIN", 9, [] { return Int(GameManager::TIME_FREE_SPIN.Get()); }},
    {"OPEN_CLAIM_ADS_PANEL", 1, [] { return Int(GameManager::OPEN_CLAIM_ADS_PANEL.Get()); }},
    {"NUMBER_HEALRTH_OWN_START_GAME", 11,
     [] { return Int(GameManager::NUMBER_HEALRTH_OWN_START_GAME.Get()); }},
    {"COIN_SHOT", 12, [] { return Int(GameManager::COIN_SHOT.Get()); }},
    {"LEGACY_VERSION", ",a_1.4.1,", [] { return GameManager::LEGACY_VERSION.Get(); }},
    {"FORCE_VERSION", ",a_1.4,", [] { return GameManager::FORCE_VERSION.Get(); }},
    {"SHOW_INTER_RESTART", 13, [] { return Int(GameManager::SHOW_INTER_RESTART.Get()); }},
    {"SHOW_INTER_PAUSE_TO_MAIN", 14, [] { return Int(SavedProgress::Get(StoreKeys::SHOW_INTER_PAUSE)); }},
    {"SHOW_INTER_WIN_TO_LEVEL", 15,
     [] { return Int(SavedProgress::Get(StoreKeys::SHOW_INTER_SELECT_LEVEL)); }},
    {"LEVEL_RATE", ",3,", [] { return GameManager::LEVEL_RATE.Get(); }},
    {"DEVICE_CHEAT", "device-1", [] { return GameManager::DEVICE_CHEAT.Get(); }},
    {"OPEN_ADS_ENABLE", 0, [] { return Int(IntSetting{StoreKeys::OPEN_ADS_ENABLE}.Get()); }},
    {"COUNT_OPEN_SHOW_ADS", 16, [] { return Int(IntSetting{StoreKeys::COUNT_OPEN_SHOW_ADS}.Get()); }},
    {"TIME_PAUSE_SHOW_ADS", 17, [] { return Int(IntSetting{StoreKeys::TIME_PAUSE_SHOW_ADS}.Get()); }},
    {"SHOW_BANNER_GAMEPLAY", 1, [] { return Int(GameManager::SHOW_BANNER_GAMEPLAY.Get()); }},
    {"LEVEL_SHOW_GIFT_SPIN", 18, [] { return Int(GameManager::LEVEL_SHOW_GIFT_SPIN.Get()); }},
    {"LEVEL_SHOW_X2_COIN", 19, [] { return Int(GameManager::LEVEL_SHOW_X2_COIN.Get()); }},
    {"LEVEL_SHOW_SHOP", 20, [] { return Int(GameManager::LEVEL_SHOW_SHOP.Get()); }},
};

// Puts a configured value into the form its reader returns: 12 becomes "12", and text stays
// without the quotes that dump() would add.
std::string Expect(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Picked by value and not by key, which works because 3 occurs in kFresh only for
  // MIN_VALUE_REVENUE, read back as "3.000000". An integer key given 3 would be expected in that
  // form too and would fail.
  if (value == 3) return std::to_string(3.0f);  // the revenue threshold is a float
  return std::to_string(value.get<int>());
}

// A nlohmann::json object sorts its members by name, so COIN_SHOT comes first here. The order seen
// by the order test therefore comes from the key table and not from the configuration.
nlohmann::json FreshConfig() {
  nlohmann::json config = nlohmann::json::object();
  for (const Fresh& fresh : kFresh) config[fresh.key] = fresh.value;
  return config;
}

// Recording copies of the real keys: same names and ranges, setters that note the order.
std::vector<std::string>* gCalls = nullptr;
// A setter is handed only the value, so the position of its key is fixed as a template argument:
// NoteInt<9> notes COIN_SHOT, the tenth key. gCalls must point to a list while any of these
// setters can run.
template <std::size_t I>
void NoteInt(int) {
  gCalls->push_back(std::string(RemoteConfigKeys::All()[I].name));
}
template <std::size_t I>
void NoteFloat(float) {
  gCalls->push_back(std::string(RemoteConfigKeys::All()[I].name));
}
template <std::size_t I>
void NoteText(std::string_view) {
  gCalls->push_back(std::string(RemoteConfigKeys::All()[I].name));
}

template <std::size_t... I>
std::vector<RemoteKey> Recording(std::index_sequence<I...>) {
  // A copy, so that exchanging the setters below leaves the real key table as it is for the other
  // tests.
  std::vector<RemoteKey> keys(RemoteConfigKeys::All().begin(), RemoteConfigKeys::All().end());
  // A target holds one of the three kinds at a time, so get_if returns null for the other two and
  // only the fitting setter is replaced. The fold expression below calls this once for each index.
  const auto redirect = [](RemoteKey& key, auto noteInt, auto noteFloat, auto noteText) {
    if (auto* target = std::get_if<RemoteIntTarget>(&key.target)) target->set = noteInt;
    if (auto* target = std::get_if<RemoteFloatTarget>(&key.target)) target->set = noteFloat;
    if (auto* target = std::get_if<RemoteTextTarget>(&key.target)) target->set = noteText;
  };
  (redirect(keys[I], &NoteInt<I>, &NoteFloat<I>, &NoteText<I>), ...);
  return keys;
}

TEST(RemoteConfigKeys, AreTheTwentyFourKeysInTheFixedOrder) {
  std::vector<std::string> names;
  for (const RemoteKey& key : RemoteConfigKeys::All()) names.emplace_back(key.name);
  EXPECT_EQ(names, kOrder);
}

class RemoteKeysTest : public AnalyticsWorld {
 protected:
  void SetUp() override {
    AnalyticsWorld::SetUp();
    // These tests hand their values to Apply themselves. They need a running world and its store,
    // but not the outcome of the start-up fetch, so nothing is settled.
    Launch(Offline(), false);
  }
};

TEST_F(RemoteKeysTest, ValuesAreWrittenInOrderThroughTheirSetters) {
  std::vector<std::string> calls;
  gCalls = &calls;
  // The 24 must not exceed the size of the key table, because each index is used to access it. A
  // smaller number would leave real setters in the copy, and their calls would not be noted.
  const std::vector<RemoteKey> recording = Recording(std::make_index_sequence<24>{});
  const RemoteApplyReport report = RemoteConfigKeys::Apply(Values(FreshConfig()), recording);
  // Cleared before the local list goes out of scope, so that the global does not keep pointing at
  // it.
  gCalls = nullptr;
  EXPECT_EQ(calls, kOrder);
  EXPECT_EQ(report.applied, 24);
}

TEST_F(RemoteKeysTest, EveryKeyReachesItsSetting) {
  const RemoteApplyReport report = RemoteConfigKeys::Apply(Values(FreshConfig()));
  EXPECT_EQ(report.applied, 24);
  // Read only after all values have been applied, so a setter that overwrites another key's
  // setting shows up as well.
  for (const Fresh& fresh : kFresh) EXPECT_EQ(fresh.read(), Expect(fresh.value)) << fresh.key;
}

// Keeps the sample file in step with the key table: a key left out of it counts as missing, and a
// value outside its range as rejected.
TEST_F(RemoteKeysTest, TheSampleConfigurationIsAcceptedWhole) {
  const RemoteApplyReport report = RemoteConfigKeys::Apply(Values(SampleConfig()));
  EXPECT_EQ(report.applied, 24);
  EXPECT_EQ(report.rejected + report.missing, 0);
}

TEST_F(RemoteKeysTest, AMissingKeyIsSkippedAndTheRestApplied) {
  nlohmann::json config = FreshConfig();
  config.erase("COIN_SHOT");
  const RemoteApplyReport report = RemoteConfigKeys::Apply(Values(config));
  EXPECT_EQ(report.missing, 1);
  EXPECT_EQ(report.applied, 23);
  // The default of the owner; the fresh configuration would have stored 12.
  EXPECT_EQ(GameManager::COIN_SHOT.Get(), 10);
  EXPECT_EQ(GameManager::LEVEL_SHOW_SHOP.Get(), 20) << "keys after the missing one still apply";
  EXPECT_TRUE(log->Contains("Remote key COIN_SHOT missing; kept 10", LogLevel::Warning));
}

struct BadValue {
  const char* label;
  const char* key;
  nlohmann::json value;
};

class RemoteKeysRejection : public RemoteKeysTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(RemoteKeysRejection, KeepsTheStoredValue) {
  const BadValue& bad = GetParam();
  RemoteConfigKeys::Apply(Values(FreshConfig()));  // a first fetch stored fresh values
  // Compared through std::string, because == on two C strings would compare addresses.
  const auto fresh = std::find_if(kFresh.begin(), kFresh.end(),
                                  [&](const Fresh& f) { return std::string(f.key) == bad.key; });
  ASSERT_NE(fresh, kFresh.end());
  const std::string before = fresh->read();

  nlohmann::json config = FreshConfig();
  // One bad value among 23 good ones: the counts below show that a rejection does not stop the
  // other keys from being applied.
  config[bad.key] = bad.value;
  const RemoteApplyReport report = RemoteConfigKeys::Apply(Values(config));
  EXPECT_EQ(report.rejected, 1);
  EXPECT_EQ(report.applied, 23);
  // The value before was a fresh one and not the default, so falling back to the default would
  // fail: a rejected COIN_SHOT has to stay 12 and not return to 10.
  EXPECT_EQ(fresh->read(), before);
  // The 5000 letters of HugeText dump to 5002 characters with their quotes, and the opening quote
  // plus 39 letters remain. Shorter values pass through substr whole.
  const std::string shown = bad.value.dump().substr(0, 40);  // long values are shortened in the log
  EXPECT_TRUE(log->Contains(std::string("Remote key ") + bad.key + ": " + shown, LogLevel::Warning));
  EXPECT_TRUE(log->Contains(std::string("rejected (expected "), LogLevel::Warning));
}

// Types are checked strictly: the text "5" is no integer, and 12.0 is refused although it is
// whole. Others sit at an edge: 86401 is one more than the seconds of a day, and 4294967297 is
// 2^32 + 1, which would become an acceptable 1 if it were cut to 32 bits before the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteKeysRejection,
    ::testing::Values(
        BadValue{"TextForInteger", "MIN_LEVEL_NOT_BANNER", "5"}, BadValue{"Fraction", "COIN_SHOT", 2.5},
        BadValue{"WholeLookingReal", "TIME_FREE_SPIN", 12.0},
        BadValue{"Boolean", "SHOW_BANNER_GAMEPLAY", true}, BadValue{"Null", "LEVEL_SHOW_SHOP", nullptr},
        BadValue{"NegativeSpacing", "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", -15},
        BadValue{"NegativeRestartSpacing", "SHOW_INTER_RESTART", -1},
        BadValue{"SpacingAboveADay", "TIME_PAUSE_SHOW_ADS", 86401},
        BadValue{"AbsurdHearts", "NUMBER_HEALRTH_OWN_START_GAME", 1000000},
        BadValue{"AbsurdLevel", "LEVEL_SHOW_X2_COIN", 5000},
        BadValue{"BeyondThirtyTwoBits", "COUNT_OPEN_SHOW_ADS", 4294967297LL},
        BadValue{"FlagOfTwo", "OPEN_ADS_ENABLE", 2}, BadValue{"NegativeRevenue", "MIN_VALUE_REVENUE", -3},
        BadValue{"NegativeDays", "MAX_DAY_SEND_REVENUE", -1}, BadValue{"NumberForText", "LEVEL_RATE", 6},
        BadValue{"ListForText", "FORCE_VERSION", nlohmann::json::array({",a_1.4,"})},
        BadValue{"HugeText", "DEVICE_CHEAT", std::string(5000, 'x')}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
