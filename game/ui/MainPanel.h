#pragma once
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The main menu: the hero in a skin with arrows to browse the skins (browsing onto an owned skin
/// equips it), a video to try an unowned one in the next map, the coin counter that opens the
/// shop, and the play button to the level select. It opens on a random skin the player does not
/// own yet, so there is always something to try.
class MainPanel final : public engine::Component {
 public:
  static constexpr float kSnapshotSeconds = 1;
  static constexpr const char* kHeroAnimation = "idle_mainMenu";

  engine::Ref<engine::SkeletonGraphic> skeleton;
  engine::Ref<engine::Button> buttonLeftSkin;
  engine::Ref<engine::Button> buttonRightSkin;
  engine::Ref<engine::Button> buttonTrySkin;
  engine::Ref<engine::Button> buttonPlay;
  engine::Ref<engine::Button> buttonCoin;
  std::string snapshotMain = "Menu";
  engine::Ref<engine::RectTransform> panelAds;
  /// The skin shown.
  static inline int currentIDSkin = 0;

  /// A random unowned skin, or the equipped one when every skin is owned; then UpdateUISkeleton.
  void RandomSkinToShowTry();
  /// Equips the shown skin if owned, shows the arrows that lead somewhere, dresses the hero, and
  /// offers the try button for an unowned skin not already waiting as the trial.
  void UpdateUISkeleton();
  void OnclickButtonPlay();
  void OnclickButtonLeftSkin();
  void OnclickButtonRightSkin();
  void OnclickButtonTrySkin();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(MainPanel, skeleton, buttonLeftSkin, buttonRightSkin, buttonTrySkin, buttonPlay, buttonCoin, snapshotMain,
            panelAds)

 private:
  static int SkinCount();
  static void Show(const engine::Ref<engine::Button>& button, bool show);
};
