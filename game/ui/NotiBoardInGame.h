#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/gui/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/RoutineScheduler.h"

/// The notice board: every text posted on RxManager::ActionNotice ("Coming Soon!", "Not enough
/// coin !", "Video Ads are unvailable at the moment") shows on it for 1.5 s of real time. A second
/// notice within that time replaces the text and restarts the wait. It must be switched on once
/// when the scene is made, so it hears notices from then on; it hides itself when it first starts.
class NotiBoardInGame final : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.5f;

  engine::Ref<engine::Label> textNoti;
  /// The running hide routine, or none.
  engine::RoutineHandle cou;

  void ShowNoti(const std::string& text);

  void Awake() override;
  void Start() override;

  QR_FIELDS(NotiBoardInGame, textNoti)

 private:
  engine::Routine HideLater();
};
