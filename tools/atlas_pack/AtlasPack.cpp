// Packs the SVG sprites of one atlas folder into a PNG and its JSON description at build time.
//
//   atlas_pack <folder with sprites.json> <output folder> <rsvg-convert>
//
// sprites.json: {"name", "rasterScale" (pixels per SVG unit), "unitsPerWorldUnit" (SVG units per world
// unit), "padding" (pixels), "maxWidth" (pixels), "sprites": [{"file", "name", "pivot": [x, y],
// "border": [l, b, r, t] (SVG units), "extrude": bool}]}. Every sprite is embedded into one combined
// SVG as a data URI, so rsvg-convert rasterises the whole sheet in one run, each sprite sharp at
// its final size. "extrude" draws the sprite once more, one pixel larger all round, underneath:
// tiles then bleed their own edge colour instead of transparency when filtered.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It must stay outside the unnamed namespace below,
// or it would name a different variable than the C library's. Run passes it on, so the child
// process gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One sprite on its way through the tool: main fills in the manifest values, source text and pixel
// size, Pack sets the position, and main then writes it to both the sheet and the JSON.
struct Entry {
  std::string name;
  std::string file;
  std::string svg;
  double svgWidth = 0;
  double svgHeight = 0;
  int width = 0;  // pixels
  int height = 0;
  // Top-left corner in the sheet in pixels, y counted downwards as in SVG; set by Pack.
  int x = 0;
  int y = 0;
  std::array<double, 2> pivot{0.5, 0.5};
  // Left, bottom, right, top in SVG units; main multiplies by the raster scale when it writes the
  // JSON, whereas the pivot is written as given.
  std::array<double, 4> border{0, 0, 0, 0};
  bool extrude = false;
};

// Being noreturn, it lets callers carry on after a check without a return of their own. It leaves
// through std::exit, so destructors of the callers' locals do not run.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "atlas_pack: " << message << "\n";
  std::exit(1);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The root element's width and height in SVG units (a viewBox stands in for missing ones).
void ReadSize(Entry& e, const fs::path& path) {
  const std::size_t start = e.svg.find("<svg");
  if (start == std::string::npos) Fail(path.string() + " has no <svg> element");
  const std::string root = e.svg.substr(start, e.svg.find('>', start) - start);
  auto attribute = [&](const char* name) -> std::string {
    // The whitespace in front keeps "width" from matching inside "stroke-width". Only
    // double-quoted values are found; a missing attribute gives an empty string.
    const std::regex re(std::string("\\s") + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(root, m, re) ? m[1].str() : std::string();
  };
  // atof reads the leading number and drops the rest, so "64px" gives 64, and a missing attribute
  // gives 0, which leads to the viewBox below.
  e.svgWidth = std::atof(attribute("width").c_str());
  e.svgHeight = std::atof(attribute("height").c_str());
  if (e.svgWidth <= 0 || e.svgHeight <= 0) {
    std::istringstream box(attribute("viewBox"));
    double x = 0, y = 0;
    // Both sizes are replaced, even if only one was missing: "0 0 64 32" gives 64 by 32. The
    // numbers must be separated by whitespace.
    box >> x >> y >> e.svgWidth >> e.svgHeight;
  }
  if (e.svgWidth <= 0 || e.svgHeight <= 0) Fail(path.string() + " has no usable width/height or viewBox");
}

std::string Base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Through unsigned char, since a negative char would otherwise widen with its upper bits set
    // and spoil the neighbouring sextets.
    const unsigned a = static_cast<unsigned char>(bytes[i]);
    const unsigned b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const unsigned c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
    const unsigned n = (a << 16) | (b << 8) | c;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    // Missing bytes count as zero and show as '=': "Man" becomes "TWFu", "Ma" becomes "TWE=".
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Shelves, tallest first: simple and tight enough for a few dozen sprites.
void Pack(std::vector<Entry>& entries, int padding, int maxWidth, int& width, int& height) {
  // Sorting pointers leaves the entries themselves in manifest order, which is the order main
  // writes them in.
  std::vector<Entry*> order;
  for (Entry& e : entries) order.push_back(&e);
  // A stable sort keeps sprites of equal height in manifest order, so the same input gives the
  // same layout.
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->height > b->height; });
  int x = padding;
  int y = padding;
  int shelf = 0;
  width = 0;
  for (Entry* e : order) {
    // Tested before the wrap below, so a sprite that passes is certain to fit on a fresh shelf.
    if (e->width + 2 * padding > maxWidth) Fail(e->file + " is wider than the atlas");
    // Starts a new shelf below the tallest sprite of this one. With padding 2 and maxWidth 100,
    // sprites of 60x40 and 50x30 go to (2, 2) and (2, 44), since 64 + 50 + 2 exceeds 100; the
    // sheet becomes 64x76.
    if (x + e->width + padding > maxWidth) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    e->x = x;
    e->y = y;
    x += e->width + padding;
    shelf = std::max(shelf, e->height);
    width = std::max(width, x);
  }
  height = y + shelf + padding;
  // Rounds both sides up to a multiple of 4, for example 65 to 68. Only the width is held against
  // a limit; the height grows with the shelves.
  width = (width + 3) / 4 * 4;
  height = (height + 3) / 4 * 4;
}

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The spawn call wants non-const pointers. They point into `args`, which outlives the call.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // No shell: the paths go to the program as they are.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) Fail("cannot start " + args[0]);
  int status = 0;
  // Blocks until the child ends, so its output is complete when main goes on. A child ended by a
  // signal counts as result 1.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: atlas_pack <atlas folder> <output folder> <rsvg-convert>");
  const fs::path folder = argv[1];
  const fs::path output = argv[2];
  const std::string rsvg = argv[3];

  nlohmann::json manifest;
  try {
    manifest = nlohmann::json::parse(ReadFile(folder / "sprites.json"));
  } catch (const std::exception& e) {
    Fail((folder / "sprites.json").string() + ": " + e.what());
  }
  const std::string name = manifest.value("name", folder.filename().string());
  const double scale = manifest.value("rasterScale", 1.0);
  const double unitsPerWorldUnit = manifest.value("unitsPerWorldUnit", 100.0);
  const int padding = manifest.value("padding", 2);
  const int maxWidth = manifest.value("maxWidth", 2048);
  if (scale <= 0 || unitsPerWorldUnit <= 0) Fail("rasterScale and unitsPerWorldUnit must be above 0");

  std::vector<Entry> entries;
  try {
    for (const auto& s : manifest.at("sprites")) {
      Entry e;
      e.file = s.at("file").get<std::string>();
      e.name = s.value("name", fs::path(e.file).stem().string());
      if (s.contains("pivot")) e.pivot = s["pivot"].get<std::array<double, 2>>();
      if (s.contains("border")) e.border = s["border"].get<std::array<double, 4>>();
      e.extrude = s.value("extrude", false);
      const fs::path path = folder / e.file;
      e.svg = ReadFile(path);
      ReadSize(e, path);
      // Rounded up to whole pixels: 33 units at scale 1.5 are 49.5, so 50. The sheet stretches the
      // image to exactly this size.
      e.width = static_cast<int>(std::ceil(e.svgWidth * scale));
      e.height = static_cast<int>(std::ceil(e.svgHeight * scale));
      entries.push_back(std::move(e));
    }
  } catch (const nlohmann::json::exception& e) {
    Fail((folder / "sprites.json").string() + ": " + e.what());
  }

  int width = 0;
  int height = 0;
  // At least 2 pixels, because an extruded sprite reaches 1 pixel past each side; two such
  // neighbours then touch without overlapping.
  Pack(entries, std::max(padding, 2), maxWidth, width, height);

  std::ostringstream sheet;
  sheet << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" << width
        << "\" height=\"" << height << "\">\n";
  nlohmann::json sprites = nlohmann::json::array();
  for (const Entry& e : entries) {
    const std::string uri = "data:image/svg+xml;base64," + Base64(e.svg);
    // SVG paints in document order, so the enlarged copy has to be written before the exact one
    // that covers it.
    if (e.extrude) {
      sheet << "<image x=\"" << e.x - 1 << "\" y=\"" << e.y - 1 << "\" width=\"" << e.width + 2 << "\" height=\""
            << e.height + 2 << "\" preserveAspectRatio=\"none\" xlink:href=\"" << uri << "\"/>\n";
    }
    sheet << "<image x=\"" << e.x << "\" y=\"" << e.y << "\" width=\"" << e.width << "\" height=\"" << e.height
          << "\" preserveAspectRatio=\"none\" xlink:href=\"" << uri << "\"/>\n";
    // The rectangle leaves out the extruded rim, so the rim only matters to filtering at the
    // edges.
    sprites.push_back({{"name", e.name},
                       {"x", e.x},
                       {"y", e.y},
                       {"w", e.width},
                       {"h", e.height},
                       {"pivot", e.pivot},
                       {"border",
                        {e.border[0] * scale, e.border[1] * scale, e.border[2] * scale, e.border[3] * scale}}});
  }
  sheet << "</svg>\n";

  fs::create_directories(output);
  const fs::path sheetPath = output / (name + ".sheet.svg");
  const fs::path pngPath = output / (name + ".png");
  const fs::path jsonPath = output / (name + ".json");
  // The temporary stream closes at the end of this statement, so the sheet is fully on disk before
  // rsvg-convert opens it.
  std::ofstream(sheetPath) << sheet.str();
  if (Run({rsvg, "-o", pngPath.string(), sheetPath.string()}) != 0) Fail("rsvg-convert failed on " + sheetPath.string());

  // Written only after the PNG succeeded. The texture is a bare file name, to be found beside the
  // JSON, and pixelsPerUnit combines both scales: 2 pixels per SVG unit and 100 units per world
  // unit make 200.
  const nlohmann::json description = {{"texture", pngPath.filename().string()},
                                      {"width", width},
                                      {"height", height},
                                      {"pixelsPerUnit", scale * unitsPerWorldUnit},
                                      {"sprites", sprites}};
  std::ofstream(jsonPath) << description.dump(1) << "\n";
  std::cout << "atlas_pack: " << name << " " << width << "x" << height << ", " << entries.size() << " sprites\n";
  return 0;
}
