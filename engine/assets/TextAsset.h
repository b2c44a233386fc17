#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AssetLoadContext;

/// The text of a file under the asset folder: "CSV/Score" reads CSV/Score.txt, .csv or .json,
/// the first that exists. Bytes are kept as they are (no newline or encoding changes).
class TextAsset {
 public:
  TextAsset(std::string path, std::filesystem::path file, std::string text)
      : path_(std::move(path)), file_(std::move(file)), text_(std::move(text)) {}

  /// The asset path it was loaded by.
  const std::string& path() const { return path_; }
  /// The file it was read from.
  const std::filesystem::path& file() const { return file_; }
  const std::string& text() const { return text_; }

  /// The loader (any thread).
  static std::shared_ptr<const TextAsset> Load(AssetLoadContext& context);

 private:
  std::string path_;
  std::filesystem::path file_;
  std::string text_;
};

}  // namespace engine
