#pragma once
#include "engine/scene/Component.h"

/// The floating score text's display, on the root of the score text template. Spawned by
/// GameManager::SpawnScoreInMap, which sets its points right after the spawn; the text adds them
/// to the map score itself (SetScoreInCurrentMap) when its rise ends.
class BonusScoreText : public engine::Component {
 public:
  virtual void SetScoreCurrent(int score) = 0;
};
