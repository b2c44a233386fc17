#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A point in time as the store keeps it: the signed 64-bit date value whose bits 0 to 61 count
/// 100-nanosecond ticks since 0001-01-01 00:00 UTC and whose bit 63 marks a local time (so the
/// stored number is negative). Bit 62 marks a UTC time. The ticks are UTC whichever mark is set, so
/// values compare the same in every time zone.
class DateValue {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  /// 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  constexpr DateValue() = default;
  static constexpr DateValue FromTicks(std::int64_t utcTicks) { return DateValue(utcTicks); }
  static DateValue FromUnixSeconds(std::int64_t seconds);

  /// The wall clock, or the clock a test put in its place.
  static DateValue Now();
  /// Replaces the clock until Restore (or the end of the current world).
  static void SetClock(std::function<DateValue()> clock);
  static void RestoreClock();

  std::int64_t ticks() const { return ticks_; }
  /// With the local mark (what the game stores).
  std::int64_t ToBinary() const;
  /// None when the value holds no valid date.
  static std::optional<DateValue> FromBinary(std::int64_t value);
  /// The decimal text of ToBinary().
  std::string ToText() const;
  /// None unless the text is a decimal 64-bit integer holding a valid date.
  static std::optional<DateValue> Parse(std::string_view text);

  /// Clamped to the representable range.
  DateValue AddHours(int hours) const;

  auto operator<=>(const DateValue&) const = default;

 private:
  constexpr explicit DateValue(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};
