/*
 * Owns one world's service clients and connects them to a main-thread queue that the world runs as
 * an Input-phase system. Start builds the task thread, remote configuration and messaging
 * together, while each event stream is built when first asked for. The accessors start the
 * platform from the environment if nobody has, so custom settings must be given before any of them
 * is used. Background work posts its answers to the queue.
 */
#include "platform/analytics/AnalyticsPlatform.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/analytics/ServiceClock.h"

namespace platform {
namespace {

EventServiceSettings StreamSettings(const PlatformSettings& platform, std::string stream, bool collecting) {
  EventServiceSettings settings;
  settings.stream = std::move(stream);
  settings.folder = platform.folder;
  settings.collectorUrl = platform.collectorUrl;
  settings.collectionEnabled = collecting;
  settings.upload = platform.upload;
  settings.onViolation = platform.onViolation;
  return settings;
}

}  // namespace

AnalyticsPlatform::AnalyticsPlatform() : world_(&engine::World::Current()) {
  world_->AddSystem(mainThread_, engine::FramePhase::Input);
}

AnalyticsPlatform::~AnalyticsPlatform() {
  if (config_) config_->Cancel();
  // Threads first: nothing may post once the queue is cleared, and the fetch they run refers to
  // the configuration client.
  tasks_.reset();
  analytics_.reset();
  attribution_.reset();
  // Drops callbacks still waiting, so none of them runs after the clients are gone.
  mainThread_.Clear();
  world_->RemoveSystem(mainThread_);
}

AnalyticsPlatform& AnalyticsPlatform::Current() {
  return engine::World::Current().Service<AnalyticsPlatform>();
}

void AnalyticsPlatform::Start(PlatformSettings settings) {
  // settings_ doubles as the started flag: it is filled only here and never reset.
  if (settings_) {
    engine::Log::Warning("analytics platform: already started; the new settings are ignored");
    return;
  }
  if (settings.clock == nullptr) settings.clock = &ServiceClock::System();
  settings_ = std::move(settings);
  tasks_ = std::make_unique<TaskThread>();
  // Built after tasks_ and settings_ because it is handed references into both.
  config_ = std::make_unique<RemoteConfig>(
      RemoteConfigSettings{settings_->remoteConfigAddress, settings_->upload.timeouts}, *settings_->clock,
      mainThread_, *tasks_);
  messaging_ = std::make_unique<Messaging>(settings_->folder, mainThread_);
}

void AnalyticsPlatform::EnsureStarted() {
  if (!settings_) Start(PlatformSettings::FromEnvironment());
}

const PlatformSettings& AnalyticsPlatform::Settings() {
  EnsureStarted();
  return *settings_;
}

EventService& AnalyticsPlatform::Analytics() {
  EnsureStarted();
  if (!analytics_) {
    // The false and the true passed for the other stream decide whether collection is on from the
    // start.
    analytics_ = std::make_unique<EventService>(StreamSettings(*settings_, "analytics", false),
                                                *settings_->clock, mainThread_);
  }
  return *analytics_;
}

EventService& AnalyticsPlatform::Attribution() {
  EnsureStarted();
  if (!attribution_) {
    attribution_ = std::make_unique<EventService>(StreamSettings(*settings_, "attribution", true),
                                                  *settings_->clock, mainThread_);
  }
  return *attribution_;
}

RemoteConfig& AnalyticsPlatform::Config() {
  EnsureStarted();
  return *config_;
}

Messaging& AnalyticsPlatform::Messages() {
  EnsureStarted();
  return *messaging_;
}

void AnalyticsPlatform::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  EnsureStarted();
  // The worker gets copies of the settings it needs and does not read settings_ from its own
  // thread. The lambda is mutable so that done can be moved on into the reply.
  tasks_->Post([this, folder = settings_->folder, disabled = settings_->analyticsDisabled,
                done = std::move(done)]() mutable {
    // The qualifier is needed: inside the class the bare name finds the member function instead.
    const DependencyStatus status = platform::CheckAndFixDependencies(folder, disabled);
    mainThread_.Post([status, done = std::move(done)] { done(status); });
  });
}

void AnalyticsPlatform::Settle() {
  // Parts not yet created are skipped, so settling never starts the platform.
  if (tasks_) tasks_->WaitIdle();
  if (analytics_) analytics_->Flush();
  if (attribution_) attribution_->Flush();
}

}  // namespace platform
