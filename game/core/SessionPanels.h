#pragma once
#include <functional>

#include "game/core/DataGiftForYou.h"
#include "game/core/HookSlot.h"

/// The panels the session opens, as the panel manager provides them. The panel manager registers
/// an implementation (HookSlot::Register); without one, the session goes on as if each panel had
/// closed at once (a rate prompt runs its closing action, a gift counts as declined), so headless
/// runs and tests flow through a whole play-through.
class SessionPanels : public HookSlot<SessionPanels> {
 public:
  using Action = std::function<void()>;

  virtual void SetActiveGameplayPanel(bool active) = 0;
  /// The transparent panel that swallows every touch.
  virtual void SetActiveInvisiblePanel(bool active) = 0;
  virtual void ShowTransition() = 0;
  /// The rate prompt; `onClose` runs when the player closes it, whatever the choice.
  virtual void ShowRate(Action onClose) = 0;
  /// The map's start gift. Claiming drops the gift's item (the panel's own work); `decline` runs
  /// when the player declines.
  virtual void ShowGiftForYou(const DataGiftForYou& gift, Action decline) = 0;
  /// The skin won with this map; leads on to the victory panel when closed.
  virtual void ShowNewSkin(int idSkin) = 0;
  /// Leads on to the victory panel when closed.
  virtual void ShowGetGold() = 0;
  virtual void ShowVictory() = 0;
  virtual void ShowRevive() = 0;
  virtual void ShowFailedLevel() = 0;
  /// A map could not be loaded: leave the loading or transition screen for the menu the player
  /// came from. The previous map, if any, is still in place.
  virtual void ShowMapLoadFailed(int map) = 0;

 protected:
  ~SessionPanels() = default;
};
