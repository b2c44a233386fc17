/*
 * Routes the panels' requests to the ad, analytics and audio managers, and decides which object
 * answers them. Current hands out the object set by Install or, with none set, a default built on
 * first use. Apart from the loading flag, a request looks its manager up at the moment of the call
 * and does nothing when there is none, so panels also run in a scene without managers.
 */
#include "game/ui/UiServices.h"

#include <utility>

#include "engine/app/World.h"
#include "game/core/AudioManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"

namespace {

// Null means the default answers. Whoever installs an object must keep it alive until it is
// replaced or the world resets.
UiServices* installed = nullptr;

// The static flag adds the hook once per process; without it, each call of Current or Install
// would add another.
void InstallResetHook() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  engine::World::AddResetHook([] { installed = nullptr; });
}

}  // namespace

UiServices& UiServices::Current() {
  static UiServices managers;
  InstallResetHook();
  return installed != nullptr ? *installed : managers;
}

void UiServices::Install(UiServices* services) {
  InstallResetHook();
  installed = services;
}

// With no ads manager `onWatched` is dropped without running, so a caller must not depend on being
// called back.
void UiServices::ShowVideoReward(Action onWatched, RewardFor rewardFor) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowVideoReward(std::move(onWatched), rewardFor, 1);
}

void UiServices::ShowBannerBottom(engine::RectTransform* panelAds) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerBottom({}, {}, panelAds);
}

void UiServices::HideBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UiServices::SetNoBanner(engine::RectTransform* panelAds) {
  if (AdsManager* ads = AdsManager::Instance()) ads->SetRecTranformBanner(panelAds, false);
}

void UiServices::ShowFullBannerWin() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowFullBannerWin();
}

void UiServices::ShowFullBannerLimitTime(float timeInter) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowFullBannerLimitTime(timeInter);
}

// A static flag, so it can be set before any manager instance exists.
void UiServices::SetLoadingShowing(bool showing) { AppOpenAdManager::canShowIsLoading = showing; }

void UiServices::LogPlayerDie(int level, int checkPoint) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogPlayerDie(level, checkPoint);
}

void UiServices::LogLevelFail(int level, int checkPoint) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogLevelFail(level, checkPoint);
}

void UiServices::LogLevelSkip(int level) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogLevelSkip(level);
}

void UiServices::PlayMusicMain() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicMain();
}

void UiServices::PlayMusicGamePlay() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicGamePlay();
}

// The manager and its mixer can each be absent; the blend is then skipped.
void UiServices::TransitionToSnapshot(std::string_view snapshot, float seconds) {
  AudioManager* audio = AudioManager::Instance();
  if (audio != nullptr && audio->audioMixed != nullptr) audio->audioMixed->TransitionTo(snapshot, seconds);
}
