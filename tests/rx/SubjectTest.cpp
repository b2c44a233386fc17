/*
 * Pins down how a subject delivers values: synchronously, in subscription order, and with fixed
 * rules for handlers that publish, subscribe or dispose while a publish is running. Handlers write
 * label and value to a journal, which each test compares with the exact expected sequence. The
 * second half ties subscriptions to components and shows that destruction ends them, while
 * disabling does not.
 */
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Subject;
using engine::Subscription;

class SubjectTest : public testsupport::WorldTest {
 protected:
  /// A handler that writes "<label><value>".
  auto Note(std::string label) {
    return [this, label = std::move(label)](int value) { journal.push_back(label + std::to_string(value)); };
  }
  // Empties the journal as it returns it, so the next check sees only what came afterwards.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Subject<int> subject;
  Subject<int> other;
  std::vector<std::string> journal;
};

/// Subscribes when created and ties the subscription to itself, like every game listener.
class Listener : public Component {
 public:
  Listener(Subject<int>& subject, std::vector<std::string>& journal, std::string label)
      : subject_(subject), journal_(journal), label_(std::move(label)) {}
  void Awake() override {
    // The handler captures this, so it must not outlive the component. AddTo ends the subscription
    // when the component is destroyed.
    subject_.Subscribe([this](int value) { journal_.push_back(label_ + std::to_string(value)); }).AddTo(*this);
  }

 private:
  Subject<int>& subject_;
  std::vector<std::string>& journal_;
  std::string label_;
};

/// Publishes from its own teardown, as disable and destroy handlers of map objects may.
class PublishOnDestroy : public Component {
 public:
  explicit PublishOnDestroy(Subject<int>& subject) : subject_(subject) {}
  void OnDestroy() override { subject_.OnNext(9); }

 private:
  Subject<int>& subject_;
};

TEST_F(SubjectTest, HandlersRunInSubscriptionOrderBeforePublishReturns) {
  Subscription a = subject.Subscribe(Note("a"));
  Subscription b = subject.Subscribe(Note("b"));
  Subscription c = subject.Subscribe(Note("c"));
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(SubjectTest, NoReplayAndNothingWithoutListeners) {
  subject.OnNext(1);
  Subscription late = subject.Subscribe(Note("late"));
  EXPECT_TRUE(journal.empty());
  subject.OnNext(2);
  // The 1 published before the subscription is lost, because a subject keeps no last value for
  // newcomers.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late2"}));
}

TEST_F(SubjectTest, NestedPublishOnAnotherSubjectCompletesFirst) {
  Subscription a = subject.Subscribe([this](int v) {
    journal.push_back("a" + std::to_string(v));
    // Runs the handlers of the other subject to the end inside this call, which puts "x10" ahead
    // of "b1".
    other.OnNext(v * 10);
  });
  Subscription b = subject.Subscribe(Note("b"));
  Subscription x = other.Subscribe(Note("x"));
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "x10", "b1"}));
}

TEST_F(SubjectTest, NestedPublishOnTheSameSubjectCompletesFirst) {
  Subscription a = subject.Subscribe([this](int v) {
    journal.push_back("a" + std::to_string(v));
    // The condition stops the recursion after one level. The inner publish of 2 reaches both
    // handlers before the outer one goes on, so b sees 2 before 1.
    if (v == 1) subject.OnNext(2);
  });
  Subscription b = subject.Subscribe(Note("b"));
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(SubjectTest, SubscriberAddedDuringPublishWaitsForTheNextOne) {
  std::optional<Subscription> added;
  Subscription a = subject.Subscribe([this, &added](int v) {
    journal.push_back("a" + std::to_string(v));
    // Subscribes once, in the middle of publishing 1. The running publish does not pick the
    // newcomer up, so there is no "new1".
    if (!added) added = subject.Subscribe(Note("new"));
  });
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1"}));
  subject.OnNext(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a2", "new2"}));
}

TEST_F(SubjectTest, SubscriberDisposedDuringPublishIsSkipped) {
  // Declared before a so that the handler can capture it, but filled after a so that a runs first
  // and can dispose it in time.
  Subscription b;
  Subscription a = subject.Subscribe([this, &b](int v) {
    journal.push_back("a" + std::to_string(v));
    b.Dispose();
  });
  b = subject.Subscribe(Note("b"));
  Subscription c = subject.Subscribe(Note("c"));
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "c1"}));
  EXPECT_FALSE(b.active());
  EXPECT_EQ(subject.subscriberCount(), 2u);
}

TEST_F(SubjectTest, HandlerMayDisposeItselfAndIsNeverCalledAgain) {
  Subscription self;
  self = subject.Subscribe([this, &self](int v) {
    journal.push_back("self" + std::to_string(v));
    // Disposes the handler while it is still running. The next line still uses its captures, so
    // the subject must keep the handler alive until it returns.
    self.Dispose();
    subject.OnNext(v + 1);  // nested: must not reach the disposed handler
  });
  subject.OnNext(1);
  subject.OnNext(5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"self1"}));
  EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST_F(SubjectTest, HandleOwnsItsSubscriptionUnlessDetached) {
  {
    Subscription dropped = subject.Subscribe(Note("dropped"));
    // Ownership passes to the second handle, and its end of scope ends the subscription. That is
    // why "dropped" gets 1 but not 2.
    Subscription moved = std::move(dropped);  // the moved-from handle gives nothing up
    subject.OnNext(1);
  }
  // Without Detach the temporary handle would end the subscription at the end of this statement.
  subject.Subscribe(Note("kept")).Detach();
  subject.OnNext(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"dropped1", "kept2"}));
}

TEST_F(SubjectTest, HandleOutlivingItsSubjectIsHarmless) {
  Subscription handle;
  {
    Subject<int> local;
    handle = local.Subscribe(Note("a"));
    EXPECT_TRUE(handle.active());
  }
  // The handle notices that its subject is gone, and disposing it afterwards does nothing.
  EXPECT_FALSE(handle.active());
  handle.Dispose();
}

TEST_F(SubjectTest, ClearEndsEverySubscription) {
  Subscription a = subject.Subscribe(Note("a"));
  // A detached subscription has no handle left, so Clear has to reach it through the subject
  // itself.
  subject.Subscribe(Note("b")).Detach();
  subject.Clear();
  subject.OnNext(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(a.active());
}

// Listeners tied to a component, by what happens to that component.
struct TieCase {
  const char* name;
  void (*change)(GameObject& object, Component& listener);
  // Frames between the change and the publish. With 0 a queued destruction has not been carried
  // out yet.
  int framesAfter;
  bool receives;
};

class ComponentTie : public SubjectTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(ComponentTie, ReceivesWhileTheComponentIsNotDestroyed) {
  GameObject& object = GameObject::Create("listener");
  auto& listener = object.AddComponent<Listener>(subject, journal, "l");
  Frames(1);
  GetParam().change(object, listener);
  Frames(GetParam().framesAfter);
  subject.OnNext(1);
  EXPECT_EQ(journal, GetParam().receives ? std::vector<std::string>{"l1"} : std::vector<std::string>{});
  // The count tells a subscription that was removed from one that is merely skipped.
  EXPECT_EQ(subject.subscriberCount(), GetParam().receives ? 1u : 0u);
}

// Switching off and disabling keep the subscription. Destroying ends it, whether it hits the
// object, the component alone or a parent, but only once the frame has carried it out.
const TieCase kTieCases[] = {
    {"ObjectSwitchedOff", [](GameObject& o, Component&) { o.SetActive(false); }, 1, true},
    {"ComponentDisabled", [](GameObject&, Component& c) { c.SetEnabled(false); }, 1, true},
    {"ObjectDestroyQueuedStillReceivesThisFrame", [](GameObject& o, Component&) { GameObject::Destroy(o); }, 0,
     true},
    {"ObjectDestroyed", [](GameObject& o, Component&) { GameObject::Destroy(o); }, 1, false},
    {"ComponentAloneDestroyed", [](GameObject&, Component& c) { GameObject::Destroy(c); }, 1, false},
    {"ParentDestroyed",
     [](GameObject& o, Component&) {
       // The parent is made only here, so the listener is destroyed purely as part of a subtree.
       GameObject& parent = GameObject::Create("parent");
       o.SetParent(&parent);
       GameObject::Destroy(parent);
     },
     1, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ComponentTie, ::testing::ValuesIn(kTieCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SubjectTest, ListenerWhoseDestructionBeganIsNotCalledByLaterTeardown) {
  // The parent's listener is destroyed before its child, whose destroy handler then publishes.
  GameObject& map = GameObject::Create("map");
  map.AddComponent<Listener>(subject, journal, "map");
  // This child publishes 9 during its own teardown. By then the subscription of the map's listener
  // must have ended, while the separate "hud" still receives the value.
  GameObject::Create("section", &map).AddComponent<PublishOnDestroy>(subject);
  GameObject::Create("hud").AddComponent<Listener>(subject, journal, "hud");
  Frames(1);
  GameObject::Destroy(map);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hud9"}));
}

TEST_F(SubjectTest, ListenerDestroyedByAnEarlierHandlerIsSkipped) {
  GameObject& victim = GameObject::Create("victim");
  // Subscribed before the victim, so it runs first. DestroyImmediate acts within the publish,
  // whereas Destroy would wait for the end of the frame and let the victim be called.
  Subscription killer = subject.Subscribe([&victim](int) { GameObject::DestroyImmediate(victim); });
  victim.AddComponent<Listener>(subject, journal, "victim");
  GameObject::Create("after").AddComponent<Listener>(subject, journal, "after");
  subject.OnNext(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"after1"}));
}

TEST_F(SubjectTest, TiedHandleCanStillBeDisposedEarly) {
  // The listener only serves as something to tie to. Its own subject is never published, so its
  // label cannot show up in the journal.
  auto& listener = GameObject::Create("l").AddComponent<Listener>(other, journal, "unused");
  Subscription tied = subject.Subscribe(Note("tied"));
  tied.AddTo(listener);
  subject.OnNext(1);
  // Tying leaves the handle usable, so the subscription can end before the component does.
  tied.Dispose();
  subject.OnNext(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"tied1"}));
}

}  // namespace
