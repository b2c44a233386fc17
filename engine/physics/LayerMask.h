#pragma once
#include <cstdint>

namespace engine {

/// A set of the 32 object layers, one bit per layer (bit n = layer n), for casts and overlap tests.
using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }
constexpr bool LayerInMask(int layer, LayerMask mask) { return (LayerBit(layer) & mask) != 0; }
constexpr LayerMask kAllLayers = ~LayerMask{0};

}  // namespace engine
