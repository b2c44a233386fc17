/*
 * Turns a template's JSON into a flat TemplateTree and checks it on the way. ParseDocument makes
 * two passes: ReadObject walks the object tree recursively, noting where each component list sits,
 * then ReadComponents and ReadComponent turn those lists into parsed setters. ParseOverrides
 * resolves paths and component types against an already filled tree and yields setters through the
 * same ReadField. The first fault stops the parse: its message is stored, and false or nullptr
 * passes up through the callers.
 */
#include "engine/assets/TemplateParser.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReaders.h"

namespace engine {
namespace {

constexpr const char* kObjectKeys = "name, tag, layer, active, transform, components, children";
constexpr const char* kTransformKeys = "position, rotation, scale";
constexpr const char* kComponentKeys = "type, enabled, fields";

}  // namespace

// Returns false in every case, so a caller can record the fault and leave in one statement.
// readingOverrides_ selects the wording that tells an override from the template itself.
bool TemplateParser::Fail(int object, std::string_view component, std::string_view field, const std::string& what) {
  message_ = tree_.Where(object, component, field, readingOverrides_) + ": " + what;
  return false;
}

bool TemplateParser::ParseDocument(const nlohmann::json& document, std::string_view defaultRootName) {
  if (output_ == nullptr) return false;
  readingOverrides_ = false;
  // Clearing first lets the same parser fill the tree again. After a fault the tree keeps what was
  // read before it, so only a true result makes it usable.
  output_->objects.clear();
  output_->components.clear();
  if (!document.is_object()) {
    message_ = "Template '" + tree_.file + "': expected an object tree, got " + fieldread::Describe(document);
    return false;
  }
  // Objects first, components second, so references may name objects that come later.
  std::vector<const nlohmann::json*> componentNodes;
  // componentNodes runs parallel to objects: entry i points at the component list of object i
  // inside document, or is null when it has none. document must stay unchanged until the second
  // loop ends.
  if (!ReadObject(document, -1, defaultRootName, componentNodes)) return false;
  for (std::size_t i = 0; i < componentNodes.size(); ++i) {
    if (componentNodes[i] != nullptr && !ReadComponents(*componentNodes[i], static_cast<int>(i))) return false;
  }
  return true;
}

bool TemplateParser::ReadObject(const nlohmann::json& node, int parent, std::string_view defaultName,
                                std::vector<const nlohmann::json*>& componentNodes) {
  // The index is taken before the object is appended and identifies it from here on; a long-lived
  // reference would not do, because appending children can reallocate the vector.
  const int index = static_cast<int>(output_->objects.size());
  output_->objects.emplace_back();
  componentNodes.push_back(nullptr);
  // The name first, so every later message can name this object.
  std::string name(defaultName);
  const auto nameNode = node.find("name");
  // A missing name is fine and leaves the default. A slash is refused because paths use it as
  // separator, so FindObject could not tell an object "A/B" from B under A.
  const bool nameOk = nameNode == node.end() ||
                      (nameNode->is_string() && !nameNode->get_ref<const std::string&>().empty() &&
                       nameNode->get_ref<const std::string&>().find('/') == std::string::npos);
  if (nameOk && nameNode != node.end()) name = nameNode->get<std::string>();
  {
    // This runs before a bad name is reported, so the message has the default name and path to
    // show.
    ObjectNode& object = output_->objects[static_cast<std::size_t>(index)];
    object.parent = parent;
    object.name = name;
    if (parent >= 0) {
      const std::string& parentPath = output_->objects[static_cast<std::size_t>(parent)].path;
      // The root keeps an empty path, so its child Body gets "Body" rather than "/Body", and Eye
      // below that gets "Body/Eye".
      object.path = parentPath.empty() ? name : parentPath + "/" + name;
    }
  }
  if (!nameOk) return Fail(index, "", "name", "expected a non-empty name without '/', got " + fieldread::Describe(*nameNode));

  const nlohmann::json* children = nullptr;
  std::string error;
  for (const auto& [key, value] : node.items()) {
    ObjectNode& object = output_->objects[static_cast<std::size_t>(index)];
    if (key == "name") continue;
    if (key == "tag") {
      if (!fieldread::ReadString(value, object.tag, error)) return Fail(index, "", key, error);
    } else if (key == "layer") {
      std::int64_t layer = 0;
      if (!fieldread::ReadInteger(value, 0, 31, layer, error)) return Fail(index, "", key, error);
      object.layer = static_cast<int>(layer);
    } else if (key == "active") {
      if (!fieldread::ReadBool(value, object.active, error)) return Fail(index, "", key, error);
    } else if (key == "transform") {
      if (!ReadTransform(value, index)) return false;
    } else if (key == "components") {
      componentNodes[static_cast<std::size_t>(index)] = &value;
    } else if (key == "children") {
      children = &value;
    } else {
      return Fail(index, "", key, std::string("unknown key (known: ") + kObjectKeys + ")");
    }
  }
  // Children are read after the whole key loop, so this object's own settings are complete, and
  // faults in them reported, before its subtree is entered.
  if (children == nullptr) return true;
  if (!children->is_array()) return Fail(index, "", "children", "expected an array, got " + fieldread::Describe(*children));
  for (std::size_t i = 0; i < children->size(); ++i) {
    const nlohmann::json& child = (*children)[i];
    if (!child.is_object()) {
      return Fail(index, "", "children", "item " + std::to_string(i) + ": expected an object, got " + fieldread::Describe(child));
    }
    if (!ReadObject(child, index, "GameObject", componentNodes)) return false;
  }
  return true;
}

bool TemplateParser::ReadTransform(const nlohmann::json& node, int object) {
  if (!node.is_object()) return Fail(object, "", "transform", "expected an object, got " + fieldread::Describe(node));
  ObjectNode& described = output_->objects[static_cast<std::size_t>(object)];
  std::string error;
  for (const auto& [key, value] : node.items()) {
    const std::string field = "transform." + key;
    if (key == "position") {
      if (!fieldread::ReadVec3(value, described.position, error)) return Fail(object, "", field, error);
    } else if (key == "rotation") {
      Vec3 euler{};
      // A plain number turns about z alone: 90 becomes the Euler angles (0, 0, 90).
      if (value.is_number()) {
        euler.z = value.get<float>();
      } else if (!fieldread::ReadVec3(value, euler, error)) {
        return Fail(object, "", field, "euler degrees: " + error + ", or a number (about z)");
      }
      described.rotation = Quat::Euler(euler);
    } else if (key == "scale") {
      if (!fieldread::ReadVec3(value, described.scale, error, 1)) return Fail(object, "", field, error);
    } else {
      return Fail(object, "", field, std::string("unknown key (known: ") + kTransformKeys + ")");
    }
  }
  return true;
}

bool TemplateParser::ReadComponents(const nlohmann::json& node, int object) {
  if (!node.is_array()) return Fail(object, "", "components", "expected an array, got " + fieldread::Describe(node));
  for (std::size_t i = 0; i < node.size(); ++i) {
    if (!ReadComponent(node[i], object, i)) return false;
  }
  return true;
}

bool TemplateParser::ReadComponent(const nlohmann::json& node, int object, std::size_t index) {
  // Until the type is known, the position in the list names the component in messages: the third
  // one is '#2'.
  std::string label("#");  // built in two steps: GCC 12 -O3 warns falsely on "#" + to_string
  label += std::to_string(index);
  if (!node.is_object()) return Fail(object, label, "", "expected {type, enabled, fields}, got " + fieldread::Describe(node));
  const auto typeNode = node.find("type");
  if (typeNode == node.end()) return Fail(object, label, "type", "missing");
  if (!typeNode->is_string()) return Fail(object, label, "type", "expected a component type name, got " + fieldread::Describe(*typeNode));
  const std::string& typeName = typeNode->get_ref<const std::string&>();
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (type == nullptr) {
    return Fail(object, typeName, "type", "unknown component type (is ComponentRegistry::Register<" + typeName +
                                              ">() called at start-up?)");
  }
  // Filled locally and appended only once its keys have all been read, so a faulty component never
  // reaches the tree.
  ComponentNode component;
  component.type = type;
  component.object = object;
  std::string error;
  for (const auto& [key, value] : node.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (!fieldread::ReadBool(value, component.enabled, error)) return Fail(object, typeName, key, error);
    } else if (key == "fields") {
      if (!value.is_object()) return Fail(object, typeName, key, "expected {\"<field>\": value}, got " + fieldread::Describe(value));
      for (const auto& [field, fieldValue] : value.items()) {
        auto setter = ReadField(*type, field, fieldValue, object);
        if (setter == nullptr) return false;
        component.fields.push_back(std::move(setter));
      }
    } else {
      return Fail(object, typeName, key, std::string("unknown key (known: ") + kComponentKeys + ")");
    }
  }
  output_->components.push_back(std::move(component));
  return true;
}

std::unique_ptr<FieldSetter> TemplateParser::ReadField(const ComponentType& type, const std::string& field,
                                                       const nlohmann::json& value, int object) {
  const FieldDescriptor* descriptor = type.FindField(field);
  if (descriptor == nullptr) {
    Fail(object, type.name(), field, "unknown field (" + type.name() + " has: " + type.FieldNames() + ")");
    return nullptr;
  }
  // The context is shared by all fields, so text left by an earlier one must not end up in this
  // field's message.
  context_.error.clear();
  auto setter = descriptor->Parse(value, context_);
  if (setter == nullptr) Fail(object, type.name(), field, context_.error);
  return setter;
}

// Setters are appended to out as they are read. After a fault the entries from before it are still
// there, so a caller should use out only when the result is true.
bool TemplateParser::ParseOverrides(const nlohmann::json& overrides, std::vector<OverrideEntry>& out) {
  readingOverrides_ = true;
  if (!overrides.is_object()) {
    message_ = "Template '" + tree_.file + "': overrides must be {\"<object path>\": {...}}, got " +
               fieldread::Describe(overrides);
    return false;
  }
  for (const auto& [path, perObject] : overrides.items()) {
    const int object = tree_.FindObject(path);
    // With no object index there is nothing to give Fail, so the message is put together here; it
    // needs the tree to hold at least its root.
    if (object < 0) {
      message_ = "Template '" + tree_.file + "': override of object '" + tree_.objects.front().name +
                 (path.empty() ? "" : "/" + path) + "': no such object in this template";
      return false;
    }
    if (!perObject.is_object()) {
      return Fail(object, "", "", "expected {\"<component type>\": {...}}, got " + fieldread::Describe(perObject));
    }
    for (const auto& [typeName, fields] : perObject.items()) {
      std::size_t component = 0;
      // Finds the first component on this object with that type name; a second one of the same
      // type cannot be reached by overrides. Reaching the end of the list means there is no match.
      while (component < tree_.components.size() &&
             (tree_.components[component].object != object || tree_.components[component].type->name() != typeName)) {
        ++component;
      }
      if (component == tree_.components.size()) return Fail(object, typeName, "", "this object has no such component");
      if (!fields.is_object()) {
        return Fail(object, typeName, "", "expected {\"<field>\": value}, got " + fieldread::Describe(fields));
      }
      const ComponentType& type = *tree_.components[component].type;
      for (const auto& [field, value] : fields.items()) {
        auto setter = ReadField(type, field, value, object);
        if (setter == nullptr) return false;
        // The entry stores the component's position in the tree's list, so that list must keep its
        // order while the entries are in use.
        out.push_back({component, std::move(setter)});
      }
    }
  }
  return true;
}

}  // namespace engine
