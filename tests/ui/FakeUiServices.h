/*
 * Stands in for the services the panels call and turns each request into a counter, a flag or a
 * short line of text that tests can compare. Video rewards are the exception: the callback is
 * stored and runs only when a test calls WatchVideo, so the state before and after the reward can
 * both be checked.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/ui/UiServices.h"

namespace uitest {

/// Ads, analytics and sound as the panels ask for them, recorded; a video is watched only when a
/// test says so.
class FakeUiServices final : public UiServices {
 public:
  struct Video {
    RewardFor rewardFor;
    Action onWatched;
  };

  void ShowVideoReward(Action onWatched, RewardFor rewardFor) override {
    videos.push_back({rewardFor, std::move(onWatched)});
  }
  void ShowBannerBottom(engine::RectTransform*) override { ++bannersShown; }
  void HideBanner() override { ++bannersHidden; }
  void SetNoBanner(engine::RectTransform*) override { ++noBanner; }
  void ShowFullBannerWin() override { calls.push_back("interstitial after win"); }
  void ShowFullBannerLimitTime(float timeInter) override {
    // The cast drops any fraction, so 30.0f is recorded as "every 30".
    calls.push_back("interstitial every " + std::to_string(static_cast<int>(timeInter)));
  }
  void SetLoadingShowing(bool showing) override { loadingShowing = showing; }
  void LogPlayerDie(int level, int checkPoint) override { Log("PlayerDie", level, checkPoint); }
  void LogLevelFail(int level, int checkPoint) override { Log("Lv_Fail", level, checkPoint); }
  // -1 marks an event without a checkpoint.
  void LogLevelSkip(int level) override { Log("Lv_Skip", level, -1); }
  void PlayMusicMain() override { music = "main"; }
  void PlayMusicGamePlay() override { music = "gameplay"; }
  void TransitionToSnapshot(std::string_view snapshot, float seconds) override {
    // Keeps the first three characters of the number: 0.5 prints as "0.500000" and is stored as
    // "0.5".
    snapshots.push_back(std::string(snapshot) + " " + std::to_string(seconds).substr(0, 3));
  }

  /// Watches the last video asked for to its end; false when none is waiting.
  bool WatchVideo() {
    if (videos.empty()) return false;
    // The callback is moved out and its entry removed before it runs, so a reward that asks for
    // another video can add to the list without disturbing this one.
    Action reward = std::move(videos.back().onWatched);
    videos.pop_back();
    if (reward) reward();
    return true;
  }
  // Needs a waiting video, as back() on an empty vector is undefined. After WatchVideo the watched
  // one is gone from the list.
  RewardFor LastVideo() const { return videos.back().rewardFor; }

  std::vector<Video> videos;
  std::vector<std::string> calls;
  std::vector<std::string> events;
  std::vector<std::string> snapshots;
  std::string music;
  int bannersShown = 0;
  int bannersHidden = 0;
  int noBanner = 0;
  bool loadingShowing = false;

 private:
  void Log(const char* name, int level, int checkPoint) {
    // A checkpoint of 0 is written and a negative one left out, giving "PlayerDie 1 0" but
    // "Lv_Skip 1".
    events.push_back(std::string(name) + " " + std::to_string(level) +
                     (checkPoint >= 0 ? " " + std::to_string(checkPoint) : std::string()));
  }
};

}  // namespace uitest
