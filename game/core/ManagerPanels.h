#pragma once

/// The panels GameManager's economy, settings and skins open, as the panel manager provides them.
/// The panel manager registers itself (Register in its Awake, Unregister when destroyed); until one
/// is registered, a request is logged as a warning and nothing opens. Main thread only.
class ManagerPanels {
 public:
  virtual void OpenShop() = 0;
  virtual void OpenYouGotNewSkin(int idSkin) = 0;
  virtual void OpenForceUpdate() = 0;
  virtual void OpenLegacyUpdate() = 0;

  static void Register(ManagerPanels& panels);
  static void Unregister(ManagerPanels& panels);
  /// The registered panel manager, or nullptr.
  static ManagerPanels* Current();

 protected:
  ~ManagerPanels() = default;
};
