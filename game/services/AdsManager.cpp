/*
 * Gates each ad request, then passes it to the network adapter and reports it to analytics. Banner
 * calls end in ShowBanner, which also sets the height of the caller's panel. Interstitial calls
 * end in ShowFullBannerLimitTime, which checks map progress and two stored times. A rewarded video
 * writes one of those times when it pays out, so an earned reward also holds back the next
 * interstitial. The singletons are looked up again for each request and tested for null before
 * use.
 */
#include "game/services/AdsManager.h"

#include "engine/gui/Canvas.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/services/AdsMgr.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionTracking.h"
#include "game/services/MaxAds.h"

namespace {

AnalyticsManager* Analytics() {
  return AnalyticsManager::Instance();
}

}  // namespace

float AdsManager::Now() {
  return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// Reads as 0 without a game manager, which keeps every progress gate with a setting of 0 or more
// closed.
int AdsManager::HighestUnlockedMap() {
  GameManager* game = GameManager::Instance();
  return game != nullptr ? game->Map() : 0;
}

bool AdsManager::ShowBannerBottom(Action show, Action close, engine::RectTransform* panelAds) {
  // The position is set before the progress gate is checked, so it changes even when ShowBanner
  // then returns false.
  if (MaxAds* ads = MaxAds::Instance()) ads->SetBannerBotton();
  return ShowBanner(std::move(show), std::move(close), panelAds);
}

bool AdsManager::ShowBannerTop(Action show, Action close, engine::RectTransform* panelAds) {
  if (MaxAds* ads = MaxAds::Instance()) ads->SetBannerTop();
  return ShowBanner(std::move(show), std::move(close), panelAds);
}

bool AdsManager::ShowBanner(Action show, Action close, engine::RectTransform* panelAds) {
  // The comparison is strict: with a setting of 3, map 3 still has no banner and map 4 is the
  // first with one. True means that this gate passed, not that a banner is on screen.
  if (MIN_LEVEL_NOT_BANNER.Get() < HighestUnlockedMap()) {
    SetRecTranformBanner(panelAds, true);
    if (IAds* ads = AdsMgr::Instance()) ads->ShowBanner(std::move(show), std::move(close));
    return true;
  }
  // On this path `show` and `close` are dropped without being run.
  SetRecTranformBanner(panelAds, false);
  return false;
}

void AdsManager::SetRecTranformBanner(engine::RectTransform* panelAds, bool isShow) {
  if (panelAds == nullptr) return;
  // The root canvas's rectangle: the panel's own canvas, whatever tree it sits in.
  engine::Canvas* canvas = panelAds->gameObject().GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr) {
    engine::Log::Warning("AdsManager: the banner area of " + panelAds->gameObject().name() +
                         " cannot be sized, it is on no canvas.");
    return;
  }
  // The height is computed from the canvas and not from the panel's current size, so repeated
  // calls do not add up. A canvas 1920 high gives 1770 with the banner and 1920 without.
  const float height = canvas->rectTransform().size().y - (isShow ? kBannerStrip : 0.0f);
  panelAds->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void AdsManager::HideBanner() {
  if (IAds* ads = AdsMgr::Instance()) ads->HideBanner();
}

void AdsManager::DestroyBanner() {
  HideBanner();
  if (MaxAds* ads = MaxAds::Instance()) ads->DestroyBanner();
}

void AdsManager::HideBannerUntilEndOfFrame() {
  HideBanner();
  StartCoroutine(HideBannerAtEndOfFrame());
}

engine::Routine AdsManager::HideBannerAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  HideBanner();
}

void AdsManager::ShowFullBannerLimitTime(float timeInter) {
  if (!(MIN_LEVEL_NOT_SHOWINTERTITIAL.Get() < HighestUnlockedMap())) return;
  const float now = Now();
  // Both stored times start at 0, so the waits also count from the start of the application. With
  // `timeInter` 30 and a last request at 100 s, a call at 130 s is refused and one at 130.5 s
  // passes.
  if (!(now - lastTimeIntertisal > timeInter)) return;
  if (!(now - lastTimeVideoReward > static_cast<float>(TIME_SHOWREWARD_NOT_SHOWINTERTITIAL.Get()))) return;
  // Stamped only after every gate has passed, so a refused call does not lengthen the wait.
  lastTimeIntertisal = now;
  AttributionTracking::SendEventShowInter();
  if (IAds* ads = AdsMgr::Instance()) ads->ShowInterstitial();
}

void AdsManager::ShowFullBannerWin() {
  ShowFullBannerLimitTime(static_cast<float>(TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL.Get()));
}

void AdsManager::ShowFullBanner() {
  ShowFullBannerWin();
}

// The request event is always sent, followed by either the fail or the success event. Success
// means that a video was ready, not that it was watched; the earn event is sent from the reward
// callback.
void AdsManager::ShowVideoReward(Action callbackSuccess, RewardFor rewardFor, float /*lastTimeScale*/) {
  const std::string_view name = RewardForName(rewardFor);
  AttributionTracking::SendEventShowReward();
  if (AnalyticsManager* analytics = Analytics())
    analytics->LogShowReward(AnalyticsManager::PlayingLevel(), name);
  IAds* ads = AdsMgr::Instance();
  if (ads == nullptr || !ads->IsRewardedAdReady()) {
    if (AnalyticsManager* analytics = Analytics()) {
      analytics->LogShowRewardFail(AnalyticsManager::PlayingLevel(), name);
    }
    RxManager::ActionNotice.OnNext(kVideoUnavailable);
    return;
  }
  if (AnalyticsManager* analytics = Analytics()) {
    analytics->LogShowRewardSuccess(AnalyticsManager::PlayingLevel(), name);
  }
  // The callback may run after this manager has gone. It then skips the time stamp but still logs
  // the reward and runs `callbackSuccess`. `name` is a view, so its text has to outlive the video.
  engine::Ref<AdsManager> self = this;
  ads->ShowRewardedAd([self, name, callbackSuccess = std::move(callbackSuccess)] {
    // Stamped before `callbackSuccess` runs, so an interstitial requested from inside that
    // callback already meets the reward gate.
    if (self) self->lastTimeVideoReward = Now();
    if (AnalyticsManager* analytics = Analytics())
      analytics->LogEarnReward(AnalyticsManager::PlayingLevel(), name);
    if (callbackSuccess) callbackSuccess();
  });
}
