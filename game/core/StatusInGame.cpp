/*
 * Keeps the shown state in isCurrentStatus and sends each change of display through Show. Enabling
 * reads the state from GetCurrentStatus and places the knob without a slide. A click turns the
 * display to the opposite of what is shown, then calls SetCurrentStatus so that a subclass flips
 * its stored value too.
 */
#include "game/core/StatusInGame.h"

#include "engine/tween/Tweens.h"

void StatusInGame::Awake() {
  if (!thisButton) thisButton = gameObject().GetComponent<engine::Button>();
  if (thisButton) thisButton->AddClickListener([this] { OnclickButtonSwitchStatus(); }, this);
}

void StatusInGame::OnEnable() { Show(GetCurrentStatus(), false); }

void StatusInGame::OnclickButtonSwitchStatus() {
  if (isCurrentStatus) {
    SetOffStatus();
  } else {
    SetOnStatus();
  }
  SetCurrentStatus();
}

void StatusInGame::SetOnStatus() { Show(true, true); }
void StatusInGame::SetOffStatus() { Show(false, true); }

void StatusInGame::Show(bool on, bool slide) {
  // Set before the early return below, so the state and the box still change when the knob or its
  // rest point is missing.
  isCurrentStatus = on;
  if (blueBox) blueBox->SetActive(on);
  const engine::Ref<engine::GameObject>& point = on ? pointDotOn : pointDotOff;
  if (!dot || !point) return;
  engine::Transform& knob = dot->transform();
  // A slide still running from an earlier click must not carry the knob on past this state.
  engine::Tweens::Kill(&knob);
  const engine::Vec3 target = point->transform().localPosition();
  // A `timeSwitch` of zero or less puts the knob in place at once, even on a click.
  if (slide && timeSwitch > 0) {
    engine::Tweens::LocalMove(knob, target, timeSwitch).SetUpdate(true);
  } else {
    knob.SetLocalPosition(target);
  }
}
