#pragma once
#include <string_view>

/// The ad formats whose revenue is aggregated; the member names end the saved keys
/// ("revenueAdinterstitial").
enum class AdFormat : int { interstitial = 0, video_rewarded = 1 };

constexpr std::string_view AdFormatName(AdFormat format) {
  return format == AdFormat::video_rewarded ? "video_rewarded" : "interstitial";
}
