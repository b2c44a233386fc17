#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SubscriberList;

/// One subscriber: whether it has been disposed and the component it is tied to, if any. Subject<T>
/// derives the node that carries the typed handler.
struct SubscriberSlot {
  virtual ~SubscriberSlot() = default;

  /// True when disposed, or tied to a component whose destruction has begun (or which is freed).
  bool Ended() const;

  SubscriberList* list = nullptr;
  Ref<Component> owner;
  bool tied = false;
  bool disposed = false;
};

/// The type-independent half of a subject: the subscribers in subscription order and the rules for
/// changing them during a publish. Entries are never removed while a publish runs (a publish walks
/// the entries that existed when it began, by index, skipping those that ended meanwhile); ended
/// entries are released when the outermost publish returns, or at once outside a publish. So
/// publishing allocates nothing, however deep publishes nest. Main thread only.
class SubscriberList {
 public:
  constexpr SubscriberList() = default;
  ~SubscriberList();
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;

  /// Appends a subscriber; one added during a publish is first called by the next publish.
  Subscription Add(std::shared_ptr<SubscriberSlot> slot);
  void Dispose(SubscriberSlot& slot);
  /// Disposes every subscriber.
  void Clear();
  /// Subscribers whose handlers can still be called.
  std::size_t LiveCount() const;

  /// A publish in progress: the entries to visit are those present when it began.
  class Publish {
   public:
    explicit Publish(SubscriberList& list) : list_(list), count_(list.slots_.size()) { ++list_.publishDepth_; }
    ~Publish() { list_.EndPublish(); }
    Publish(const Publish&) = delete;
    Publish& operator=(const Publish&) = delete;

    std::size_t count() const { return count_; }
    /// The entry at `index` when its handler may run, else nullptr.
    SubscriberSlot* At(std::size_t index) const { return list_.LiveAt(index); }

   private:
    SubscriberList& list_;
    std::size_t count_;
  };

 private:
  SubscriberSlot* LiveAt(std::size_t index);
  void EndPublish();
  /// Releases ended entries unless a publish is running.
  void Compact();

  std::vector<std::shared_ptr<SubscriberSlot>> slots_;
  // Ended entries on their way out; a released handler's destructor may dispose other subscriptions.
  std::vector<std::shared_ptr<SubscriberSlot>> released_;
  int publishDepth_ = 0;
  bool dirty_ = false;
  bool compacting_ = false;
};

}  // namespace engine
