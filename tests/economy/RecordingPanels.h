#pragma once
#include <string>
#include <vector>

#include "game/core/ManagerPanels.h"

namespace testsupport {

/// Stands in for the panel manager: registers itself and records what was opened, in order.
class RecordingPanels final : public ManagerPanels {
 public:
  RecordingPanels() { Register(*this); }
  ~RecordingPanels() { Unregister(*this); }
  RecordingPanels(const RecordingPanels&) = delete;
  RecordingPanels& operator=(const RecordingPanels&) = delete;

  void OpenShop() override { opened.push_back("shop"); }
  void OpenYouGotNewSkin(int idSkin) override { opened.push_back("new skin " + std::to_string(idSkin)); }
  void OpenForceUpdate() override { opened.push_back("force update"); }
  void OpenLegacyUpdate() override { opened.push_back("legacy update"); }

  std::vector<std::string> opened;
};

}  // namespace testsupport
