#pragma once

/// The scoring events of the score table.
enum class TypeOfBonusScore : int {
  FinishGame = 0,
  BornItemFromBrick = 1,
  BornCoinFromBrickNormal = 2,
  FinishCheckpoint = 3,
  EatGrow = 4,
  EatCoin = 5,
  EatStar = 6,
  KillEnemy = 7,
  KillComBoEnemy = 8,
};
