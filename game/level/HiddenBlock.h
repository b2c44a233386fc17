#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Ref.h"
#include "game/level/FadingCover.h"

class HiddenBlockParent;

/// One cover of a secret place (its picture and trigger box on its object), in the group of the
/// HiddenBlockParent above it. Anything entering it fades the whole group; covers do not come back.
class HiddenBlock final : public FadingCover {
 public:
  /// The group, found above it whenever it is switched on.
  engine::Ref<HiddenBlockParent> hidden;

  /// Starts the fade and switches the trigger box off.
  void SetColor();

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  QR_FIELDS_EXTEND(HiddenBlock, FadingCover)

 private:
  void Discover();

  engine::Ref<engine::BoxCollider2D> box_;
};
