#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Stable in-place sort for lists that are almost always still in order from the last frame:
/// one pass when nothing moved, and no allocation (std::stable_sort may allocate).
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!less(items[i], items[i - 1])) continue;
    T moving = std::move(items[i]);
    std::size_t j = i;
    for (; j > 0 && less(moving, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(moving);
  }
}

}  // namespace engine
