#pragma once
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The failed-level panel (time ran out, or the revive was declined): skip the map by a video,
/// play it again, or go to the level select. The hero shows in the skin he wore. The game stands
/// still while it is open.
class FalseLevelPanel final : public engine::Component {
 public:
  static constexpr const char* kHeroAnimation = "idle_mainMenu";

  engine::Ref<engine::RectTransform> panelAds;
  engine::Ref<engine::Button> buttonNextLevel;
  engine::Ref<engine::Button> buttonSelectLevel;
  engine::Ref<engine::Button> buttonReplay;
  engine::Ref<engine::SkeletonGraphic> skeleton;

  /// A video; once watched the map counts as won.
  void OnclickButtonNextLevel();
  void OnclickButtonSelectLevel();
  void OnclickButtonReplay();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(FalseLevelPanel, panelAds, buttonNextLevel, buttonSelectLevel, buttonReplay, skeleton)
};
