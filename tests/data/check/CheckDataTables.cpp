// Checks the shipped data tables: check_data_tables <asset folder>. Prints each problem and exits 1
// when there is any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/DataTableCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_data_tables <asset folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto reader = [&](std::string_view path, std::string& text) {
    std::ifstream in(root / (std::string(path) + ".csv"), std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
  };
  const std::vector<std::string> problems = DataTableCheck::Run(reader);
  for (const std::string& problem : problems) std::fprintf(stderr, "data table check: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
