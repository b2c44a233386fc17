/*
 * Parses a JSON template once into a tree of objects, components and field setters, then stamps
 * that tree out as live objects. Load and FromJson differ in where the document comes from and how
 * the assets it names are fetched; both run TemplateParser and move the filled tree into the
 * prefab. Build and BuildWithOverrides meet in BuildTree, which makes objects and components first
 * and applies field values after. Building leaves the stored tree unchanged, so each copy starts
 * from the same data.
 */
#include "engine/assets/DataPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateParser.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// "Template/Coin" gives "Coin"; a path with no slash comes back whole.
std::string LastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<const void> FetchOnMainThread(std::type_index type, std::string_view path, std::string& error) {
  AssetResult result = Assets::Get().Resolve(type, path, Assets::Get().root(), nullptr);
  error = std::move(result.error);
  return std::move(result.asset);
}

// The tree under construction, as fields see it.
class BuildContext final : public FieldApplyContext {
 public:
  BuildContext(const TemplateTree& node, const std::vector<GameObject*>& objects) : tree_(node), objects_(objects) {}
  // The index is used unchecked. The codec for object references deals with -1 (none) before it
  // asks for an object.
  GameObject* ObjectAt(int index) const override { return objects_[static_cast<std::size_t>(index)]; }
  std::string PathAt(int index) const override { return tree_.DisplayPath(index); }

 private:
  const TemplateTree& tree_;
  const std::vector<GameObject*>& objects_;
};

void Pose(GameObject& object, const ObjectNode& node) {
  if (node.tag != object.tag()) object.SetTag(node.tag);
  if (node.layer != object.layer()) object.SetLayer(node.layer);
  Transform& transform = object.transform();
  transform.SetLocalPosition(node.position);
  transform.SetLocalRotation(node.rotation);
  transform.SetLocalScale(node.scale);
}

}  // namespace

// Needs at least one object in the tree. The base class is initialised before tree_, so the name
// and active flag are read before node is moved from.
DataPrefab::DataPrefab(TemplateTree node)
    : Prefab(node.objects.front().name, node.objects.front().active), tree_(std::move(node)) {}

std::shared_ptr<const Prefab> DataPrefab::Load(AssetLoadContext& context) {
  std::filesystem::path file = context.FindFile(context.path(), {".json"});
  // A missing file returns none without a call to Fail, unlike unreadable JSON or a bad document
  // below.
  if (file.empty()) return nullptr;
  nlohmann::json document;
  if (!context.ReadJsonFile(file, document)) {
    context.Fail("Template " + context.error());
    return nullptr;
  }
  TemplateTree node;
  node.file = file.string();
  TemplateParser parser(node, [&context](std::type_index type, std::string_view path, std::string& error) {
    return context.LoadUntyped(type, path, error);
  });
  if (!parser.ParseDocument(document, LastPart(context.path()))) {
    context.Fail(parser.message());
    return nullptr;
  }
  return std::make_shared<const DataPrefab>(std::move(node));
}

std::shared_ptr<const DataPrefab> DataPrefab::FromJson(const nlohmann::json& document, std::string file,
                                                       std::string& error) {
  TemplateTree node;
  node.file = std::move(file);
  TemplateParser parser(node, &FetchOnMainThread);
  if (!parser.ParseDocument(document, LastPart(node.file))) {
    error = parser.message();
    return nullptr;
  }
  return std::make_shared<const DataPrefab>(std::move(node));
}

bool DataPrefab::ParseOverrides(const nlohmann::json& overrides, AssetLoadContext* loading,
                                std::vector<OverrideEntry>& out, std::string& error) const {
  TemplateParser::AssetFetch fetch = &FetchOnMainThread;
  if (loading != nullptr) {
    fetch = [loading](std::type_index type, std::string_view path, std::string& loadError) {
      return loading->LoadUntyped(type, path, loadError);
    };
  }
  TemplateParser parser(tree_, std::move(fetch));
  if (parser.ParseOverrides(overrides, out)) return true;
  error = parser.message();
  return false;
}

std::string DataPrefab::Check(const nlohmann::json& overrides, AssetLoadContext* loading) const {
  std::vector<OverrideEntry> parsed;
  std::string error;
  // The returned bool can be dropped because error is written only on failure; the parsed entries
  // are discarded.
  ParseOverrides(overrides, loading, parsed, error);
  return error;
}

bool DataPrefab::Build(GameObject& root) const { return BuildTree(root, {}); }

bool DataPrefab::BuildWithOverrides(GameObject& root, const nlohmann::json& overrides) const {
  std::vector<OverrideEntry> parsed;
  std::string error;
  // Overrides are parsed in full before BuildTree runs, so a bad one is reported while root is
  // still untouched.
  if (!ParseOverrides(overrides, nullptr, parsed, error)) {
    Log::Error(error);
    return false;
  }
  return BuildTree(root, parsed);
}

bool DataPrefab::BuildTree(GameObject& root, const std::vector<OverrideEntry>& overrides) const {
  // Components are listed in object order, so each object gets its components right after it is
  // made (as code building the tree by hand would).
  std::vector<GameObject*> objects;
  objects.reserve(tree_.objects.size());
  std::vector<Component*> components;
  components.reserve(tree_.components.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < tree_.objects.size(); ++i) {
    const ObjectNode& node = tree_.objects[i];
    // Object 0 is the caller's root. Any other needs its parent earlier in the list, since objects
    // holds only those made so far.
    GameObject& object = i == 0 ? root : GameObject::Create(node.name, objects[static_cast<std::size_t>(node.parent)]);
    if (i > 0 && !node.active) object.SetActive(false);
    Pose(object, node);
    objects.push_back(&object);
    // next carries on from one object to the following one, so components must be sorted by
    // object. With owners 0, 0, 2, object 0 takes two, object 1 none and object 2 the third; an
    // entry whose object has already passed would block itself and all after it.
    for (; next < tree_.components.size() && tree_.components[next].object == static_cast<int>(i); ++next) {
      const ComponentNode& component = tree_.components[next];
      Component& made = object.AddComponent(component.type->Create());
      if (!component.enabled) made.SetEnabled(false);
      // Keeps components parallel to tree_.components, so one index gives both the parsed node and
      // the live component. Setters cast to the concrete type unchecked and rely on that match.
      components.push_back(&made);
    }
  }

  BuildContext context(tree_, objects);
  const auto apply = [&](const FieldSetter& setter, std::size_t index) {
    if (setter.Apply(*components[index], context)) return true;
    const ComponentNode& node = tree_.components[index];
    Log::Error(tree_.Where(node.object, node.type->name(), setter.field().name()) + ": " + context.error);
    return false;
  };
  for (std::size_t i = 0; i < tree_.components.size(); ++i) {
    for (const auto& setter : tree_.components[i].fields) {
      if (!apply(*setter, i)) return false;
    }
  }
  // Overrides go last so that they win over the template's own value for the same field.
  for (const OverrideEntry& entry : overrides) {
    if (!apply(*entry.setter, entry.component)) return false;
  }
  return true;
}

}  // namespace engine
