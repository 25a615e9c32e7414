/*
 * Holds the one shared cut record, zero-initialised on first use.
 */
#include "game2/camera/PendingCameraCut.h"

PendingCameraCut& GetPendingCameraCut()
{
    static PendingCameraCut cut{};
    return cut;
}
