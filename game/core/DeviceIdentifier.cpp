/*
 * Keeps one random identifier per store folder, in memory and in a small text file. Get serves the
 * cached value while the path is unchanged; otherwise it reads the file, checks the text and, if
 * that fails, draws and writes a new identifier.
 */
#include "game/core/DeviceIdentifier.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/store/Store.h"

namespace {

constexpr std::size_t kDigits = 32;

// Only lowercase hex passes, matching what MakeIdentifier prints; the same digits in uppercase
// would be replaced by a new identifier.
bool IsIdentifier(const std::string& text) {
  if (text.size() != kDigits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string MakeIdentifier() {
  std::random_device source;
  std::string id;
  for (std::size_t i = 0; i < kDigits / 8; ++i) {
    char part[9];
    // Zero padding keeps each part at 8 digits, so four parts always make 32: 0x1f becomes
    // 0000001f.
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    id += part;
  }
  return id;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return text;
}

// Written aside and renamed over, so a crash never leaves half an identifier.
bool Write(const std::filesystem::path& file, const std::string& id) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename. A folder that could not be created
    // shows up here as a failed open.
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(temporary, file, error);
  return !error;
}

}  // namespace

std::filesystem::path DeviceIdentifier::File() { return engine::Store::Folder() / "device-id"; }

const std::string& DeviceIdentifier::Get() {
  static std::filesystem::path cachedFile;
  static std::string cached;
  const std::filesystem::path file = File();
  // The path is compared too, because the store's folder can change during a run.
  if (!cached.empty() && file == cachedFile) return cached;
  cachedFile = file;
  cached = Read(file);
  if (IsIdentifier(cached)) return cached;
  // A missing file reads as empty text, so a first run makes its identifier without this warning.
  if (!cached.empty()) engine::Log::Warning("DeviceIdentifier: " + file.string() + " holds no identifier; making a new one");
  cached = MakeIdentifier();
  if (!Write(file, cached)) {
    engine::Log::Warning("DeviceIdentifier: cannot write " + file.string() + "; the identifier lasts for this run only");
  }
  return cached;
}
