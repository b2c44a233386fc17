/*
 * Finds template objects by path and composes the text that tells where in a template a fault
 * lies.
 */
#include "engine/assets/TemplateTree.h"

namespace engine {

int TemplateTree::FindObject(std::string_view path) const {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

std::string TemplateTree::DisplayPath(int object) const {
  // Gives messages something to print for an index outside the tree.
  if (object < 0 || static_cast<std::size_t>(object) >= objects.size()) return "?";
  const ObjectNode& node = objects[static_cast<std::size_t>(object)];
  // The root's path is empty, so it returns early to avoid a trailing slash: "Coin", not "Coin/".
  if (object == 0) return node.name;
  return objects.front().name + "/" + node.path;
}

std::string TemplateTree::Where(int object, std::string_view component, std::string_view field, bool override) const {
  std::string where = "Template '" + file + (override ? "': override of object '" : "': object '") +
                      DisplayPath(object) + "'";
  if (!component.empty()) where += ", component '" + std::string(component) + "'";
  if (!field.empty()) where += ", field '" + std::string(field) + "'";
  return where;
}

}  // namespace engine
