#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// The cover between two screens (a replay, the end of loading): two halves that meet in the
/// middle cover the screen for 1 s, then slide apart over 2 s and the panel hides itself. It runs
/// on real time, so pauses do not hold it.
class TransitionPanel final : public engine::Component {
 public:
  static constexpr float kCoverSeconds = 1;
  static constexpr float kOpenSeconds = 2;

  /// The halves, each covering its side of the screen while at local x = 0: imageCircle1 leaves
  /// to the right, imageCircle2 to the left.
  engine::Ref<engine::GameObject> imageCircle1;
  engine::Ref<engine::GameObject> imageCircle2;
  /// How far each half slides (canvas units).
  float rootLocalPoint = 1800;

  void OnEnable() override;

  QR_FIELDS(TransitionPanel, imageCircle1, imageCircle2, rootLocalPoint)

 private:
  engine::Routine Open();
  void Close();
  static void PutAtCentre(engine::GameObject* half);
};
