/*
 * Brings the services up as a chain of callbacks, each step starting the next: dependency check,
 * collection and message handlers, empty defaults, fetch, activation, and last the writing of the
 * settings. The callbacks that continue the chain hold a Ref to the manager and do nothing once it
 * has gone. A failed step ends the chain with a log line, and nothing here starts it again.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigKeys.h"
#include "platform/analytics/AnalyticsPlatform.h"
#include "platform/analytics/ServiceClock.h"

using platform::FetchOutcome;

void AnalyticsManager::Awake() {
  // The session manager's handler; it lives in a lower room and cannot reach this one.
  loadConfigSuccess += [] {
    // Tested when the action runs, not when the handler is added, because the game manager may not
    // exist at that moment.
    if (GameManager::HasInstance()) GameManager::Instance()->RequestVersionCheck();
  };
}

void AnalyticsManager::Start() {
  // Null until here. The later steps use it without a test because they are reached only through
  // the callback below or once `initialised_` is set.
  platform_ = &platform::AnalyticsPlatform::Current();
  engine::Ref<AnalyticsManager> self(this);
  platform_->CheckAndFixDependencies([self](platform::DependencyStatus status) {
    if (self) self->OnDependencies(status);
  });
}

void AnalyticsManager::OnDestroy() {
  // Also runs when the dependency check never passed, so Unregister has to cope with a manager
  // that was never registered.
  SessionAnalytics::Unregister(*this);
  SingletonDontDestroy<AnalyticsManager>::OnDestroy();
}

void AnalyticsManager::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all analytics dependencies: " +
                       std::string(platform::DependencyStatusName(status)));
    // `initialised_` stays false, so events are dropped and no remote settings are fetched.
    return;
  }
  engine::Log::Info("Enabling data collection.");
  platform_->Analytics().SetCollectionEnabled(true);
  // Set before Register, so that an event the session sends as soon as it knows this object is not
  // dropped.
  initialised_ = true;
  SessionAnalytics::Register(*this);

  engine::Ref<AnalyticsManager> self(this);
  platform_->Messages().SetMessageHandler([self](const platform::MessagingMessage& message) {
    if (self) self->OnMessageReceived(message);
  });
  platform_->Messages().SetTokenHandler([self](const std::string& token) {
    if (self) self->OnTokenReceived(token);
  });
  engine::Log::Info("Messaging ready.");
  InitRemoteConfig();
  engine::Log::Info("RemoteConfig ready.");
}

void AnalyticsManager::InitRemoteConfig() {
  engine::Log::Info("start Init RemoteConfig");
  engine::Ref<AnalyticsManager> self(this);
  // No remote defaults: until a fetch succeeds the settings keep their owners' defaults.
  platform_->Config().SetDefaults({}, [self] {
    if (self) self->OnDefaultsSet();
  });
}

void AnalyticsManager::OnDefaultsSet() {
  engine::Log::Info("Set Default finish");
  engine::Ref<AnalyticsManager> self(this);
  // The cache expires at once: every launch fetches fresh values.
  platform_->Config().Fetch(0, [self](FetchOutcome outcome) {
    if (self) self->OnFetchDone(outcome);
  });
  // The outcome is ignored here; only the callback of the Fetch above leads to ApplyRemoteValues.
  platform_->Config().FetchAndActivate([](FetchOutcome, bool) {});
}

// `outcome` only chooses the log line. Whether values are applied depends on the last fetch status
// that the service itself reports.
void AnalyticsManager::OnFetchDone(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::Canceled:
      engine::Log::Warning("Fetch canceled.");
      break;
    case FetchOutcome::Faulted:
      engine::Log::Warning("Fetch encountered an error.");
      break;
    case FetchOutcome::Completed:
      engine::Log::Info("Fetch completed successfully!");
      break;
  }
  const platform::RemoteConfigInfo info = platform_->Config().Info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Success: {
      engine::Ref<AnalyticsManager> self(this);
      // The values are read in this callback, once activation has finished. Its flag is ignored,
      // so they are applied whether it is true or false.
      platform_->Config().Activate([self](bool) {
        if (self) self->ApplyRemoteValues();
      });
      break;
    }
    case platform::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
        engine::Log::Warning("Fetch throttled until " +
                             platform::FormatWallTime(info.throttledEndTimeMillis));
      } else {
        engine::Log::Warning("Fetch failed for unknown reason");
      }
      break;
    case platform::LastFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
    case platform::LastFetchStatus::NoFetchYet:
      break;
  }
}

void AnalyticsManager::ApplyRemoteValues() {
  const platform::RemoteConfigInfo info = platform_->Config().Info();
  engine::Log::Info("Remote data loaded and ready (last fetch time " +
                    platform::FormatWallTime(info.fetchTimeMillis) + ").");
  // Applied before the handlers run, so that they, the version check among them, already read the
  // new settings.
  RemoteConfigKeys::Apply(platform_->Config().AllValues());
  loadConfigSuccess.Invoke();
}

int AnalyticsManager::PlayingLevel() {
  return GameManager::HasInstance() ? GameManager::Instance()->IsPlayingMap() : -1;
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  if (initialised_) platform_->Analytics().SetUserProperty(name, value);
}

// All event operations end here, so this test is what keeps events back before initialisation.
// `initialised_` being true also guarantees that `platform_` is set.
void AnalyticsManager::LogEvent(std::string_view name, std::span<const platform::EventParam> params) {
  if (initialised_) platform_->Analytics().LogEvent(name, params);
}
