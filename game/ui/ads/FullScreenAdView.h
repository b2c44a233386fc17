#pragma once
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/FullScreenAdState.h"

/// Draws the full-screen ad on screen over the whole game: the creative (tapping it is a click),
/// and by kind an interstitial's countdown then its close button, a rewarded video's progress bar
/// and reward countdown with a close button that forfeits the reward before the end, or an
/// app-open ad's "continue" button. It reads the network's state every frame (real time) and
/// swallows every touch while on. Built by AdOverlay; switched on by Show, off by Hide.
class FullScreenAdView final : public engine::Component {
 public:
  /// Makes the view's objects under its own object (a rectangle covering the canvas).
  void Build();
  void Show(const platform::FullScreenAdState& ad, platform::AdControls& controls);
  void Hide();
  const platform::FullScreenAdState* ad() const { return ad_; }

  /// What the player sees now, for tests and tools.
  bool closeVisible() const;
  const std::string& statusText() const;
  float progress() const;

  void Update() override;

 private:
  void Refresh();
  void SetProgress(float progress);
  void SetStatus(const char* format, int seconds);
  void Close();

  const platform::FullScreenAdState* ad_ = nullptr;
  platform::AdControls* controls_ = nullptr;
  engine::Ref<engine::Label> header_;
  engine::Ref<engine::Label> title_;
  engine::Ref<engine::Image> shine_;
  engine::Ref<engine::Label> status_;
  engine::Ref<engine::Image> close_;
  engine::Ref<engine::Image> progressBack_;
  engine::Ref<engine::Image> progressFill_;
  engine::Ref<engine::Image> continue_;
  float progress_ = -1;
  int shownSeconds_ = -1;
  bool shownEarned_ = false;
};
