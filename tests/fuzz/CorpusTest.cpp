/*
 * Replays the map reader's seed files through its fuzz target, each one as it is and then in 40
 * altered copies. No result is compared: the test passes if each call comes back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Declared by hand, so it must keep the same C linkage and signature as the definition in the fuzz
// target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> Corpus() {
  std::vector<std::string> inputs;
  const std::filesystem::path folder = std::filesystem::path(QR_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Binary mode hands over the exact bytes, with no line-end translation.
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Every seed, then a fixed batch of cut and flipped copies: the fuzzer's findings stay fixed here,
// under the sanitizers of the normal build.
TEST(MapFuzzCorpusTest, TheReaderSurvivesTheSeedsAndTheirMutations) {
  const std::vector<std::string> corpus = Corpus();
  // Without a minimum, an empty folder would pass with nothing tested.
  ASSERT_GE(corpus.size(), 5u);
  std::mt19937 random(7);
  for (const std::string& seed : corpus) {
    Feed(seed);
    for (int i = 0; i < 40; ++i) {
      std::string mutated = seed;
      // The extra 1 allows a cut or insert at the very end and avoids a remainder by zero. The bit
      // flip has to exclude that position itself.
      const std::size_t at = random() % (mutated.size() + 1);
      switch (random() % 4) {
        case 0: mutated.resize(at); break;
        case 1: if (at < mutated.size()) mutated[at] = static_cast<char>(mutated[at] ^ (1 << (random() % 8))); break;
        case 2: mutated.insert(at, std::string(1 + random() % 3, "{}[],:\"0-9e"[random() % 11])); break;
        default: mutated.insert(at, seed.substr(random() % seed.size(), 1 + random() % 64)); break;
      }
      Feed(mutated);
    }
  }
}

}  // namespace
