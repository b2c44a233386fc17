/*
 * Checks when the session manager runs the calls it is asked to put off. Timed delays follow game
 * time, so they freeze with the time scale, and they are dropped if their target object is
 * destroyed first. The one-frame delay ignores the time scale and runs after the updates of the
 * same frame.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

TEST_F(SessionTest, DelayByTimeWaitsGameTimeAndSkipsAGoneTarget) {
  struct Case {
    const char* what;
    std::function<void(engine::GameObject&)> meanwhile;
    bool runs;
  };
  const Case cases[] = {
      {"target alive", [](engine::GameObject&) {}, true},
      {"target switched off", [](engine::GameObject& t) { t.SetActive(false); }, true},
      {"target destroyed", [](engine::GameObject& t) { engine::GameObject::Destroy(t); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& target = engine::GameObject::Create("Caller");
    int calls = 0;
    manager->DelayByTime(1, [&calls] { ++calls; }, &target);
    c.meanwhile(target);
    // The two waits straddle the one-second delay: nothing may have run at 0.9 s, and at 1.1 s the
    // call is due.
    Seconds(0.9);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, c.runs ? 1 : 0);
  }
}

TEST_F(SessionTest, DelayByTimeStandsStillWhilePausedAndOutlivesItsCaller) {
  engine::GameObject& caller = engine::GameObject::Create("Panel");
  int calls = 0;
  // No target is passed, so nothing ties the call to an object and switching the panel off cannot
  // cancel it.
  manager->DelayByTime(0.5f, [&calls] { ++calls; }, nullptr);
  caller.SetActive(false);
  engine::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_EQ(calls, 1);
}

TEST_F(SessionTest, DelayOneframeRunsAtTheEndOfThisFrame) {
  struct Probe final : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Update() override {
      // The size of the log serves as the state here: Update acts only while it is empty and
      // LateUpdate only when it holds one entry, so each step is logged once and the order can be
      // compared exactly.
      if (log->empty()) {
        GameManager::Instance()->DelayOneframe([this] { log->push_back("delayed"); });
        log->push_back("update");
      }
    }
    void LateUpdate() override {
      if (log->size() == 1) log->push_back("late");
    }
  };
  std::vector<std::string> log;
  engine::Time::SetTimeScale(0);  // unaffected by the time scale
  engine::GameObject::Create("Probe").AddComponent<Probe>().log = &log;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "delayed"}));
}

}  // namespace
