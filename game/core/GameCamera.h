#pragma once

class GameManager;

/// One facet of GameManager (which derives from every facet). Its fields and operations are
/// GameManager's own; the On* hooks are called by GameManager's lifecycle handlers.
class GameCamera {
 public:
  void OnManagerAwake() {}
  void OnManagerStart() {}
  void OnManagerUpdate() {}

 protected:
  ~GameCamera() = default;
};
