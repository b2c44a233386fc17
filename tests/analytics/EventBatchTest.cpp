/*
 * Parses the JSON body of an event batch and checks what the development server accepts.
 * EventBatch::Parse returns whether the body is valid and fills either the batch or an error text.
 * A table of bodies covers the accepted and refused shapes, and a separate test looks at what is
 * kept of an accepted event.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/devserver/EventBatch.h"

namespace devserver {
namespace {

struct BodyCase {
  const char* label;
  std::string body;
  const char* errorPiece;  // nullptr: accepted
};

class EventBatchParse : public ::testing::TestWithParam<BodyCase> {};

TEST_P(EventBatchParse, AcceptsWellFormedBatchesOnly) {
  EventBatch batch;
  std::string error;
  const bool accepted = EventBatch::Parse(GetParam().body, batch, error);
  if (GetParam().errorPiece == nullptr) {
    EXPECT_TRUE(accepted) << error;
  } else {
    EXPECT_FALSE(accepted);
    // The message must point at the fault, so a body that is refused for some other reason fails
    // the case too.
    EXPECT_NE(error.find(GetParam().errorPiece), std::string::npos) << error;
  }
}

const std::string kEvent = R"({"time":1,"name":"Lv_Win","params":{"Level":"12"},"user":{"Level":"12"}})";

// An empty event list is valid, but an empty batch id is not. A time of 1.5 is refused because
// times are whole numbers. LongText builds a text of 101 characters, one past the limit of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBatchParse,
    ::testing::Values(
        BodyCase{"Good", R"({"batch":"b","stream":"analytics","events":[)" + kEvent + "]}", nullptr},
        BodyCase{"Empty", R"({"batch":"b","stream":"analytics","events":[]})", nullptr},
        BodyCase{"NotJson", "batch=b", "not a JSON object"},
        BodyCase{"NoBatchId", R"({"stream":"analytics","events":[]})", "\"batch\""},
        BodyCase{"EmptyBatchId", R"({"batch":"","stream":"analytics","events":[]})", "\"batch\""},
        BodyCase{"BadStream", R"({"batch":"b","stream":"a b","events":[]})", "\"stream\""},
        BodyCase{"EventsNotArray", R"({"batch":"b","stream":"analytics","events":{}})", "\"events\""},
        BodyCase{"BadEventName", R"({"batch":"b","stream":"analytics","events":[{"time":1,"name":"1x"}]})",
                 "event 0: no valid \"name\""},
        BodyCase{"RealTime", R"({"batch":"b","stream":"analytics","events":[{"time":1.5,"name":"x"}]})",
                 "\"time\""},
        BodyCase{"LongText",
                 R"({"batch":"b","stream":"analytics","events":[{"time":1,"name":"x","params":{"t":")" +
                     std::string(101, 'x') + "\"}}]}",
                 "longer than 100"},
        BodyCase{"ObjectParam",
                 R"({"batch":"b","stream":"analytics","events":[{"time":1,"name":"x","params":{"t":{}}}]})",
                 "neither text nor a number"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(EventBatch, KeepsTheEventAsSentWithItsParameterOrder) {
  EventBatch batch;
  std::string error;
  // RewardFor stands before Level on purpose: a parser that sorts keys would write Level first,
  // and the comparison with the sent text below would fail.
  const std::string event =
      R"({"time":7,"name":"Ads_Reward","params":{"RewardFor":"WatchAdsClaimGrow","Level":"-1"},"user":{}})";
  ASSERT_TRUE(
      EventBatch::Parse(R"({"batch":"b","stream":"analytics","events":[)" + event + "]}", batch, error));
  ASSERT_EQ(batch.events.size(), 1u);
  EXPECT_EQ(batch.events[0].json, event);
  EXPECT_EQ(batch.events[0].name, "Ads_Reward");
  EXPECT_EQ(batch.events[0].time, 7);
}

}  // namespace
}  // namespace devserver
