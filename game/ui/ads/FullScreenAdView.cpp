/*
 * Draws one layout for three kinds of full-screen ad: Build makes every part once, Show picks the
 * texts and parts for the kind, and Refresh follows the running ad each frame. The view keeps no
 * clock of its own; elapsed time, countdowns and the right to close are read from the ad state it
 * points to. Closing is a request to the controls, and the view disappears when Hide is called.
 * The state and controls passed to Show must therefore live until Hide.
 */
#include "game/ui/ads/FullScreenAdView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/ui/ads/AdViewParts.h"

namespace {

using platform::FullScreenAdKind;

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kCreativeSize{860, 440};
constexpr float kShineWidth = 90;
// Kept free at each end of the shine's path and above and below the band.
constexpr float kCorner = 14;
constexpr engine::Vec2 kBarSize{860, 40};

}  // namespace

// Call once before Show; the other methods use the parts made here without checking most of them.
void FullScreenAdView::Build() {
  engine::GameObject& root = gameObject();
  // The backdrop takes every touch, so nothing of the game reacts under the ad.
  auto& backdrop = root.AddComponent<engine::Image>();
  backdrop.color = {0.03f, 0.04f, 0.09f, 0.94f};

  header_ =
      &AdViewParts::Label("Header", root, {0, 1}, {700, 40}, {370, -40}, 24, engine::TextAnchor::MiddleLeft);
  header_->color = {0.8f, 0.85f, 0.95f, 1};

  auto& creative = AdViewParts::Image("Creative", root, "ads", "creative", kCentre, kCreativeSize, {0, 20});
  AdViewParts::Clickable(
      creative,
      [this] {
        // The controls are set only while an ad is shown, so a click at any other time does
        // nothing.
        if (controls_ != nullptr) controls_->ClickFullScreenAd();
      },
      *this);
  // A band of light sweeping over the picture: the "video" plays.
  // Inset from the rounded corners, so the band never shows outside the picture.
  shine_ = &AdViewParts::Image("Shine", creative.gameObject(), "", "", kCentre,
                               {kShineWidth, kCreativeSize.y - 2 * kCorner}, {0, 0});
  shine_->color = {1, 1, 1, 0.18f};
  // The band lies over the creative and would otherwise swallow taps meant for it.
  shine_->raycastTarget = false;
  title_ = &AdViewParts::Label("Title", creative.gameObject(), {0.5f, 1}, {820, 70}, {0, -50}, 44);

  status_ = &AdViewParts::Label("Status", root, {0.5f, 0}, {900, 50}, {0, 130}, 30);
  // Shares its place at the bottom with the Continue button below; Show turns on at most one of
  // them, the bar for rewarded ads and the button for app-open ads.
  progressBack_ = &AdViewParts::Image("Progress", root, "ui", "bar_back", {0.5f, 0}, kBarSize, {0, 80});
  progressBack_->type = engine::Image::Type::Sliced;
  // The fill is a sliced bar growing from the left, so its rounded ends keep their shape.
  progressFill_ =
      &AdViewParts::Image("Fill", progressBack_->gameObject(), "ui", "bar_fill", {0, 0.5f}, kBarSize, {0, 0});
  progressFill_->type = engine::Image::Type::Sliced;
  progressFill_->raycastTarget = false;
  // With the pivot on the left edge, a change of width in SetProgress moves only the right end.
  progressFill_->rectTransform().SetPivot({0, 0.5f});
  progressFill_->rectTransform().SetAnchoredPosition({0, 0});

  continue_ = &AdViewParts::Image("Continue", root, "ui", "button_frame", {0.5f, 0}, {420, 84}, {0, 80});
  continue_->type = engine::Image::Type::Sliced;
  AdViewParts::Clickable(
      *continue_, [this] { Close(); }, *this);
  AdViewParts::Label("Continue label", continue_->gameObject(), kCentre, {400, 70}, {0, 4}, 32).text =
      "Continue to app  >";

  close_ = &AdViewParts::Image("Close", root, "ads", "close", {1, 1}, {84, 84}, {-64, -64});
  AdViewParts::Clickable(
      *close_, [this] { Close(); }, *this);
}

// Resets what the previous ad left behind, sets what stays fixed for this ad, then switches the
// view on.
void FullScreenAdView::Show(const platform::FullScreenAdState& ad, platform::AdControls& controls) {
  ad_ = &ad;
  controls_ = &controls;
  // CeilSeconds never returns a negative number, so -1 matches no countdown and the first Refresh
  // writes the status text even if the new ad starts at the same second as the last.
  shownSeconds_ = -1;
  SetProgress(0);
  const bool rewarded = ad.kind == FullScreenAdKind::Rewarded;
  const bool appOpen = ad.kind == FullScreenAdKind::AppOpen;
  header_->text = std::string(rewarded  ? "Rewarded video"
                              : appOpen ? "App open ad"
                                        : "Interstitial") +
                  "  |  Ad by " + ad.networkName;
  title_->text = appOpen    ? "Welcome back to Quimo Run!"
                 : rewarded ? "Watch to the end for your reward"
                            : "Quimo Test Ads";
  // An interstitial shows neither bar nor Continue button, only the status line; an app-open ad
  // has no countdown and hides that line.
  progressBack_->gameObject().SetActive(rewarded);
  continue_->gameObject().SetActive(appOpen);
  status_->gameObject().SetActive(!appOpen);
  gameObject().SetActive(true);
  // Fills in the close button, shine and status at once instead of leaving the last ad's values
  // until the next Update.
  Refresh();
}

// Clearing the pointers makes Refresh and the click handlers do nothing until the next Show.
void FullScreenAdView::Hide() {
  ad_ = nullptr;
  controls_ = nullptr;
  gameObject().SetActive(false);
}

// Used by both the X and the Continue button. It does not hide the view itself, so the controls
// decide what a close means.
void FullScreenAdView::Close() {
  if (controls_ != nullptr) controls_->CloseFullScreenAd();
}

// Tests the whole hierarchy, so it is false while the view is hidden even if the X was left
// switched on.
bool FullScreenAdView::closeVisible() const {
  return close_ && close_->gameObject().activeInHierarchy();
}
const std::string& FullScreenAdView::statusText() const {
  return status_->text;
}
float FullScreenAdView::progress() const {
  return progress_;
}

void FullScreenAdView::Update() {
  Refresh();
}

// An unchanged value returns early and leaves the layout alone.
void FullScreenAdView::SetProgress(float progress) {
  if (progress == progress_) return;
  progress_ = progress;
  // Never narrower than its two rounded ends; nothing at all before the video starts.
  progressFill_->gameObject().SetActive(progress > 0);
  // Half way gives 860 * 0.5 = 430 units; at 0.01 the result would be 8.6, so the bar's height of
  // 40 is used instead.
  const float width = std::max(kBarSize.y, kBarSize.x * progress);
  progressFill_->rectTransform().SetSizeDelta({width, kBarSize.y});
}

// `format` may hold one %d or none, as snprintf ignores a surplus argument. Text beyond 63
// characters would be cut off.
void FullScreenAdView::SetStatus(const char* format, int seconds) {
  // Written in place: the label's text keeps its storage, so a countdown allocates nothing.
  char text[64];
  std::snprintf(text, sizeof text, format, seconds);
  status_->text.assign(text);
}

// Runs from Show and from each Update; without an ad there is nothing to read.
void FullScreenAdView::Refresh() {
  if (ad_ == nullptr) return;
  const platform::FullScreenAdState& ad = *ad_;
  // Asked anew each time, so the X appears as soon as the ad allows closing.
  close_->gameObject().SetActive(ad.CanClose());
  // 860 - 90 - 28 = 742 units, the distance the band's centre can move while staying clear of the
  // corners.
  const float travel = kCreativeSize.x - kShineWidth - 2 * kCorner;
  // The band moves 260 units a second and jumps back to the left after 742, about every 2.85 s.
  // Subtracting half the distance centres the path: 1 s gives 260 - 371 = -111, and 3 s gives 780
  // - 742 - 371 = -333.
  shine_->transform().SetLocalPosition({std::fmod(ad.elapsed * 260.0f, travel) - travel * 0.5f, 0, 0});

  // Texts change once a second at most: no text is made on the frames in between.
  switch (ad.kind) {
    case FullScreenAdKind::Interstitial: {
      const int seconds = AdViewParts::CeilSeconds(ad.CloseCountdown());
      if (seconds == shownSeconds_) break;
      shownSeconds_ = seconds;
      SetStatus(seconds > 0 ? "Close in %d" : "Tap X to close", seconds);
      break;
    }
    case FullScreenAdKind::Rewarded: {
      // Set before the early exit below, so the bar grows every frame while the text changes only
      // now and then.
      SetProgress(ad.Progress());
      const int seconds = AdViewParts::CeilSeconds(ad.RewardCountdown());
      // The earned flag is compared too, since it can turn while the rounded seconds stay the
      // same, and the text must change then as well.
      if (seconds == shownSeconds_ && ad.rewardEarned == shownEarned_) break;
      shownSeconds_ = seconds;
      shownEarned_ = ad.rewardEarned;
      SetStatus(
          ad.rewardEarned ? "Reward earned! Close to continue" : "Reward in %d s  (closing now forfeits it)",
          seconds);
      break;
    }
    // Its texts were set in Show and its status line is off, so nothing here changes with time.
    case FullScreenAdKind::AppOpen:
      break;
  }
}
