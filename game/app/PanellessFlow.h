#pragma once
#include "game/core/SessionPanels.h"

/// The end-of-run flow of a windowed game while no panel manager is registered: a win goes on to
/// the next map, a death without hearts or a time-out plays the map again, each after a short
/// pause; prompts close at once and a start gift counts as declined.
class PanellessFlow final : public SessionPanels {
 public:
  static constexpr float kPause = 1.5f;

  void SetActiveGameplayPanel(bool) override {}
  void SetActiveInvisiblePanel(bool) override {}
  void ShowTransition() override {}
  void ShowRate(Action onClose) override;
  void ShowGiftForYou(const DataGiftForYou& gift, Action decline) override;
  void ShowNewSkin(int) override { NextMap(); }
  void ShowGetGold() override { NextMap(); }
  void ShowVictory() override { NextMap(); }
  void ShowRevive() override { Replay(); }
  void ShowFailedLevel() override { Replay(); }
  void ShowMapLoadFailed(int map) override;

 private:
  void NextMap();
  void Replay();
};
