#pragma once
// Vertex-side entry points of the emulated graphics interface: vertex layout, transforms, viewport and
// scissor, texture-coordinate generators, lighting channels and lights, primitive sizes. Main thread
// only, between primitives; each call only stores its value, which takes effect at the next primitive or
// display list, and none fails.
#include <cstdint>

#include "console/gx/GxStateBlock.h"
#include "console/mtx/MtxTypes.h"

// Vertex layout. Attributes 0-25, formats 0-3 and generators 0-7; values outside those are ignored.
void GxSetArray(uint32_t attribute, const void* base, uint8_t stride);
void GxClearVertexDescriptor();
void GxSetVertexDescriptor(uint32_t attribute, uint32_t mode);
void GxSetVertexAttrFormat(uint32_t format, uint32_t attribute, uint32_t countCode, uint32_t typeCode,
                           uint32_t fraction);
void GxSetTexGenCount(uint32_t count);
void GxSetTexCoordGen(uint32_t generator, uint32_t type, uint32_t source, uint32_t matrix, bool normalise,
                      uint32_t postMatrix);
// Type 1 (2 x 4 matrix) with the identity matrices and no normalising.
void GxSetTexCoordGen(uint32_t generator, uint32_t source);
void GxSetTexCoordGenFlags(uint32_t generator, bool flagA, bool flagB);

// Transforms. Kind 0 loads a whole matrix by identifier (64 and up name the post-transform memory), kind
// 1 only its normal part, kind 2 both a position matrix and its normal part.
void GxLoadMatrix(const Mtx34& matrix, uint32_t id, uint32_t kind);
void GxLoadPosMatrix(const Mtx34& matrix, uint32_t id);
void GxLoadTexMatrix(const Mtx34& matrix, uint32_t id);
void GxLoadNormalMatrix(const Mtx34& matrix, uint32_t id);
// Game code calls this after loading matrices so that no texture-matrix load stays pending. Every load
// here lands in matrix memory at once, so nothing is pending: the call marks the vertex constants dirty.
void GxMarkTexMatrixState();
void GxSetProjection(const Mtx44& matrix, uint32_t type);
// The type as a float, then m00, m02 (m03 when orthographic), m11, m12 (m13), m22, m23.
void GxGetProjection(float out[7]);
// Only matrix 0 can be current: whatever is passed, the current index becomes 0.
void GxSetCurrentMatrix(uint32_t id);
void GxSetViewport(float x, float y, float width, float height, float nearZ, float farZ);
void GxSetViewportJitter(float x, float y, float width, float height, float nearZ, float farZ, uint32_t field);
void GxGetViewport(float out[6]);
void GxSetScissorRect(uint32_t left, uint32_t top, uint32_t width, uint32_t height);
void GxGetScissor(uint32_t* left, uint32_t* top, uint32_t* width, uint32_t* height);
// Window position of a model-space point under a matrix, the seven projection values and a viewport.
void GxProject(float x, float y, float z, const Mtx34& matrix, const float projection[7], const float viewport[6],
               float* screenX, float* screenY, float* screenZ);

// Lighting. Channel selector: 0 colour 0, 1 colour 1, 2 alpha 0, 3 alpha 1, 4 colour and alpha 0, 5 colour
// and alpha 1.
void GxSetChannelControl(uint32_t selector, bool enable, uint32_t ambientSource, uint32_t materialSource,
                         uint32_t lightMask, uint32_t diffuseFunction, uint32_t attenuationFunction);
void GxSetNumChans(uint32_t count);
void GxSetChannelAmbientColor(uint32_t selector, GxColor color);
void GxSetChannelMaterialColor(uint32_t selector, GxColor color);
// Loads the light into the slot of the highest set bit of the mask (slot 0 for an empty mask).
void GxLoadLightObj(const GxLightObj& light, uint32_t lightMask);

// Light record initialisers.
void GxInitLightColor(GxLightObj& light, GxColor color);
void GxInitLightPosition(GxLightObj& light, float x, float y, float z);
void GxInitLightDirection(GxLightObj& light, float x, float y, float z);
// A light at infinity along -normal whose direction is the half angle to a viewer on +z.
void GxInitSpecularDirection(GxLightObj& light, float nx, float ny, float nz);
void GxInitLightAttenuation(GxLightObj& light, float a0, float a1, float a2, float k0, float k1, float k2);
// Function 1 linear, 2 and 3 quadratic fall-off to `brightness` at `distance`.
void GxInitLightDistAttenuation(GxLightObj& light, float distance, float brightness, uint32_t function);
// Function 1 and 2 cut off at `cutoff` radians; others give no angular fall-off.
void GxInitLightSpot(GxLightObj& light, float cutoff, uint32_t function);

// Primitive sizes, in sixths of a pixel.
void GxSetPrimitiveSize(uint32_t lineWidth, uint32_t texOffsetMode);
void GxResetPointSize();
