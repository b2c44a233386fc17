#pragma once
#include <string_view>

/// The purpose of a rewarded video; its member name goes with the video's analytics events.
enum class RewardFor : int {
  WatchAdsClaimFireFllower = 0,
  WatchAdsClaimHearth = 1,
  WatchAdsClaimHearthInGame = 2,
  WatchAdsClaimGrow = 3,
  GiftForYouStartGame = 4,
  WatchAdsClaimSkinInShop = 5,
  TrySkinInMainPanel = 6,
  TrySkinInGame = 7,
  PowerUpAdsInGAme = 8,
  Revive = 9,
  SkipLevel = 10,
  GetGold = 11,
  ClaimCoinInSelectLevel = 12,
  X2RewardSpin = 13,
  Spin = 14,
  GetAdsInGiftCard = 15,
  GetCoinInPackIOS = 16,  // no placement offers it
};

/// The member name ("WatchAdsClaimGrow"); the number as text for a value outside the enumeration.
constexpr std::string_view RewardForName(RewardFor rewardFor) {
  constexpr std::string_view kNames[] = {
      "WatchAdsClaimFireFllower",
      "WatchAdsClaimHearth",
      "WatchAdsClaimHearthInGame",
      "WatchAdsClaimGrow",
      "GiftForYouStartGame",
      "WatchAdsClaimSkinInShop",
      "TrySkinInMainPanel",
      "TrySkinInGame",
      "PowerUpAdsInGAme",
      "Revive",
      "SkipLevel",
      "GetGold",
      "ClaimCoinInSelectLevel",
      "X2RewardSpin",
      "Spin",
      "GetAdsInGiftCard",
      "GetCoinInPackIOS",
  };
  const int index = static_cast<int>(rewardFor);
  return index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index]
                                                                   : std::string_view("Unknown");
}
