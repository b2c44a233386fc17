#pragma once
#include <functional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/RoutineScheduler.h"

/// The loading screen that hides a map load (or the start of the game): the hero in his skin runs
/// and jumps while "Loading" counts its dots, then the transition circles close over the screen
/// and the end action runs behind them. The animation (LoadingAnimation) calls the hooks below.
///
/// At application start the panel is already on. When first woken it picks its own end action: a
/// player whose highest unlocked map is 1 goes straight into map 1 (its load starts at once);
/// anyone else gets the main menu. An end action handed over later replaces it.
class LoadingPanel final : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr float kSkinDelay = 0.1f;
  static constexpr float kDotSeconds = 0.3f;

  /// What runs when loading ends.
  Action eventCurrent;
  engine::Ref<engine::SkeletonGraphic> skeletonQuimo;
  engine::Ref<engine::Label> textLoading;

  /// `callback`, when set, becomes the end action; then `eventStartLoading`, when set, runs at once.
  void SetCallBackLoading(Action callback, Action eventStartLoading);

  // Hooks of the loading animation: the hero's animation, looping on track 0.
  void SetAnimJumpUp() { PlayLoop("jump_up"); }
  void SetAnimJumpDown() { PlayLoop("jump_down2"); }
  void SetAnimRun() { PlayLoop("run"); }
  void OpenTransitionPanel();
  /// Runs the end action, then hides the panel at the end of the frame.
  void EndLoading();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(LoadingPanel, skeletonQuimo, textLoading)

 private:
  void PlayLoop(const char* animation);
  engine::Routine DressHero();
  engine::Routine CountDots();
  engine::Routine HideAtEndOfFrame();
};
