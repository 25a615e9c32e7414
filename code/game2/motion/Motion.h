#pragma once
// A motion: the state of one GA2 image, converted at once or by the background loader.
// The image belongs to the code that created the motion.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/motion/MotionData.h"

enum MotionState : int32_t { kMotionQueued = 0, kMotionReady = 1, kMotionBadImage = 2 };

class Motion {
public:
    // A motion over image: converted now (null when the image does not convert), or queued for the
    // background loader (null when 256 motions wait or there is no loader).
    static Motion* Create(uint8_t* image, uint32_t size, const char* name, bool convertNow);
    // Converts the image: state 1 and true, or state 2 and false.
    bool Convert();
    MotionDataNode* FindNode(const char* name);
    // The header's end offset (1/16 units) in world units; zero without an image.
    Vec3 GetEndOffset() const;

    uint8_t validated = 0;
    int32_t state = kMotionQueued;
    uint8_t* image = nullptr;
    uint32_t imageSize = 0;
    int32_t soundRow = -1;

    MotionData* Data() const { return reinterpret_cast<MotionData*>(image); }
};
