/*
 * Gives the pool tests a journal of what happens to pooled copies. Template builds prefabs whose
 * copies carry a probe, the probe writes its lifecycle calls through the global pointer gJournal,
 * and the running fixture points that at its own vector, which Take returns and empties.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/SmartPool.h"
#include "tests/support/WorldTest.h"

namespace pooltest {

inline std::vector<std::string>* gJournal = nullptr;

/// Writes what a pooled copy goes through; enables carry the position seen at that moment.
class SpawnProbe : public engine::Component {
 public:
  void OnEnable() override {
    const engine::Vec3 p = transform().position();
    // Whole units only: the cast drops the fraction, so 1.9 is logged as 1.
    Note("enable@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  void Start() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(std::string entry) {
    if (gJournal != nullptr) gJournal->push_back(std::move(entry));
  }
};

/// A fresh world with a "Coin" template whose copies carry a SpawnProbe.
class PoolTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    // The world goes down first, while the journal can still take entries from probes; the pointer
    // is then cleared before the vector is destroyed.
    WorldTest::TearDown();
    gJournal = nullptr;
  }

  static std::shared_ptr<engine::Prefab> Template(std::string name, engine::Prefab::Builder extra = nullptr) {
    return engine::Prefab::FromBuilder(std::move(name), [extra](engine::GameObject& root) {
      root.AddComponent<SpawnProbe>();
      // A false result from extra is passed on, which makes the template one that cannot be built.
      return extra == nullptr || extra(root);
    });
  }
  static SmartPool& Pools() { return *SmartPool::Instance(); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::shared_ptr<engine::Prefab> coin = Template("Coin");
  std::vector<std::string> journal;
  engine::LogCapture log;
};

}  // namespace pooltest
