#pragma once
// Projection modes, camera, perspective, the 2D coordinate system and fog of the render layer. 3D draws go
// through the camera and a perspective projection; 2D draws through a fixed orthographic projection that
// spans x 0 to 640 and y 0 to 480 (y down, depth 0 to 10000) over the video mode's full frame. Game code
// places 2D elements on a virtual screen as wide as the aspect entry's 2D width and 480 high; while aspect
// correction is on, every 2D x position and width is scaled by the entry's x scale. Fog applies in 3D only.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct GcAspectEntry {
    float xScale;
    uint32_t screenWidth2D;
    float aspect;
};

// 0: 4:3, 640 wide; 1: 16:9, 854 wide, x scale 640/854.
extern const GcAspectEntry GcAspectTable[2];
// The render state's aspect entry.
const GcAspectEntry& GcCurrentAspect();
// A 2D x position or width as a 2D draw uses it: scaled by the aspect entry while aspect correction is on.
float GcAspectScaleX(float x);

// Clip-code bits of GcClipCode.
constexpr uint32_t kGcClipRight = 1;
constexpr uint32_t kGcClipLeft = 2;
constexpr uint32_t kGcClipTop = 4;
constexpr uint32_t kGcClipBottom = 8;
constexpr uint32_t kGcClipFar = 16;
constexpr uint32_t kGcClipNear = 32;

// 0 3D, 1 2D; nothing when the mode is current. Any other value is stored and only re-applies the scissor
// and viewport.
void GcSetProjectionMode(int32_t mode);
// Stores the 2D depth; switches to 2D mode, or in 2D mode loads the new position matrix.
void GcSet2DDepth(float z);

// Null up means (0, 1, 0).
void GcSetCamera(const Vec3* eye, const Vec3* target, const Vec3* up);
// Null outputs are skipped.
void GcGetCamera(Vec3* eye, Vec3* target, Vec3* up);
// A camera that shows the 2D virtual screen at depth 0 as the perspective's field of view frames it.
void GcSetScreenCamera();
// Field of view in degrees. The stored aspect is the one given; while aspect correction is on the matrix is
// built for the aspect entry's.
void GcSetPerspective(float fieldOfView, float aspect, float nearZ, float farZ);
// The aspect entry's aspect while aspect correction is on, else the perspective's.
float GcGetAspect();
// Switches to 3D mode. False, with (-100, -100, -100) written, for a point behind the near plane;
// otherwise true with its screen position and depth in console units.
bool GcWorldToScreen(const Vec3& point, float* screenX, float* screenY, float* depth);
// The clip-code bits of a world point.
uint32_t GcClipCode(float x, float y, float z);

// Colour as 0xRRGGBBAA.
void GcSetFog(uint32_t type, float start, float end, uint32_t rgba);
// Null outputs are skipped.
void GcGetFog(uint32_t* type, float* start, float* end, uint32_t* rgba);
// Sends fog at once when turned on, in either projection mode; returns the previous setting.
bool GcEnableFog(bool on);
// Fog in 3D mode while it is on; otherwise fog off with the parameters kept.
void GcApplyFog();
