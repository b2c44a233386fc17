#pragma once
#include <string_view>

/// A key read with a default when absent.
struct IntKey {
  std::string_view name;
  int defaultValue;
};
struct FloatKey {
  std::string_view name;
  float defaultValue;
};
struct TextKey {
  std::string_view name;
  std::string_view defaultValue;
};

/// An int key whose absent value is the current value of another key: it follows that key until
/// it is first written.
struct FollowingIntKey {
  std::string_view name;
  IntKey follows;
};

/// What a presence key holds: a placeholder only, whatever is stored there reads the same.
enum class PresenceMark { IntOne, KeyText };
/// A flag: set when the key exists, whatever value it holds.
struct PresenceKey {
  std::string_view name;
  PresenceMark mark;
};

/// A fixed prefix followed, with no separator, by a number in decimal or a name: one key per map or
/// per ad format ("KEY_DATA_STAR_IN_MAP" and 12 give "KEY_DATA_STAR_IN_MAP12").
struct ComposedIntKey {
  std::string_view prefix;
  int defaultValue;
};
struct ComposedFloatKey {
  std::string_view prefix;
  float defaultValue;
};
/// Its default is worked out by its owner when read.
struct ComposedTextKey {
  std::string_view prefix;
};

/// Every key of the saved-progress store, with its type and the value read when it is absent. Only
/// the class named beside a key reads or writes it; everyone else asks that class.
namespace StoreKeys {

// The session and the player's economy.
inline constexpr IntKey MAP_IN_GAME{"MapInGame", 1};        // GameSession: highest unlocked map (160 after the last)
inline constexpr IntKey MONEY_IN_GAME{"MoneyInGame", 100};  // GameEconomy: coins
inline constexpr IntKey SPIN_IN_GAME{"SpinInGame", 0};      // GameEconomy: spin tickets
/// GameEconomy: decimal text of the 64-bit date of the last free spin; absent: a free spin is due.
inline constexpr TextKey KEY_FREE_SPIN_DAILY_QUIMO{"KEY_FREE_SPIN_DAILY_QUIMO", ""};
inline constexpr ComposedIntKey KEY_DATA_STAR_IN_MAP{"KEY_DATA_STAR_IN_MAP", 0};    // GameEconomy, per map
inline constexpr ComposedIntKey KEY_DATA_SCORE_IN_MAP{"KEY_DATA_SCORE_IN_MAP", 0};  // GameEconomy, per map
inline constexpr IntKey GROW_OWN{"GrowOwn", 0};                                     // GameEconomy
inline constexpr IntKey FIRE_FLLOWER_OWN{"FireFllowerOwn", 0};                      // GameEconomy
inline constexpr IntKey NUMBER_HEALRTH_OWN_START_GAME{"NUMBER_HEALRTH_OWN_START_GAME", 2};  // GameSettings
/// GameEconomy: hearts; a player whose hearts never changed has the setting's current value.
inline constexpr FollowingIntKey HEARTH_OWN{"HearthOwn", NUMBER_HEALRTH_OWN_START_GAME};
inline constexpr TextKey KEY_DATA_ID_SKIN_OWN{"KEY_DATA_ID_SKIN_OWN", ",0,"};  // GameSkins: ",0,7,"
inline constexpr IntKey KEY_DATA_ID_CURRENT_SKIN{"KEY_DATA_ID_CURRENT_SKIN", 0};  // GameSkins
/// GameSkins: the trial skin of the next map; absent (read as -1): none.
inline constexpr IntKey KEY_DATA_ID_TRY_SKIN{"KEY_DATA_ID_TRY_SKIN", -1};
inline constexpr PresenceKey KEYRATE{"KEYRATE", PresenceMark::KeyText};  // RatePanel: the player has rated

// Tunable settings (GameSettings and the ad managers); remote configuration overwrites them.
inline constexpr IntKey TIME_FREE_SPIN{"TIME_FREE_SPIN", 12};
inline constexpr IntKey OPEN_CLAIM_ADS_PANEL{"OPEN_CLAIM_ADS_PANEL", 0};
inline constexpr IntKey COIN_SHOT{"COIN_SHOT", 10};
inline constexpr TextKey LEGACY_VERSION{"LEGACY_VERSION", ""};
inline constexpr TextKey FORCE_VERSION{"FORCE_VERSION", ""};
inline constexpr IntKey SHOW_INTER_RESTART{"SHOW_INTER_RESTART", 0};
inline constexpr IntKey SHOW_INTER_PAUSE{"SHOW_INTER_PAUSE", 0};                // setting SHOW_INTER_PAUSE_TO_MAIN
inline constexpr IntKey SHOW_INTER_SELECT_LEVEL{"SHOW_INTER_SELECT_LEVEL", 0};  // setting SHOW_INTER_WIN_TO_LEVEL
inline constexpr TextKey LEVEL_RATE{"LEVEL_RATE", ",6,14,26,38,46,58,66,78,88,"};
/// Empty on a release build; a development run on a desktop defaults to its own device identifier
/// (GameSettings works that out).
inline constexpr TextKey DEVICE_CHEAT{"DEVICE_CHEAT", ""};
inline constexpr IntKey SHOW_BANNER_GAMEPLAY{"SHOW_BANNER_GAMEPLAY", 0};
inline constexpr IntKey LEVEL_SHOW_GIFT_SPIN{"LEVEL_SHOW_GIFT_SPIN", 12};
inline constexpr IntKey LEVEL_SHOW_X2_COIN{"LEVEL_SHOW_X2_COIN", 10};
inline constexpr IntKey LEVEL_SHOW_SHOP{"LEVEL_SHOW_SHOP", 5};
inline constexpr IntKey MIN_LEVEL_NOT_SHOWINTERTITIAL{"MIN_LEVEL_NOT_SHOWINTERTITIAL", 2};  // ad rules
inline constexpr IntKey MIN_LEVEL_NOT_BANNER{"MIN_LEVEL_NOT_BANNER", 2};                    // ad rules
inline constexpr IntKey TIME_SHOWREWARD_NOT_SHOWINTERTITIAL{"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", 15};
inline constexpr IntKey TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL{"TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL", 15};
inline constexpr IntKey OPEN_ADS_ENABLE{"OPEN_ADS_ENABLE", 1};          // app-open ads
inline constexpr IntKey COUNT_OPEN_SHOW_ADS{"COUNT_OPEN_SHOW_ADS", 3};  // app-open ads
inline constexpr IntKey TIME_PAUSE_SHOW_ADS{"TIME_PAUSE_SHOW_ADS", 10};  // app-open ads

// Other subsystems.
inline constexpr PresenceKey MUSIC{"MUSIC", PresenceMark::IntOne};          // AudioManager: music off
inline constexpr PresenceKey SOUND{"SOUND", PresenceMark::IntOne};          // AudioManager: effects off
inline constexpr PresenceKey VIBRATION{"VIBRATION", PresenceMark::IntOne};  // AudioManager: vibration off
/// Spin panel: spins counted toward the milestones (stops at the last milestone's count).
inline constexpr IntKey KEY_DATA_COUNT_SPIN_ACCUMULATION{"KEY_DATA_COUNT_SPIN_ACCUMULATION", 0};
/// Spin panel: claimed milestones, ",3,,5," after claims 3 then 5.
inline constexpr TextKey KEY_STRING_REWARD_CLAIM_DONE{"KEY_STRING_REWARD_CLAIM_DONE", ""};
/// ShopManager: day of the month (1 to 31) the daily free gift was last taken; absent (0): available.
inline constexpr IntKey CAN_FREE_GIFT_IN_SHOP{"CanFreeGiftInShop", 0};
/// Gift panel: ad views banked toward gift-card skins. Absent: the panel's scene value
/// numberAdsFirstTimeUnlock, which its owner passes as the default.
inline constexpr IntKey KEY_NUMBER_ADS_IN_INVEN{"KEY_NUMBER_ADS_IN_INVEN", 0};
// Power-up pickups: taken once.
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_GROW{"KEY_FIRST_TIME_EAT_POWER_UP_GROW", PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_FIREFLOWER{"KEY_FIRST_TIME_EAT_POWER_UP_FIREFLOWER",
                                                                   PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_ICEFLOWER{"KEY_FIRST_TIME_EAT_POWER_UP_ICEFLOWER",
                                                                  PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_MAGNET{"KEY_FIRST_TIME_EAT_POWER_UP_MAGNET",
                                                               PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_IMMORTAL{"KEY_FIRST_TIME_EAT_POWER_UP_IMMORTAL",
                                                                 PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_POWER_UP_DINO{"KEY_FIRST_TIME_EAT_POWER_UP_DINO", PresenceMark::KeyText};
inline constexpr PresenceKey KEY_FIRST_TIME_EAT_HEARTH_IN_GAME{"KEY_FIRST_TIME_EAT_HEARTH_IN_GAME", PresenceMark::IntOne};
inline constexpr PresenceKey KEY_FIRST_TIME_TRY_SKIN_IN_GAME{"KEY_FIRST_TIME_TRY_SKIN_IN_GAME", PresenceMark::KeyText};
inline constexpr IntKey COUNT_OPEN_GAME{"COUNT_OPEN_GAME", 0};  // app-open ads: application starts
/// Ad revenue reporting, per ad format ("interstitial", "video_rewarded"): revenue not yet reported,
/// and when it was last reported (absent: now, worked out by the owner).
inline constexpr ComposedFloatKey REVENUE_AD{"revenueAd", 0.0f};
inline constexpr ComposedTextKey TIME_LOGIN_CHECK_REV{"time_login_check_rev"};

}  // namespace StoreKeys
