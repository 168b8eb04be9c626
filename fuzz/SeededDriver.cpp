// SeededDriver: runs a fuzz target without libFuzzer, for any compiler: every seed file as
// it is, then a number of mutations of them drawn from a fixed seed, so a run is the same
// on every machine. Not coverage-guided (that is `make fuzz`), but it keeps each target
// compiling and holding on inputs near its seeds, in every build of the tests.
//
//   fuzz_<target> [--runs N] [--seed S] SEED_DIR_OR_FILE...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Words that tend to matter to parsers of numbers, JSON, tables and command lines.
const char* const kTokens[] = {"-2147483648", "2147483647", "4294967296", "-1", "0", "1e39", "-1e308", "nan", "-nan",
                               "inf", "-inf", "1,5", "\"", "\\", "{", "}", "[", "]", ":", ",", "~", "\n", "\t", "--",
                               "-", "null", "true", "false", "\xd0\xa3", "\xff", ""};

std::string Mutate(std::string s, std::mt19937_64& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < steps; ++i) {
    const std::size_t at = s.empty() ? 0 : random() % (s.size() + 1);
    switch (random() % 6) {
      case 0:  // flip a bit
        if (!s.empty()) s[at % s.size()] ^= static_cast<char>(1u << (random() % 8));
        break;
      case 1:  // a random byte
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(random() % 256));
        break;
      case 2: {  // cut a stretch
        if (s.empty()) break;
        const std::size_t from = at % s.size();
        s.erase(from, 1 + random() % std::min<std::size_t>(16, s.size() - from));
        break;
      }
      case 3: {  // repeat a stretch, sometimes many times
        if (s.empty()) break;
        const std::size_t from = at % s.size();
        const std::string piece = s.substr(from, 1 + random() % 32);
        const std::size_t times = random() % 4 == 0 ? 1 + random() % 200 : 1;
        std::string repeated;
        for (std::size_t k = 0; k < times && repeated.size() < 65536; ++k) repeated += piece;
        s.insert(from, repeated);
        break;
      }
      case 4: {  // a token
        const std::string token = kTokens[random() % std::size(kTokens)];
        s.insert(at, token.empty() ? std::string(1, '\0') : token);
        break;
      }
      default: {  // overwrite a byte with an extreme one
        static const char extremes[] = {'\0', '\x7f', '\x80', '\xff', '9', '-'};
        if (!s.empty()) s[at % s.size()] = extremes[random() % std::size(extremes)];
        break;
      }
    }
  }
  return s;
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  long runs = 100;
  std::uint64_t seed = 1;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      const std::filesystem::path path = arg;
      if (std::filesystem::is_directory(path)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path))
          if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());  // the same order on every machine
        for (const auto& f : files) seeds.push_back(ReadAll(f));
      } else {
        seeds.push_back(ReadAll(path));
      }
    }
  }
  if (seeds.empty()) seeds.emplace_back();
  // What the targets print is not what is tested; sanitizer reports go to stderr.
  if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, 1);

  for (const std::string& s : seeds) Run(s);
  std::mt19937_64 random(seed);
  for (long i = 0; i < runs; ++i) {
    std::string input = seeds[random() % seeds.size()];
    // Now and then a splice of two seeds, as libFuzzer's crossover does.
    if (random() % 8 == 0) input = input.substr(0, input.size() / 2) + seeds[random() % seeds.size()];
    Run(Mutate(std::move(input), random));
  }
  std::fprintf(stderr, "%s: %zu seeds and %ld mutations ran, no finding\n", argv[0], seeds.size(), runs);
  return 0;
}
