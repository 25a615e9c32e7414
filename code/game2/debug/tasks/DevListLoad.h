#pragma once
// The read of one resource list, whole, into a buffer registered as texture memory, for the developer tasks
// that run over such a list (the textures and models made from it keep addresses in the buffer). Advance
// runs one step a frame: 0 make the file, 1 open it and start the read, 2 wait for the read and open the
// list. A list that is not on the disc, cannot be read, does not fit in memory or is no resource list ends
// the load with `failure` saying so; nothing is retried. Release gives back the file and the buffer, which
// is unregistered and freed once the frames that may still draw from it are past. Main thread only.
#include <cstdint>

class GcFile;
class RslTable;

class DevListLoad {
public:
    enum Phase : int32_t { kMakeFile = 0, kOpen = 1, kRead = 2, kDone = 3 };
    enum class Result { kPending, kReady, kFailed };

    // One step of the load of path; kReady once `table` is open, kFailed once `failure` is set.
    Result Advance(const char* path);
    void Release(int32_t frames);

    int32_t phase = kMakeFile;
    GcFile* file = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    RslTable* table = nullptr;
    // Why the load ended without a list ("is not on the disc", ...); null while none.
    const char* failure = nullptr;

private:
    Result Fail(const char* why);
};
