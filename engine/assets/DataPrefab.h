#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Prefab.h"
#include "engine/assets/TemplateTree.h"

namespace engine {

class AssetLoadContext;

/// A template read from a JSON file (format: TemplateParser.h), loaded as a Prefab:
///   auto coin = Assets::Get().Load<Prefab>("Template/Coin");
///   coin->Instantiate(position, Quat::Identity(), parent, {{"", {{"Coin", {{"value", 5}}}}}});
/// Everything in the file is checked when it loads: a bad file loads as none with one error
/// naming the file, the object path and the field. Copies are built from the parsed values without
/// touching JSON; components are made by type name through ComponentRegistry, fields are set after
/// the whole tree exists (so references resolve) and before anything is switched on (so Awake sees
/// the tuned values).
class DataPrefab final : public Prefab {
 public:
  explicit DataPrefab(TemplateTree node);

  /// The asset loader for Prefab paths: "<path>.json" under the asset folder (any thread).
  static std::shared_ptr<const Prefab> Load(AssetLoadContext& context);
  /// A template from a document in memory (main thread; assets it names load through
  /// Assets::Get()). `file` names the source in messages. None with `error` set when bad.
  static std::shared_ptr<const DataPrefab> FromJson(const nlohmann::json& document, std::string file, std::string& error);

  const std::string& file() const { return tree_.file; }
  std::size_t objectCount() const { return tree_.objects.size(); }


 protected:
  bool Build(GameObject& root) const override;
  bool BuildWithOverrides(GameObject& root, const nlohmann::json& overrides) const override;
  std::string Check(const nlohmann::json& overrides, AssetLoadContext* loading) const override;

 private:
  bool BuildTree(GameObject& root, const std::vector<OverrideEntry>& overrides) const;
  bool ParseOverrides(const nlohmann::json& overrides, AssetLoadContext* loading, std::vector<OverrideEntry>& out,
                      std::string& error) const;

  TemplateTree tree_;
};

}  // namespace engine
