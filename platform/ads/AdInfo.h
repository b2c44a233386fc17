#pragma once
#include <string>

namespace platform {

/// What the mediation network reports with an ad: the unit, the format as the network names it
/// ("INTER", "REWARDED", "BANNER"), the network that served it, the placement given to show, and
/// for a paid impression what it paid.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars for this impression
};

/// What a rewarded video grants when watched to the end.
struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

}  // namespace platform
