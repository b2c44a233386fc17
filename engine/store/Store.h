#pragma once
#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>

namespace engine {

/// The process-wide store that game code reads and writes. Main thread only. The store still
/// current when the process exits is saved then, but the application should Close() on quit.
class Store {
 public:
  /// The current store; when none was given to Use(), opens File() on first use.
  static KeyValueStore& Current();
  /// Makes `store` current; the previous one is saved and closed. Null is the same as Close().
  static void Use(std::unique_ptr<KeyValueStore> store);
  /// Saves and closes the current store; the next Current() opens File() again.
  static void Close();

  /// $XDG_DATA_HOME/quimo when that variable holds an absolute path, else ~/.local/share/quimo.
  static std::filesystem::path DefaultFolder();
  /// The profile folder of the stores Current() opens from now on (the --profile option). A store
  /// already open stays current until Close().
  static void SetFolder(std::filesystem::path folder);
  /// The folder given to SetFolder, else DefaultFolder().
  static std::filesystem::path Folder();
  /// Folder() / "progress.db".
  static std::filesystem::path File();
};

}  // namespace engine
