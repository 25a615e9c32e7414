/*
 * Implements the setters and getters for the fixed-function vertex state: formats, generators,
 * matrices, projection, viewport, scissor, channels and lights. Most setters pack their arguments
 * into the shared state from GxState, while the viewport and scissor go to the context from GxCtx.
 * Nothing is drawn or uploaded here; dirty marks record that matrices, lights, projection, key
 * fields or primitive sizes have to be picked up again. Viewport and scissor are kept twice, in
 * console units for the getters and in window pixels.
 */
#include "console/gx/GxVertexState.h"

#include <cmath>
#include <cstring>

#include "console/gx/GxContext.h"
#include "console/gx/GxScreen.h"

namespace {

// Writes a field of `width` bits at `bit` into a little-endian bit string of 32-bit words; a field may
// cross a word boundary.
void SetBits(uint32_t* words, uint32_t bit, uint32_t width, uint32_t value)
{
    // Goes bit by bit so that a field may straddle two words: a three-bit type for attribute 10
    // starts at bit 30, fills bits 30 and 31 of word 0 and ends in bit 0 of word 1. Bits of value
    // above width are ignored, and neighbouring fields keep their contents.
    for (uint32_t i = 0; i < width; ++i) {
        const uint32_t at = bit + i;
        const uint32_t mask = 1u << (at & 31);
        if ((value >> i) & 1u)
            words[at >> 5] |= mask;
        else
            words[at >> 5] &= ~mask;
    }
}

// Rows past the end of a memory would fall outside the state block; they are dropped.
void WriteRows(float (*rows)[4], uint32_t rowCount, uint32_t first, const Mtx34& m, bool normalOnly)
{
    for (uint32_t r = 0; r < 3; ++r) {
        if (first + r >= rowCount)
            return;
        float* row = rows[first + r];
        row[0] = m.m[r][0];
        row[1] = m.m[r][1];
        row[2] = m.m[r][2];
        // Normals are directions, so their rows carry no translation.
        row[3] = normalOnly ? 0.0f : m.m[r][3];
    }
}

// Value bits outside the mask are dropped, so a caller cannot disturb neighbouring fields. The key
// is marked dirty only on a real change, which keeps repeated identical calls free of extra work.
void SetKeyField(GxVertexShaderKey& key, uint32_t mask, uint32_t value)
{
    const uint32_t flags = (key.flags & ~mask) | (value & mask);
    if (flags != key.flags) {
        key.flags = flags;
        key.dirty = 1;
    }
}

} // namespace

void GxSetArray(uint32_t attribute, const void* base, uint8_t stride)
{
    if (attribute >= kGxAttributeCount)
        return;
    // Keeps the pointer, not the data: the array has to stay valid for as long as vertices are
    // read through it.
    GxState().vertex.arrayBases[attribute] = base;
    GxState().vertex.arrayStrides[attribute] = stride;
}

void GxClearVertexDescriptor()
{
    GxState().vertex.vertexDescriptor[0] = 0;
    GxState().vertex.vertexDescriptor[1] = 0;
}

void GxSetVertexDescriptor(uint32_t attribute, uint32_t mode)
{
    if (attribute >= kGxAttributeCount)
        return;
    // Two bits per attribute, so attributes from 16 up land in the second word.
    SetBits(GxState().vertex.vertexDescriptor, attribute * 2, 2, mode);
}

void GxSetVertexAttrFormat(uint32_t format, uint32_t attribute, uint32_t countCode, uint32_t typeCode,
                           uint32_t fraction)
{
    if (format > 3 || attribute >= kGxAttributeCount)
        return;
    GxVertexConstants& v = GxState().vertex;
    // Each format keeps three bit strings with strides of 2, 3 and 4 bits, the strides
    // GxVertexLayout::Compile uses on the key. For attribute 13 the fields start at bits 26, 39
    // and 52.
    SetBits(v.formatCounts[format], attribute * 2, 2, countCode);
    SetBits(v.formatTypes[format], attribute * 3, 3, typeCode);
    SetBits(v.formatFractions[format], attribute * 4, 4, fraction);
}

void GxSetTexGenCount(uint32_t count)
{
    GxState().vertex.texGenCount = count & 0xFF;
}

void GxSetTexCoordGen(uint32_t generator, uint32_t type, uint32_t source, uint32_t matrix, bool normalise,
                      uint32_t postMatrix)
{
    if (generator > 7)
        return;
    uint32_t& word = GxState().vertex.texGens[generator];
    // The top byte is preserved because GxSetTexCoordGenFlags keeps its two bits there, so both
    // setters can be called in either order. Type 1, source 4, matrix 60 and post matrix 125
    // without normalising pack to 0xFA7841 below that byte.
    word = (word & 0xFF000000u) | (type & 0xF) | (source & 0x1F) << 4 | (matrix & 0x7F) << 9
           | (normalise ? 1u : 0u) << 16 | (postMatrix & 0x7F) << 17;
}

void GxSetTexCoordGen(uint32_t generator, uint32_t source)
{
    GxSetTexCoordGen(generator, 1, source, kGxIdentityMatrix, false, kGxPostIdentityMatrix);
}

void GxSetTexCoordGenFlags(uint32_t generator, bool flagA, bool flagB)
{
    if (generator > 7)
        return;
    uint32_t& word = GxState().vertex.texGens[generator];
    // Bit 24 is the one the geometry shader generator tests for lines, and bit 25 the one for
    // points.
    word = (word & ~(3u << 24)) | (flagA ? 1u : 0u) << 24 | (flagB ? 1u : 0u) << 25;
}

// Copies a 3x4 matrix into the row memories, with id as the first row. Kind 2 fills position and
// normal rows together, kind 1 only the normal rows, and kind 0 the texture rows, where ids from
// 64 up go to the post matrices: id 70 starts at post row 6.
void GxLoadMatrix(const Mtx34& matrix, uint32_t id, uint32_t kind)
{
    GxVertexConstants& v = GxState().vertex;
    switch (kind) {
    case 2:
        WriteRows(v.matrices, kGxMatrixRows, id, matrix, false);
        WriteRows(v.normalMatrices, kGxNormalRows, id, matrix, true);
        break;
    case 1:
        WriteRows(v.normalMatrices, kGxNormalRows, id % 32, matrix, true);
        break;
    case 0:
        if (id < 64)
            WriteRows(v.matrices, kGxMatrixRows, id % 64, matrix, false);
        else
            WriteRows(v.postMatrices, kGxPostRows, id % 64, matrix, false);
        break;
    default:
        break;
    }
    v.dirty = 1;
}

void GxLoadPosMatrix(const Mtx34& matrix, uint32_t id)
{
    GxLoadMatrix(matrix, id, 2);
}

void GxLoadTexMatrix(const Mtx34& matrix, uint32_t id)
{
    GxLoadMatrix(matrix, id, 0);
}

void GxLoadNormalMatrix(const Mtx34& matrix, uint32_t id)
{
    GxLoadMatrix(matrix, id, 1);
}

// Forces the vertex constants to count as changed without altering any of them.
void GxMarkTexMatrixState()
{
    GxState().vertex.dirty = 1;
}

void GxSetProjection(const Mtx44& matrix, uint32_t type)
{
    GxVertexConstants& v = GxState().vertex;
    std::memcpy(v.projection, matrix.m, sizeof(v.projection));
    v.projectionType = type;
    v.dirty = 1;
}

// Packs the projection into the seven floats GxProject takes: the type, then the six entries that
// matter. The second entry of the x and y rows comes from column 3 for an orthographic matrix
// (type 1) and from column 2 for a perspective one.
void GxGetProjection(float out[7])
{
    const GxVertexConstants& v = GxState().vertex;
    const float* m = v.projection;
    const bool ortho = v.projectionType == 1;
    out[0] = static_cast<float>(v.projectionType);
    out[1] = m[0];
    out[2] = ortho ? m[3] : m[2];
    out[3] = m[5];
    out[4] = ortho ? m[7] : m[6];
    out[5] = m[10];
    out[6] = m[11];
}

// The id is ignored: the index field goes to zero, and the key becomes dirty only if it held
// something else.
void GxSetCurrentMatrix(uint32_t /*id*/)
{
    SetKeyField(GxState().vertexKey, GxKeyBits::kVertexMatrixIndexMask, 0);
}

void GxSetViewport(float x, float y, float width, float height, float nearZ, float farZ)
{
    GxContext& c = GxCtx();
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    const float windowWidth = static_cast<float>(screen.windowWidth);
    const float windowHeight = static_cast<float>(screen.windowHeight);
    const float console[6] = {x, y, width, height, nearZ, farZ};
    std::memcpy(c.consoleViewport, console, sizeof(console));
    // A rectangle that already covers the whole window is in window pixels, so it must not be
    // scaled again. Anything else is taken as console units: with a window 1080 high, sy is 2.25
    // and y = 240 becomes 540.
    if (x <= 0 && y <= 0 && width == windowWidth && height == windowHeight) {
        const float window[6] = {x, y, width, height, nearZ, farZ};
        std::memcpy(c.windowViewport, window, sizeof(window));
        return;
    }
    const float sx = windowWidth / static_cast<float>(screen.virtualScreenWidth);
    const float sy = windowHeight / 480.0f;
    const float window[6] = {x * sx, y * sy, width * sx, height * sy, nearZ, farZ};
    std::memcpy(c.windowViewport, window, sizeof(window));
}

void GxSetViewportJitter(float x, float y, float width, float height, float nearZ, float farZ, uint32_t /*field*/)
{
    GxSetViewport(x, y, width, height, nearZ, farZ);
}

// Returns the console values as they were set, not the scaled window rectangle.
void GxGetViewport(float out[6])
{
    std::memcpy(out, GxCtx().consoleViewport, sizeof(GxCtx().consoleViewport));
}

void GxSetScissorRect(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    GxContext& c = GxCtx();
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    c.consoleScissor[0] = left;
    c.consoleScissor[1] = top;
    c.consoleScissor[2] = left + width;
    c.consoleScissor[3] = top + height;
    const float sx = static_cast<float>(screen.windowWidth) / static_cast<float>(screen.virtualScreenWidth);
    const float sy = static_cast<float>(screen.windowHeight) / 480.0f;
    const float l = static_cast<float>(left) * sx;
    const float t = static_cast<float>(top) * sy;
    // The far edges are built from the unrounded near edges and cut to whole pixels only when
    // stored, so rounding does not add up. At a window height of 720, top 11 and height 9 give
    // 16.5 and 30, stored as 16 and 30.
    const float r = l + static_cast<float>(width) * sx;
    const float b = t + static_cast<float>(height) * sy;
    c.windowScissor[0] = static_cast<uint32_t>(l);
    c.windowScissor[1] = static_cast<uint32_t>(t);
    c.windowScissor[2] = static_cast<uint32_t>(r);
    c.windowScissor[3] = static_cast<uint32_t>(b);
}

// The scissor is stored as edges, so the size is recovered by subtraction.
void GxGetScissor(uint32_t* left, uint32_t* top, uint32_t* width, uint32_t* height)
{
    const uint32_t* s = GxCtx().consoleScissor;
    *left = s[0];
    *top = s[1];
    *width = s[2] - s[0];
    *height = s[3] - s[1];
}

// Projects a point to console screen coordinates on the CPU. The projection has the layout
// GxGetProjection writes, and the viewport holds x, y, width, height, near and far.
void GxProject(float x, float y, float z, const Mtx34& matrix, const float projection[7], const float viewport[6],
               float* screenX, float* screenY, float* screenZ)
{
    float p[4][4] = {};
    if (static_cast<int32_t>(projection[0]) == 0) {
        float m00 = projection[1], m02 = projection[2], m11 = projection[3], m12 = projection[4];
        const float a = GxGetScreenMetrics().viewAspectFactor;
        // The aspect factor shrinks just one axis: above 1 the vertical terms are divided by it,
        // otherwise the horizontal ones are multiplied. Only perspective projections are adjusted.
        if (a > 1.0f) {
            m11 /= a;
            m12 /= a;
        } else {
            m00 *= a;
            m02 *= a;
        }
        p[0][0] = m00;
        p[0][2] = m02;
        p[1][1] = m11;
        p[1][2] = m12;
        p[2][2] = projection[5];
        p[2][3] = projection[6];
        p[3][2] = -1.0f;
    } else {
        p[0][0] = projection[1];
        p[0][3] = projection[2];
        p[1][1] = projection[3];
        p[1][3] = projection[4];
        p[2][2] = projection[5];
        p[2][3] = projection[6];
        p[3][3] = 1.0f;
    }
    const float in[4] = {x, y, z, 1.0f};
    float eye[4] = {0, 0, 0, 1.0f};
    for (uint32_t r = 0; r < 3; ++r)
        eye[r] = matrix.m[r][0] * in[0] + matrix.m[r][1] * in[1] + matrix.m[r][2] * in[2] + matrix.m[r][3];
    float clip[4];
    for (uint32_t r = 0; r < 4; ++r)
        clip[r] = p[r][0] * eye[0] + p[r][1] * eye[1] + p[r][2] * eye[2] + p[r][3] * eye[3];
    // Clip y points up and screen y down, hence the minus sign. In a 640x480 viewport at the
    // origin, x/w = 0.5 and y/w = 0.5 land at 480 and 120. Depth runs from near at z/w = -1 to far
    // at z/w = 0.
    const float w = clip[3];
    const float halfWidth = viewport[2] / 2.0f;
    const float halfHeight = viewport[3] / 2.0f;
    *screenX = viewport[0] + halfWidth + halfWidth * clip[0] / w;
    *screenY = viewport[1] + halfHeight - halfHeight * clip[1] / w;
    *screenZ = viewport[4] + (viewport[5] - viewport[4]) * (clip[2] + w) / w;
}

void GxSetChannelControl(uint32_t selector, bool enable, uint32_t ambientSource, uint32_t materialSource,
                         uint32_t lightMask, uint32_t diffuseFunction, uint32_t attenuationFunction)
{
    // Packs one 16-bit control. Enabled, material from the vertex, light mask 1, diffuse 2 and
    // attenuation 1 give 0x300D, and ChannelColor in the shader generator takes the same positions
    // apart.
    const uint16_t word = static_cast<uint16_t>((enable ? 1u : 0u) | (ambientSource & 1) << 1
                                                | (materialSource & 1) << 2 | (lightMask & 0xFF) << 3
                                                | (diffuseFunction & 3) << 11 | (attenuationFunction & 3) << 13);
    // Stored order: colour 0, alpha 0, colour 1, alpha 1.
    uint16_t* controls = GxState().vertex.channelControls;
    // Selectors 0 and 1 name the colours and 2 and 3 the alphas, which differs from the stored
    // order; 4 and 5 set colour and alpha of one channel together. Other selectors change nothing.
    switch (selector) {
    case 0:
        controls[0] = word;
        break;
    case 1:
        controls[2] = word;
        break;
    case 2:
        controls[1] = word;
        break;
    case 3:
        controls[3] = word;
        break;
    case 4:
        controls[0] = controls[1] = word;
        break;
    case 5:
        controls[2] = controls[3] = word;
        break;
    default:
        break;
    }
}

void GxSetNumChans(uint32_t count)
{
    SetKeyField(GxState().vertexKey, GxKeyBits::kVertexChannelCountMask,
                (count & 3) << GxKeyBits::kVertexChannelCountShift);
}

void GxSetChannelAmbientColor(uint32_t selector, GxColor color)
{
    GxVertexConstants& v = GxState().vertex;
    v.SetChannelColor(selector, color, v.ambient);
}

void GxSetChannelMaterialColor(uint32_t selector, GxColor color)
{
    GxVertexConstants& v = GxState().vertex;
    v.SetChannelColor(selector, color, v.material);
}

void GxLoadLightObj(const GxLightObj& light, uint32_t lightMask)
{
    const uint32_t mask = lightMask & 0xFF;
    // The highest set bit picks the slot, so mask 5 loads slot 2 alone. An empty mask is handled
    // apart because __builtin_clz is undefined for zero.
    const uint32_t slot = mask == 0 ? 0 : 31 - static_cast<uint32_t>(__builtin_clz(mask));
    GxVertexConstants& v = GxState().vertex;
    std::memcpy(&v.lights[slot], &light, sizeof(light));
    v.dirty = 1;
}

void GxInitLightColor(GxLightObj& light, GxColor color)
{
    light.color = color;
}

void GxInitLightPosition(GxLightObj& light, float x, float y, float z)
{
    light.position[0] = x;
    light.position[1] = y;
    light.position[2] = z;
}

void GxInitLightDirection(GxLightObj& light, float x, float y, float z)
{
    light.direction[0] = x;
    light.direction[1] = y;
    light.direction[2] = z;
}

// Stands in for a directional light: the position is pushed very far out against the given
// direction, and the direction field receives the normalised half vector between the reversed
// direction and +z. For (0, 0, -1) the sum is (0, 0, 2), which scales to (0, 0, 1).
void GxInitSpecularDirection(GxLightObj& light, float nx, float ny, float nz)
{
    constexpr float kFar = -1e18f;
    GxInitLightPosition(light, nx * kFar, ny * kFar, nz * kFar);
    const float hx = -nx, hy = -ny, hz = 1.0f - nz;
    const float length = std::sqrt(hx * hx + hy * hy + hz * hz);
    // A normal pointing straight at the viewer along +z has no half angle; the direction stays zero.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    GxInitLightDirection(light, hx * scale, hy * scale, hz * scale);
}

void GxInitLightAttenuation(GxLightObj& light, float a0, float a1, float a2, float k0, float k1, float k2)
{
    light.angleAtten[0] = a0;
    light.angleAtten[1] = a1;
    light.angleAtten[2] = a2;
    light.distAtten[0] = k0;
    light.distAtten[1] = k1;
    light.distAtten[2] = k2;
}

void GxInitLightDistAttenuation(GxLightObj& light, float distance, float brightness, uint32_t function)
{
    float* k = light.distAtten;
    // These inputs cannot define a falloff, and a brightness of zero would divide by zero below,
    // so the light gets constant terms that do not fade with distance.
    if (function == 0 || distance <= 0.0f || brightness <= 0.0f || brightness >= 1.0f) {
        k[0] = 1.0f;
        k[1] = 0.0f;
        k[2] = 0.0f;
        return;
    }
    // Solves 1 / (1 + k * d) = brightness for the reference distance. Function 1 with distance 10
    // and brightness 0.25 gives r = 3 and k[1] = 0.3, and 1 / (1 + 3) is 0.25 again. A function
    // above 3 leaves the stored terms as they were.
    const float r = 1.0f / brightness - 1.0f;
    if (function == 1) {
        k[0] = 1.0f;
        k[1] = r / distance;
        k[2] = 0.0f;
    } else if (function == 2 || function == 3) {
        k[0] = 1.0f;
        k[1] = 0.0f;
        k[2] = r / (distance * distance);
    }
}

void GxInitLightSpot(GxLightObj& light, float cutoff, uint32_t function)
{
    float* a = light.angleAtten;
    const float c = std::cos(cutoff);
    if (function == 1) {
        a[0] = -10000.0f * c;
        a[1] = 10000.0f * c;
        a[2] = 0.0f;
    } else if (function == 2) {
        a[0] = -10000.0f * c;
        a[1] = 0.0f;
        a[2] = 10000.0f * c;
    } else {
        // Without a spot function the angle terms are constant, so the cutoff has no effect.
        a[0] = 1.0f;
        a[1] = 0.0f;
        a[2] = 0.0f;
    }
}

void GxSetPrimitiveSize(uint32_t lineWidth, uint32_t texOffsetMode)
{
    GxVertexConstants& v = GxState().vertex;
    // Narrowed before the comparison: a width above 255 would otherwise never equal the stored
    // byte and would set the dirty mark on every call.
    const uint8_t width = static_cast<uint8_t>(lineWidth);
    if (v.lineWidth != width || v.lineTexOffsetMode != texOffsetMode) {
        v.lineWidth = width;
        v.lineTexOffsetMode = texOffsetMode;
        v.primitiveSizeDirty = 1;
    }
}

void GxResetPointSize()
{
    GxVertexConstants& v = GxState().vertex;
    // Returns points to size 6 with no texture offset. Points share the dirty mark with lines, and
    // it is left alone when nothing changes.
    if (v.pointSize != 6 || v.pointTexOffsetMode != 0) {
        v.pointSize = 6;
        v.pointTexOffsetMode = 0;
        v.primitiveSizeDirty = 1;
    }
}
