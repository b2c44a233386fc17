#pragma once
#include <cstdint>

#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

/// The pause panel over the HUD: back to the main menu, replay, skip the map by a video, or tap
/// anywhere else (or the pause key) to play on. The game stands still while it is open; its body
/// pops in on real time.
class PausePanel final : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.5f;

  engine::Ref<engine::RectTransform> panelAds;
  engine::Ref<engine::Button> buttonMain;
  engine::Ref<engine::Button> buttonReplay;
  engine::Ref<engine::Button> buttonSkipLevel;
  engine::Ref<engine::Button> buttonTaptoClose;
  /// The panel's body, animated.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Label> textNumberLevel;

  void OnclickButtonMain();
  void OnclickButtonReplay();
  void OnclickButtonTaptoClose();
  /// A video; once watched the map counts as won with what was collected so far.
  void OnclickButtonSkipLevel();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(PausePanel, panelAds, buttonMain, buttonReplay, buttonSkipLevel, buttonTaptoClose, content,
            textNumberLevel)

 private:
  engine::Tween pop_;
  std::uint64_t openedFrame_ = 0;
};
