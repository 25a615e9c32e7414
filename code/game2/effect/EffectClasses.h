#pragma once
// The effect classes' records in the task registry and their class-wide textures. Every effect class has a
// row here: its registry index, name, category, draw priority and update group, and the form of its
// registry loader pair with the global-archive images it binds. The start-up's class-loader walk runs the
// pairs in registry order, so every class texture is bound before the first effect is made; class textures
// stay bound for the rest of the run. Main thread only.
#include <cstdint>
#include <span>

class GcTexture;

enum class EffectLoadForm : uint8_t {
    // No loader functions in the record.
    kNone,
    // Both report done at once; nothing is bound.
    kDone,
    // The request moves the state 0 -> 1 (true; false in any other state); the poll binds the images found in
    // the global archive (a missing one leaves an empty texture) and moves 1 -> 2 (false); in 2 it reports
    // true, in any other state false.
    kPlain,
    // A loaded byte and steps 100 and 200: the request (false once loaded or while a step runs) starts step
    // 100; the poll binds the images through the archive's image lookup at 100 (false), marks the class
    // loaded at 200 (true) and reports true once loaded.
    kStepped,
    // The request binds the images and reports done; the poll reports done.
    kImmediate,
    // The class's own pair, which its code puts in its record.
    kOwn,
};

constexpr int32_t kEffectClassImages = 4;

struct EffectClassInfo {
    int32_t index;
    const char* name;
    uint32_t category;
    int32_t drawPriority;
    int32_t updateGroup;
    EffectLoadForm form;
    // Backslash paths in the global archive, in binding order; null past the last.
    const char* images[kEffectClassImages];
    uint32_t wrapMode;
};

// A class's load progress and its textures.
struct EffectClassLoad {
    uint8_t state = 0;  // plain and immediate forms: 0 not requested, 1 requested, 2 loaded
    uint8_t loaded = 0; // stepped form
    int32_t step = 0;   // stepped form: 0, 100 or 200
    int32_t subCounter = 0;
    GcTexture* textures = nullptr; // kEffectClassImages of them
};

std::span<const EffectClassInfo> EffectClassTable();

// The registry pair of a row, on its load record.
bool EffectLoadRequest(const EffectClassInfo& info, EffectClassLoad& load);
bool EffectLoadPoll(const EffectClassInfo& info, EffectClassLoad& load);

// Image n of the class of that registry index, as its loader bound it; null for an index without a row or an
// image past its last.
GcTexture* EffectClassTexture(int32_t classIndex, int32_t image);
// The load record of a class; null for an index without a row.
const EffectClassLoad* EffectClassLoadState(int32_t classIndex);

// Puts each row's loader pair into its class's registry record (rows of the forms kNone and kOwn are left
// as the record has them). Once, before the start-up's class-loader walk.
void InstallEffectClassLoaders();
