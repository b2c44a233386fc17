#pragma once
#include <string_view>

/// Ad-step events for the install-attribution service: each sends its event name with an empty map
/// of values. The attribution service starts on its own (not through AnalyticsManager), so these
/// are sent whether or not analytics is initialised. Main thread only.
class AttributionTracking {
 public:
  /// An interstitial request passed the placement gates.
  static void SendEventShowInter();
  /// A rewarded video was asked for.
  static void SendEventShowReward();
  /// An interstitial finished loading.
  static void SendEventLoadedInter();
  /// The paid-revenue report of an interstitial arrived.
  static void SendEventDisplayInter();
  /// A rewarded video finished loading.
  static void SendEventLoadedReward();
  /// A rewarded video is displayed.
  static void SendEventDisplayReward();

 private:
  static void SendEvent(std::string_view name);
};
