#pragma once
#include <string>
#include <string_view>

#include "game/services/AdFormat.h"
#include "game/services/ImpressionData.h"

/// Turns paid interstitial and rewarded impressions into analytics events: one detailed event per
/// impression ("ad_impression_mediation"), and an aggregated one ("ad_impression_threshold") per
/// format once the revenue summed since the last one reaches MIN_VALUE_REVENUE, or once
/// MAX_DAY_SEND_REVENUE days have passed since the midnight before the last one. The sum is kept in
/// single precision and the time as local date-time text ("2025-12-17 23:00:00"), per format, in
/// the saved progress. "Now" is DateValue::Now() in the device's time zone. Main thread only.
class AnalyticsRevenueAds {
 public:
  AnalyticsRevenueAds() = delete;

  /// SendEventRealtime, then SendEventThreshold.
  static void SendEvent(const ImpressionData& data, AdFormat type);
  static void SendEventRealtime(const ImpressionData& data);
  static void SendEventThreshold(const ImpressionData& data, AdFormat type);

  static float GetRevenueCache(AdFormat type);
  static void SetRevenueCache(AdFormat type, float rev);
  /// The stored time text; the current time as text when none is stored; the empty text when the
  /// stored value cannot be read as text.
  static std::string GetTimeLogin(AdFormat type);
  static void SetTimeLogin(AdFormat type, std::string_view time);
  /// False for the empty text; true for a text that is not a date-time this class writes; else
  /// whether at least `maxDays` days (fractions count) have passed from the midnight that began
  /// that date until now.
  static bool CheckConditionDay(std::string_view stringTimeCheck, int maxDays);
  /// The local date-time now, as stored.
  static std::string NowText();

 private:
  static void SendImpressionEvent(std::string_view name, const ImpressionData& data, double value);
};
