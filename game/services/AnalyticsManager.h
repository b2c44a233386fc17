#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SessionAnalytics.h"
#include "game/core/SingletonDontDestroy.h"
#include "platform/analytics/DependencyStatus.h"
#include "platform/analytics/EventParam.h"
#include "platform/analytics/Messaging.h"
#include "platform/analytics/RemoteConfig.h"

namespace platform {
class AnalyticsPlatform;
}

/// The persistent manager of the analytics, remote configuration and messaging services. When it
/// starts it runs the services' dependency check; once they are available it switches collection
/// on, is initialised, and fetches the remote settings once for this launch, writing them into the
/// tunable settings (RemoteConfigKeys) and then running loadConfigSuccess. Every step that waits
/// on a service continues on the main thread, at the start of a later frame. Every event
/// operation sends nothing until it is initialised (events are dropped, not queued).
class AnalyticsManager final : public SingletonDontDestroy<AnalyticsManager>, public SessionAnalytics {
 public:
  /// A multicast action: handlers run in the order added.
  class Action {
   public:
    void operator+=(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Invoke() const {
      for (const auto& handler : handlers_) handler();
    }

   private:
    std::vector<std::function<void()>> handlers_;
  };

  /// Runs after the remote settings have been applied. Holds from Awake on the session manager's
  /// handler that schedules the version check again.
  Action loadConfigSuccess;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsInitialised() const { return initialised_; }
  /// The "Level" parameter for a caller: the number of the map being played, or -1.
  static int PlayingLevel();

  // Map lifecycle (also reached by the session through SessionAnalytics).
  void LogLevelStart(int level) override;
  void LogLevelReplay(int level) override;
  void LogLevelWin(int level) override;
  void LogLevelFail(int level, int checkPoint);
  void LogPlayerDie(int level, int checkPoint);
  void LogLevelSkip(int level);
  void LogLevelRevive(int level);
  // Prompts.
  void LogRate();
  void LogUpdate();
  void LogNotUpdate();
  // Ads; `rewardFor` is the member name of RewardFor (WatchAdsClaimGrow...).
  void LogShowReward(int level, std::string_view rewardFor);
  void LogShowRewardSuccess(int level, std::string_view rewardFor);
  void LogShowRewardFail(int level, std::string_view rewardFor);
  void LogEarnReward(int level, std::string_view rewardFor);
  void LogShowInterSuccess(int level);
  void LogShowInterFail(int level);
  void LogLoadVideoFail(int count);
  void LogLoadInterFail(int count);
  void LogShowInterIdle();
  void LogShowNative(int level);
  // Shop and power-ups.
  void LogClickShop();
  void LogClickCoinSkin();
  void LogClickRescueSkin();
  void LogUsePowerUp(std::string_view type, int curentLevel);

  /// A user property carried by later events; nothing while not initialised.
  void SetUserProperty(std::string_view name, std::string_view value) override;
  /// Any other event of the game (the ad revenue reports), under the same rule.
  void LogEvent(std::string_view name, std::span<const platform::EventParam> params = {});

  /// The messaging service's handlers; the game does nothing with messages or tokens.
  void OnMessageReceived(const platform::MessagingMessage&) {}
  void OnTokenReceived(const std::string&) {}

 private:
  void OnDependencies(platform::DependencyStatus status);
  void InitRemoteConfig();
  void OnDefaultsSet();
  void OnFetchDone(platform::FetchOutcome outcome);
  void ApplyRemoteValues();
  void LogWithLevel(std::string_view name, int level);
  void LogReward(std::string_view name, int level, std::string_view rewardFor);
  void LogLevelAndCheckPoint(std::string_view name, int level, int checkPoint);

  platform::AnalyticsPlatform* platform_ = nullptr;
  bool initialised_ = false;
};
