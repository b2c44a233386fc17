#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// A sliding on/off toggle: `blueBox` shows while on, the knob `dot` rests at `pointDotOn` or
/// `pointDotOff` (their local positions). Opening it shows the stored state at once; a click slides
/// the knob over `timeSwitch` seconds of real time (it works inside paused panels) and flips the
/// stored state. Subclasses say which state it shows.
class StatusInGame : public engine::Component {
 public:
  engine::Ref<engine::Button> thisButton;  // the button on this object when not set
  engine::Ref<engine::GameObject> blueBox;
  engine::Ref<engine::GameObject> dot;
  engine::Ref<engine::GameObject> pointDotOff;
  engine::Ref<engine::GameObject> pointDotOn;
  bool isCurrentStatus = false;
  float timeSwitch = 0.2f;

  /// The stored state; false in the base.
  virtual bool GetCurrentStatus() { return false; }
  /// Flips the stored state; nothing in the base.
  virtual void SetCurrentStatus() {}

  void OnclickButtonSwitchStatus();
  void SetOnStatus();
  void SetOffStatus();

  void Awake() override;
  void OnEnable() override;

  QR_FIELDS(StatusInGame, thisButton, blueBox, dot, pointDotOff, pointDotOn, timeSwitch)

 private:
  void Show(bool on, bool slide);
};
