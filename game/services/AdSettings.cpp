/*
 * Fills the ad identifiers from a JSON asset. The constructor loads the asset and gives it to
 * Read, which checks the whole object before copying any value. A failure leaves the fields
 * untouched and ends in one logged error instead of an exception.
 */
#include "game/services/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonAsset.h"
#include "engine/log/Log.h"

AdSettings::AdSettings() {
  const auto asset = engine::Assets::Get().Load<engine::JsonAsset>(kAsset);
  // Preset for an asset that did not load. When it did, Read supplies the reason.
  std::string error = asset ? "" : "the file is missing or broken";
  if (asset && Read(asset->json(), error)) return;
  engine::Log::Error("Ad settings " + std::string(kAsset) + ": " + error + "; no ads will load.");
}

bool AdSettings::Read(const nlohmann::json& json, std::string& error) {
  constexpr const char* kTexts[] = {"sdkKey",
                                    "AndroidInterstitialAdUnitId",
                                    "IOSInterstitialAdUnitId",
                                    "AndroidRewardedAdUnitId",
                                    "IOSRewardedAdUnitId",
                                    "AndroidBannerAdUnitId",
                                    "IOSBannerAdUnitId",
                                    "androidID",
                                    "mediationPlatformName",
                                    "mediationPlatformNameLower"};
  // Paired with kTexts by index, so both lists must keep the same order and length: entry 7 reads
  // "androidID" into androidID.
  std::string* targets[] = {&sdkKey,
                            &AndroidInterstitialAdUnitId,
                            &IOSInterstitialAdUnitId,
                            &AndroidRewardedAdUnitId,
                            &IOSRewardedAdUnitId,
                            &AndroidBannerAdUnitId,
                            &IOSBannerAdUnitId,
                            &androidID,
                            &mediationPlatformName,
                            &mediationPlatformNameLower};
  if (!json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Everything is checked before anything is taken, so a wrong file changes nothing.
  for (const char* key : kTexts) {
    const auto it = json.find(key);
    // Only the type is checked, so an empty text passes.
    if (it == json.end() || !it->is_string()) {
      error = std::string(key) + " must be a text";
      return false;
    }
  }
  const auto devices = json.find("testDeviceIds");
  bool listOfTexts = devices != json.end() && devices->is_array();
  // The loop stops at the first entry that is not a text: in ["a", 5, "b"] index 1 fails and "b"
  // is not looked at. An empty list passes.
  for (std::size_t i = 0; listOfTexts && i < devices->size(); ++i) listOfTexts = (*devices)[i].is_string();
  if (!listOfTexts) {
    error = "testDeviceIds must be a list of texts";
    return false;
  }
  // Nothing can be refused from here on, as presence and type of each key are already proven.
  for (std::size_t i = 0; i < std::size(kTexts); ++i) *targets[i] = json[kTexts[i]].get<std::string>();
  testDeviceIds = devices->get<std::vector<std::string>>();
  return true;
}
