/*
 * Gives devices without their own answer the primary monitor's size with a fixed rate and format.
 */
#include "engine/render/RenderDevice.h"

#include "platform/win32/WinUser.h"

void RenderDevice::GetDisplayMode(RenderDisplayMode* mode)
{
    mode->width = uint32_t(GetSystemMetrics(SM_CXSCREEN));
    mode->height = uint32_t(GetSystemMetrics(SM_CYSCREEN));
    mode->refreshRate = 60;
    mode->format = 28;
}
