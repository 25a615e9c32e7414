#pragma once
// The built-in table of every cut-scene the game can play, with its sound track and music handling, and
// the file names of a cut-scene's list and parts.
#include <cstddef>
#include <cstdint>

struct DemoTableRecord {
    const char* name; // four decimal digits
    int32_t soundId;
    int32_t reserved;
    float startVolume;
    int32_t fadeTime; // 1/6000 s
    int32_t musicMode; // 0 stop, 1 pause and resume, 2 ramp the volume
    float endVolume;
    int32_t endTime;
};

namespace DemoTable {

constexpr int32_t kRecordCount = 95;
constexpr int32_t kChapterEndGroup = 65;

const DemoTableRecord& Record(int32_t index);
// Index of the first record whose name equals name exactly; -1 when none does.
int32_t Find(const char* name);
// The name read as a decimal number up to its first non-digit (0 when it starts with none); the digits
// saturate rather than overflow.
int32_t NumberOf(const char* name);
bool IsChapterEnd(int32_t number);
// The lens-flare stage of a stage model named "STG" + four characters.
int32_t LensFlareStage(const char* modelName);

// "DEMO/P%s.BIN" (preferred) or "DEMO/%s.RSL"; false when the index is not a record or the buffer is short.
bool BuildListPath(int32_t tableIndex, char* buffer, size_t size, bool preferred);
// "DEMO/A%s%d.BIN" (preferred) or "DEMO/%s%d.GA2".
bool BuildPartPath(int32_t tableIndex, char* buffer, size_t size, int32_t part, bool preferred);

} // namespace DemoTable
