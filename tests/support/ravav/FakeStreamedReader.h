#pragma once
// A background file reader whose requests the test accepts or refuses and then finishes by hand.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "libsrc2/ravav/file/GcStreamedReader.h"

class FakeStreamedReader final : public GcStreamedReader {
public:
    bool Start(const char* path, void** destination_, uint8_t /*userFlag*/) override
    {
        paths.push_back(path);
        if (!accepting || busy)
            return false;
        destination = destination_;
        busy = true;
        return true;
    }
    bool IsIdle() const override { return !busy; }
    uint32_t GetOutputSize() const override { return outputSize; }

    // Ends the request with a C-heap copy of bytes, as the real reader hands its output over.
    void Finish(const std::vector<uint8_t>& bytes)
    {
        void* copy = malloc(bytes.size());
        memcpy(copy, bytes.data(), bytes.size());
        *destination = copy;
        outputSize = uint32_t(bytes.size());
        busy = false;
    }
    // Ends the request as a read that failed.
    void Fail()
    {
        *destination = nullptr;
        outputSize = 0;
        busy = false;
    }

    bool accepting = true;
    bool busy = false;
    void** destination = nullptr;
    uint32_t outputSize = 0;
    std::vector<std::string> paths;
};
