#pragma once
// A reader that loads a whole file in the background: the caller starts a request, then polls once per
// tick until the reader is idle, when the destination holds the file's bytes (a C-heap buffer the caller
// owns, null when the read failed) and GetOutputSize their count.
#include <cstdint>

class GcStreamedReader {
public:
    // False when the reader cannot take the request now (busy, not running, or the file does not open);
    // the caller asks again later.
    virtual bool Start(const char* path, void** destination, uint8_t userFlag) = 0;
    virtual bool IsIdle() const = 0;
    virtual uint32_t GetOutputSize() const = 0;

protected:
    ~GcStreamedReader() = default;
};
