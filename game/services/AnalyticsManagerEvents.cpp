// AnalyticsManager's event operations: names and parameters as the collector expects them.
#include <array>
#include <charconv>
#include <string>

#include "game/services/AnalyticsManager.h"

namespace {

/// An integer as decimal text in a buffer of its own (no allocation).
class IntText {
 public:
  // The error code of to_chars needs no check because the buffer holds any 32-bit int. The end
  // pointer gives the length, since to_chars writes no terminator: 42 gives length 2.
  explicit IntText(int value) {
    length_ = static_cast<std::size_t>(std::to_chars(text_.data(), text_.data() + text_.size(), value).ptr -
                                       text_.data());
  }
  // Points into this object, so the IntText must outlive every use of the view.
  std::string_view view() const { return {text_.data(), length_}; }

 private:
  // The longest 32-bit value, -2147483648, takes 11 characters.
  std::array<char, 12> text_{};
  std::size_t length_ = 0;
};

}  // namespace

// The level travels as text, not as a number: level 7 is sent as "7". `text` is a named local
// because the parameter only views it, and it must live until LogEvent returns.
void AnalyticsManager::LogWithLevel(std::string_view name, int level) {
  const IntText text(level);
  const platform::EventParam params[] = {{"Level", text.view()}};
  LogEvent(name, params);
}

// `rewardFor` is passed on as a view without a copy, so the caller's text must stay valid during
// the call.
void AnalyticsManager::LogReward(std::string_view name, int level, std::string_view rewardFor) {
  const IntText text(level);
  const platform::EventParam params[] = {{"RewardFor", rewardFor}, {"Level", text.view()}};
  LogEvent(name, params);
}

// Each number needs an IntText of its own, since both views have to be valid at the same time.
void AnalyticsManager::LogLevelAndCheckPoint(std::string_view name, int level, int checkPoint) {
  const IntText levelText(level);
  const IntText checkPointText(checkPoint);
  const platform::EventParam params[] = {{"Level", levelText.view()}, {"CheckPoint", checkPointText.view()}};
  LogEvent(name, params);
}

void AnalyticsManager::LogLevelStart(int level) {
  // The level is part of the event name and there is no parameter: level 7 sends "Lv_7_Start".
  // LogEvent makes the same test; making it here first avoids building a string for an event that
  // would be dropped.
  if (initialised_) LogEvent("Lv_" + std::to_string(level) + "_Start");
}
void AnalyticsManager::LogLevelReplay(int level) {
  LogWithLevel("Lv_Reset", level);
}
void AnalyticsManager::LogLevelWin(int level) {
  LogWithLevel("Lv_Win", level);
}
void AnalyticsManager::LogLevelFail(int level, int checkPoint) {
  LogLevelAndCheckPoint("Lv_Fail", level, checkPoint);
}
void AnalyticsManager::LogPlayerDie(int level, int checkPoint) {
  LogLevelAndCheckPoint("PlayerDie", level, checkPoint);
}
void AnalyticsManager::LogLevelSkip(int level) {
  LogWithLevel("Lv_Skip", level);
}
void AnalyticsManager::LogLevelRevive(int level) {
  LogWithLevel("Lv_Revive", level);
}

void AnalyticsManager::LogRate() {
  LogEvent("ClickRate");
}
void AnalyticsManager::LogUpdate() {
  LogEvent("Update_Version");
}
void AnalyticsManager::LogNotUpdate() {
  LogEvent("Not_Update");
}

// This and the next three events follow one rewarded video: "Ads_Reward" for the request, then
// "Ads_Reward_Success" or "Ads_Reward_Fail" depending on whether a video was ready, and
// "Ads_Reward_Earn" once the reward is granted.
void AnalyticsManager::LogShowReward(int level, std::string_view rewardFor) {
  LogReward("Ads_Reward", level, rewardFor);
}
void AnalyticsManager::LogShowRewardSuccess(int level, std::string_view rewardFor) {
  LogReward("Ads_Reward_Success", level, rewardFor);
}
void AnalyticsManager::LogShowRewardFail(int level, std::string_view rewardFor) {
  LogReward("Ads_Reward_Fail", level, rewardFor);
}
void AnalyticsManager::LogEarnReward(int level, std::string_view rewardFor) {
  LogReward("Ads_Reward_Earn", level, rewardFor);
}
void AnalyticsManager::LogShowInterSuccess(int level) {
  LogWithLevel("Ads_Inter_Success", level);
}
void AnalyticsManager::LogShowInterFail(int level) {
  LogWithLevel("Ads_Inter_Fail", level);
}

void AnalyticsManager::LogLoadVideoFail(int count) {
  // Unlike "Level", the count is sent as a 64-bit integer and not as text.
  const platform::EventParam params[] = {{"count", std::int64_t{count}}};
  LogEvent("Load_Video", params);
}
void AnalyticsManager::LogLoadInterFail(int count) {
  const platform::EventParam params[] = {{"count", std::int64_t{count}}};
  LogEvent("Load_Inter", params);
}
void AnalyticsManager::LogShowInterIdle() {
  LogEvent("ShowInterIdle");
}
void AnalyticsManager::LogShowNative(int level) {
  LogWithLevel("Ads_Native", level);
}

void AnalyticsManager::LogClickShop() {
  LogEvent("ClickShop");
}
void AnalyticsManager::LogClickCoinSkin() {
  LogEvent("CoinSkin");
}
void AnalyticsManager::LogClickRescueSkin() {
  LogEvent("RescueSkin");
}
void AnalyticsManager::LogUsePowerUp(std::string_view type, int curentLevel) {
  // The type becomes part of the name: "Shield" at level 4 sends "PowerUp_Shield" with "Level"
  // "4". The test in front saves building the name while events are dropped.
  if (initialised_) LogWithLevel("PowerUp_" + std::string(type), curentLevel);
}
