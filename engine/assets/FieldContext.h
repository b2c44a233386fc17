#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

/// What a field sees while a template value is read (at template load, possibly on the asset
/// worker thread, and for overrides on the main thread). A codec that fails writes what went wrong
/// into `error`; the template reader adds the file, object path and field.
class FieldParseContext {
 public:
  virtual ~FieldParseContext() = default;
  /// Index of the template object at `path` ("" = root, "child/grandchild"), -1 when none.
  virtual int FindObject(std::string_view path) const = 0;
  /// Loads an asset the field refers to; none when missing (`error` stays empty) or broken.
  virtual std::shared_ptr<const void> LoadAsset(std::type_index type, std::string_view path,
                                                std::string& error) = 0;

  std::string error;
};

/// What a field sees while its parsed value is written into a new component: the tree being built
/// (every object and component exists, all switched off).
class FieldApplyContext {
 public:
  virtual ~FieldApplyContext() = default;
  virtual GameObject* ObjectAt(int index) const = 0;
  /// Path of the object at `index` relative to the template root, for messages.
  virtual std::string PathAt(int index) const = 0;

  std::string error;
};

}  // namespace engine
