/*
 * Checks which skins the manager counts as owned, how a new one enters the saved text, how an
 * unowned one is drawn and how a trial skin is used up. SetUp feeds the data tables from six rows
 * of its own, so the expected ids follow from those rows. The tests then drive the manager and
 * read the saved text back through Owned().
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/store/Store.h"
#include "game/core/SavedProgress.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class SkinOwnershipTest : public testsupport::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // Ids 0 to 5, one of each kind, and a second coin skin.
    ASSERT_TRUE(Manager().DataTables().LoadAll([](std::string_view path, std::string& text) {
      // The loader asks for tables by path: the skin table gets the rows below, the gold panel
      // table gets "9", and any other path gets the single word "Level".
      text = path == "CSV/DataSkin"
                 ? "IdSkin,NameSkin,NameSkinData,TypeOfSkin,LevelUnlockOrCoinUnlockOrPremiumCard\n"
                   "0,Quimo,zepani,UnlockByCoin,0\n1,Ninja,ninja,UnlockByLevel,4\n2,Gold,golden,UnlockByMoney,0\n"
                   "3,Pirate,pirate,UnlockByCoin,500\n4,Robot,robot,UnlockByGiftCard,5\n5,Classic,classic,Premium,0"
                 : path == "CSV/LevelOpenGetGoldPanel" ? "9" : "Level";
      return true;
    }));
  }
  std::string Owned() { return SavedProgress::Get(StoreKeys::KEY_DATA_ID_SKIN_OWN); }
};

TEST_F(SkinOwnershipTest, KindsEveryoneOwnsAndTheOwnedText) {
  struct Case {
    int id;
    bool owned;
  };
  const Case fresh[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}, {10, false}};
  for (const Case& c : fresh) EXPECT_EQ(Manager().IsOnwedSkin(c.id), c.owned) << "fresh install, skin " << c.id;
  // The commas at both ends let an id be matched whole: ",1," is found in ",0,1," but not in
  // ",0,10,".
  SavedProgress::Set(StoreKeys::KEY_DATA_ID_SKIN_OWN, ",0,1,");
  EXPECT_TRUE(Manager().IsOnwedSkin(1));
  EXPECT_FALSE(Manager().IsOnwedSkin(10)) << ",0,1, does not hold ,10,";
  SavedProgress::Set(StoreKeys::KEY_DATA_ID_SKIN_OWN, ",0,10,");
  EXPECT_FALSE(Manager().IsOnwedSkin(1)) << ",0,10, does not hold ,1,";
}

TEST_F(SkinOwnershipTest, OwningASkinEquipsAndAnnouncesItOnce) {
  GameManager& manager = Manager();
  manager.OwnedSkin(3);
  EXPECT_EQ(Owned(), ",0,3,");
  EXPECT_EQ(manager.GetCurrentSkinEquip(), 3);
  // Equipping 0 first makes a second equip visible: if OwnedSkin(3) equipped again, the id would
  // go back to 3.
  manager.SetCurrentSkinEquip(0);
  manager.OwnedSkin(3);
  EXPECT_EQ(Owned(), ",0,3,");
  EXPECT_EQ(manager.GetCurrentSkinEquip(), 0) << "an owned skin is not equipped again";
  manager.OwnedSkin(2);  // owned by everyone already
  EXPECT_EQ(Owned(), ",0,3,");
  EXPECT_EQ(panels.opened, (std::vector<std::string>{"new skin 3"}));
  engine::Store::Close();
  EXPECT_EQ(Owned(), ",0,3,");
}

TEST_F(SkinOwnershipTest, RandomUnownedSkin) {
  GameManager& manager = Manager();
  std::set<int> seen;
  // Sixty draws make a miss of one of the three ids very unlikely; with even odds the chance is
  // below one in a billion.
  for (int i = 0; i < 60; ++i) seen.insert(manager.GetRandomSkinNotYetUnlock());
  EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
  for (int id : {1, 3, 4}) manager.OwnedSkin(id);
  EXPECT_EQ(manager.GetRandomSkinNotYetUnlock(), -1);
}

TEST_F(SkinOwnershipTest, TrialSkinIsUsedByOneMapLoad) {
  GameManager& manager = Manager();
  manager.SetCurrentSkinEquip(3);
  EXPECT_EQ(manager.GetIDTrySkin(), -1);
  manager.SetTrySkin(4);
  EXPECT_EQ(manager.GetIDTrySkin(), 4);
  EXPECT_EQ(manager.TakeSkinForMapLoad(), 4);
  EXPECT_EQ(manager.GetIDSkinInGame(), 4);
  EXPECT_EQ(manager.GetIDTrySkin(), -1);
  EXPECT_EQ(manager.TakeSkinForMapLoad(), 3) << "the replay wears the equipped skin";
  EXPECT_EQ(manager.GetIDSkinInGame(), 3);
  EXPECT_FALSE(manager.IsOnwedSkin(4)) << "a trial owns nothing";
}

TEST_F(SkinOwnershipTest, SkinNameByPositionFallsBackToRowZero) {
  GameManager& manager = Manager();
  EXPECT_EQ(manager.GetSkinByResource(3), "pirate");
  EXPECT_EQ(manager.GetSkinByResource(5), "classic");
  EXPECT_EQ(manager.GetSkinByResource(6), "zepani");
  EXPECT_EQ(manager.GetSkinByResource(-1), "zepani");
  // With no rows left even position 0 is out of range, so the name expected here cannot come from
  // the table.
  manager.DataTables().dataSkin.clear();
  EXPECT_EQ(manager.GetSkinByResource(0), "zepani");
}

}  // namespace
