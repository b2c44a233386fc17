/*
 * Reads game progress and settings through GameManager and SavedProgress, then compares them with
 * fixed expectations and with the raw store beneath, named by literal key text. Going round the
 * key definitions this way catches a changed key name or default that the game code, agreeing with
 * itself, would hide. The tables hold callbacks and references, so values are read inside the
 * running test and not when the tables are built. The default checks need a store without progress
 * in it, while the later tests write first and depend on the order of their own steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"
#include "tests/support/WorldTest.h"

namespace {

// Bypasses SavedProgress, so a test can plant or inspect a value under a key spelled out by hand.
engine::KeyValueStore& Raw() { return engine::Store::Current(); }

class SavedProgressTest : public testsupport::WorldTest {
 protected:
  GameManager& Manager() { return *GameManager::Instance(); }
};

// Expected values are kept as text so that one table can cover ints, bools, floats and strings.
// The read is a callback because the table is built before a test runs, when there is no manager
// to ask yet.
struct DefaultCase {
  const char* what;
  std::function<std::string(GameManager&)> read;
  std::string expected;
};

// Serves int values only. A float would convert equally well to int or bool and make the call
// ambiguous, so the revenue row calls std::to_string itself and expects its six decimals,
// "0.000000".
std::string Text(int value) { return std::to_string(value); }
// Without this overload a bool would be promoted to int and read "1" or "0" instead of "yes" or
// "no".
std::string Text(bool value) { return value ? "yes" : "no"; }

// What a fresh install reads, through the owners of the values.
const DefaultCase kFreshInstall[] = {
    {"unlocked map", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::MAP_IN_GAME)); }, "1"},
    {"coins", [](GameManager& m) { return Text(m.Money()); }, "100"},
    {"spins", [](GameManager& m) { return Text(m.Spin()); }, "0"},
    {"free spin due", [](GameManager& m) { return Text(m.CheckCanFreeSpin()); }, "yes"},
    {"grow stock", [](GameManager& m) { return Text(m.GetGrowOwn()); }, "0"},
    {"fire flower stock", [](GameManager& m) { return Text(m.GetFireFllowerOwn()); }, "0"},
    {"hearts", [](GameManager& m) { return Text(m.GetHearthOwn()); }, "2"},
    {"stars of map 12", [](GameManager& m) { return Text(m.GetDataStarInMap(12)); }, "0"},
    {"best score of map 12", [](GameManager& m) { return Text(m.GetDataScoreInMap(12)); }, "0"},
    {"skin 0 owned", [](GameManager& m) { return Text(m.IsOnwedSkin(0)); }, "yes"},
    {"owned text", [](GameManager&) { return SavedProgress::Get(StoreKeys::KEY_DATA_ID_SKIN_OWN); }, ",0,"},
    {"equipped skin", [](GameManager& m) { return Text(m.GetCurrentSkinEquip()); }, "0"},
    {"trial skin", [](GameManager& m) { return Text(m.GetIDTrySkin()); }, "-1"},
    {"rated", [](GameManager&) { return Text(SavedProgress::Has(StoreKeys::KEYRATE)); }, "no"},
    {"music off", [](GameManager&) { return Text(SavedProgress::Has(StoreKeys::MUSIC)); }, "no"},
    {"sound off", [](GameManager&) { return Text(SavedProgress::Has(StoreKeys::SOUND)); }, "no"},
    {"TIME_FREE_SPIN", [](GameManager&) { return Text(GameManager::TIME_FREE_SPIN.Get()); }, "12"},
    {"OPEN_CLAIM_ADS_PANEL", [](GameManager&) { return Text(GameManager::OPEN_CLAIM_ADS_PANEL.Get()); }, "0"},
    {"NUMBER_HEALRTH_OWN_START_GAME", [](GameManager&) { return Text(GameManager::NUMBER_HEALRTH_OWN_START_GAME.Get()); },
     "2"},
    {"COIN_SHOT", [](GameManager&) { return Text(GameManager::COIN_SHOT.Get()); }, "10"},
    {"LEGACY_VERSION", [](GameManager&) { return GameManager::LEGACY_VERSION.Get(); }, ""},
    {"FORCE_VERSION", [](GameManager&) { return GameManager::FORCE_VERSION.Get(); }, ""},
    {"SHOW_INTER_RESTART", [](GameManager&) { return Text(GameManager::SHOW_INTER_RESTART.Get()); }, "0"},
    {"SHOW_INTER_PAUSE_TO_MAIN", [](GameManager&) { return Text(GameManager::SHOW_INTER_PAUSE_TO_MAIN.Get()); }, "0"},
    {"SHOW_INTER_WIN_TO_LEVEL", [](GameManager&) { return Text(GameManager::SHOW_INTER_WIN_TO_LEVEL.Get()); }, "0"},
    {"LEVEL_RATE", [](GameManager&) { return GameManager::LEVEL_RATE.Get(); }, ",6,14,26,38,46,58,66,78,88,"},
    {"SHOW_BANNER_GAMEPLAY", [](GameManager&) { return Text(GameManager::SHOW_BANNER_GAMEPLAY.Get()); }, "0"},
    {"LEVEL_SHOW_GIFT_SPIN", [](GameManager&) { return Text(GameManager::LEVEL_SHOW_GIFT_SPIN.Get()); }, "12"},
    {"LEVEL_SHOW_X2_COIN", [](GameManager&) { return Text(GameManager::LEVEL_SHOW_X2_COIN.Get()); }, "10"},
    {"LEVEL_SHOW_SHOP", [](GameManager&) { return Text(GameManager::LEVEL_SHOW_SHOP.Get()); }, "5"},
    {"MIN_LEVEL_NOT_SHOWINTERTITIAL", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::MIN_LEVEL_NOT_SHOWINTERTITIAL)); }, "2"},
    {"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL",
     [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL)); }, "15"},
    {"OPEN_ADS_ENABLE", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::OPEN_ADS_ENABLE)); }, "1"},
    {"COUNT_OPEN_SHOW_ADS", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::COUNT_OPEN_SHOW_ADS)); }, "3"},
    {"TIME_PAUSE_SHOW_ADS", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::TIME_PAUSE_SHOW_ADS)); }, "10"},
    {"daily shop gift day", [](GameManager&) { return Text(SavedProgress::Get(StoreKeys::CAN_FREE_GIFT_IN_SHOP)); }, "0"},
    {"unreported revenue", [](GameManager&) { return std::to_string(SavedProgress::Get(StoreKeys::REVENUE_AD, "interstitial")); },
     "0.000000"},
};

// One manager serves all rows, so a read that stored something could also disturb a later row.
TEST_F(SavedProgressTest, AFreshInstallReadsTheDefaults) {
  GameManager& manager = Manager();
  for (const DefaultCase& c : kFreshInstall) EXPECT_EQ(c.read(manager), c.expected) << c.what;
  // Coins read as 100 in the table, yet their key must still be absent: the default is supplied at
  // read time and not saved.
  EXPECT_EQ(Raw().HasKey(StoreKeys::MONEY_IN_GAME.name), false) << "reading writes nothing";
}

struct SettingKeyCase {
  const char* setting;
  // Binding a reference does not read the setting, so the table does not depend on which static
  // object is constructed first. Set is called through this const reference, so it must stay a
  // const member.
  const IntSetting& property;
  const char* key;
};

// Each setting writes its own key; two keys differ from their setting's name.
const SettingKeyCase kSettingKeys[] = {
    {"TIME_FREE_SPIN", GameManager::TIME_FREE_SPIN, "TIME_FREE_SPIN"},
    {"OPEN_CLAIM_ADS_PANEL", GameManager::OPEN_CLAIM_ADS_PANEL, "OPEN_CLAIM_ADS_PANEL"},
    {"NUMBER_HEALRTH_OWN_START_GAME", GameManager::NUMBER_HEALRTH_OWN_START_GAME, "NUMBER_HEALRTH_OWN_START_GAME"},
    {"COIN_SHOT", GameManager::COIN_SHOT, "COIN_SHOT"},
    {"SHOW_INTER_RESTART", GameManager::SHOW_INTER_RESTART, "SHOW_INTER_RESTART"},
    {"SHOW_INTER_PAUSE_TO_MAIN", GameManager::SHOW_INTER_PAUSE_TO_MAIN, "SHOW_INTER_PAUSE"},
    {"SHOW_INTER_WIN_TO_LEVEL", GameManager::SHOW_INTER_WIN_TO_LEVEL, "SHOW_INTER_SELECT_LEVEL"},
    {"SHOW_BANNER_GAMEPLAY", GameManager::SHOW_BANNER_GAMEPLAY, "SHOW_BANNER_GAMEPLAY"},
    {"LEVEL_SHOW_GIFT_SPIN", GameManager::LEVEL_SHOW_GIFT_SPIN, "LEVEL_SHOW_GIFT_SPIN"},
    {"LEVEL_SHOW_X2_COIN", GameManager::LEVEL_SHOW_X2_COIN, "LEVEL_SHOW_X2_COIN"},
    {"LEVEL_SHOW_SHOP", GameManager::LEVEL_SHOW_SHOP, "LEVEL_SHOW_SHOP"},
};

// The table's settings get 41, 42 and so on up to 51. A value left by the previous row therefore
// cannot pass for the current one, and none of these numbers equals a default from the
// fresh-install table.
TEST_F(SavedProgressTest, EachSettingWritesItsKeyAndReadsItBack) {
  int value = 40;
  for (const SettingKeyCase& c : kSettingKeys) {
    c.property.Set(++value);
    // Reading by the literal key proves where the setting wrote; -1 is never written here, so it
    // can only mean that the key is missing or holds another type.
    EXPECT_EQ(Raw().GetInt(c.key, -1), value) << c.setting;
    EXPECT_EQ(c.property.Get(), value) << c.setting;
  }
  // These settings hold text and do not fit the table, whose property is an IntSetting.
  GameManager::LEVEL_RATE.Set(",3,");
  GameManager::FORCE_VERSION.Set(",a_1.0.0,");
  GameManager::LEGACY_VERSION.Set(",i_0.9,");
  EXPECT_EQ(Raw().GetString("LEVEL_RATE"), ",3,");
  EXPECT_EQ(Raw().GetString("FORCE_VERSION"), ",a_1.0.0,");
  EXPECT_EQ(Raw().GetString("LEGACY_VERSION"), ",i_0.9,");
}

// Steps are cumulative: each acts on what the earlier ones left behind, so their order is part of
// the test.
struct HeartStep {
  const char* step;
  std::function<void(GameManager&)> act;
  int hearts;
};

// The hearts follow the setting until a heart is gained or spent; then they keep their own count.
TEST_F(SavedProgressTest, HeartsFollowTheSettingUntilFirstChanged) {
  // SetHearthOwn takes a change, not a total. Spending one while the setting says 3 gives 3 - 1 =
  // 2, and from then on that count is kept. The later setting of 9 is ignored, so gaining one
  // gives 2 + 1 = 3 and not 10.
  const HeartStep steps[] = {
      {"fresh install", [](GameManager&) {}, 2},
      {"remote value 5", [](GameManager&) { GameManager::NUMBER_HEALRTH_OWN_START_GAME.Set(5); }, 5},
      {"remote value 3", [](GameManager&) { GameManager::NUMBER_HEALRTH_OWN_START_GAME.Set(3); }, 3},
      {"a heart spent", [](GameManager& m) { m.SetHearthOwn(-1); }, 2},
      {"remote value 9 no longer counts", [](GameManager&) { GameManager::NUMBER_HEALRTH_OWN_START_GAME.Set(9); }, 2},
      {"a heart gained", [](GameManager& m) { m.SetHearthOwn(1); }, 3},
  };
  GameManager& manager = Manager();
  for (const HeartStep& s : steps) {
    s.act(manager);
    EXPECT_EQ(manager.GetHearthOwn(), s.hearts) << s.step;
  }
}

// Only the existence of the key counts. Each key is given an int 0 and then an empty text, the two
// values that a check of the content would most easily take for "off".
TEST_F(SavedProgressTest, PresenceKeysIgnoreTheirValue) {
  const PresenceKey keys[] = {StoreKeys::MUSIC, StoreKeys::KEYRATE, StoreKeys::KEY_FIRST_TIME_EAT_POWER_UP_DINO,
                              StoreKeys::KEY_FIRST_TIME_EAT_HEARTH_IN_GAME};
  for (const PresenceKey& key : keys) {
    const std::string name(key.name);
    Raw().SetInt(name, 0);
    EXPECT_TRUE(SavedProgress::Has(key)) << name << " holding 0";
    Raw().SetString(name, "");
    EXPECT_TRUE(SavedProgress::Has(key)) << name << " holding an empty text";
    // Switching off has to remove the key; storing a 0 instead would still read as present.
    SavedProgress::Clear(key);
    EXPECT_FALSE(SavedProgress::Has(key)) << name << " deleted";
  }
}

// Has ignores the value, but the form written is still fixed for each key: MUSIC holds the int 1,
// while the other two hold their own name as text. A text under MUSIC would make GetInt return its
// default 0 and fail here.
TEST_F(SavedProgressTest, PresenceKeysWriteTheirPlaceholder) {
  SavedProgress::Mark(StoreKeys::MUSIC);
  SavedProgress::Mark(StoreKeys::KEYRATE);
  SavedProgress::Mark(StoreKeys::KEY_FIRST_TIME_TRY_SKIN_IN_GAME);
  EXPECT_EQ(Raw().GetInt("MUSIC", 0), 1);
  EXPECT_EQ(Raw().GetString("KEYRATE"), "KEYRATE");
  EXPECT_EQ(Raw().GetString("KEY_FIRST_TIME_TRY_SKIN_IN_GAME"), "KEY_FIRST_TIME_TRY_SKIN_IN_GAME");
}

// The number or name is joined straight to the prefix, so map 7 is stored under
// "KEY_DATA_STAR_IN_MAP7". Changing that format would leave values saved under the old keys
// unread.
TEST_F(SavedProgressTest, ComposedKeysHaveNoSeparator) {
  GameManager& manager = Manager();
  Raw().SetInt("KEY_DATA_STAR_IN_MAP7", 3);
  Raw().SetInt("KEY_DATA_SCORE_IN_MAP7", 4200);
  Raw().SetInt("KEY_DATA_STAR_IN_MAP17", 1);
  EXPECT_EQ(manager.GetDataStarInMap(7), 3);
  EXPECT_EQ(manager.GetDataScoreInMap(7), 4200);
  EXPECT_EQ(manager.GetDataStarInMap(17), 1);
  // "KEY_DATA_STAR_IN_MAP17" begins with the key of map 1, yet map 1 has no entry of its own and
  // must read 0: keys match whole, not by prefix.
  EXPECT_EQ(manager.GetDataStarInMap(1), 0);

  SavedProgress::Set(StoreKeys::REVENUE_AD, "video_rewarded", 0.25f);
  EXPECT_FLOAT_EQ(Raw().GetFloat("revenueAdvideo_rewarded", 0), 0.25f);
  SavedProgress::Set(StoreKeys::TIME_LOGIN_CHECK_REV, "interstitial", "then");
  EXPECT_EQ(Raw().GetString("time_login_check_revinterstitial"), "then");
  // Only "interstitial" was written, so the other name falls back to the default given by the
  // caller.
  EXPECT_EQ(SavedProgress::Get(StoreKeys::TIME_LOGIN_CHECK_REV, "video_rewarded", "now"), "now");

  // The full key has 9 + 120 = 129 characters. Were it cut to a fixed length while being composed,
  // the lookup under the whole name would find nothing and return 0.
  const std::string longName(120, 'n');
  SavedProgress::Set(StoreKeys::REVENUE_AD, longName, 2.0f);
  EXPECT_FLOAT_EQ(Raw().GetFloat("revenueAd" + longName, 0), 2.0f);
}

// SetMoney replaces the total, so the default 100 does not add to the 250, whereas AddSpin adds to
// the starting 0.
TEST_F(SavedProgressTest, EconomyWritesSurviveReopeningTheStore) {
  GameManager& manager = Manager();
  manager.SetMoney(250);
  manager.AddSpin(3);
  manager.SetGrowOwn(2);
  // Gaining skin 5 extends the list ",0," to ",0,5," and also equips it, which the last check
  // relies on.
  manager.OwnedSkin(5);
  // Closing forces the reads below to come from the file. The test calls no Save itself, so the
  // values must get there through the setters or through the closing.
  engine::Store::Close();
  EXPECT_EQ(manager.Money(), 250);
  EXPECT_EQ(manager.Spin(), 3);
  EXPECT_EQ(manager.GetGrowOwn(), 2);
  EXPECT_EQ(SavedProgress::Get(StoreKeys::KEY_DATA_ID_SKIN_OWN), ",0,5,");
  EXPECT_EQ(manager.GetCurrentSkinEquip(), 5);
}

}  // namespace
