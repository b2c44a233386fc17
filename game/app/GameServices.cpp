#include "game/app/GameServices.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/MaxAds.h"
#include "game/ui/ads/AdOverlay.h"

void StartWindowedServices() {
  // Null when there is no sound device: the game then plays silently.
  if (auto backend = engine::MakeSdlMixerBackend()) engine::AudioSystem::Get().UseBackend(std::move(backend));
  AnalyticsManager::Instance();
  AdOverlay::Ensure();
  MaxAds::Instance();
  AdsManager::Instance();
  AppOpenAdManager::Instance();
}
