#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AssetLoadContext;

/// A parsed JSON document under the asset folder: "Config/Ads" reads Config/Ads.json. A file with a
/// syntax error fails to load with the file, line and column in the error.
class JsonAsset {
 public:
  JsonAsset(std::string path, std::filesystem::path file, nlohmann::json document)
      : path_(std::move(path)), file_(std::move(file)), document_(std::move(document)) {}

  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  const nlohmann::json& json() const { return document_; }

  /// The loader (any thread).
  static std::shared_ptr<const JsonAsset> Load(AssetLoadContext& context);

 private:
  std::string path_;
  std::filesystem::path file_;
  nlohmann::json document_;
};

}  // namespace engine
