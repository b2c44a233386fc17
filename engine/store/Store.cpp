/*
 * Holds the one store the program uses and decides where its file lies. The store is opened on the
 * first Current call, so SetFolder or Use must come earlier to affect that opening.
 */
#include "engine/store/Store.h"

#include "engine/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StoreState {
  // The log is made first so that it outlives this state: the store saves, and may log, at exit.
  StoreState() { Log::RemoveSink(0); }

  std::unique_ptr<KeyValueStore> current;
  std::optional<fs::path> folder;
};

StoreState& State() {
  static StoreState state;
  return state;
}

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty path, so callers need a single check.
  return value != nullptr ? fs::path(value) : fs::path();
}

}  // namespace

KeyValueStore& Store::Current() {
  StoreState& state = State();
  if (state.current == nullptr) state.current = KeyValueStore::Open(File());
  return *state.current;
}

// Replacing the store destroys the earlier one, which saves it. After a null argument, the next
// Current opens the file again.
void Store::Use(std::unique_ptr<KeyValueStore> store) { State().current = std::move(store); }

void Store::Close() { State().current.reset(); }

fs::path Store::DefaultFolder() {
  // Relative values are invalid by the XDG rules and are ignored.
  const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
  if (dataHome.is_absolute()) return dataHome / "quimo";
  fs::path home = FromEnvironment("HOME");
  if (home.empty()) {
    const passwd* user = getpwuid(getuid());
    // The passwd record belongs to the C library and may be overwritten by later calls, so the
    // folder is copied into a path.
    if (user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
  }
  if (home.empty()) {
    Log::Warning("store: neither HOME nor a home folder is known; progress goes to ./quimo");
    return fs::path("quimo");
  }
  return home / ".local" / "share" / "quimo";
}

void Store::SetFolder(fs::path folder) { State().folder = std::move(folder); }

// A folder that was set is used as it is, with no subfolder added. A store already open keeps its
// own file.
fs::path Store::Folder() {
  const StoreState& state = State();
  return state.folder ? *state.folder : DefaultFolder();
}

fs::path Store::File() { return Folder() / "progress.db"; }

}  // namespace engine
