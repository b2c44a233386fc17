#pragma once
#include <memory>

#include "engine/scene/Component.h"

class Pool;

/// Marks a copy made by a pool with the pool it returns to. The link reads empty once the pool is
/// gone (its SmartPool destroyed), so a copy parked elsewhere never reaches a freed pool.
class PoolIdentify final : public engine::Component {
 public:
  std::weak_ptr<Pool> pool;
};
