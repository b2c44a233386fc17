#pragma once
#include <string_view>

#include "game/core/HookSlot.h"

/// The analytics reports of the map lifecycle. The analytics manager registers an implementation
/// once its service is initialised; until then nothing is reported.
class SessionAnalytics : public HookSlot<SessionAnalytics> {
 public:
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void LogLevelStart(int map) = 0;
  virtual void LogLevelReplay(int map) = 0;
  virtual void LogLevelWin(int map) = 0;

 protected:
  ~SessionAnalytics() = default;
};
