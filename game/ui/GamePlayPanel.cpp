/*
 * Keeps the in-game HUD in step with the run. Awake and Start subscribe to the RxManager channels,
 * whose handlers each update one part of the display, and OnEnable puts stars, shot icon, price
 * and pipe button back to their defaults each time the HUD is shown. The HUD's pause button opens
 * the pause panel directly, while the pad and the loss of focus must first pass CanPauseNow. Unset
 * references are skipped throughout, so a HUD laid out with fewer parts still runs.
 */
#include "game/ui/GamePlayPanel.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void GamePlayPanel::Awake() {
  // Must be read before SetPosImageBullet first runs, since that method writes this value back
  // whenever no power is active.
  if (imageBullet) rootImageFireBullet = imageBullet->transform().localPosition();
  RxManager::ResetUIGameplay.Subscribe([this](bool) { SetDefaultsUI(); }).AddTo(*this);
  RxManager::BonusScoreInCurrentMap.Subscribe([this](bool) { SetTextScore(); }).AddTo(*this);
  RxManager::CountDownTimePlayGame.Subscribe([this](int time) { SetTextTime(time); }).AddTo(*this);
  engine::InputSystem::Current().AddButtonListener(
      [this](engine::InputButton button, bool pressed) {
        // Only the press counts, or one push of the button would ask for the panel a second time
        // on its release.
        if (button == engine::InputButton::Pause && pressed && CanPauseNow()) OnclickButtonPause();
      },
      this);
  BindButtons();
}

void GamePlayPanel::Start() {
  RxManager::CollectStarInGame.Subscribe([this](int stars) { UpdateListStar(stars); }).AddTo(*this);
  RxManager::PowerFlower.Subscribe([this](TypeOfPowerUpBullet type) { SetUIButtonShot(type); }).AddTo(*this);
  RxManager::EndPowerBullet.Subscribe([this](bool isPower) { SetPosImageBullet(isPower); }).AddTo(*this);
  RxManager::SetActiveButtonDown.Subscribe([this](bool show) { SetActiveButtonDown(show); }).AddTo(*this);
  RxManager::EffectWinGame.Subscribe([this](bool) { OnEffectFirework(); }).AddTo(*this);
}

void GamePlayPanel::OnEnable() {
  SetDefaultsUI();
  UiServices& services = UiServices::Current();
  services.TransitionToSnapshot(snapshotGameplay, kSnapshotSeconds);
  services.PlayMusicGamePlay();
  // Both branches pass panelAds on, so the services learn of a missing banner as well as of a
  // shown one; with the setting at 0, a banner left from another screen is hidden too.
  if (GameManager::SHOW_BANNER_GAMEPLAY.Get() != 0) {
    services.ShowBannerBottom(panelAds.Get());
  } else {
    services.HideBanner();
    services.SetNoBanner(panelAds.Get());
  }
}

void GamePlayPanel::BindButtons() {
  if (buttonPause) buttonPause->AddClickListener([this] { OnclickButtonPause(); }, this);
  if (buttonShop) buttonShop->AddClickListener([this] { OnclickButtonShop(); }, this);
  // Makes one tutorial step: a click hides `from` and shows `to`. The listener keeps Refs and
  // tests them at the click, and a null `to` ends the chain, as on the third page.
  const auto page = [this](engine::Button* button, engine::GameObject* from, engine::GameObject* to) {
    if (button == nullptr) return;
    engine::Ref<engine::GameObject> hide = from;
    engine::Ref<engine::GameObject> show = to;
    button->AddClickListener([hide, show] {
      if (hide) hide->SetActive(false);
      if (show) show->SetActive(true);
    }, this);
  };
  page(buttonTutorial1.Get(), tutorial1.Get(), tutorial2.Get());
  page(buttonTutorial2.Get(), tutorial2.Get(), tutorial3.Get());
  page(buttonTutorial3.Get(), tutorial3.Get(), nullptr);
}

void GamePlayPanel::SetDefaultsUI() {
  GameManager* manager = GameManager::Instance();
  Action(manager != nullptr ? manager->GetStarInCurrentMap() : 0);
  if (textPriceShot) textPriceShot->text = "-" + std::to_string(GameManager::COIN_SHOT.Get());
  SetUIButtonShot(TypeOfPowerUpBullet::Fire);
  SetPosImageBullet(false);
  Show(buttonDown, false);
}

void GamePlayPanel::Action(int numberCurrentStar) {
  // With a count of 2, slots 0 and 1 light and slot 2 goes dark. The index is cast to int because
  // a negative count, compared as unsigned, would become huge and light the whole row.
  for (std::size_t i = 0; i < listStar.size(); ++i) {
    if (listStar[i]) listStar[i]->SetOnStar(static_cast<int>(i) < numberCurrentStar);
  }
}

void GamePlayPanel::UpdateListStar(int numberCurrentStar) {
  // An earlier flight moves the same image towards another slot, so it has to end before a new one
  // starts.
  starFlight_.Kill();
  // Stars count from 1 and slots from 0, so star 2 lands on listStar[1]. The range is tested
  // before the element is read: star 4 in a row of three takes the immediate path below and never
  // touches listStar[3].
  const bool hasSlot = numberCurrentStar >= 1 && numberCurrentStar <= static_cast<int>(listStar.size()) &&
                       listStar[numberCurrentStar - 1];
  if (numberCurrentStar <= 0 || !imageStar || !hasSlot) {
    Show(imageStar, false);
    Action(numberCurrentStar);
    return;
  }
  GameManager* manager = GameManager::Instance();
  engine::Transform& star = imageStar->transform();
  imageStar->SetActive(true);
  // transStar is a position in the map, while the slot lies in the interface's space, so it is
  // converted before the flight begins.
  star.SetPosition(manager != nullptr ? manager->GameplayToUI(transStar) : transStar);
  const engine::Vec3 slot = listStar[numberCurrentStar - 1]->transform().position();
  // The count is captured by value, so landing lights the row for this star. Until then the row
  // keeps its earlier state.
  starFlight_ = engine::Tweens::Move(star, slot, kStarFlightSeconds)
                    .SetEase(engine::Ease::InOutQuad)
                    .OnComplete([this, numberCurrentStar] {
                      Show(imageStar, false);
                      Action(numberCurrentStar);
                    });
}

void GamePlayPanel::SetUIButtonShot(TypeOfPowerUpBullet typeBullet) {
  // Without this early return, any other type would fail all three comparisons below and leave the
  // button with no icon.
  if (typeBullet != TypeOfPowerUpBullet::Fire && typeBullet != TypeOfPowerUpBullet::Snow &&
      typeBullet != TypeOfPowerUpBullet::Dino) {
    return;
  }
  Show(fireBullet, typeBullet == TypeOfPowerUpBullet::Fire);
  Show(snowBullet, typeBullet == TypeOfPowerUpBullet::Snow);
  Show(dinoBullet, typeBullet == TypeOfPowerUpBullet::Dino);
}

void GamePlayPanel::SetPosImageBullet(bool isPower) {
  // Zero puts the holder at its parent's origin, the middle of the shot button; the rest position
  // lies higher, clear of the price.
  if (imageBullet) imageBullet->transform().SetLocalPosition(isPower ? engine::Vec3{} : rootImageFireBullet);
  if (textPriceShot) textPriceShot->gameObject().SetActive(!isPower);
}

void GamePlayPanel::SetTextScore() {
  if (!textScore) return;
  GameManager* manager = GameManager::Instance();
  textScore->text = "Score\n" + std::to_string(manager != nullptr ? manager->GetScoreCurrentMap() : 0);
}

void GamePlayPanel::SetTextTime(int time) {
  if (textTime) textTime->text = "Time\n" + std::to_string(time);
}

void GamePlayPanel::SetActiveButtonDown(bool isActive) { Show(buttonDown, isActive); }

void GamePlayPanel::OnclickButtonPause() {
  if (UIManager* panels = UIManager::Instance()) panels->SetActivePausePanel(true);
}

void GamePlayPanel::OnclickButtonShop() {
  if (UIManager* panels = UIManager::Instance()) panels->OpenShop(true);
}

void GamePlayPanel::OnEffectFirework() {
  RxManager::playAudioE.OnNext(audioWin.get());
  Show(effectFirework, true);
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  // The delayed call gets its own Ref, tested when the 2 s are over, and so reads no member of
  // this panel.
  engine::Ref<engine::GameObject> effect = effectFirework;
  manager->DelayByTime(kFireworkSeconds, [effect] {
    if (effect) effect->SetActive(false);
  }, &gameObject());
}

void GamePlayPanel::SetActiveHPBar(bool isActive) {
  // hpBar is only the fill. Its parent also holds the backing and the caption, so the parent is
  // what gets switched.
  if (hpBar && hpBar->gameObject().parent() != nullptr) hpBar->gameObject().parent()->SetActive(isActive);
}

void GamePlayPanel::SetFillHpBar(float fill) {
  if (hpBar) hpBar->SetFillAmount(fill);
}

void GamePlayPanel::OnApplicationPause(bool paused) {
  // Coming back does nothing here: the pause panel stays open until the player closes it.
  if (paused && CanPauseNow()) OnclickButtonPause();
}

bool GamePlayPanel::CanPauseNow() const {
  // Only a map in play: not under another panel that stopped the clock, nor while the win or a
  // death runs behind the input blocker, nor while a map loads under a cover.
  UIManager* panels = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  if (panels == nullptr || manager == nullptr || !isActiveAndEnabled()) return false;
  if (manager->IsPlayingMap() < 1 || engine::Time::timeScale() == 0) return false;
  // Reads each panel's own switch; a panel that was never set counts as closed.
  const auto on = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
  return !on(panels->pausePanel) && !on(panels->invisiblePanel) && !on(panels->loadingPanel) &&
         !on(panels->transitionPanel);
}

void GamePlayPanel::Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}
