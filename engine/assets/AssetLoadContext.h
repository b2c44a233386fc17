#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Assets;

/// The chain of loads in progress on one thread (an asset and the dependencies it is loading), kept
/// on the stack so a template that refers to itself, directly or not, is caught instead of looping.
struct AssetLoadChain {
  std::type_index type;
  std::string_view path;
  const AssetLoadChain* outer = nullptr;
};

/// What a loader sees while it makes one asset. Loaders of asynchronous requests run on the asset
/// worker thread: read files and parse only; never touch the scene, the log, a renderer or anything
/// else of the main thread. Report a broken asset with Fail (naming the file); return nullptr
/// without failing when this loader simply has no such asset.
class AssetLoadContext {
 public:
  AssetLoadContext(Assets& assets, const std::filesystem::path& root, const AssetLoadChain& self)
      : assets_(assets), root_(root), self_(self) {}

  /// The asset path asked for, e.g. "Map/Map 12" (no extension).
  std::string_view path() const { return self_.path; }
  /// The asset folder this load reads from.
  const std::filesystem::path& root() const { return root_; }

  /// The first existing file `<root>/<assetPath><extension>` for the extensions in order; empty
  /// when none exists or the path would leave the asset folder.
  std::filesystem::path FindFile(std::string_view assetPath, std::initializer_list<std::string_view> extensions) const;
  /// Reads a whole file; on failure calls Fail and returns false.
  bool ReadFile(const std::filesystem::path& file, std::string& out);
  /// Reads and parses a JSON file; on failure (unreadable, syntax error with line and column)
  /// calls Fail and returns false.
  bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out);

  /// Loads another asset this one depends on, through the same cache, on the same thread. None when
  /// missing (`error` empty) or broken (`error` says why, including a circular reference).
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path, std::string& error) {
    return std::static_pointer_cast<const T>(LoadUntyped(typeid(T), path, error));
  }
  std::shared_ptr<const void> LoadUntyped(std::type_index type, std::string_view path, std::string& error);

  void Fail(std::string message) { error_ = std::move(message); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  /// True for relative paths that stay inside the asset folder (no "..", not absolute, no '\').
  static bool IsSafePath(std::string_view path);

 private:
  Assets& assets_;
  const std::filesystem::path& root_;
  const AssetLoadChain& self_;
  std::string error_;
};

}  // namespace engine
