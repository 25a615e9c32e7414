// The fuzz targets the replay program knows: each target's entry point under its own name (the build
// renames every target's LLVMFuzzerTestOneInput), listed in a table the build generates.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzReplayTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

extern const FuzzReplayTarget kFuzzReplayTargets[];
extern const size_t kFuzzReplayTargetCount;
