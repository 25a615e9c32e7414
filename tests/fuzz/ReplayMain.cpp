// Runs fuzz targets over their corpora, so that each corpus, with the inputs that once broke a loader, is
// replayed in every build: the arguments are pairs of a target's name and a corpus folder (or one input
// file). A crash, a sanitizer report or a corpus with no inputs fails the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReplayTargets.h"

namespace {

const FuzzReplayTarget* FindTarget(const char* name)
{
    for (size_t i = 0; i < kFuzzReplayTargetCount; ++i)
        if (std::strcmp(kFuzzReplayTargets[i].name, name) == 0)
            return &kFuzzReplayTargets[i];
    return nullptr;
}

bool Replay(const FuzzReplayTarget& target, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s target corpus-folder-or-file [target corpus-folder-or-file]...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; i += 2) {
        const FuzzReplayTarget* target = FindTarget(argv[i]);
        if (!target) {
            std::fprintf(stderr, "no fuzz target named %s\n", argv[i]);
            return 2;
        }
        std::filesystem::path path(argv[i + 1]);
        std::vector<std::filesystem::path> inputs;
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            // A folder lists in an order of its file system's making: sorted, a replay meets its inputs, and
            // what one target leaves for the next, alike on every checkout.
            std::sort(inputs.begin(), inputs.end());
        } else {
            inputs.push_back(path);
        }
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no inputs to replay in %s\n", target->name, path.string().c_str());
            return 1;
        }
        // Named before it runs: a crash or a sanitizer report ends the process before anything after it.
        for (const auto& input : inputs) {
            std::printf("%s: %s\n", target->name, input.filename().string().c_str());
            std::fflush(stdout);
            if (!Replay(*target, input))
                return 1;
        }
    }
    return 0;
}
