#pragma once
#include <functional>

#include "engine/gui/RectTransform.h"
#include "engine/time/Routine.h"
#include "game/core/SingletonDontDestroy.h"
#include "game/core/StoreKeys.h"
#include "game/core/StoredSetting.h"
#include "game/services/RewardFor.h"

/// The one place the game asks for an ad: banners, interstitials (the "full banner" operations)
/// and rewarded videos. It applies the progress and spacing gates, sends the analytics and
/// attribution events of each step, leaves a strip free for the banner in the calling panel, and
/// hands the ad to the network behind IAds (AdsMgr). Spacing is measured on the unscaled real
/// clock (seconds since start), so a paused game does not stretch it. Main thread only.
class AdsManager final : public SingletonDontDestroy<AdsManager> {
 public:
  using Action = std::function<void()>;

  /// Canvas units a panel leaves free for the banner.
  static constexpr float kBannerStrip = 150;
  static constexpr const char* kVideoUnavailable = "Video Ads are unvailable at the moment";

  /// Interstitials only while the highest unlocked map is above this.
  static constexpr IntSetting MIN_LEVEL_NOT_SHOWINTERTITIAL{StoreKeys::MIN_LEVEL_NOT_SHOWINTERTITIAL};
  /// Banners only while the highest unlocked map is above this.
  static constexpr IntSetting MIN_LEVEL_NOT_BANNER{StoreKeys::MIN_LEVEL_NOT_BANNER};
  /// Seconds between two interstitials at the victory placement.
  static constexpr IntSetting TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL{
      StoreKeys::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL};
  /// Seconds after an earned reward before any interstitial.
  static constexpr IntSetting TIME_SHOWREWARD_NOT_SHOWINTERTITIAL{
      StoreKeys::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL};

  /// Real seconds since start of the last interstitial request that passed every gate.
  float lastTimeIntertisal = 0;
  /// Real seconds since start at which a rewarded video last granted its reward.
  float lastTimeVideoReward = 0;

  /// Moves the banner to the bottom (top) centre, then ShowBanner.
  bool ShowBannerBottom(Action show = {}, Action close = {}, engine::RectTransform* panelAds = nullptr);
  bool ShowBannerTop(Action show = {}, Action close = {}, engine::RectTransform* panelAds = nullptr);
  /// With enough progress, leaves the banner strip free in `panelAds` and shows the banner: true.
  /// Otherwise gives `panelAds` the full height and leaves the banner as it is: false.
  bool ShowBanner(Action show = {}, Action close = {}, engine::RectTransform* panelAds = nullptr);
  /// Sizes `panelAds` (none: nothing) to its canvas's height, less the banner strip when `isShow`.
  void SetRecTranformBanner(engine::RectTransform* panelAds, bool isShow);
  void HideBanner();
  void DestroyBanner();
  /// Hides the banner now and again at the end of this frame, so that a banner another panel asks
  /// for later in the same frame is hidden too.
  void HideBannerUntilEndOfFrame();

  /// Asks for an interstitial if the progress gate passes, more than `timeInter` seconds passed
  /// since the last request that passed, and more than TIME_SHOWREWARD_NOT_SHOWINTERTITIAL since
  /// the last earned reward. A request that passes counts even when no interstitial is loaded.
  void ShowFullBannerLimitTime(float timeInter);
  void ShowFullBannerWin();
  void ShowFullBanner();

  /// Offers a rewarded video for `rewardFor`; `callbackSuccess` runs only once the reward is
  /// earned. Without a loaded video the notice "Video Ads are unvailable at the moment" appears.
  /// `lastTimeScale` is not used: after a video the time scale is 1.
  void ShowVideoReward(Action callbackSuccess, RewardFor rewardFor, float lastTimeScale = 1);

  /// The clock of the gates: unscaled real seconds since start.
  static float Now();
  /// What the progress gates compare with: the highest unlocked map (GameManager's Map).
  static int HighestUnlockedMap();

 private:
  engine::Routine HideBannerAtEndOfFrame();
};
