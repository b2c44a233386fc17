#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/World.h"
#include "engine/math/Vec.h"

namespace engine {

class CameraBoundaryZone;
class CameraFollower;
class CameraShake;

/// Runs the cameras of one world after every per-frame handler (the AfterLateUpdate phase), so the
/// influences and moves of that frame are all in: shakes come off, followers follow (on game time),
/// shakes advance and go back on. A per-world service; camera components register themselves.
class CameraSystem final : public WorldService, public FrameSystem {
 public:
  static CameraSystem& Current() { return World::Current().Service<CameraSystem>(); }

  CameraSystem();
  ~CameraSystem() override;
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

  void OnFrame(FramePhase phase) override;

  void Add(CameraFollower& follower);
  void Remove(CameraFollower& follower);
  void Add(CameraShake& shake);
  void Remove(CameraShake& shake);
  void Add(CameraBoundaryZone& zone);
  void Remove(CameraBoundaryZone& zone);

  /// The zone switched on last among those holding `point`, or null.
  const CameraBoundaryZone* ZoneAt(Vec2 point) const;

 private:
  World* world_;
  std::vector<CameraFollower*> followers_;
  std::vector<CameraShake*> shakes_;
  std::vector<CameraBoundaryZone*> zones_;
  std::uint64_t activations_ = 0;
};

}  // namespace engine
