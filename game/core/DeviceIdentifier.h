#pragma once
#include <filesystem>
#include <string>

/// This installation's identifier, the one testers send to be listed as a debug device: 32 hex
/// digits drawn once from the system's random source (never a hardware serial, which would identify
/// the person's phone to anyone who sees a log) and kept in its own file beside the progress store,
/// not in it: the store is the player's progress, which can be wiped or moved aside when damaged,
/// and a listed debug device must stay listed through that. Main thread only.
class DeviceIdentifier {
 public:
  /// Read from File(), made and written there on first use. When the file cannot be written the
  /// identifier still holds for the rest of the run (a warning says so).
  static const std::string& Get();
  /// "device-id" in the store's current folder.
  static std::filesystem::path File();
};
