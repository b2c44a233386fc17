// A small random-mutation driver for libFuzzer-style targets, for machines whose compiler has no
// libFuzzer (scripts/fuzz-map uses it then). Runs for a bounded time over a corpus folder:
//   fuzz_map_driver SECONDS CORPUS_DIR
// Sanitizers (the build's) report crashes and leaks; the inputs that found something are left as
// crash-* files in the working folder.
#ifdef QR_FUZZ_DRIVER_MAIN
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::string Mutate(const std::vector<std::string>& corpus, std::mt19937_64& random) {
  std::string input = corpus[random() % corpus.size()];
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = input.empty() ? 0 : random() % input.size();
    switch (random() % 6) {
      case 0: if (!input.empty()) input[at] = static_cast<char>(input[at] ^ (1u << (random() % 8))); break;
      case 1: if (!input.empty()) input.erase(at, 1 + random() % 16); break;
      case 2: input.insert(at, 1, "{}[],:\"-.0123456789eE"[random() % 21]); break;
      case 3: {  // a token that matters to the reader
        static const char* const kTokens[] = {"\"layers\"", "\"group\"", "\"tilelayer\"", "\"chunks\"", "\"data\"",
                                              "\"gid\"", "4294967295", "-2147483648", "1e308", "\"base64\"",
                                              "\"template\"", "\"properties\"", "\"class\"", "null", "[[[[[[", "\"..\""};
        input.insert(at, kTokens[random() % (sizeof(kTokens) / sizeof(kTokens[0]))]);
        break;
      }
      case 4: {  // splice a piece of another seed
        const std::string& other = corpus[random() % corpus.size()];
        if (!other.empty()) input.insert(at, other.substr(random() % other.size(), 1 + random() % 256));
        break;
      }
      default: input.resize(at); break;
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SECONDS CORPUS_DIR\n", argv[0]);
    return 2;
  }
  const auto seconds = std::chrono::seconds(std::strtol(argv[1], nullptr, 10));
  std::vector<std::string> corpus;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
    std::ifstream in(entry.path(), std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (corpus.empty()) corpus.emplace_back("{}");
  std::mt19937_64 random(std::random_device{}());
  const auto end = std::chrono::steady_clock::now() + seconds;
  std::uint64_t runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    const std::string input = Mutate(corpus, random);
    // Written before the run, so a crash leaves the input behind.
    std::ofstream("crash-last", std::ios::binary) << input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ++runs;
  }
  std::filesystem::remove("crash-last");
  std::printf("%llu runs, no crash\n", static_cast<unsigned long long>(runs));
  return 0;
}
#endif
