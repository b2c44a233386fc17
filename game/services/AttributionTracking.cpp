/*
 * Passes ad steps as fixed event names through SendEvent to the attribution service of the current
 * AnalyticsPlatform. It keeps no state, so the calls need no particular order and a repeated step
 * is sent again.
 */
#include "game/services/AttributionTracking.h"

#include "platform/analytics/AnalyticsPlatform.h"

void AttributionTracking::SendEvent(std::string_view name) {
  platform::AnalyticsPlatform::Current().Attribution().LogEvent(name);
}

void AttributionTracking::SendEventShowInter() {
  SendEvent("af_inters_ad_eligible");
}
void AttributionTracking::SendEventShowReward() {
  SendEvent("af_rewarded_ad_eligible");
}
void AttributionTracking::SendEventLoadedInter() {
  SendEvent("af_inters_api_called");
}
void AttributionTracking::SendEventDisplayInter() {
  SendEvent("af_inters_displayed");
}
void AttributionTracking::SendEventLoadedReward() {
  SendEvent("af_rewarded_api_called");
}
void AttributionTracking::SendEventDisplayReward() {
  SendEvent("af_rewarded_ad_displayed");
}
