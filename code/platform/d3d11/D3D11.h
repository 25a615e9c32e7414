/*
 * Sets out the contract between rendering code and a Direct3D 11 device. D3D11CreateDevice yields
 * a device and its immediate context; the device turns filled-in descriptions into resources,
 * views, shaders and state objects, and the context binds those to pipeline slots, fills them with
 * data and draws. A resource reaches the pipeline mostly through a view, while buffers are also
 * bound directly as vertex, index or constant data. Bindings stay in the context until they are
 * replaced or ClearState drops them, so the order of Set calls and draws matters. The objects are
 * reference counted through IUnknown, and the numeric values are part of the interface, so they
 * must not be renumbered.
 */
#pragma once
// The Direct3D 11 (and 11.1 context) interface as the renderer and the graphics emulation call it:
// enumerations with their numeric values, descriptions, and the device, context and object interfaces.
// Only the members that the engine uses are declared; their argument orders and results are the
// interface's own. The implementation over OpenGL lives beside this header (GlDevice.h).
#include "platform/d3d11/Dxgi.h"
#include "platform/d3d11/DxgiFormat.h"
#include "platform/d3d11/Unknown.h"

using FLOAT = float;
using INT = int32_t;
using UINT8 = uint8_t;
using LPCSTR = const char*;
using SIZE_T = size_t;

// The hexadecimal digits spell the level: 0xa100 is major 10 (0xa), minor 1. Higher levels have
// higher values, so a check such as level >= D3D_FEATURE_LEVEL_10_0 works with a plain comparison.
enum D3D_FEATURE_LEVEL : uint32_t {
    D3D_FEATURE_LEVEL_9_1 = 0x9100,
    D3D_FEATURE_LEVEL_9_2 = 0x9200,
    D3D_FEATURE_LEVEL_9_3 = 0x9300,
    D3D_FEATURE_LEVEL_10_0 = 0xa000,
    D3D_FEATURE_LEVEL_10_1 = 0xa100,
    D3D_FEATURE_LEVEL_11_0 = 0xb000,
    D3D_FEATURE_LEVEL_11_1 = 0xb100,
};

// In Direct3D 11 an explicitly chosen adapter goes with UNKNOWN, since the adapter already settles
// the driver; the other types are for calls that pass a null adapter.
enum D3D_DRIVER_TYPE : uint32_t {
    D3D_DRIVER_TYPE_UNKNOWN = 0,
    D3D_DRIVER_TYPE_HARDWARE = 1,
    D3D_DRIVER_TYPE_REFERENCE = 2,
    D3D_DRIVER_TYPE_NULL = 3,
    D3D_DRIVER_TYPE_SOFTWARE = 4,
    D3D_DRIVER_TYPE_WARP = 5,
};

// The value callers pass as sdkVersion to D3D11CreateDevice, which lets the runtime detect a
// caller built against a different interface.
constexpr UINT D3D11_SDK_VERSION = 7;

// Separate bits, combined with | into the flags argument of D3D11CreateDevice.
enum D3D11_CREATE_DEVICE_FLAG : uint32_t {
    D3D11_CREATE_DEVICE_SINGLETHREADED = 0x1,
    D3D11_CREATE_DEVICE_DEBUG = 0x2,
    D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20,
};

// What CheckFormatSupport reports; the layer answers the bits its callers test and those that follow from
// the same storage facts.
enum D3D11_FORMAT_SUPPORT : uint32_t {
    D3D11_FORMAT_SUPPORT_BUFFER = 0x1,
    D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER = 0x2,
    D3D11_FORMAT_SUPPORT_IA_INDEX_BUFFER = 0x4,
    D3D11_FORMAT_SUPPORT_TEXTURE1D = 0x10,
    D3D11_FORMAT_SUPPORT_TEXTURE2D = 0x20,
    D3D11_FORMAT_SUPPORT_TEXTURE3D = 0x40,
    D3D11_FORMAT_SUPPORT_TEXTURECUBE = 0x80,
    // A load fetches one texel by integer coordinates, while a sample goes through a sampler and
    // may filter. They are separate bits because a format, such as an integer one, can allow the
    // first without the second.
    D3D11_FORMAT_SUPPORT_SHADER_LOAD = 0x100,
    D3D11_FORMAT_SUPPORT_SHADER_SAMPLE = 0x200,
    D3D11_FORMAT_SUPPORT_MIP = 0x1000,
    // The bit that matters before GenerateMips is called on a texture of the format; MIP alone
    // only says that the texture may have mip levels.
    D3D11_FORMAT_SUPPORT_MIP_AUTOGEN = 0x2000,
    D3D11_FORMAT_SUPPORT_RENDER_TARGET = 0x4000,
    D3D11_FORMAT_SUPPORT_BLENDABLE = 0x8000,
    D3D11_FORMAT_SUPPORT_DEPTH_STENCIL = 0x10000,
    D3D11_FORMAT_SUPPORT_CPU_LOCKABLE = 0x20000,
    D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE = 0x40000,
    D3D11_FORMAT_SUPPORT_DISPLAY = 0x80000,
    D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET = 0x200000,
};

// Decides who may touch the memory. DEFAULT is for the GPU, with CPU data sent through
// UpdateSubresource; IMMUTABLE must get its contents at creation; DYNAMIC is written by the CPU
// through Map; STAGING can be read back by the CPU but takes no bind flags, so data gets in and
// out of it by copies.
enum D3D11_USAGE : uint32_t {
    D3D11_USAGE_DEFAULT = 0,
    D3D11_USAGE_IMMUTABLE = 1,
    D3D11_USAGE_DYNAMIC = 2,
    D3D11_USAGE_STAGING = 3,
};

// Bits that declare at creation every way a resource will be bound; they cannot be added later. A
// texture that is drawn to and then sampled needs 0x20 | 0x8 = 0x28. Direct3D 11 does not let
// CONSTANT_BUFFER be combined with another bind flag.
enum D3D11_BIND_FLAG : uint32_t {
    D3D11_BIND_VERTEX_BUFFER = 0x1,
    D3D11_BIND_INDEX_BUFFER = 0x2,
    D3D11_BIND_CONSTANT_BUFFER = 0x4,
    D3D11_BIND_SHADER_RESOURCE = 0x8,
    D3D11_BIND_STREAM_OUTPUT = 0x10,
    D3D11_BIND_RENDER_TARGET = 0x20,
    D3D11_BIND_DEPTH_STENCIL = 0x40,
    D3D11_BIND_UNORDERED_ACCESS = 0x80,
};

// Has to agree with the usage: DYNAMIC takes WRITE and not READ, STAGING takes either or both, and
// DEFAULT and IMMUTABLE resources leave it at 0.
enum D3D11_CPU_ACCESS_FLAG : uint32_t {
    D3D11_CPU_ACCESS_WRITE = 0x10000,
    D3D11_CPU_ACCESS_READ = 0x20000,
};

enum D3D11_RESOURCE_MISC_FLAG : uint32_t {
    // Needed for GenerateMips to work on the texture, and valid only together with both the render
    // target and the shader resource bind flags, because the levels are made by reading one and
    // writing the next.
    D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1,
    D3D11_RESOURCE_MISC_SHARED = 0x2,
    // Marks a 2D texture array whose slices are cube faces, so ArraySize must be a multiple of 6.
    D3D11_RESOURCE_MISC_TEXTURECUBE = 0x4,
};

// A list of modes and not a bit set, although READ_WRITE happens to equal READ | WRITE. Compare
// for equality: NO_OVERWRITE is 5, so testing it with & D3D11_MAP_READ would wrongly report a
// read.
enum D3D11_MAP : uint32_t {
    D3D11_MAP_READ = 1,
    D3D11_MAP_WRITE = 2,
    D3D11_MAP_READ_WRITE = 3,
    // The old contents become undefined and the caller gets fresh memory, so there is no wait for
    // draws that still use the previous data. Everything needed later must be written again.
    D3D11_MAP_WRITE_DISCARD = 4,
    // The caller promises not to touch bytes that queued draws may still read. The usual pattern
    // appends to a buffer with this mode and switches to WRITE_DISCARD when the buffer is full.
    D3D11_MAP_WRITE_NO_OVERWRITE = 5,
};

// Makes Map return an error instead of blocking while the GPU still uses the resource, so the
// caller must be ready to retry. It does not go with the DISCARD and NO_OVERWRITE modes, which do
// not wait for the GPU.
constexpr UINT D3D11_MAP_FLAG_DO_NOT_WAIT = 0x100000;

enum D3D11_CLEAR_FLAG : uint32_t {
    D3D11_CLEAR_DEPTH = 0x1,
    D3D11_CLEAR_STENCIL = 0x2,
};

// For UpdateSubresource1, with the same promises as the Map modes of similar name. The two exclude
// each other, and 0 asks for an ordinary ordered update.
enum D3D11_COPY_FLAGS : uint32_t {
    D3D11_COPY_NO_OVERWRITE = 0x1,
    D3D11_COPY_DISCARD = 0x2,
};

// What ID3D11Resource::GetType reports, so that a holder of the base interface knows which derived
// interface to ask for before reading a description.
enum D3D11_RESOURCE_DIMENSION : uint32_t {
    D3D11_RESOURCE_DIMENSION_UNKNOWN = 0,
    D3D11_RESOURCE_DIMENSION_BUFFER = 1,
    D3D11_RESOURCE_DIMENSION_TEXTURE1D = 2,
    D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
    D3D11_RESOURCE_DIMENSION_TEXTURE3D = 4,
};

// Selects the union member that is valid in D3D11_SHADER_RESOURCE_VIEW_DESC. The three view
// enumerations number the same shapes differently: TEXTURE2D is 4 here and for render targets but
// 3 for depth stencils, so a value must not be cast from one to another.
enum D3D11_SRV_DIMENSION : uint32_t {
    D3D11_SRV_DIMENSION_UNKNOWN = 0,
    D3D11_SRV_DIMENSION_BUFFER = 1,
    D3D11_SRV_DIMENSION_TEXTURE1D = 2,
    D3D11_SRV_DIMENSION_TEXTURE1DARRAY = 3,
    D3D11_SRV_DIMENSION_TEXTURE2D = 4,
    D3D11_SRV_DIMENSION_TEXTURE2DARRAY = 5,
    D3D11_SRV_DIMENSION_TEXTURE2DMS = 6,
    D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY = 7,
    D3D11_SRV_DIMENSION_TEXTURE3D = 8,
    D3D11_SRV_DIMENSION_TEXTURECUBE = 9,
    D3D11_SRV_DIMENSION_TEXTURECUBEARRAY = 10,
    D3D11_SRV_DIMENSION_BUFFEREX = 11,
};

// Numbered like the shader resource dimensions up to TEXTURE3D = 8. There is no cube entry: cube
// faces are rendered to as slices of a 2D array.
enum D3D11_RTV_DIMENSION : uint32_t {
    D3D11_RTV_DIMENSION_UNKNOWN = 0,
    D3D11_RTV_DIMENSION_BUFFER = 1,
    D3D11_RTV_DIMENSION_TEXTURE1D = 2,
    D3D11_RTV_DIMENSION_TEXTURE1DARRAY = 3,
    D3D11_RTV_DIMENSION_TEXTURE2D = 4,
    D3D11_RTV_DIMENSION_TEXTURE2DARRAY = 5,
    D3D11_RTV_DIMENSION_TEXTURE2DMS = 6,
    D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY = 7,
    D3D11_RTV_DIMENSION_TEXTURE3D = 8,
};

// Without a buffer entry the numbering starts one lower than for the other views, and there is no
// 3D entry because a volume texture cannot be a depth buffer.
enum D3D11_DSV_DIMENSION : uint32_t {
    D3D11_DSV_DIMENSION_UNKNOWN = 0,
    D3D11_DSV_DIMENSION_TEXTURE1D = 1,
    D3D11_DSV_DIMENSION_TEXTURE1DARRAY = 2,
    D3D11_DSV_DIMENSION_TEXTURE2D = 3,
    D3D11_DSV_DIMENSION_TEXTURE2DARRAY = 4,
    D3D11_DSV_DIMENSION_TEXTURE2DMS = 5,
    D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY = 6,
};

enum D3D11_INPUT_CLASSIFICATION : uint32_t {
    D3D11_INPUT_PER_VERTEX_DATA = 0,
    D3D11_INPUT_PER_INSTANCE_DATA = 1,
};

// As AlignedByteOffset, places an element directly after the previous one in the same input slot,
// with alignment if needed. After a 12-byte float3 at offset 0, the next 4-byte-aligned element
// lands at 12.
constexpr UINT D3D11_APPEND_ALIGNED_ELEMENT = 0xFFFFFFFF;

// An adjacency topology is its plain form plus 8: TRIANGLELIST 4 becomes TRIANGLELIST_ADJ 12.
// Adjacency changes the vertex count per primitive, with 4 for a listed line and 6 for a listed
// triangle, and the extra vertices are visible to a geometry shader.
enum D3D11_PRIMITIVE_TOPOLOGY : uint32_t {
    D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
    D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
    D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
    D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ = 10,
    D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ = 11,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST_ADJ = 12,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ = 13,
};

// Starts at 2, so a zero-filled rasterizer description is not valid; the same holds for the other
// enumerations here that have no 0 entry.
enum D3D11_FILL_MODE : uint32_t {
    D3D11_FILL_WIREFRAME = 2,
    D3D11_FILL_SOLID = 3,
};

// Which side counts as front is settled by FrontCounterClockwise in the rasterizer description,
// not here.
enum D3D11_CULL_MODE : uint32_t {
    D3D11_CULL_NONE = 1,
    D3D11_CULL_FRONT = 2,
    D3D11_CULL_BACK = 3,
};

// The value less 1 is a mask of accepted outcomes: 1 for less, 2 for equal, 4 for greater.
// LESS_EQUAL is 4, and 4 - 1 = 3 = 1 | 2; ALWAYS is 8, giving 7. The incoming value is the left
// operand, so LESS passes a fragment nearer than the stored depth when smaller depth means nearer.
enum D3D11_COMPARISON_FUNC : uint32_t {
    D3D11_COMPARISON_NEVER = 1,
    D3D11_COMPARISON_LESS = 2,
    D3D11_COMPARISON_EQUAL = 3,
    D3D11_COMPARISON_LESS_EQUAL = 4,
    D3D11_COMPARISON_GREATER = 5,
    D3D11_COMPARISON_NOT_EQUAL = 6,
    D3D11_COMPARISON_GREATER_EQUAL = 7,
    D3D11_COMPARISON_ALWAYS = 8,
};

// ZERO keeps the depth test running but leaves the buffer unchanged, as is usual for transparent
// surfaces drawn after opaque ones.
enum D3D11_DEPTH_WRITE_MASK : uint32_t {
    D3D11_DEPTH_WRITE_MASK_ZERO = 0,
    D3D11_DEPTH_WRITE_MASK_ALL = 1,
};

// The _SAT forms stop at the ends of the 8-bit range, so 255 stays 255 on INCR_SAT, whereas INCR
// wraps 255 to 0 and DECR wraps 0 to 255.
enum D3D11_STENCIL_OP : uint32_t {
    D3D11_STENCIL_OP_KEEP = 1,
    D3D11_STENCIL_OP_ZERO = 2,
    D3D11_STENCIL_OP_REPLACE = 3,
    D3D11_STENCIL_OP_INCR_SAT = 4,
    D3D11_STENCIL_OP_DECR_SAT = 5,
    D3D11_STENCIL_OP_INVERT = 6,
    D3D11_STENCIL_OP_INCR = 7,
    D3D11_STENCIL_OP_DECR = 8,
};

// The numbering jumps from 11 to 14, so a lookup table indexed by these values needs to allow for
// the gap. Factors ending in _COLOR are not valid for the alpha channel, where the _ALPHA
// counterpart is used.
enum D3D11_BLEND : uint32_t {
    D3D11_BLEND_ZERO = 1,
    D3D11_BLEND_ONE = 2,
    D3D11_BLEND_SRC_COLOR = 3,
    D3D11_BLEND_INV_SRC_COLOR = 4,
    D3D11_BLEND_SRC_ALPHA = 5,
    D3D11_BLEND_INV_SRC_ALPHA = 6,
    D3D11_BLEND_DEST_ALPHA = 7,
    D3D11_BLEND_INV_DEST_ALPHA = 8,
    D3D11_BLEND_DEST_COLOR = 9,
    D3D11_BLEND_INV_DEST_COLOR = 10,
    D3D11_BLEND_SRC_ALPHA_SAT = 11,
    D3D11_BLEND_BLEND_FACTOR = 14,
    D3D11_BLEND_INV_BLEND_FACTOR = 15,
    // The SRC1 factors read a second colour output of the pixel shader (dual-source blending),
    // which limits the draw to a single render target.
    D3D11_BLEND_SRC1_COLOR = 16,
    D3D11_BLEND_INV_SRC1_COLOR = 17,
    D3D11_BLEND_SRC1_ALPHA = 18,
    D3D11_BLEND_INV_SRC1_ALPHA = 19,
};

// SUBTRACT is source minus destination and REV_SUBTRACT is destination minus source, each side
// after its blend factor.
enum D3D11_BLEND_OP : uint32_t {
    D3D11_BLEND_OP_ADD = 1,
    D3D11_BLEND_OP_SUBTRACT = 2,
    D3D11_BLEND_OP_REV_SUBTRACT = 3,
    D3D11_BLEND_OP_MIN = 4,
    D3D11_BLEND_OP_MAX = 5,
};

// Channel bits for RenderTargetWriteMask; ALL is 1 | 2 | 4 | 8 = 15. A mask of 0 writes no colour,
// so a zero-filled blend description draws nothing visible.
enum D3D11_COLOR_WRITE_ENABLE : uint32_t {
    D3D11_COLOR_WRITE_ENABLE_RED = 1,
    D3D11_COLOR_WRITE_ENABLE_GREEN = 2,
    D3D11_COLOR_WRITE_ENABLE_BLUE = 4,
    D3D11_COLOR_WRITE_ENABLE_ALPHA = 8,
    D3D11_COLOR_WRITE_ENABLE_ALL = 15,
};

// Bit 0: linear mip filter; bit 2: linear magnification; bit 4: linear minification; 0x55 with bit 6:
// anisotropic; bit 7: comparison.
enum D3D11_FILTER : uint32_t {
    D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
    D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR = 0x1,
    D3D11_FILTER_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x4,
    D3D11_FILTER_MIN_POINT_MAG_MIP_LINEAR = 0x5,
    D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT = 0x10,
    // Reading the bits: 0x11 has bit 4 (minification) and bit 0 (mip) set and bit 2 clear, so
    // magnification stays on point.
    D3D11_FILTER_MIN_LINEAR_MAG_POINT_MIP_LINEAR = 0x11,
    D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT = 0x14,
    D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
    // 0x55 is 0x15, with all three linear bits, plus 0x40. Code that looks at the linear bits
    // alone therefore sees trilinear filtering; bit 6 must be tested to find anisotropy, and
    // MaxAnisotropy counts just then.
    D3D11_FILTER_ANISOTROPIC = 0x55,
    // Each comparison filter is its plain counterpart plus 0x80, for example 0x15 becomes 0x95 and
    // 0x55 becomes 0xd5. With these the sampler compares a reference value using ComparisonFunc
    // and filters the results, as shadow maps need.
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT = 0x80,
    D3D11_FILTER_COMPARISON_MIN_MAG_POINT_MIP_LINEAR = 0x81,
    D3D11_FILTER_COMPARISON_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x84,
    D3D11_FILTER_COMPARISON_MIN_POINT_MAG_MIP_LINEAR = 0x85,
    D3D11_FILTER_COMPARISON_MIN_LINEAR_MAG_MIP_POINT = 0x90,
    D3D11_FILTER_COMPARISON_MIN_LINEAR_MAG_POINT_MIP_LINEAR = 0x91,
    D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT = 0x94,
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR = 0x95,
    D3D11_FILTER_COMPARISON_ANISOTROPIC = 0xd5,
};

// BORDER returns the sampler's BorderColor outside 0 to 1. MIRROR_ONCE mirrors around 0 and then
// clamps, so -0.25 reads the texel at 0.25 and -3 reads the edge.
enum D3D11_TEXTURE_ADDRESS_MODE : uint32_t {
    D3D11_TEXTURE_ADDRESS_WRAP = 1,
    D3D11_TEXTURE_ADDRESS_MIRROR = 2,
    D3D11_TEXTURE_ADDRESS_CLAMP = 3,
    D3D11_TEXTURE_ADDRESS_BORDER = 4,
    D3D11_TEXTURE_ADDRESS_MIRROR_ONCE = 5,
};

// The slot counts bound each Set call per shader stage: startSlot plus the number of items must
// not exceed them. Starting at slot 12, at most 2 constant buffers fit.
constexpr UINT D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT = 14;
constexpr UINT D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT = 128;
constexpr UINT D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT = 16;
// Also the length of RenderTarget in D3D11_BLEND_DESC, which has one entry per target.
constexpr UINT D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT = 8;
constexpr UINT D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT = 32;
constexpr UINT D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE = 16;
// Counted in 16-byte constants, so a shader sees at most 4096 * 16 = 65536 bytes through one
// constant buffer binding.
constexpr UINT D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT = 4096;
// All bits set lets every sample be written; a sample mask of 0 would discard all output.
constexpr UINT D3D11_DEFAULT_SAMPLE_MASK = 0xFFFFFFFF;

// ByteWidth is in bytes, and for a constant buffer must be a multiple of 16: a 20-byte structure
// needs 32. StructureByteStride matters for structured buffers.
struct D3D11_BUFFER_DESC {
    UINT ByteWidth;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    UINT StructureByteStride;
};

// SysMemPitch is the distance in bytes between rows and SysMemSlicePitch that between depth
// slices. Buffers ignore both, and 2D textures ignore the slice pitch. For block-compressed
// formats a row is a row of 4x4 blocks.
struct D3D11_SUBRESOURCE_DATA {
    const void* pSysMem;
    UINT SysMemPitch;
    UINT SysMemSlicePitch;
};

// RowPitch may be larger than the bytes in a row, so texture data must be copied row by row with
// this pitch instead of as one block. pData is valid until Unmap.
struct D3D11_MAPPED_SUBRESOURCE {
    void* pData;
    UINT RowPitch;
    UINT DepthPitch;
};

// Right, bottom and back are exclusive. For a buffer, left and right are byte offsets and the
// other axes span 0 to 1, so bytes 64 to 127 are {64, 0, 0, 128, 1, 1}. A box with no extent on
// some axis updates nothing.
struct D3D11_BOX {
    UINT left;
    UINT top;
    UINT front;
    UINT right;
    UINT bottom;
    UINT back;
};

// MipLevels 0 asks for the full chain down to one texel: a Width of 256 gives 9 levels (256, 128,
// ... 1).
struct D3D11_TEXTURE1D_DESC {
    UINT Width;
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

// Usage, BindFlags, CPUAccessFlags and MiscFlags must suit one another. A multisampled texture
// (SampleDesc count above 1) has a single mip level, and cube maps use ArraySize for their faces.
struct D3D11_TEXTURE2D_DESC {
    UINT Width;
    UINT Height;
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

// There is no ArraySize, and depth halves with each mip level as width and height do: a Depth of
// 32 leaves 8 slices at level 2.
struct D3D11_TEXTURE3D_DESC {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    DXGI_FORMAT Format;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

// In the shader resource parts, MipLevels counts from MostDetailedMip, and UINT(-1) takes all the
// remaining levels. With 9 levels and MostDetailedMip 2, that is 7.
struct D3D11_TEX1D_SRV { UINT MostDetailedMip; UINT MipLevels; };
struct D3D11_TEX1D_ARRAY_SRV { UINT MostDetailedMip; UINT MipLevels; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2D_SRV { UINT MostDetailedMip; UINT MipLevels; };
struct D3D11_TEX2D_ARRAY_SRV { UINT MostDetailedMip; UINT MipLevels; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2DMS_SRV { UINT UnusedField_NothingToDefine; };
struct D3D11_TEX2DMS_ARRAY_SRV { UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX3D_SRV { UINT MostDetailedMip; UINT MipLevels; };
struct D3D11_TEXCUBE_SRV { UINT MostDetailedMip; UINT MipLevels; };
// The units differ: First2DArrayFace counts faces while NumCubes counts whole cubes. The second
// cube alone is First2DArrayFace 6, NumCubes 1.
struct D3D11_TEXCUBE_ARRAY_SRV { UINT MostDetailedMip; UINT MipLevels; UINT First2DArrayFace; UINT NumCubes; };

// ViewDimension says which union member to fill and read; the members share storage, so writing
// another one overwrites it. Format may differ from the texture's own when that is typeless, which
// is how a depth texture is sampled.
struct D3D11_SHADER_RESOURCE_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_SRV_DIMENSION ViewDimension;
    union {
        D3D11_TEX1D_SRV Texture1D;
        D3D11_TEX1D_ARRAY_SRV Texture1DArray;
        D3D11_TEX2D_SRV Texture2D;
        D3D11_TEX2D_ARRAY_SRV Texture2DArray;
        D3D11_TEX2DMS_SRV Texture2DMS;
        D3D11_TEX2DMS_ARRAY_SRV Texture2DMSArray;
        D3D11_TEX3D_SRV Texture3D;
        D3D11_TEXCUBE_SRV TextureCube;
        D3D11_TEXCUBE_ARRAY_SRV TextureCubeArray;
    };
};

// A render target or depth view covers exactly one mip level, so these parts carry a MipSlice
// where shader resource views carry a range.
struct D3D11_TEX1D_RTV { UINT MipSlice; };
struct D3D11_TEX1D_ARRAY_RTV { UINT MipSlice; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2D_RTV { UINT MipSlice; };
struct D3D11_TEX2D_ARRAY_RTV { UINT MipSlice; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2DMS_RTV { UINT UnusedField_NothingToDefine; };
struct D3D11_TEX2DMS_ARRAY_RTV { UINT FirstArraySlice; UINT ArraySize; };
// The W slices are depth slices of the selected mip level, whose number shrinks with the level; a
// WSize of UINT(-1) runs to the last one.
struct D3D11_TEX3D_RTV { UINT MipSlice; UINT FirstWSlice; UINT WSize; };

struct D3D11_RENDER_TARGET_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_RTV_DIMENSION ViewDimension;
    union {
        D3D11_TEX1D_RTV Texture1D;
        D3D11_TEX1D_ARRAY_RTV Texture1DArray;
        D3D11_TEX2D_RTV Texture2D;
        D3D11_TEX2D_ARRAY_RTV Texture2DArray;
        D3D11_TEX2DMS_RTV Texture2DMS;
        D3D11_TEX2DMS_ARRAY_RTV Texture2DMSArray;
        D3D11_TEX3D_RTV Texture3D;
    };
};

struct D3D11_TEX1D_DSV { UINT MipSlice; };
struct D3D11_TEX1D_ARRAY_DSV { UINT MipSlice; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2D_DSV { UINT MipSlice; };
struct D3D11_TEX2D_ARRAY_DSV { UINT MipSlice; UINT FirstArraySlice; UINT ArraySize; };
struct D3D11_TEX2DMS_DSV { UINT UnusedField_NothingToDefine; };
struct D3D11_TEX2DMS_ARRAY_DSV { UINT FirstArraySlice; UINT ArraySize; };

// Flags, for read-only depth or stencil, stands before the union, so this layout does not match
// the render target description and the two cannot be read through one another. Zero gives an
// ordinary writable view.
struct D3D11_DEPTH_STENCIL_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_DSV_DIMENSION ViewDimension;
    UINT Flags;
    union {
        D3D11_TEX1D_DSV Texture1D;
        D3D11_TEX1D_ARRAY_DSV Texture1DArray;
        D3D11_TEX2D_DSV Texture2D;
        D3D11_TEX2D_ARRAY_DSV Texture2DArray;
        D3D11_TEX2DMS_DSV Texture2DMS;
        D3D11_TEX2DMS_ARRAY_DSV Texture2DMSArray;
    };
};

// Ties one vertex attribute to a shader input by semantic name and index. InstanceDataStepRate is
// the number of instances drawn before the element advances and must be 0 for per-vertex data.
// SemanticName is only a pointer, so the string must live through the CreateInputLayout call.
struct D3D11_INPUT_ELEMENT_DESC {
    LPCSTR SemanticName;
    UINT SemanticIndex;
    DXGI_FORMAT Format;
    UINT InputSlot;
    UINT AlignedByteOffset;
    D3D11_INPUT_CLASSIFICATION InputSlotClass;
    UINT InstanceDataStepRate;
};

// Colour and alpha are blended by separate equations. The write mask applies even when BlendEnable
// is false.
struct D3D11_RENDER_TARGET_BLEND_DESC {
    BOOL BlendEnable;
    D3D11_BLEND SrcBlend;
    D3D11_BLEND DestBlend;
    D3D11_BLEND_OP BlendOp;
    D3D11_BLEND SrcBlendAlpha;
    D3D11_BLEND DestBlendAlpha;
    D3D11_BLEND_OP BlendOpAlpha;
    UINT8 RenderTargetWriteMask;
};

// With IndependentBlendEnable false, RenderTarget[0] governs all targets and the other entries are
// ignored, so they may be left unset.
struct D3D11_BLEND_DESC {
    BOOL AlphaToCoverageEnable;
    BOOL IndependentBlendEnable;
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

// One of the three operations runs per sample: fail when the stencil test fails, depth-fail when
// stencil passes but depth does not, pass when both pass.
struct D3D11_DEPTH_STENCILOP_DESC {
    D3D11_STENCIL_OP StencilFailOp;
    D3D11_STENCIL_OP StencilDepthFailOp;
    D3D11_STENCIL_OP StencilPassOp;
    D3D11_COMPARISON_FUNC StencilFunc;
};

// With DepthEnable false depth is not written either, whatever DepthWriteMask says; to write
// without rejecting anything, enable it with ALWAYS. The stencil masks are shared by both faces.
struct D3D11_DEPTH_STENCIL_DESC {
    BOOL DepthEnable;
    D3D11_DEPTH_WRITE_MASK DepthWriteMask;
    D3D11_COMPARISON_FUNC DepthFunc;
    BOOL StencilEnable;
    UINT8 StencilReadMask;
    UINT8 StencilWriteMask;
    D3D11_DEPTH_STENCILOP_DESC FrontFace;
    D3D11_DEPTH_STENCILOP_DESC BackFace;
};

// DepthBias is an integer scaled by the depth format's smallest step, while SlopeScaledDepthBias
// multiplies the polygon's depth slope. A zero-filled DepthClipEnable turns clipping by depth off,
// which differs from the default state.
struct D3D11_RASTERIZER_DESC {
    D3D11_FILL_MODE FillMode;
    D3D11_CULL_MODE CullMode;
    BOOL FrontCounterClockwise;
    INT DepthBias;
    FLOAT DepthBiasClamp;
    FLOAT SlopeScaledDepthBias;
    BOOL DepthClipEnable;
    BOOL ScissorEnable;
    BOOL MultisampleEnable;
    BOOL AntialiasedLineEnable;
};

// MipLODBias is added to the computed level before MinLOD and MaxLOD clamp it. A zero-filled
// MaxLOD therefore pins sampling to the most detailed level.
struct D3D11_SAMPLER_DESC {
    D3D11_FILTER Filter;
    D3D11_TEXTURE_ADDRESS_MODE AddressU;
    D3D11_TEXTURE_ADDRESS_MODE AddressV;
    D3D11_TEXTURE_ADDRESS_MODE AddressW;
    FLOAT MipLODBias;
    UINT MaxAnisotropy;
    D3D11_COMPARISON_FUNC ComparisonFunc;
    FLOAT BorderColor[4];
    FLOAT MinLOD;
    FLOAT MaxLOD;
};

// The origin is the top left corner with y going down, whereas OpenGL window coordinates start at
// the bottom left. MinDepth and MaxDepth lie within 0 to 1.
struct D3D11_VIEWPORT {
    FLOAT TopLeftX;
    FLOAT TopLeftY;
    FLOAT Width;
    FLOAT Height;
    FLOAT MinDepth;
    FLOAT MaxDepth;
};

// The window-rectangle layout {left, top, right, bottom}; right and bottom are exclusive.
struct D3D11_RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Subresources are numbered through all mips of a slice before the next slice: mip 2 of slice 3 in
// a texture with 5 levels is 2 + 3 * 5 = 17. Pass the real level count, not the 0 that asks for a
// full chain at creation, or all slices would map to the same numbers.
constexpr UINT D3D11CalcSubresource(UINT mipSlice, UINT arraySlice, UINT mipLevels)
{
    return mipSlice + arraySlice * mipLevels;
}

struct ID3D11Device;
struct ID3D11ClassInstance;
struct ID3D11ClassLinkage;

// The base of what a device creates. The destructors here are protected and non-virtual, so
// deleting through an interface pointer does not compile; lifetime ends through Release. GetDevice
// hands out a reference that the caller must release.
struct ID3D11DeviceChild : IUnknown {
    virtual void GetDevice(ID3D11Device** device) = 0;

protected:
    ~ID3D11DeviceChild() = default;
};

// The common base lets copy, map and view calls take any buffer or texture.
struct ID3D11Resource : ID3D11DeviceChild {
    virtual void GetType(D3D11_RESOURCE_DIMENSION* dimension) = 0;

protected:
    ~ID3D11Resource() = default;
};

struct ID3D11Buffer : ID3D11Resource {
    virtual void GetDesc(D3D11_BUFFER_DESC* desc) = 0;

protected:
    ~ID3D11Buffer() = default;
};

struct ID3D11Texture1D : ID3D11Resource {
    virtual void GetDesc(D3D11_TEXTURE1D_DESC* desc) = 0;

protected:
    ~ID3D11Texture1D() = default;
};

struct ID3D11Texture2D : ID3D11Resource {
    virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) = 0;

protected:
    ~ID3D11Texture2D() = default;
};

struct ID3D11Texture3D : ID3D11Resource {
    virtual void GetDesc(D3D11_TEXTURE3D_DESC* desc) = 0;

protected:
    ~ID3D11Texture3D() = default;
};

// A view keeps its resource alive, so the creator may release its own texture pointer once the
// view exists.
struct ID3D11View : ID3D11DeviceChild {
    // The viewed resource, with a reference added.
    virtual void GetResource(ID3D11Resource** resource) = 0;

protected:
    ~ID3D11View() = default;
};

struct ID3D11ShaderResourceView : ID3D11View {
    virtual void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) = 0;

protected:
    ~ID3D11ShaderResourceView() = default;
};

struct ID3D11RenderTargetView : ID3D11View {
    virtual void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc) = 0;

protected:
    ~ID3D11RenderTargetView() = default;
};

struct ID3D11DepthStencilView : ID3D11View {
    virtual void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) = 0;

protected:
    ~ID3D11DepthStencilView() = default;
};

struct ID3D11BlendState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_BLEND_DESC* desc) = 0;

protected:
    ~ID3D11BlendState() = default;
};

struct ID3D11DepthStencilState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) = 0;

protected:
    ~ID3D11DepthStencilState() = default;
};

struct ID3D11RasterizerState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_RASTERIZER_DESC* desc) = 0;

protected:
    ~ID3D11RasterizerState() = default;
};

struct ID3D11SamplerState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_SAMPLER_DESC* desc) = 0;

protected:
    ~ID3D11SamplerState() = default;
};

// Adds no methods of its own, like the shader interfaces below; the separate types keep a layout
// or a shader from being passed to the wrong Set call.
struct ID3D11InputLayout : ID3D11DeviceChild {
protected:
    ~ID3D11InputLayout() = default;
};

struct ID3D11VertexShader : ID3D11DeviceChild {
protected:
    ~ID3D11VertexShader() = default;
};

struct ID3D11GeometryShader : ID3D11DeviceChild {
protected:
    ~ID3D11GeometryShader() = default;
};

struct ID3D11PixelShader : ID3D11DeviceChild {
protected:
    ~ID3D11PixelShader() = default;
};

// Set calls record bindings that later draws use, and a null entry in an array unbinds its slot.
// The Get calls that return objects add a reference to each, so code that saves and restores state
// must release what it received.
struct ID3D11DeviceContext : ID3D11DeviceChild {
    virtual void VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
    virtual void PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) = 0;
    virtual void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) = 0;
    virtual void PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers) = 0;
    virtual void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) = 0;
    // baseVertexLocation is added to each index before the vertex is fetched and may be negative,
    // so several meshes can share one vertex buffer with indices that start at 0.
    virtual void DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation) = 0;
    virtual void Draw(UINT vertexCount, UINT startVertexLocation) = 0;
    // The resource must be unmapped before the GPU uses it again. On failure the mapped data must
    // not be used.
    virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
        D3D11_MAPPED_SUBRESOURCE* mapped) = 0;
    virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;
    virtual void PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
    virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;
    // The three arrays run in parallel, one entry per buffer; strides and offsets are in bytes.
    virtual void IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* strides, const UINT* offsets) = 0;
    virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
    virtual void GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
    virtual void GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) = 0;
    virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;
    // Replaces the whole set: targets beyond numViews and an omitted depth view become unbound. A
    // resource cannot be read as a shader resource and written as a target at once, so unbind it
    // on one side first.
    virtual void OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
        ID3D11DepthStencilView* depthStencilView) = 0;
    // A null state restores default blending (off), and a null blendFactor stands for {1, 1, 1,
    // 1}.
    virtual void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) = 0;
    virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;
    virtual void RSSetState(ID3D11RasterizerState* state) = 0;
    // Sets all viewports at once; those beyond numViewports are disabled. Scissor rectangles
    // behave alike but take effect only with ScissorEnable set.
    virtual void RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) = 0;
    virtual void RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) = 0;
    // Source and destination must be different resources of the same type, size and compatible
    // format; nothing is scaled or converted. Note that the destination comes first.
    virtual void CopyResource(ID3D11Resource* dstResource, ID3D11Resource* srcResource) = 0;
    // A null dstBox updates the whole subresource. srcData points at the first byte for the box,
    // not at the start of a full image. Dynamic and immutable resources are not valid here.
    virtual void UpdateSubresource(ID3D11Resource* dstResource, UINT dstSubresource, const D3D11_BOX* dstBox,
        const void* srcData, UINT srcRowPitch, UINT srcDepthPitch) = 0;
    // Clears the whole view, regardless of viewport and scissor rectangle.
    virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colorRGBA[4]) = 0;
    virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth,
        UINT8 stencil) = 0;
    virtual void GenerateMips(ID3D11ShaderResourceView* view) = 0;
    // Averages a multisampled subresource into a single-sampled one of the same size; the format
    // argument tells how typeless data is to be read.
    virtual void ResolveSubresource(ID3D11Resource* dstResource, UINT dstSubresource, ID3D11Resource* srcResource,
        UINT srcSubresource, DXGI_FORMAT format) = 0;
    virtual void PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) = 0;
    virtual void PSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers) = 0;
    virtual void GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance** classInstances,
        UINT* numClassInstances) = 0;
    virtual void OMGetRenderTargets(UINT numViews, ID3D11RenderTargetView** renderTargetViews,
        ID3D11DepthStencilView** depthStencilView) = 0;
    virtual void RSGetState(ID3D11RasterizerState** state) = 0;
    // Returns the bindings and state to their defaults, which also drops the references that the
    // context holds on bound objects.
    virtual void ClearState() = 0;
    virtual void Flush() = 0;

protected:
    ~ID3D11DeviceContext() = default;
};

// The 11.1 context: partial buffer updates with copy flags, and constant buffers bound by range. A range
// is counted in 16-byte constants; its first constant and its count are multiples of 16.
struct ID3D11DeviceContext1 : ID3D11DeviceContext {
    // Unlike UpdateSubresource in Direct3D 11.0, this can change part of a constant buffer, with a
    // box aligned to 16-byte constants.
    virtual void UpdateSubresource1(ID3D11Resource* dstResource, UINT dstSubresource, const D3D11_BOX* dstBox,
        const void* srcData, UINT srcRowPitch, UINT srcDepthPitch, UINT copyFlags) = 0;
    // For the second 256-byte block of a buffer, firstConstant is 256 / 16 = 16 and numConstants
    // is 16. Null range arrays bind whole buffers, as VSSetConstantBuffers does.
    virtual void VSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) = 0;
    virtual void GSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) = 0;
    virtual void PSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) = 0;

protected:
    ~ID3D11DeviceContext1() = default;
};

// Creation methods validate the description first; with a null out pointer a valid description gives
// S_FALSE and nothing is created.
struct ID3D11Device : IUnknown {
    // initialData may be null except for IMMUTABLE usage, which has no later way to be filled.
    virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Buffer** buffer) = 0;
    virtual HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture1D** texture) = 0;
    // When given, initialData is an array with one entry per subresource, in D3D11CalcSubresource
    // order: 2 slices of 3 levels need 6 entries, slice 0 first.
    virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture2D** texture) = 0;
    virtual HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture3D** texture) = 0;
    // A null desc views the whole resource in its own format; a typeless resource needs an
    // explicit description, since its format does not say how to read it.
    virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
        ID3D11ShaderResourceView** view) = 0;
    virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
        ID3D11RenderTargetView** view) = 0;
    virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
        ID3D11DepthStencilView** view) = 0;
    // The vertex shader's bytecode is required because the elements are matched against its
    // inputs; the layout then serves other vertex shaders with a compatible input signature.
    virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements,
        const void* shaderBytecodeWithInputSignature, SIZE_T bytecodeLength, ID3D11InputLayout** layout) = 0;
    virtual HRESULT CreateVertexShader(const void* shaderBytecode, SIZE_T bytecodeLength,
        ID3D11ClassLinkage* classLinkage, ID3D11VertexShader** shader) = 0;
    virtual HRESULT CreateGeometryShader(const void* shaderBytecode, SIZE_T bytecodeLength,
        ID3D11ClassLinkage* classLinkage, ID3D11GeometryShader** shader) = 0;
    virtual HRESULT CreatePixelShader(const void* shaderBytecode, SIZE_T bytecodeLength,
        ID3D11ClassLinkage* classLinkage, ID3D11PixelShader** shader) = 0;
    virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;
    virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc,
        ID3D11DepthStencilState** state) = 0;
    virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;
    virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;
    virtual D3D_FEATURE_LEVEL GetFeatureLevel() = 0;
    // The immediate context, with a reference added.
    virtual void GetImmediateContext(ID3D11DeviceContext** context) = 0;
    // E_FAIL, with *support 0, for a format the device cannot use at all.
    virtual HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) = 0;
    // How many quality levels a texture of the format has with sampleCount samples: 0 when the device
    // cannot make such a multisampled target, 1 otherwise (1 also for a single sample). E_INVALIDARG for
    // a null result, a count of 0 or above 32.
    virtual HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) = 0;
    // The same store as the device's DXGI face (IDXGIObject).
    virtual HRESULT GetPrivateData(REFGUID name, UINT* dataSize, void* data) = 0;
    virtual HRESULT SetPrivateData(REFGUID name, UINT dataSize, const void* data) = 0;
    virtual HRESULT SetPrivateDataInterface(REFGUID name, const IUnknown* unknown) = 0;

protected:
    ~ID3D11Device() = default;
};

// The device's lock for callers that share it between threads. Creation through the device is safe from
// any thread either way; Enter and Leave take a recursive lock while protection is on and do nothing while
// it is off.
struct ID3D10Multithread : IUnknown {
    // Each Enter needs a Leave on the same thread. The pair holds a sequence of context calls
    // together; the lock being recursive, nested pairs are fine.
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    // Returns the previous setting.
    virtual BOOL SetMultithreadProtected(BOOL protect) = 0;
    virtual BOOL GetMultithreadProtected() = 0;

protected:
    ~ID3D10Multithread() = default;
};

// Creates a device and its immediate context on the default adapter. `featureLevels` (or, when null, the
// levels 11.0 down to 9.1) is tried in order and the first level the runtime offers is taken (the GL
// device offers every level up to 11.1); E_INVALIDARG for a bad argument or a level the runtime does not
// know. With no device and no context pointer, S_FALSE tells that it would succeed.
// The device's GL context is current on the calling thread afterwards: call it on the render thread.
HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, void* software, UINT flags,
    const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion, ID3D11Device** device,
    D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** immediateContext);

// The identifiers that QueryInterface compares to decide which interface a caller gets. Being
// inline constexpr, each has one definition across all the sources that include this header.
inline constexpr IID IID_ID3D10Multithread = {0x9b7e4e00, 0x342c, 0x4106, {0xa1, 0x9f, 0x4f, 0x27, 0x04, 0xf6, 0x89, 0xf0}};
inline constexpr IID IID_ID3D11DeviceChild = {0x1841e5c8, 0x16b0, 0x489b, {0xbc, 0xc8, 0x44, 0xcf, 0xb0, 0xd5, 0xde, 0xae}};
inline constexpr IID IID_ID3D11Resource = {0xdc8e63f3, 0xd12b, 0x4952, {0xb4, 0x7b, 0x5e, 0x45, 0x02, 0x6a, 0x86, 0x2d}};
inline constexpr IID IID_ID3D11Buffer = {0x48570b85, 0xd1ee, 0x4fcd, {0xa2, 0x50, 0xeb, 0x35, 0x07, 0x22, 0xb0, 0x37}};
inline constexpr IID IID_ID3D11Texture1D = {0xf8fb5c27, 0xc6b3, 0x4f75, {0xa4, 0xc8, 0x43, 0x9a, 0xf2, 0xef, 0x56, 0x4c}};
inline constexpr IID IID_ID3D11Texture2D = {0x6f15aaf2, 0xd208, 0x4e89, {0x9a, 0xb4, 0x48, 0x95, 0x35, 0xd3, 0x4f, 0x9c}};
inline constexpr IID IID_ID3D11Texture3D = {0x037e866e, 0xf56d, 0x4357, {0xa8, 0xaf, 0x9d, 0xab, 0xbe, 0x6e, 0x25, 0x0e}};
inline constexpr IID IID_ID3D11View = {0x839d1216, 0xbb2e, 0x412b, {0xb7, 0xf4, 0xa9, 0xdb, 0xeb, 0xe0, 0x8e, 0xd1}};
inline constexpr IID IID_ID3D11ShaderResourceView = {0xb0e06fe0, 0x8192, 0x4e1a, {0xb1, 0xca, 0x36, 0xd7, 0x41, 0x47, 0x10, 0xb2}};
inline constexpr IID IID_ID3D11RenderTargetView = {0xdfdba067, 0x0b8d, 0x4865, {0x87, 0x5b, 0xd7, 0xb4, 0x51, 0x6c, 0xc1, 0x64}};
inline constexpr IID IID_ID3D11DepthStencilView = {0x9fdac92a, 0x1876, 0x48c3, {0xaf, 0xad, 0x25, 0xb9, 0x4f, 0x84, 0xa9, 0xb6}};
inline constexpr IID IID_ID3D11BlendState = {0x75b68faa, 0x347d, 0x4159, {0x8f, 0x45, 0xa0, 0x64, 0x0f, 0x01, 0xcd, 0x9a}};
inline constexpr IID IID_ID3D11DepthStencilState = {0x03823efb, 0x8d8f, 0x4e1c, {0x9a, 0xa2, 0xf6, 0x4b, 0xb2, 0xcb, 0xfd, 0xf1}};
inline constexpr IID IID_ID3D11RasterizerState = {0x9bb4ab81, 0xab1a, 0x4d8f, {0xb5, 0x06, 0xfc, 0x04, 0x20, 0x0b, 0x6e, 0xe7}};
inline constexpr IID IID_ID3D11SamplerState = {0xda6fea51, 0x564c, 0x4487, {0x98, 0x10, 0xf0, 0xd0, 0xf9, 0xb4, 0xe3, 0xa5}};
inline constexpr IID IID_ID3D11InputLayout = {0xe4819ddc, 0x4cf0, 0x4025, {0xbd, 0x26, 0x5d, 0xe8, 0x2a, 0x3e, 0x07, 0xb7}};
inline constexpr IID IID_ID3D11VertexShader = {0x3b301d64, 0xd678, 0x4289, {0x88, 0x97, 0x22, 0xf8, 0x92, 0x8b, 0x72, 0xf3}};
inline constexpr IID IID_ID3D11GeometryShader = {0x38325b96, 0xeffb, 0x4022, {0xba, 0x02, 0x2e, 0x79, 0x5b, 0x70, 0x27, 0x5c}};
inline constexpr IID IID_ID3D11PixelShader = {0xea82e40d, 0x51dc, 0x4f33, {0x93, 0xd4, 0xdb, 0x7c, 0x91, 0x25, 0xae, 0x8c}};
inline constexpr IID IID_ID3D11Device = {0xdb6f6ddb, 0xac77, 0x4e88, {0x82, 0x53, 0x81, 0x9d, 0xf9, 0xbb, 0xf1, 0x40}};
inline constexpr IID IID_ID3D11DeviceContext = {0xc0bfa96c, 0xe089, 0x44fb, {0x8e, 0xaf, 0x26, 0xf8, 0x79, 0x61, 0x90, 0xda}};
inline constexpr IID IID_ID3D11DeviceContext1 = {0xbb2c6faa, 0xb5fb, 0x4082, {0x8e, 0x6b, 0x38, 0x8b, 0x8c, 0xfa, 0x90, 0xe1}};
