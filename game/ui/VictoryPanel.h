#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/StarInButtonSelectLevel.h"

/// The panel after a win. Opening it destroys the map, saves this run's stars and the best score,
/// lights the stars one by one (0.8 s apart, each with its sound), counts the score up over 2 s,
/// and shows the best score and the coins of the map; a video doubles those coins. It runs on game
/// time: the game is not paused behind it.
class VictoryPanel final : public engine::Component {
 public:
  static constexpr float kStarInterval = 0.8f;
  static constexpr float kCountSeconds = 2;
  static constexpr float kSnapshotSeconds = 6;
  /// Clock sums of frame deltas may fall this far short of a due time.
  static constexpr double kTimeTolerance = 1e-4;

  engine::Ref<engine::RectTransform> panelAds;
  engine::Ref<engine::Button> buttonNextMap;
  engine::Ref<engine::Button> buttonSelectLevel;
  engine::Ref<engine::Button> buttonReplay;
  engine::Ref<engine::Button> buttonX2Coin;
  engine::Ref<engine::Button> buttonGift;
  engine::Ref<engine::Button> buttonSpin;
  engine::Ref<engine::Button> buttonShop;
  engine::Ref<engine::Label> textx2Coin;
  std::vector<engine::Ref<StarInButtonSelectLevel>> listStar;
  /// Score, best score, coins.
  std::vector<engine::Ref<engine::Label>> listStat;
  int currentStarInLevel = 0;
  /// The counting score.
  int currentScoreInLevel = 0;
  std::string snapshotWin = "Victory";
  /// One sound per star.
  std::vector<std::shared_ptr<const engine::AudioClip>> audioStar;

  /// The next map behind the loading screen; after the last map, "Coming Soon!" and the level select.
  void OnclickButtonNextMap();
  void OnclickButtonSelectLevel();
  void OnclickButtonReplay();
  /// A video; once watched, twice the map's coins fly to the coin counter.
  void OnclickButtonX2Coin();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(VictoryPanel, panelAds, buttonNextMap, buttonSelectLevel, buttonReplay, buttonX2Coin, buttonGift,
            buttonSpin, buttonShop, textx2Coin, listStar, listStat, snapshotWin, audioStar)

 private:
  engine::Routine LightStars();
  void SetStat(std::size_t index, int value);
  static void Show(const engine::Ref<engine::Button>& button, bool show);
  engine::Tween countUp_;
};
