/*
 * Reports each paid impression at once and also adds its revenue to a stored sum for its ad
 * format. SendEvent drives both. The threshold step reads the sum and the time of the last report
 * from the saved progress, then either stores the larger sum or sends it and restarts both values.
 * The helpers turn local time into fixed-width text and back, and count days on the calendar for
 * the time limit.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

#include "game/core/DateValue.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/services/AdSettings.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RevenueThresholds.h"
#include "platform/analytics/EventParam.h"

namespace {

// Calendar numbers as people write them: the full year, and months from 1 to 12.
struct LocalDateTime {
  int year, month, day, hour, minute, second;
};

/// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so that a leap day falls at the very end; January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // The adjustment makes the division round down for negative years too.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  // Days since 1 March. April is month 1 in this count: (153 * 1 + 2) / 5 = 31, the length of
  // March.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 shifts the result so that 1970-01-01 gives 0.
  return era * 146097 + doe - 719468;
}

/// Seconds on the local wall clock's own scale: differences are what the clock shows, so a day is
/// always 86400 of them whatever the time zone does.
std::int64_t WallSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime LocalNow() {
  const std::int64_t unixSeconds =
      (DateValue::Now().ticks() - DateValue::kUnixEpochTicks) / DateValue::kTicksPerSecond;
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<LocalDateTime> Parse(std::string_view text) {
  // Exactly "YYYY-MM-DD hh:mm:ss": nothing more, nothing less.
  if (text.size() != 19) return std::nullopt;
  // sscanf needs a terminated string, which a view does not promise.
  const std::string copy(text);
  LocalDateTime t{};
  int consumed = 0;
  // %n stores how many characters were read and is not counted among the 6 fields. Requiring 19
  // refuses text with anything left over after the seconds.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &consumed) != 6 ||
      consumed != 19) {
    return std::nullopt;
  }
  // The negative tests are needed because %2d also accepts a sign, as in "-1".
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0 || t.year < 1) {
    return std::nullopt;
  }
  // The day must exist in its month: it survives a round trip through the day count.
  const int nextMonth = t.month == 12 ? 1 : t.month + 1;
  const int nextYear = t.month == 12 ? t.year + 1 : t.year;
  // 2025-02-30 counts as later than 2025-03-01 and is refused, while 2024-02-29 lies before
  // 2024-03-01 and passes.
  if (DaysFromCivil(t.year, t.month, t.day) >= DaysFromCivil(nextYear, nextMonth, 1)) return std::nullopt;
  return t;
}

std::string Format(const LocalDateTime& t) {
  char text[96];  // room for any int, so the compiler sees no truncation
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace

std::string AnalyticsRevenueAds::NowText() {
  return Format(LocalNow());
}

float AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
  return SavedProgress::Get(StoreKeys::REVENUE_AD, AdFormatName(type));
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, float rev) {
  SavedProgress::Set(StoreKeys::REVENUE_AD, AdFormatName(type), rev);
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
  const ComposedKey key(StoreKeys::TIME_LOGIN_CHECK_REV.prefix, AdFormatName(type));
  // The current time is returned but not stored, so the day count then runs from today's midnight.
  if (!SavedProgress::Has(key.view())) return NowText();
  // A value of another type under the key reads as the default: the empty text.
  return SavedProgress::Get(StoreKeys::TIME_LOGIN_CHECK_REV, AdFormatName(type), "");
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, std::string_view time) {
  SavedProgress::Set(StoreKeys::TIME_LOGIN_CHECK_REV, AdFormatName(type), time);
}

bool AnalyticsRevenueAds::CheckConditionDay(std::string_view stringTimeCheck, int maxDays) {
  // With no time to compare, only the revenue sum can trigger a report.
  if (stringTimeCheck.empty()) return false;
  const std::optional<LocalDateTime> last = Parse(stringTimeCheck);
  // Unreadable text counts as expired, so SendEventThreshold sends a report and replaces the text
  // with a valid time.
  if (!last) return true;
  const LocalDateTime midnight{last->year, last->month, last->day, 0, 0, 0};
  // For a stored "2025-12-17 23:00:00", 01:00 on the next day is 25 hours after that midnight,
  // about 1.04 days. A limit of 1 is therefore met two hours after the last report.
  const double days = static_cast<double>(WallSeconds(LocalNow()) - WallSeconds(midnight)) / 86400.0;
  return days >= static_cast<double>(maxDays);
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
  SendEventRealtime(data);
  SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data) {
  SendImpressionEvent("ad_impression_mediation", data, data.Revenue);
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
  const float cache = GetRevenueCache(type);
  const double total = static_cast<double>(cache) + data.Revenue;
  const std::string last = GetTimeLogin(type);
  // With a minimum of 0.01 and a stored 0.006, an impression of 0.003 only raises the sum to
  // 0.009. Another of 0.002 brings it to about 0.011, which is sent, and the sum restarts at 0.
  if (!CheckConditionDay(last, RevenueThresholds::MAX_DAY_SEND_REVENUE()) &&
      total < static_cast<double>(RevenueThresholds::MIN_VALUE_REVENUE())) {
    SetRevenueCache(type, static_cast<float>(total));
  } else {
    // The value is the whole sum, while the network, ad unit and other fields describe only the
    // impression that triggered the report.
    SendImpressionEvent("ad_impression_threshold", data, total);
    SetRevenueCache(type, 0);
    SetTimeLogin(type, NowText());
  }
  SavedProgress::Save();
}

void AnalyticsRevenueAds::SendImpressionEvent(std::string_view name, const ImpressionData& data,
                                              double value) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (analytics == nullptr) return;
  // The text parameters are views into `data` and the ad settings, so both must stay unchanged
  // until LogEvent returns.
  const platform::EventParam params[] = {
      {"ad_platform", std::string_view(AdSettings::Current().mediationPlatformNameLower)},
      {"ad_source", std::string_view(data.NetworkName)},
      {"ad_unit_name", std::string_view(data.AdUnitIdentifier)},
      {"currency", std::string_view("USD")},
      {"value", value},
      {"placement", std::string_view(data.Placement)},
      {"country_code", std::string_view(data.CountryCode)},
      {"ad_format", std::string_view(data.AdFormat)},
  };
  analytics->LogEvent(name, params);
}
