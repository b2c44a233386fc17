#pragma once

/// The coin icon size of a floating reward label; Null shows the big icon.
enum class TypeOfIconCoin : int {
  Null = 0,
  Small = 1,
  Medium = 2,
  Big = 3,
};
