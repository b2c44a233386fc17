#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WorldTest.h"

namespace tweentest {

/// A fresh world with fixed 1/60 s frames, a journal for callbacks and the frame they ran in.
class TweenTest : public testsupport::WorldTest {
 protected:
  engine::GameObject& Make(engine::Vec3 position = {}, const char* name = "o") {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    return object;
  }
  /// A callback that writes "<frame>:<label>" to the journal.
  auto Note(std::string label) {
    return [this, label = std::move(label)] { journal.push_back(std::to_string(frame()) + ":" + label); };
  }
  int frame() const { return static_cast<int>(engine::Time::frameCount()); }
  engine::TweenManager& manager() { return engine::TweenManager::Current(); }

  std::vector<std::string> journal;
};

}  // namespace tweentest
