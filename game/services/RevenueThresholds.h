#pragma once

/// The two thresholds of the ad revenue reporting, in memory only: every launch starts at the
/// defaults, then the remote configuration overwrites them. Main thread only.
class RevenueThresholds {
 public:
  static constexpr float kDefaultMinValueRevenue = 1.0f;
  static constexpr int kDefaultMaxDaySendRevenue = 1;

  /// Accumulated revenue, in US dollars, at which the aggregated revenue event is sent.
  static float MIN_VALUE_REVENUE() { return minValueRevenue_; }
  static void SetMIN_VALUE_REVENUE(float value);
  /// Days after which the aggregated revenue event is sent whatever the sum.
  static int MAX_DAY_SEND_REVENUE() { return maxDaySendRevenue_; }
  static void SetMAX_DAY_SEND_REVENUE(int value);

 private:
  static void InstallReset();

  static inline float minValueRevenue_ = kDefaultMinValueRevenue;
  static inline int maxDaySendRevenue_ = kDefaultMaxDaySendRevenue;
  static inline bool resetInstalled_ = false;
};
