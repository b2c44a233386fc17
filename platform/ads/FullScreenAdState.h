#pragma once
#include <algorithm>
#include <string>

namespace platform {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

/// A full-screen ad on screen, as the network runs it and the game draws it. Times are real seconds
/// since the ad appeared: ads play on while the game's time scale is 0.
struct FullScreenAdState {
  FullScreenAdKind kind = FullScreenAdKind::Interstitial;
  std::string adUnitId;
  std::string networkName;
  float elapsed = 0;
  /// The close control appears this long after the ad did (an interstitial's countdown).
  float closeAfter = 0;
  /// Rewarded videos: seconds to watch for the reward; closing earlier forfeits it.
  float length = 0;
  bool rewardEarned = false;

  float CloseCountdown() const { return std::max(0.0f, closeAfter - elapsed); }
  bool CanClose() const { return elapsed >= closeAfter; }
  /// 0..1 of the video watched (1 for ads without a video).
  float Progress() const { return length > 0 ? std::min(1.0f, elapsed / length) : 1.0f; }
  float RewardCountdown() const { return std::max(0.0f, length - elapsed); }
};

}  // namespace platform
