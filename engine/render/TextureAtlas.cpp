/*
 * Turns an atlas description into sprites that share one texture handle and can be looked up by
 * name. Load fills a new atlas and hands it over only when the whole description has been read, so
 * a caller gets a complete atlas or nullptr. The image is only registered with the cache here, not
 * uploaded, so a missing image file does not make Load fail.
 */
#include "engine/render/TextureAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<TextureAtlas> TextureAtlas::Load(const std::filesystem::path& description,
                                                 TextureCache& textures) {
  std::ifstream in(description);
  if (!in) {
    Log::Error("Atlas '" + description.string() + "' is missing.");
    return nullptr;
  }
  auto atlas = std::unique_ptr<TextureAtlas>(new TextureAtlas());
  atlas->name_ = description.stem().string();
  // Names the spot being read, for the message in the catch block.
  std::string where = "the top level";
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    const float pixelsPerUnit = json.value("pixelsPerUnit", 100.0f);
    if (pixelsPerUnit <= 0) throw std::runtime_error("pixelsPerUnit must be above 0");
    const std::filesystem::path image = description.parent_path() / json.at("texture").get<std::string>();
    atlas->texture_ = textures.Acquire(image.string());
    const auto& sprites = json.at("sprites");
    atlas->sprites_.reserve(sprites.size());
    for (const auto& s : sprites) {
      Sprite sprite;
      sprite.name = s.at("name").get<std::string>();
      where = "sprite '" + sprite.name + "'";
      sprite.texture = atlas->texture_;
      sprite.region = {s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                       s.at("h").get<float>()};
      if (sprite.region.w <= 0 || sprite.region.h <= 0) throw std::runtime_error("its size must be above 0");
      if (s.contains("pivot")) sprite.pivot = {s["pivot"].at(0).get<float>(), s["pivot"].at(1).get<float>()};
      if (s.contains("border")) {
        for (int i = 0; i < 4; ++i) sprite.border[i] = s["border"].at(i).get<float>();
      }
      sprite.pixelsPerUnit = pixelsPerUnit;
      // The index is taken before the push_back below, so it is the slot this sprite is about to
      // fill: 0 for the first, 1 for the second. A repeated name rejects the whole atlas.
      if (!atlas->byName_.emplace(sprite.name, atlas->sprites_.size()).second) {
        throw std::runtime_error("the name is used twice");
      }
      atlas->sprites_.push_back(std::move(sprite));
    }
  } catch (const std::exception& e) {
    Log::Error("Atlas '" + description.string() + "' is malformed at " + where + ": " + e.what());
    return nullptr;
  }
  return atlas;
}

const Sprite* TextureAtlas::Find(std::string_view spriteName) const {
  // The map is keyed by std::string, so the view is copied for the lookup.
  auto it = byName_.find(std::string(spriteName));
  return it == byName_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace engine
