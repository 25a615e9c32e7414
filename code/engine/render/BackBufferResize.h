#pragma once
#include "engine/render/BackBufferTarget.h"

// Render thread: resizes the render device's back buffer to the record's size; nothing without a device
// or while it has no back buffer.
void ResizeDeviceBackBuffer(const BackBufferSize& size);
