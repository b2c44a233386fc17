/*
 * Checks the panels that the panel manager opens late, only under a condition, or has to close
 * after a failure. The rate prompt and the gift panel are played by small recording components,
 * which a test hangs under the canvas and assigns to the manager's reference. InFrame makes the
 * call from inside an Update, so that the frames until the prompt shows can be counted exactly.
 * The remaining tests follow the transition over time and a map load that fails.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/time/Clock.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/ui/GiftOffer.h"
#include "game/ui/RatePrompt.h"
#include "game/ui/TransitionPanel.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

class PanelManagerTest : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    BuildToMainMenu();
  }
};

/// Runs an action inside the next frame's Update, as game code does.
class InFrame final : public engine::Component {
 public:
  std::function<void()> action;
  // Number of the frame in which the action ran, 0 until then.
  std::uint64_t frame = 0;
  void Update() override {
    if (!action) return;
    frame = engine::Time::frameCount();
    // The action is taken out before it is called, so it runs in one frame only, and an action
    // that sets a new one keeps it for the next Update.
    std::exchange(action, {})();
  }
};

/// A rate prompt of a later part: it only says when it was shown.
class RecordingRate final : public RatePrompt {
 public:
  // Records the frame in which the prompt is switched on, which the test compares with the frame
  // of the call.
  void OnEnable() override { shownAtFrame = engine::Time::frameCount(); }
  std::uint64_t shownAtFrame = 0;
};

TEST_F(PanelManagerTest, TheRatePromptShowsAtTheEndOfTheFrameAfterTheCall) {
  engine::GameObject& prompt = engine::GameObject::Create("RatePanel", &panels->rectCanvas->gameObject());
  // Hidden during set-up, so that the showing under test is the one made by ShowRate.
  prompt.SetActive(false);
  auto& rate = prompt.AddComponent<RecordingRate>();
  panels->ratePanel = &prompt;
  bool closed = false;
  auto& caller = engine::GameObject::Create("Caller").AddComponent<InFrame>();
  caller.action = [&] {
    panels->ShowRate([&] { closed = true; });
    EXPECT_TRUE(rate.closeRate) << "the closing action is handed over at once";
    EXPECT_FALSE(prompt.activeSelf());
  };
  Frames(1);
  EXPECT_FALSE(prompt.activeSelf()) << "not at the end of the frame of the call";
  // Called in frame N, the prompt is still hidden when N ends and is shown in N + 1.
  Frames(1);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_EQ(rate.shownAtFrame, caller.frame + 1);
  rate.closeRate();
  EXPECT_TRUE(closed);
}

TEST_F(PanelManagerTest, WithoutARatePromptTheWinGoesOnAtTheSameMoment) {
  bool closed = false;
  engine::GameObject::Create("Caller").AddComponent<InFrame>().action = [&] { panels->ShowRate([&] { closed = true; }); };
  Frames(1);
  EXPECT_FALSE(closed);
  // The closing action runs in the frame in which a prompt would have been shown, so the win takes
  // the same time either way.
  Frames(1);
  EXPECT_TRUE(closed) << "a prompt the scene does not have counts as closed";
}

/// A start-gift panel of a later part.
class RecordingGift final : public GiftOffer {
 public:
  void SetGift(const DataGiftForYou& data, std::function<void()> decline) override {
    gifts.push_back(data.typeGift);
    // Kept so that the test can decline the gift itself later on.
    declineGift = std::move(decline);
  }
  std::vector<TypeofGiftForYou> gifts;
  std::function<void()> declineGift;
};

TEST_F(PanelManagerTest, ANullGiftOpensNothingAndDropsTheStockAtOnce) {
  engine::GameObject& panel = engine::GameObject::Create("GiftForYouPanel", &panels->rectCanvas->gameObject());
  panel.SetActive(false);
  auto& gift = panel.AddComponent<RecordingGift>();
  panels->giftForYouPanel = &panel;
  struct Case {
    TypeofGiftForYou kind;
    bool opens;
  };
  // NULLGIFT leaves the panel shut and drops once, at once. Dino opens it with 0 drops, and the
  // count reaches 1 only on declining.
  for (const Case c : {Case{TypeofGiftForYou::NULLGIFT, false}, Case{TypeofGiftForYou::Dino, true}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Both cases share one panel and one recorder, so each starts from a clean state.
    panel.SetActive(false);
    gift.gifts.clear();
    int drops = 0;
    panels->SetActiveGiftForYouPanel(DataGiftForYou{7, c.kind, true}, [&] { ++drops; });
    EXPECT_EQ(panel.activeSelf(), c.opens);
    EXPECT_EQ(gift.gifts.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(drops, c.opens ? 0 : 1) << "the stock drops at once only without a gift";
    if (c.opens) {
      gift.declineGift();
      EXPECT_EQ(drops, 1) << "declining the gift drops the stock";
    }
  }
}

TEST_F(PanelManagerTest, ANullGiftWithoutAnActionDropsTheStockedFlowerOnTheHero) {
  // One flower in stock, so a single drop must bring the count to 0.
  SavedProgress::Set(StoreKeys::FIRE_FLLOWER_OWN, 1);
  bool dropped = false;
  // Building the item from a function lets the test see the moment at which it is spawned.
  manager->itemFireFlower = engine::Prefab::FromBuilder("FireFlowerItem", [&](engine::GameObject&) {
    dropped = true;
    return true;
  });
  panels->SetActiveGiftForYouPanel(DataGiftForYou{7, TypeofGiftForYou::NULLGIFT, true});
  EXPECT_TRUE(dropped);
  EXPECT_EQ(manager->GetFireFllowerOwn(), 0);
}

TEST_F(PanelManagerTest, TheTransitionCoversForASecondThenOpensOverTwoOnRealTime) {
  engine::Time::SetTimeScale(0);  // it does not wait for a paused game
  panels->SetActiveTransitionPanel();
  auto& transition = Of<TransitionPanel>(panels->transitionPanel);
  // Local x of the first circle: 0 while it covers, and away from 0 once the cover opens.
  const auto x = [&] { return transition.imageCircle1->transform().localPosition().x; };
  Seconds(0.95);
  EXPECT_EQ(x(), 0) << "covering";
  Seconds(1.0);
  EXPECT_GT(x(), 0);
  EXPECT_TRUE(On(panels->transitionPanel));
  // 0.95 + 1.0 + 1.1 = 3.05 s in all, just past one second of cover and two of opening.
  Seconds(1.1);
  EXPECT_FALSE(On(panels->transitionPanel));
  EXPECT_EQ(x(), 0) << "back in place for the next time";
  EXPECT_EQ(transition.imageCircle2->transform().localPosition().x, 0);
}

TEST_F(PanelManagerTest, AMapThatCannotLoadLeavesTheCoverForTheLevelSelect) {
  manager->SetMap(40);  // map 40 has no file in this world
  panels->SetActiveSelectLevelPanel(true);
  Tap("SelectLevelPanel/PanelAds/NextMap");
  // Waits for the load to report its failure; the extra frame then lets the panels react.
  Until([&] { return manager->outcome() == SessionOutcome::LoadFailed; });
  Frames(1);
  EXPECT_TRUE(On(panels->selectLevelPanel));
  EXPECT_FALSE(On(panels->loadingPanel));
  EXPECT_FALSE(On(panels->transitionPanel));
  EXPECT_FALSE(On(panels->gameplayPanel));
}

}  // namespace
