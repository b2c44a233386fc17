#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/FieldContext.h"
#include "engine/assets/TemplateTree.h"

namespace engine {

/// Reads a data template document into a TemplateTree, checking everything a copy will need, so a
/// bad file fails once, at load, with one message naming the file, the object path and the field.
///
/// The document is one object tree:
///   {"name": "Coin", "tag": "Coin", "layer": 8, "active": true,
///    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez] or ez, "scale": [sx, sy, sz]},
///    "components": [{"type": "Mover", "enabled": true, "fields": {"speed": 3, "dir": [1, 0]}}],
///    "children": [ ...objects... ]}
/// Every key is optional; unknown keys, component types and fields are errors. The root's name
/// defaults to the last part of the asset path, a child's to "GameObject". Names may not hold '/'.
class TemplateParser final {
 public:
  /// Loads an asset a field refers to (a dependency of the template).
  using AssetFetch = std::function<std::shared_ptr<const void>(std::type_index, std::string_view, std::string&)>;

  /// A parser that fills `described` (whose `file` names the source).
  TemplateParser(TemplateTree& described, AssetFetch fetch) : tree_(described), output_(&described), context_(described, std::move(fetch)) {}
  /// A parser of overrides against a finished described.
  TemplateParser(const TemplateTree& described, AssetFetch fetch) : tree_(described), context_(described, std::move(fetch)) {}

  /// Fills the described. False with message() set on the first fault.
  bool ParseDocument(const nlohmann::json& document, std::string_view defaultRootName);
  /// Reads overrides ({"<object path>": {"<component type>": {"<field>": value}}}) against a
  /// parsed described. False with message() set on the first fault.
  bool ParseOverrides(const nlohmann::json& overrides, std::vector<OverrideEntry>& out);

  const std::string& message() const { return message_; }

 private:
  // What the fields see while they read their values.
  class Context final : public FieldParseContext {
   public:
    Context(const TemplateTree& described, AssetFetch fetch) : tree_(described), fetch_(std::move(fetch)) {}
    int FindObject(std::string_view path) const override { return tree_.FindObject(path); }
    std::shared_ptr<const void> LoadAsset(std::type_index type, std::string_view path, std::string& out) override {
      return fetch_(type, path, out);
    }

   private:
    const TemplateTree& tree_;
    AssetFetch fetch_;
  };

  bool ReadObject(const nlohmann::json& node, int parent, std::string_view defaultName,
                  std::vector<const nlohmann::json*>& componentNodes);
  bool ReadTransform(const nlohmann::json& node, int object);
  bool ReadComponents(const nlohmann::json& node, int object);
  bool ReadComponent(const nlohmann::json& node, int object, std::size_t index);
  std::unique_ptr<FieldSetter> ReadField(const ComponentType& type, const std::string& field,
                                         const nlohmann::json& value, int object);
  bool Fail(int object, std::string_view component, std::string_view field, const std::string& what);

  const TemplateTree& tree_;
  TemplateTree* output_ = nullptr;
  Context context_;
  bool readingOverrides_ = false;
  std::string message_;
};

}  // namespace engine
