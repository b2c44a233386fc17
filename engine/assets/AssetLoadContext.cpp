/*
 * Turns extensionless asset paths into files for a loader, reads them as raw bytes or JSON, and
 * sends dependency loads back to Assets::Resolve. A failure is kept as text in the context, which
 * Resolve inspects once the loader returns, so a loader may simply return nullptr after a failed
 * read.
 */
#include "engine/assets/AssetLoadContext.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"

namespace engine {

bool AssetLoadContext::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Compares whole segments, so "a/../b" is refused at its second segment while "a..b" passes. The
  // `<=` admits the empty segment after a trailing slash: for "a/", start reaches 2, the size, and
  // substr(2, 0) is still valid.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path AssetLoadContext::FindFile(std::string_view assetPath,
                                                 std::initializer_list<std::string_view> extensions) const {
  if (!IsSafePath(assetPath)) return {};
  for (const std::string_view extension : extensions) {
    std::string relative(assetPath);
    relative += extension;
    std::filesystem::path file = root_ / relative;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

bool AssetLoadContext::ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    Fail("Cannot open '" + file.string() + "'");
    return false;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  // An empty file is not a failure: inserting nothing sets the fail bit of `text`, not of
  // `stream`, and `out` becomes empty.
  if (stream.bad()) {
    Fail("Cannot read '" + file.string() + "'");
    return false;
  }
  out = std::move(text).str();
  return true;
}

bool AssetLoadContext::ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
  std::string text;
  if (!ReadFile(file, text)) return false;
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    Fail("'" + file.string() + "': JSON syntax error: " + error.what());
    return false;
  }
  return true;
}

std::shared_ptr<const void> AssetLoadContext::LoadUntyped(std::type_index type, std::string_view path,
                                                          std::string& error) {
  // Passing self_ links this load into the chain, which is how Resolve recognises a circular
  // reference.
  AssetResult result = assets_.Resolve(type, path, root_, &self_);
  error = std::move(result.error);
  return std::move(result.asset);
}

}  // namespace engine
