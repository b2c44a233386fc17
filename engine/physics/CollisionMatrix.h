#pragma once
#include <array>
#include <cstdint>

namespace engine {

/// Which of the 32 object layers touch which: a symmetric 32x32 table. Every pair collides until
/// told otherwise. A change applies to existing contacts at the next step (a pair that may no
/// longer touch ends there).
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(~std::uint32_t{0}); }

  bool Collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (rows_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
  }
  /// Sets one pair (and its mirror). Layers outside 0..31 are ignored.
  void Set(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    SetBit(a, b, collide);
    SetBit(b, a, collide);
  }
  /// Every pair on or every pair off.
  void SetAll(bool collide) { rows_.fill(collide ? ~std::uint32_t{0} : 0); }
  /// The layers that layer `a` touches, as a mask.
  std::uint32_t Row(int a) const { return a < 0 || a > 31 ? 0 : rows_[static_cast<std::size_t>(a)]; }

  bool operator==(const CollisionMatrix&) const = default;

 private:
  void SetBit(int row, int column, bool on) {
    std::uint32_t& r = rows_[static_cast<std::size_t>(row)];
    const std::uint32_t bit = std::uint32_t{1} << column;
    r = on ? (r | bit) : (r & ~bit);
  }
  std::array<std::uint32_t, 32> rows_{};
};

}  // namespace engine
