#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/BonusScoreText.h"

/// The floating score text in the world: each time it is spawned it rises 1.5 units and drifts
/// up to 1.1 units sideways over 0.35 s of game time, drawn in the sorting layer "Die" above the
/// map; on arrival its points join the map score and it goes back to the pool. The points are set
/// right after the spawn (SetScoreCurrent), before it arrives.
class TextBonusCore final : public BonusScoreText {
 public:
  static constexpr float kRise = 1.5f;
  static constexpr float kDrift = 1.1f;
  static constexpr float kRiseSeconds = 0.35f;
  static constexpr const char* kSortingLayer = "Die";

  engine::Ref<engine::TextRenderer> textScore;
  int scoreCurrent = 0;

  void SetScoreCurrent(int score) override;

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(TextBonusCore, textScore)

 private:
  void Arrive();
  engine::Tween rise_;
};
