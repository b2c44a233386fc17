#pragma once
#include <algorithm>
#include <climits>

/// a + b, stopped at the edges of the int range instead of wrapping: balances and scores never
/// turn negative from a large reward.
inline int AddClamped(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
