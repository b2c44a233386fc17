/*
 * Checks event names, parameters and user properties against the rules they must meet before they
 * are recorded. EventRules answers with a message, and an empty one means valid. A table of cases
 * sits on both sides of each limit, with helpers that build parameter lists of the wanted size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/EventRules.h"

namespace platform {
namespace {

struct RuleCase {
  const char* label;
  std::string name;
  // Text values are views, so whatever they point at must live until the case has run.
  std::vector<std::pair<std::string, EventValue>> params;
  const char* problem;  // nullptr: valid; else a piece of the message
};

std::vector<EventParam> Params(const RuleCase& rule) {
  std::vector<EventParam> params;
  for (const auto& [name, value] : rule.params) params.push_back({name, value});
  return params;
}

std::vector<std::pair<std::string, EventValue>> ManyParams(int count) {
  std::vector<std::pair<std::string, EventValue>> params;
  for (int i = 0; i < count; ++i) params.emplace_back("p" + std::to_string(i), std::int64_t{i});
  return params;
}

// One character past the longest text allowed. It is a constant of the whole file because the
// cases below hold views into it; dropping its first character gives the 100 that still pass.
const std::string kLongText(101, 'x');

class EventRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EventRulesTest, ChecksNamesCountsAndTexts) {
  const RuleCase& rule = GetParam();
  const std::string problem = EventRules::Check(rule.name, Params(rule));
  if (rule.problem == nullptr) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(rule.problem), std::string::npos) << problem;
    // A message without the event's name would not tell which call is at fault, so each refusal
    // must quote it, even when the name is empty.
    EXPECT_NE(problem.find("'" + rule.name + "'"), std::string::npos) << "names the event: " << problem;
  }
}

// The limits come in pairs: 40 and 41 characters for a name, 25 and 26 parameters, 100 and 101
// characters of text. Minus shows what a negative number built into a name leads to. The length
// limit is for text only, so a number of 13 digits passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventRulesTest,
    ::testing::Values(
        RuleCase{"GameEvent", "Lv_12_Start", {}, nullptr},
        RuleCase{"Attribution", "af_inters_ad_eligible", {}, nullptr},
        RuleCase{"FortyChars", std::string(40, 'a'), {}, nullptr},
        RuleCase{"FortyOneChars", std::string(41, 'a'), {}, "41 characters"},
        RuleCase{"Empty", "", {}, "empty"}, RuleCase{"DigitFirst", "1Level", {}, "start with a letter"},
        RuleCase{"UnderscoreFirst", "_Level", {}, "start with a letter"},
        RuleCase{"Minus", "Lv_-1_Start", {}, "character other than"},
        RuleCase{"Space", "Lv Win", {}, "character other than"},
        RuleCase{"TwentyFiveParams", "Many", ManyParams(25), nullptr},
        RuleCase{"TwentySixParams", "Many", ManyParams(26), "26 parameters"},
        RuleCase{"BadParamName", "Lv_Win", {{"9Level", std::string_view("1")}}, "parameter name '9Level'"},
        RuleCase{"TextOf100", "Lv_Win", {{"Level", std::string_view(kLongText).substr(1)}}, nullptr},
        RuleCase{"TextOf101", "Lv_Win", {{"Level", std::string_view(kLongText)}}, "101 characters long"},
        RuleCase{"NumbersHaveNoLength", "Load_Video", {{"count", std::int64_t{1234567890123}}}, nullptr},
        RuleCase{"Real", "ad_impression", {{"value", 0.25}}, nullptr}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(EventRulesUserProperty, NameAndValueChecked) {
  EXPECT_EQ(EventRules::CheckUserProperty("Level", "12"), "");
  EXPECT_NE(EventRules::CheckUserProperty("Le vel", "12"), "");
  // A user property's value is held to a length limit as well: 101 characters are refused.
  EXPECT_NE(EventRules::CheckUserProperty("Level", kLongText), "");
}

}  // namespace
}  // namespace platform
