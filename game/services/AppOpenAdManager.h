#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/core/DateValue.h"
#include "game/core/SingletonDontDestroy.h"
#include "game/core/StoreKeys.h"
#include "game/core/StoredSetting.h"

namespace platform {
class AppOpenAd;
}

/// Shows a full-screen app-open ad (the test network's app-open SDK) when the game launches and
/// when it comes back from the background after long enough, unless the trip was caused by the
/// game itself (its own full-screen ad, a banner click, the store page: PauseByMediation). On a
/// desktop, minimising the window or losing focus is the background (OnApplicationPause). Times
/// are UTC from DateValue::Now(). A component of the first scene; main thread only.
class AppOpenAdManager final : public SingletonDontDestroy<AppOpenAdManager> {
 public:
  using Action = std::function<void()>;

  /// An app-open ad stays usable this long after it loaded.
  static constexpr int kAdValidHours = 4;
  /// 1 lets the app-open ad load at launch.
  static constexpr IntSetting OPEN_ADS_ENABLE{StoreKeys::OPEN_ADS_ENABLE};
  /// Launch count from which the launch-time app-open ad may show.
  static constexpr IntSetting COUNT_OPEN_SHOW_ADS{StoreKeys::COUNT_OPEN_SHOW_ADS};
  /// Seconds the game must have spent in the background.
  static constexpr IntSetting TIME_PAUSE_SHOW_ADS{StoreKeys::TIME_PAUSE_SHOW_ADS};
  /// Launches so far, this one included.
  static constexpr IntSetting COUNT_OPEN_GAME{StoreKeys::COUNT_OPEN_GAME};

  /// True while the loading screen is up (the loading panel sets and clears it).
  static inline bool canShowIsLoading = false;
  /// The next return to the foreground was caused by the game and shows no app-open ad.
  static inline bool isJustPauseByMediation = false;

  /// The app-open ad unit (AdSettings when the scene sets none).
  std::string androidID;
  DateValue loadTime;
  DateValue lastPauTime;
  std::shared_ptr<platform::AppOpenAd> ad;
  bool isShowingAd = false;

  static void PauseByMediation();
  /// A loaded ad younger than 4 hours, and more than TIME_PAUSE_SHOW_ADS seconds since the game
  /// last went to the background.
  bool IsAdAvailable() const;
  /// Runs `callbackSuccess` at once when an ad is available; otherwise loads one (no retry on
  /// failure) and runs it once loaded.
  void LoadAd(Action callbackSuccess = {});
  void ShowAdIfAvailable();
  /// ShowAdIfAvailable, then the game's own interruption is forgotten.
  void ShowAndReset();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  static void InstallReset();
};
