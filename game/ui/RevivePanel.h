#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

/// The offer after a death with no heart left past the first section: watch a video to respawn at
/// the last checkpoint, or decline. The game stands still while it is open; its countdown of
/// `numberCountDown` seconds runs on real time and declines by itself at 0. "No thanks" appears
/// only after 2 s, so a tap meant for the game cannot throw the offer away.
class RevivePanel final : public engine::Component {
 public:
  static constexpr float kNoThanksDelay = 2;
  /// Clock sums of frame deltas may fall this far short of a due time.
  static constexpr double kTimeTolerance = 1e-4;

  engine::Ref<engine::RectTransform> panelAds;
  /// Seconds offered.
  int numberCountDown = 5;
  int currentTime = 0;
  engine::Ref<engine::Label> textCountDown;
  engine::Ref<engine::Button> buttonRevive;
  engine::Ref<engine::Button> buttonNoThanks;

  void OnclickButtonRevive();
  /// The failed-level panel instead (also the countdown's end).
  void OnclickButtonNoThanks();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(RevivePanel, panelAds, numberCountDown, textCountDown, buttonRevive, buttonNoThanks)

 private:
  engine::Routine CountDown();
  engine::Routine ShowNoThanksLater();
  void Redraw();
};
