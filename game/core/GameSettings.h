#pragma once
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/StoreKeys.h"
#include "game/core/StoredSetting.h"

class GameManager;

/// GameManager's tunable settings and the checks they drive. Each setting is a static property
/// backed by its store key (GameManager::COIN_SHOT.Get(), .Set(v)); the remote configuration writes
/// them all when a fetch completes, without saving at once. Values that arrive as 64-bit integers
/// are stored as 32-bit ones by the remote configuration.
class GameSettings {
  /// DEVICE_CHEAT before a value arrives: this device on a development run, else empty.
  static std::string DefaultDeviceCheat();

 public:
  static constexpr IntSetting TIME_FREE_SPIN{StoreKeys::TIME_FREE_SPIN};
  static constexpr IntSetting OPEN_CLAIM_ADS_PANEL{StoreKeys::OPEN_CLAIM_ADS_PANEL};
  static constexpr IntSetting NUMBER_HEALRTH_OWN_START_GAME{StoreKeys::NUMBER_HEALRTH_OWN_START_GAME};
  static constexpr IntSetting COIN_SHOT{StoreKeys::COIN_SHOT};
  static constexpr TextSetting LEGACY_VERSION{StoreKeys::LEGACY_VERSION};
  static constexpr TextSetting FORCE_VERSION{StoreKeys::FORCE_VERSION};
  static constexpr IntSetting SHOW_INTER_RESTART{StoreKeys::SHOW_INTER_RESTART};
  static constexpr IntSetting SHOW_INTER_PAUSE_TO_MAIN{StoreKeys::SHOW_INTER_PAUSE};
  static constexpr IntSetting SHOW_INTER_WIN_TO_LEVEL{StoreKeys::SHOW_INTER_SELECT_LEVEL};
  static constexpr TextSetting LEVEL_RATE{StoreKeys::LEVEL_RATE};
  static constexpr TextSetting DEVICE_CHEAT{StoreKeys::DEVICE_CHEAT, &DefaultDeviceCheat};
  static constexpr IntSetting SHOW_BANNER_GAMEPLAY{StoreKeys::SHOW_BANNER_GAMEPLAY};
  static constexpr IntSetting LEVEL_SHOW_GIFT_SPIN{StoreKeys::LEVEL_SHOW_GIFT_SPIN};
  static constexpr IntSetting LEVEL_SHOW_X2_COIN{StoreKeys::LEVEL_SHOW_X2_COIN};
  static constexpr IntSetting LEVEL_SHOW_SHOP{StoreKeys::LEVEL_SHOW_SHOP};

  /// A development build on a desktop: DEVICE_CHEAT lists this machine until a value arrives.
#if !defined(NDEBUG) && !defined(__ANDROID__)
  static constexpr bool kDevelopmentRun = true;
#else
  static constexpr bool kDevelopmentRun = false;
#endif

  /// A debug log overlay, switched on at start on listed debug devices; set in the scene.
  engine::Ref<engine::GameObject> reporter;
  /// A version check is due: set when the manager is created and whenever remote settings have
  /// been applied (RequestVersionCheck).
  bool _checkUpdate = false;

  void OnManagerAwake();
  void OnManagerStart();
  void OnManagerUpdate() {}

  /// Marks the version check as due again; the remote configuration calls it after applying values.
  void RequestVersionCheck() { _checkUpdate = true; }
  /// When due: logs this build's tag and opens the forced update prompt if FORCE_VERSION lists it,
  /// else the optional one if LEGACY_VERSION does; then no check is due. The main menu calls it
  /// every time it opens.
  void CheckUpdateVersion();
  /// Puts `str` on the system clipboard (logged as a warning when there is none, e.g. headless).
  static void CopyToClipboard(std::string_view str);
  /// The debug-device action: copies this device's identifier to the clipboard, and on a listed
  /// device unlocks every map and sets the coins to 89678.
  void CheckCheatDevice();
  /// Whether DEVICE_CHEAT lists this device.
  static bool IsCheatDevice();

 protected:
  ~GameSettings() = default;

 private:
  GameManager& manager();
};
