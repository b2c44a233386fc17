#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/TypeOfPowerUpBullet.h"
#include "game/ui/StarUI.h"

/// The in-game HUD: score, time, the star row, the coin counter, pause and shop buttons, the shot
/// button's icon and price, the pipe button, the boss's health bar, the three tutorial pages and
/// the fireworks of a win. It learns what to show from the event channels: score and time (and
/// respawns) for the whole run, so a hidden HUD stays up to date; stars, shot powers, the pipe
/// button and the fireworks once it has started.
///
/// Losing focus or going to the background while a map is played opens the pause panel, so the
/// game's clock stops and nothing can happen to the hero while the player is away.
class GamePlayPanel final : public engine::Component {
 public:
  static constexpr float kStarFlightSeconds = 1;
  static constexpr float kFireworkSeconds = 2;
  static constexpr float kSnapshotSeconds = 1;

  engine::Ref<engine::Button> buttonPause;
  engine::Ref<engine::Button> buttonShop;
  std::string snapshotGameplay = "Gameplay";
  std::vector<engine::Ref<StarUI>> listStar;
  engine::Ref<engine::GameObject> imageStar;
  engine::Ref<engine::Label> textPriceShot;
  engine::Ref<engine::Label> textScore;
  engine::Ref<engine::Label> textTime;
  engine::Ref<engine::GameObject> imageBullet;
  engine::Ref<engine::GameObject> fireBullet;
  engine::Ref<engine::GameObject> snowBullet;
  engine::Ref<engine::GameObject> dinoBullet;
  engine::Ref<engine::GameObject> buttonDown;
  engine::Ref<engine::Image> hpBar;
  /// The icon holder's local position at rest, taken when the panel wakes.
  engine::Vec3 rootImageFireBullet;
  engine::Ref<engine::GameObject> tutorial1;
  engine::Ref<engine::GameObject> tutorial2;
  engine::Ref<engine::GameObject> tutorial3;
  engine::Ref<engine::Button> buttonTutorial1;
  engine::Ref<engine::Button> buttonTutorial2;
  engine::Ref<engine::Button> buttonTutorial3;
  /// The world position of the star the hero took last; the star writes it.
  static inline engine::Vec3 transStar;
  engine::Ref<engine::GameObject> effectFirework;
  std::shared_ptr<const engine::AudioClip> audioWin;
  engine::Ref<engine::RectTransform> panelAds;

  /// Stars as collected so far, the fire icon with its price, the pipe button hidden.
  void SetDefaultsUI();
  /// Lights slot i (from 0) exactly when i < numberCurrentStar.
  void Action(int numberCurrentStar);
  /// Flies the star image from the star taken to slot `numberCurrentStar` (from 1) over 1 s and
  /// lights the slots when it lands; 0 or less lights them at once.
  void UpdateListStar(int numberCurrentStar);
  /// Fire, Snow or Dino: only that icon shows; anything else changes nothing.
  void SetUIButtonShot(TypeOfPowerUpBullet typeBullet);
  /// With a power the icon fills the button and the price hides (such shots are free).
  void SetPosImageBullet(bool isPower);
  void SetTextScore();
  void SetTextTime(int time);
  void SetActiveButtonDown(bool isActive);
  void OnclickButtonPause();
  void OnclickButtonShop();
  void OnEffectFirework();
  /// The boss's health bar (its parent object) and its fill from 0 to 1.
  void SetActiveHPBar(bool isActive);
  void SetFillHpBar(float fill);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

  QR_FIELDS(GamePlayPanel, buttonPause, buttonShop, snapshotGameplay, listStar, imageStar, textPriceShot, textScore,
            textTime, imageBullet, fireBullet, snowBullet, dinoBullet, buttonDown, hpBar, tutorial1, tutorial2,
            tutorial3, buttonTutorial1, buttonTutorial2, buttonTutorial3, effectFirework, audioWin, panelAds)

 private:
  static void Show(const engine::Ref<engine::GameObject>& object, bool show);
  void BindButtons();
  bool CanPauseNow() const;
  engine::Tween starFlight_;
};
