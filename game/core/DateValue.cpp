/*
 * Converts between UTC tick counts, Unix seconds, the system clock and the stored decimal text.
 * Text is written through ToBinary and read back through Parse and FromBinary, which drops both
 * mark bits, so a valid date keeps its ticks over the round trip. Now asks the replacement clock
 * first; that clock is one value shared by the whole process.
 */
#include "game/core/DateValue.h"

#include <charconv>
#include <chrono>

#include "engine/app/World.h"

namespace {

constexpr std::uint64_t kLocalMark = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

std::function<DateValue()>& Clock() {
  static std::function<DateValue()> clock;
  return clock;
}

}  // namespace

DateValue DateValue::FromUnixSeconds(std::int64_t seconds) {
  return DateValue(kUnixEpochTicks + seconds * kTicksPerSecond);
}

DateValue DateValue::Now() {
  if (Clock()) return Clock()();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch);
  return DateValue(kUnixEpochTicks + ticks.count());
}

void DateValue::SetClock(std::function<DateValue()> clock) {
  static bool resetHookInstalled = false;
  if (!resetHookInstalled) {
    resetHookInstalled = true;
    // Added on the first replacement only, so repeated calls do not pile up hooks.
    engine::World::AddResetHook([] { RestoreClock(); });
  }
  Clock() = std::move(clock);
}

void DateValue::RestoreClock() { Clock() = nullptr; }

std::int64_t DateValue::ToBinary() const {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks_) & kTicksMask) | kLocalMark);
}

std::optional<DateValue> DateValue::FromBinary(std::int64_t value) {
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
  // The 62 tick bits can hold numbers above kMaxTicks, so masking alone does not prove a valid
  // date.
  if (ticks > kMaxTicks) return std::nullopt;
  return DateValue(ticks);
}

std::string DateValue::ToText() const { return std::to_string(ToBinary()); }

std::optional<DateValue> DateValue::Parse(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12x" gives 12 without an error, and
  // only the end check rejects it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return FromBinary(value);
}

DateValue DateValue::AddHours(int hours) const {
  // Hours are limited before multiplying because a large int times kTicksPerHour would overflow 64
  // bits. The limit, 87,649,416 hours, still spans the whole range, so the final clamp gives the
  // same result.
  constexpr std::int64_t kMaxHours = kMaxTicks / kTicksPerHour + 1;
  const std::int64_t clamped = hours > kMaxHours ? kMaxHours : (hours < -kMaxHours ? -kMaxHours : hours);
  std::int64_t ticks = ticks_ + clamped * kTicksPerHour;
  if (ticks < 0) ticks = 0;
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  return DateValue(ticks);
}
