/*
 * Checks fetched remote values against a fixed table and writes the acceptable ones into the
 * game's settings. Each table row joins a key name and its limits to a target, a getter and setter
 * pair for an int, a float or a text. Apply walks the rows, Write tests and stores one value, and
 * Current and Expected word the warnings. A missing or refused value leaves its setting as it was,
 * so the game keeps running on what it had.
 */
#include "game/services/RemoteConfigKeys.h"

#include <array>

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/StoredSetting.h"
#include "game/services/RevenueThresholds.h"

namespace {

// Accepted ranges. Level gates may lie beyond the last map (an ad switched off for good); spacings
// and pauses are seconds up to a day; flags are 0 or 1.
constexpr std::int64_t kMaxLevel = 1000;
// 86,400 seconds, one day.
constexpr std::int64_t kMaxSeconds = 24 * 60 * 60;
// Counted in bytes, so text with multi-byte characters reaches the limit with fewer characters.
constexpr std::int64_t kMaxTextBytes = 4096;

// The ad rules and app-open ads read these store keys; writing the key is what their setters do.
constexpr IntSetting kMinLevelNotShowIntertitial{StoreKeys::MIN_LEVEL_NOT_SHOWINTERTITIAL};
constexpr IntSetting kMinLevelNotBanner{StoreKeys::MIN_LEVEL_NOT_BANNER};
constexpr IntSetting kTimeShowRewardNotShowIntertitial{StoreKeys::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL};
constexpr IntSetting kTimeShowIntertitialNotShowIntertitial{
    StoreKeys::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL};
constexpr IntSetting kOpenAdsEnable{StoreKeys::OPEN_ADS_ENABLE};
constexpr IntSetting kCountOpenShowAds{StoreKeys::COUNT_OPEN_SHOW_ADS};
constexpr IntSetting kTimePauseShowAds{StoreKeys::TIME_PAUSE_SHOW_ADS};

// The lambdas capture nothing: they name the setting directly, which works because the settings
// passed in have static storage.
#define QR_INT_TARGET(setting)                                              \
  RemoteIntTarget {                                                         \
    [] { return (setting).Get(); }, [](int value) { (setting).Set(value); } \
  }
#define QR_TEXT_TARGET(setting)                                                          \
  RemoteTextTarget {                                                                     \
    [] { return (setting).Get(); }, [](std::string_view value) { (setting).Set(value); } \
  }

// Each row gives name, minimum, maximum and target. For a text the maximum is a length in bytes
// and the minimum is not consulted. The array size must follow the number of rows: too many do not
// compile, and too few leave blank entries at the end that Apply would look up.
const std::array<RemoteKey, 24> kKeys{{
    {"MIN_VALUE_REVENUE", 0, 10000,
     RemoteFloatTarget{&RevenueThresholds::MIN_VALUE_REVENUE, &RevenueThresholds::SetMIN_VALUE_REVENUE}},
    {"MAX_DAY_SEND_REVENUE", 0, 3650,
     RemoteIntTarget{&RevenueThresholds::MAX_DAY_SEND_REVENUE, &RevenueThresholds::SetMAX_DAY_SEND_REVENUE}},
    {"MIN_LEVEL_NOT_SHOWINTERTITIAL", 0, kMaxLevel, QR_INT_TARGET(kMinLevelNotShowIntertitial)},
    {"MIN_LEVEL_NOT_BANNER", 0, kMaxLevel, QR_INT_TARGET(kMinLevelNotBanner)},
    {"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", 0, kMaxSeconds, QR_INT_TARGET(kTimeShowRewardNotShowIntertitial)},
    {"TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL", 0, kMaxSeconds,
     QR_INT_TARGET(kTimeShowIntertitialNotShowIntertitial)},
    {"TIME_FREE_SPIN", 0, 24 * 365, QR_INT_TARGET(GameManager::TIME_FREE_SPIN)},
    {"OPEN_CLAIM_ADS_PANEL", 0, 1, QR_INT_TARGET(GameManager::OPEN_CLAIM_ADS_PANEL)},
    {"NUMBER_HEALRTH_OWN_START_GAME", 0, 99, QR_INT_TARGET(GameManager::NUMBER_HEALRTH_OWN_START_GAME)},
    {"COIN_SHOT", 0, 100000, QR_INT_TARGET(GameManager::COIN_SHOT)},
    {"LEGACY_VERSION", 0, kMaxTextBytes, QR_TEXT_TARGET(GameManager::LEGACY_VERSION)},
    {"FORCE_VERSION", 0, kMaxTextBytes, QR_TEXT_TARGET(GameManager::FORCE_VERSION)},
    {"SHOW_INTER_RESTART", 0, kMaxSeconds, QR_INT_TARGET(GameManager::SHOW_INTER_RESTART)},
    {"SHOW_INTER_PAUSE_TO_MAIN", 0, kMaxSeconds, QR_INT_TARGET(GameManager::SHOW_INTER_PAUSE_TO_MAIN)},
    {"SHOW_INTER_WIN_TO_LEVEL", 0, kMaxSeconds, QR_INT_TARGET(GameManager::SHOW_INTER_WIN_TO_LEVEL)},
    {"LEVEL_RATE", 0, kMaxTextBytes, QR_TEXT_TARGET(GameManager::LEVEL_RATE)},
    {"DEVICE_CHEAT", 0, kMaxTextBytes, QR_TEXT_TARGET(GameManager::DEVICE_CHEAT)},
    {"OPEN_ADS_ENABLE", 0, 1, QR_INT_TARGET(kOpenAdsEnable)},
    {"COUNT_OPEN_SHOW_ADS", 0, kMaxLevel, QR_INT_TARGET(kCountOpenShowAds)},
    {"TIME_PAUSE_SHOW_ADS", 0, kMaxSeconds, QR_INT_TARGET(kTimePauseShowAds)},
    {"SHOW_BANNER_GAMEPLAY", 0, 1, QR_INT_TARGET(GameManager::SHOW_BANNER_GAMEPLAY)},
    {"LEVEL_SHOW_GIFT_SPIN", 0, kMaxLevel, QR_INT_TARGET(GameManager::LEVEL_SHOW_GIFT_SPIN)},
    {"LEVEL_SHOW_X2_COIN", 0, kMaxLevel, QR_INT_TARGET(GameManager::LEVEL_SHOW_X2_COIN)},
    {"LEVEL_SHOW_SHOP", 0, kMaxLevel, QR_INT_TARGET(GameManager::LEVEL_SHOW_SHOP)},
}};

#undef QR_INT_TARGET
#undef QR_TEXT_TARGET

// Reads the live value through the getter, so after a refused write it shows what was kept. The
// last line assumes that a target which is neither int nor float is a text; std::get would throw
// for a further kind.
std::string Current(const RemoteKey& key) {
  if (const auto* target = std::get_if<RemoteIntTarget>(&key.target)) return std::to_string(target->get());
  if (const auto* target = std::get_if<RemoteFloatTarget>(&key.target)) return std::to_string(target->get());
  return "\"" + std::get<RemoteTextTarget>(key.target).get() + "\"";
}

std::string Expected(const RemoteKey& key) {
  if (std::holds_alternative<RemoteTextTarget>(key.target)) {
    return "a text of at most " + std::to_string(key.max) + " bytes";
  }
  return "a whole number from " + std::to_string(key.min) + " to " + std::to_string(key.max);
}

// Writes the value when it is acceptable; false leaves the target as it was.
bool Write(const RemoteKey& key, const platform::RemoteValue& value) {
  if (const auto* target = std::get_if<RemoteTextTarget>(&key.target)) {
    const std::optional<std::string> text = value.AsText();
    // An empty text passes, since only the upper limit is tested.
    if (!text || static_cast<std::int64_t>(text->size()) > key.max) return false;
    target->set(*text);
    return true;
  }
  const std::optional<std::int64_t> number = value.AsInteger();
  // Both ends are allowed: COIN_SHOT takes 0 and 100000 but refuses 100001. Testing the 64-bit
  // number first is what makes the narrowing to int below lossless, so a row's limits must fit in
  // an int.
  if (!number || *number < key.min || *number > key.max) return false;
  if (const auto* target = std::get_if<RemoteIntTarget>(&key.target)) {
    target->set(static_cast<int>(*number));
  } else {
    // Float settings also take whole numbers only, because the value was read with AsInteger.
    std::get<RemoteFloatTarget>(key.target).set(static_cast<float>(*number));
  }
  return true;
}

}  // namespace

std::span<const RemoteKey> RemoteConfigKeys::All() {
  return kKeys;
}

RemoteApplyReport RemoteConfigKeys::Apply(const platform::RemoteValues& values,
                                          std::span<const RemoteKey> keys) {
  RemoteApplyReport report;
  // Goes through the keys, not the values, so a remote value with no row is ignored. Each key
  // raises exactly one counter: of 24 keys, 3 missing and 1 refused leave 20 applied. Nothing is
  // rolled back, so keys written before a refused one keep their new values.
  for (const RemoteKey& key : keys) {
    const auto found = values.find(std::string(key.name));
    if (found == values.end()) {
      ++report.missing;
      // Write does the storing inside the condition below, so a key that is present is tested and
      // set in one step.
      engine::Log::Warning("Remote key " + std::string(key.name) + " missing; kept " + Current(key));
    } else if (!Write(key, found->second)) {
      ++report.rejected;
      engine::Log::Warning("Remote key " + std::string(key.name) + ": " + found->second.Describe() +
                           " rejected (expected " + Expected(key) + "); kept " + Current(key));
    } else {
      ++report.applied;
    }
  }
  return report;
}
