// Fuzz target of the collision-model reader: any bytes as a "GCLF" file. A refused file must keep every
// byte; an accepted one is exercised through every test its objects answer and must load again, as the
// converted image it now is, into a second model; every hit the queries record is finite.
#include <cstdint>
#include <cstring>
#include <memory>

#include "console/mtx/GcMatrixStack.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/ravav/GclfExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    // the file's records are read in place, so the image lies on a 4-byte boundary as loaded files do
    std::unique_ptr<uint32_t[]> words(new uint32_t[size / 4 + 1]());
    uint8_t* image = reinterpret_cast<uint8_t*>(words.get());
    memcpy(image, data, size);
    const int16_t stackDepth = GcMatrices().depth;

    GcCollModel model;
    if (!model.Load(image, uint32_t(size))) {
        if (model.state >= 0 || memcmp(image, data, size) != 0)
            __builtin_trap();
        return 0;
    }
    if (!ExerciseCollisionModel(model))
        __builtin_trap();
    GcCollModel again;
    if (!again.Load(image, uint32_t(size)) || !ExerciseCollisionModel(again))
        __builtin_trap();
    if (GcMatrices().depth != stackDepth)
        __builtin_trap();
    return 0;
}
