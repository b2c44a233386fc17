#pragma once
#include <string>

/// One paid ad impression as revenue reporting receives it.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0;  // US dollars
  /// "interstitial" or "video_reward".
  std::string AdFormat;
};
