/*
 * Turns events into single lines of JSON and reads them back with a real JSON parser.
 * AppendEventLine adds the time, name, parameters and user properties to a string; ParseLine
 * checks the line's shape and parses it for the tests to compare. The tests cover field order,
 * text that needs escaping or repair, and numbers at the edge of what JSON can hold.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/analytics/EventLine.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

Json ParseLine(const std::string& line) {
  EXPECT_FALSE(line.empty());
  EXPECT_EQ(line.back(), '\n');
  // The first newline must also be the last character. A newline inside a text therefore has to be
  // escaped, or a reader that splits the log by lines would cut the event in two.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per event";
  return Json::parse(line);
}

TEST(EventLine, HoldsTimeNameParamsInOrderAndUserProperties) {
  const std::vector<EventParam> params{{"RewardFor", std::string_view("WatchAdsClaimGrow")},
                                       {"Level", std::string_view("-1")},
                                       {"count", std::int64_t{3}},
                                       {"value", 1.05}};
  const std::vector<UserProperty> user{{"Level", "12"}};
  std::string line;
  AppendEventLine(line, 1766000000123, "Ads_Reward", params, user);

  const Json event = ParseLine(line);
  EXPECT_EQ(event["time"], 1766000000123);
  EXPECT_EQ(event["name"], "Ads_Reward");
  // Json is the ordered variant, so iterating gives the keys as they stand in the line and not
  // sorted by name.
  std::vector<std::string> order;
  for (const auto& [key, value] : event["params"].items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"RewardFor", "Level", "count", "value"}));
  // A number passed as text stays text: "-1" comes back as a string, while count comes back as a
  // number.
  EXPECT_EQ(event["params"]["Level"], "-1");
  EXPECT_EQ(event["params"]["count"], 3);
  EXPECT_EQ(event["params"]["value"].get<double>(), 1.05);
  EXPECT_EQ(event["user"]["Level"], "12");
}

struct TextCase {
  const char* label;
  std::string text;
  std::string expected;  // as read back by a JSON parser
};

class EventLineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EventLineText, ReadsBackAsValidJson) {
  const std::vector<EventParam> params{{"text", std::string_view(GetParam().text)}};
  std::string line;
  AppendEventLine(line, 0, "Escape", params, {});
  EXPECT_EQ(ParseLine(line)["params"]["text"], GetParam().expected);
}

// Valid UTF-8 passes unchanged, and each byte that cannot be part of a valid character becomes one
// replacement character (EF BF BD): two for the cut sequence E2 82, three for the encoded
// surrogate. The stray byte's literal is split before the b because a hex escape would otherwise
// take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventLineText,
    ::testing::Values(TextCase{"Plain", "Coming Soon!", "Coming Soon!"},
                      TextCase{"QuoteAndBackslash", "a\"b\\c", "a\"b\\c"},
                      TextCase{"ControlCharacters", std::string("a\nb\tc\x01", 6),
                               std::string("a\nb\tc\x01", 6)},
                      TextCase{"Utf8Kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                               "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
                      TextCase{"StrayByteReplaced",
                               "a\xff"
                               "b",
                               "a\xef\xbf\xbd"
                               "b"},
                      TextCase{"CutSequenceReplaced", "a\xe2\x82", "a\xef\xbf\xbd\xef\xbf\xbd"},
                      TextCase{"OverlongReplaced", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
                      TextCase{"SurrogateReplaced", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(EventLine, NumbersRoundTripAndNonFiniteBecomesNull) {
  // The smallest 64-bit integer would lose digits if it went through a double on a path with less
  // precision, and 1/3 needs enough digits to read back as the same double. JSON has no form for
  // NaN, so null keeps the line parseable.
  const std::vector<EventParam> params{{"min", std::numeric_limits<std::int64_t>::min()},
                                       {"third", 1.0 / 3.0},
                                       {"nan", std::numeric_limits<double>::quiet_NaN()}};
  std::string line;
  AppendEventLine(line, -5, "Numbers", params, {});
  const Json event = ParseLine(line);
  EXPECT_EQ(event["time"], -5);
  EXPECT_EQ(event["params"]["min"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(event["params"]["third"].get<double>(), 1.0 / 3.0);
  EXPECT_TRUE(event["params"]["nan"].is_null());
}

}  // namespace
}  // namespace platform
