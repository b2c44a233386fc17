#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldDescriptor.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

/// One component of a data template with its parsed tuning values.
struct ComponentNode {
  const ComponentType* type = nullptr;
  int object = 0;  // index into TemplateTree::objects
  bool enabled = true;
  std::vector<std::unique_ptr<FieldSetter>> fields;
};

/// One object of a data template.
struct ObjectNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  int parent = -1;
  std::string path;  // from the root: "" for the root itself, "Body/Eye"
};

/// An override of one field of one component of a template.
struct OverrideEntry {
  std::size_t component = 0;  // index into TemplateTree::components
  std::unique_ptr<FieldSetter> setter;
};

/// A data template as read from its file: everything checked and parsed, ready to build copies.
struct TemplateTree {
  std::string file;
  std::vector<ObjectNode> objects;        // depth first: the root, then each child's subtree in order
  std::vector<ComponentNode> components;  // in object order, then in declaration order

  /// Index of the object at `path` from the root ("" = root), -1 when none. Among objects with
  /// the same path, the first in tree order wins.
  int FindObject(std::string_view path) const;
  /// The object's path with the root's name in front, for messages: "Coin/Body/Eye".
  std::string DisplayPath(int object) const;
  /// "Template '<file>': object '<path>', component '<type>', field '<field>'" (empty parts left
  /// out; "override of object" for overrides).
  std::string Where(int object, std::string_view component, std::string_view field, bool override = false) const;
};

}  // namespace engine
