#pragma once
#include "engine/scene/Ref.h"
#include "game/services/IAds.h"

class MaxAds;

/// Finds the ad network: on first use the mediation adapter (MaxAds), kept for the rest of the
/// run (the world). Null once that adapter is gone (the application quitting).
class AdsMgr {
 public:
  AdsMgr() = delete;
  static IAds* Instance();

 private:
  static inline engine::Ref<MaxAds> instance_;
  static inline bool chosen_ = false;
  static inline bool resetInstalled_ = false;
};
