// Draws posed skeletons into one SVG contact sheet, straight from the generated data and the SVG
// art, to look at animations and skins without the game (docs/screens/ keeps the sheets).
//   skeleton_sheet <data.json> <art folder> <out.svg> frames <skin> <animation>:<loop|once> ...
//   skeleton_sheet <data.json> <art folder> <out.svg> skins <animation> <time>
// "frames" draws one row per animation, six moments across one pass; "skins" one figure per skin.
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace {

// Scale and layout are in pixels. Feet stand 34 pixels above a cell's bottom edge, so 141 pixels,
// or about 1.28 skeleton units at this scale, remain above them before a figure reaches into the
// row above.
constexpr double kPixelsPerUnit = 110;
constexpr double kCell = 175;
// Must stay at 2 or more, because the frame times in main divide by kFramesPerRow - 1.
constexpr int kFramesPerRow = 6;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Packs three bytes into 24 bits and emits them as four 6-bit characters; a short last group is
// filled with zero bits and marked with '='. The single byte "M" (77) gives indexes 19 and 16,
// then padding: "TQ==".
std::string Base64(const std::string& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The casts to unsigned char keep bytes of 128 and above from being sign-extended over their
    // neighbours in n.
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                       (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? table[n & 63] : '=';
  }
  return out;
}

// Figure appends to two text buffers: body_ gets the drawing, while defs_ gets each image and tint
// filter the first time it is used. Write joins them, so it belongs after the last Figure call.
class Sheet {
 public:
  Sheet(std::shared_ptr<const engine::SkeletonData> data, std::filesystem::path art)
      : data_(std::move(data)), art_(std::move(art)) {}

  /// Draws the skeleton's current pose with its feet at (x, y) pixels.
  void Figure(engine::Skeleton& skeleton, double x, double y, const std::string& caption) {
    skeleton.UpdateWorldTransform();
    std::vector<engine::PosedQuad> quads;
    skeleton.PoseQuads(quads);
    // SVG paints later elements over earlier ones, so the order in which PoseQuads delivers the
    // quads decides what overlaps what.
    for (const engine::PosedQuad& q : quads) {
      const auto& t = q.transform;
      // Screen (y down) x pose x image flip (image rows run down, the unit square's y up).
      const double a = t.a * kPixelsPerUnit, b = -t.c * kPixelsPerUnit;
      // Each axis flip negates the terms that cross it once, so b and c change sign, while d is
      // flipped twice and keeps its sign. An unrotated, unscaled quad one unit above feet at
      // (87.5, 141) gets scale 110 and the offset (87.5, 31).
      const double c = -t.b * kPixelsPerUnit, d = t.d * kPixelsPerUnit;
      const double e = x + t.tx * kPixelsPerUnit, f = y - t.ty * kPixelsPerUnit;
      body_ << "<g transform=\"matrix(" << a << ' ' << b << ' ' << c << ' ' << d << ' ' << e << ' ' << f << ")\"";
      // Full white needs no filter. Alpha is written as opacity instead, which is why Tint can
      // leave it out of its key.
      if (q.color.r < 1 || q.color.g < 1 || q.color.b < 1) body_ << " filter=\"url(#" << Tint(q.color) << ")\"";
      if (q.color.a < 1) body_ << " opacity=\"" << q.color.a << "\"";
      body_ << "><use href=\"#" << Image(*q.region) << "\"/></g>\n";
    }
    body_ << "<text x=\"" << x << "\" y=\"" << y + 22 << "\" font-family=\"DejaVu Sans\" font-size=\"11\" "
          << "text-anchor=\"middle\" fill=\"#333\">" << caption << "</text>\n";
  }

  void Write(const std::filesystem::path& file, double width, double height) const {
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" << width
        << "\" height=\"" << height << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#dff1ff\"/>\n<defs>\n"
        << defs_.str() << "</defs>\n" << body_.str() << "</svg>\n";
  }

 private:
  // Returns the id of the embedded image for a region, reading the art only on first use. The text
  // up to the first slash is dropped to find the file; without a slash, npos + 1 wraps to 0 and
  // the whole name is kept. Entries are never removed, so the map's size always gives a fresh
  // number.
  std::string Image(const std::string& region) {
    auto it = images_.find(region);
    if (it != images_.end()) return it->second;
    const std::string id = "img" + std::to_string(images_.size());
    const auto slash = region.find('/');
    const std::string svg = ReadFile(art_ / (region.substr(slash + 1) + ".svg"));
    // The image is a unit square centred on the origin, so the matrix in Figure alone sets its
    // size and place. Turning off aspect preservation lets the art stretch to fill that square.
    defs_ << "<image id=\"" << id << "\" x=\"-0.5\" y=\"-0.5\" width=\"1\" height=\"1\" preserveAspectRatio=\"none\" "
          << "xlink:href=\"data:image/svg+xml;base64," << Base64(svg) << "\"/>\n";
    return images_.emplace(region, id).first->second;
  }

  // Colours are compared by their printed text, so two that print alike at the stream's default
  // precision share one filter.
  std::string Tint(engine::Color color) {
    std::ostringstream key;
    key << color.r << ',' << color.g << ',' << color.b;
    auto it = tints_.find(key.str());
    if (it != tints_.end()) return it->second;
    const std::string id = "tint" + std::to_string(tints_.size());
    // The matrix multiplies each channel by its own factor and leaves alpha alone: with red 0.5, a
    // red value of 200 becomes 100. SVG filters work in linear RGB by default, which would give a
    // different product, hence the explicit sRGB.
    defs_ << "<filter id=\"" << id << "\" color-interpolation-filters=\"sRGB\"><feColorMatrix type=\"matrix\" values=\""
          << color.r << " 0 0 0 0 0 " << color.g << " 0 0 0 0 0 " << color.b << " 0 0 0 0 0 1 0\"/></filter>\n";
    return tints_.emplace(key.str(), id).first->second;
  }

  std::shared_ptr<const engine::SkeletonData> data_;
  std::filesystem::path art_;
  std::ostringstream defs_, body_;
  std::map<std::string, std::string> images_, tints_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: skeleton_sheet <data.json> <art folder> <out.svg> frames <skin> <animation>:<loop|once>...\n"
                 "       skeleton_sheet <data.json> <art folder> <out.svg> skins <animation> <time>\n";
    return 2;
  }
  try {
    std::string error;
    const auto data = engine::SkeletonData::Parse(ReadFile(argv[1]), error);
    if (!data) throw std::runtime_error(std::string(argv[1]) + ": " + error);
    Sheet sheet(data, argv[2]);
    const std::string mode = argv[4];
    if (mode == "frames") {
      int row = 0;
      for (int i = 6; i < argc; ++i, ++row) {
        const std::string item = argv[i];
        // Without a colon, find returns npos and the whole argument is the name. Only the exact
        // ending ":loop" loops; any other ending plays once.
        const std::string name = item.substr(0, item.find(':'));
        const bool loop = item.ends_with(":loop");
        const engine::Animation* animation = data->FindAnimation(name);
        if (animation == nullptr) throw std::runtime_error("no animation " + name);
        for (int frame = 0; frame < kFramesPerRow; ++frame) {
          // Each moment gets a new skeleton and state, so its pose comes from a single update from
          // the start and carries nothing over from the previous frame.
          engine::Skeleton skeleton(data);
          skeleton.SetSkin(argv[5]);
          engine::AnimationState state(data);
          state.SetAnimation(0, name, loop);
          // Both ends of the pass are included: a 1 second animation is sampled at 0, 0.2, 0.4,
          // 0.6, 0.8 and 1 second.
          const float time = animation->duration() * static_cast<float>(frame) / (kFramesPerRow - 1);
          state.Update(time);
          state.Apply(skeleton);
          std::ostringstream caption;
          caption << name << " " << static_cast<int>(time * 1000) << " ms";
          sheet.Figure(skeleton, kCell * (frame + 0.5), kCell * (row + 1) - 34, caption.str());
        }
      }
      sheet.Write(argv[3], kCell * kFramesPerRow, kCell * row);
    } else if (mode == "skins" && argc == 7) {
      const float time = std::stof(argv[6]);
      int index = 0;
      for (const engine::Skin& skin : data->skins()) {
        // Skipped before index advances, so the default skin leaves no gap in the grid.
        if (skin.name == "default") continue;
        engine::Skeleton skeleton(data);
        skeleton.SetSkin(skin.name);
        engine::AnimationState state(data);
        state.SetAnimation(0, argv[5], true);
        state.Update(time);
        state.Apply(skeleton);
        // Five figures to a row: index 7 lands in column 2 of row 1, at x = 437.5 and y = 316.
        sheet.Figure(skeleton, kCell * (index % 5 + 0.5), kCell * (index / 5 + 1) - 34, skin.name);
        ++index;
      }
      // Adding 4 before dividing rounds the row count up, so 6 skins get 2 rows.
      sheet.Write(argv[3], kCell * 5, kCell * ((index + 4) / 5));
    } else {
      // A "skins" call that does not have exactly an animation and a time after it ends up here
      // too.
      throw std::runtime_error("unknown mode " + mode);
    }
  } catch (const std::exception& e) {
    std::cerr << "skeleton_sheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
