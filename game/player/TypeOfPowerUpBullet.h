#pragma once

/// The shot kind the hero holds, shown by the HUD's shoot button.
enum class TypeOfPowerUpBullet { Fire = 0, Snow = 1, Dino = 2 };
