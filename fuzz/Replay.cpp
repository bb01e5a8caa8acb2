// A fuzz target without libFuzzer, for the test run of every preset: each input of its
// corpus, then random mutations of them for a few seconds. The mutations follow a fixed
// seed, so a failure comes back with the same command. Guided runs are `make fuzz`.
//   fuzz_check_NAME CORPUS_FOLDER SECONDS
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Feeds the fuzz target first with each file of a corpus folder, then with mutated copies until
// the time is up. The corpus is read once, and the mutator borrows it to build each new input from
// a randomly chosen entry. The target's return value is ignored: a fault has to end the process,
// so reaching the closing line is what counts as success.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

/// Text that readers treat specially: numbers at the edges, separators, a byte-order mark.
constexpr std::string_view kTokens[] = {
    "0",
    "-1",
    "2147483647",
    "-2147483649",
    "1e309",
    "-1e30",
    "nan",
    "inf",
    "1e-45",
    "\"",
    "\\",
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\n",
    "null",
    "true",
    "\xEF\xBB\xBF",
    "\xFF",
    "#",
    " ",
    "\0",
    "{\"$asset\": \"Sprites\"}",
};

// Subfolders are not entered, and an empty file becomes an empty input.
std::vector<Input> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, and the mutator picks entries by index, so without the sort
    // the fixed seed could choose different files on another machine.
    std::sort(files.begin(), files.end());
    std::vector<Input> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

// Holds a reference to the corpus, which must outlive it and must not be empty, since Next indexes
// an entry without checking.
class Mutator {
  public:
    explicit Mutator(const std::vector<Input>& corpus) : corpus(corpus) {}

    Input Next() {
        Input input = corpus[Below(corpus.size())];
        // One to four changes, each applied to the result of the one before.
        const std::size_t changes = 1 + Below(4);
        for (std::size_t i = 0; i < changes; ++i) {
            Change(input);
        }
        return input;
    }

  private:
    // A number from 0 to bound - 1. Zero is handled apart because bound - 1 would wrap around to
    // the largest size_t.
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    }

    void Change(Input& input) {
        // `at` may equal the size, meaning the end: insertions then append, while the bit flip and
        // the erase leave the input as it is.
        const std::size_t at = Below(input.size() + 1);
        switch (Below(6)) {
            case 0:
                if (at < input.size()) {
                    // Flips one bit: a draw of 3 turns '0' (0x30) into '8' (0x38).
                    input[at] ^= static_cast<std::uint8_t>(1u << Below(8));
                }
                break;
            case 1:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(Below(256)));
                break;
            case 2: {
                // Cut to what is left after `at`: with 10 bytes, `at` 7 and a draw of 12, only 3
                // go.
                const std::size_t length = std::min(Below(16) + 1, input.size() - at);
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
                break;
            }
            case 3: {
                const std::string_view token = kTokens[Below(std::size(kTokens))];
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), token.begin(),
                             token.end());
                break;
            }
            case 4: {
                // A stretch of the input again, as repeated entries and deep nesting come.
                const std::size_t length = std::min(Below(64) + 1, input.size() - at);
                // A separate copy, because a vector may not insert a range of its own elements.
                const Input copy(input.begin() + static_cast<std::ptrdiff_t>(at),
                                 input.begin() + static_cast<std::ptrdiff_t>(at + length));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(Below(input.size() + 1)),
                             copy.begin(), copy.end());
                break;
            }
            default: {
                // The head of this input and the tail of another.
                const Input& other = corpus[Below(corpus.size())];
                // `at` never exceeds the size, so this only shortens. `input` is itself a copy, so
                // the corpus stays whole even when `other` is the entry it came from.
                input.resize(at);
                const std::size_t from = Below(other.size() + 1);
                input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from),
                             other.end());
                break;
            }
        }
    }

    const std::vector<Input>& corpus;
    std::mt19937_64 random{20261226};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER SECONDS\n", argv[0]);
        return 2;
    }
    const std::vector<Input> corpus = ReadCorpus(argv[1]);
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], argv[1]);
        return 2;
    }
    // The unchanged files go first, so an input already known to fail does so before any mutation
    // runs.
    for (const Input& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // atof yields 0 for text that is not a number, which leaves only the corpus pass. The clock is
    // read between inputs, so a slow one can run past the end.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
    Mutator mutator(corpus);
    std::uint64_t mutations = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Input input = mutator.Next();
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++mutations;
    }
    std::printf("%zu corpus inputs and %llu mutations of them, no fault\n", corpus.size(),
                static_cast<unsigned long long>(mutations));
    return 0;
}
