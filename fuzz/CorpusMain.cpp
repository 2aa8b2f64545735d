// Runs a fuzz target once over every file of the folders (or the files) it is given, in name
// order, without libFuzzer: the test builds use it to keep each target's corpus passing. Every
// target is linked in; the first argument names the one to run.
//
//     lumo-fuzz-corpus <target> fuzz/corpus/<target>
//
// Each input runs in a child process of its own, so one that fails (a crash, a failed check, a
// sanitizer report, a leak at exit) does not hide the others: every input runs, the failed ones
// are named at the end, and the program fails when any did.
#include "fuzz/CorpusTargets.h"
#include "fuzz/FuzzSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputsOf(const fs::path& path)
{
    std::vector<fs::path> inputs;
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(path);
    }
    return inputs;
}

// Runs the input through the target in a child; true when the child ended normally with status 0.
bool runs(const CorpusTarget& target, const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        std::exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const CorpusTarget* target = nullptr;
    if (argc > 1)
        for (const auto& known : corpusTargets())
            if (known.name == argv[1])
                target = &known;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET INPUT...; the targets:", argv[0]);
        for (const auto& known : corpusTargets())
            std::fprintf(stderr, " %.*s", static_cast<int>(known.name.size()), known.name.data());
        std::fprintf(stderr, "\n");
        return 1;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
        for (auto& path : inputsOf(argv[i]))
            inputs.push_back(std::move(path));
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    std::vector<fs::path> failed;
    for (const auto& path : inputs) {
        std::printf("input %s\n", path.c_str());
        if (!runs(*target, path))
            failed.push_back(path);
    }
    std::printf("%zu inputs, %zu failed\n", inputs.size(), failed.size());
    for (const auto& path : failed)
        std::printf("failed: %s\n", path.c_str());
    return failed.empty() ? 0 : 1;
}
