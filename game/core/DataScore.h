#pragma once
#include "game/core/TypeOfBonusScore.h"

/// A row of the score table: the points one scoring event is worth.
struct DataScore {
  TypeOfBonusScore typeOfBonusScore = TypeOfBonusScore::FinishGame;
  int bonusScore = 0;
};
