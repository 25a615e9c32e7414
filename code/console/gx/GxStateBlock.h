#pragma once
// The emulated graphics state that selects and feeds the generated shaders. Setters follow three rules:
// loads of matrices, the projection, channel colours and lights mark the vertex constants dirty on every
// call; setters of other uploaded constants and of pipeline-key fields mark their group dirty only when
// the value changes; state that only selects a shader carries no flag and is found by comparison at the
// next primitive.
#include <cstdint>
#include <memory>

#include "console/gx/GxPipeline.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxShaderCache.h"
#include "engine/core/TextTemplate.h"

// An RGBA8 colour as the console passes it, stored as the bytes r, g, b, a.
struct GxColor {
    uint8_t r, g, b, a;
    friend bool operator==(const GxColor&, const GxColor&) = default;
};

// 13 words: colour, position, direction, angle attenuation a0..a2, distance attenuation k0..k2.
struct GxLightObj {
    GxColor color;
    float position[3];
    float direction[3];
    float angleAtten[3];
    float distAtten[3];
};
static_assert(sizeof(GxLightObj) == 13 * 4);

constexpr uint32_t kGxAttributeCount = 26;
constexpr uint32_t kGxMatrixRows = 63;
constexpr uint32_t kGxNormalRows = 30;
constexpr uint32_t kGxPostRows = 60;
// Matrix-memory row of the identity that texture generators name by default.
constexpr uint32_t kGxIdentityMatrix = 60;
constexpr uint32_t kGxPostIdentityMatrix = 125;

struct GxVertexConstants {
    uint8_t dirty;
    uint8_t primitiveSizeDirty;
    const void* arrayBases[kGxAttributeCount];
    uint8_t arrayStrides[kGxAttributeCount];
    // 2 bits per attribute, attribute n at bit 2n: 0 none, 1 direct, 2 8-bit index, 3 16-bit index.
    uint32_t vertexDescriptor[2];
    // Per vertex format: 2-bit count codes, 3-bit type codes and 4-bit fractions, attribute n at bit
    // 2n, 3n and 4n of each little-endian bit string.
    uint32_t formatCounts[4][2];
    uint32_t formatTypes[4][3];
    uint32_t formatFractions[4][4];
    uint32_t texGenCount;
    uint32_t texGens[8];
    // Colour 0, alpha 0, colour 1, alpha 1.
    uint16_t channelControls[4];
    uint32_t projectionType;
    uint8_t pointSize;
    uint8_t lineWidth;
    uint32_t pointTexOffsetMode;
    uint32_t lineTexOffsetMode;
    float projection[16];
    float matrices[kGxMatrixRows][4];
    float normalMatrices[kGxNormalRows][4];
    float postMatrices[kGxPostRows][4];
    GxColor ambient[2];
    GxColor material[2];
    GxLightObj lights[8];

    // Writes the selected bytes of a channel colour pair and marks the constants dirty for every selector.
    void SetChannelColor(uint32_t selector, GxColor color, GxColor pair[2]);
};

// Indirect offset matrix, indexed by identifier 1 to 3 (slot 0 unused by the console's numbering).
struct GxIndirectMatrix {
    float offset[2][3];
    int8_t scaleExponent;
};

struct GxPixelConstants {
    uint8_t dirty;
    // PREV, REG0, REG1, REG2, each r, g, b, a in 0 to 1 (signed registers may leave that range).
    float tevRegisters[4][4];
    GxColor konstColors[4];
    uint32_t dstAlpha;
    uint32_t alphaRefs[2];
    uint32_t indirectStageCount;
    uint32_t indirectStages[4];
    uint32_t tevStageCount;
    // Colour word, alpha word, order word of each stage.
    uint32_t tevStages[16][3];
    uint32_t swapTables;
    GxIndirectMatrix indirectMatrices[4];
    // Start, end, near, far.
    float fogRange[4];
    float fogColor[4];
};

// The shader caches and the shader templates lead the block; the pipeline table and the current pipeline
// follow the keys.
struct alignas(32) GxStateBlock {
    GxShaderCache vertexShaders{GxStageVertex};
    GxShaderCache geometryShaders{GxStageGeometry};
    GxShaderCache pixelShaders{GxStagePixel};
    // One per stage, indexed by GxShaderStage; none for a stage whose file did not load.
    std::unique_ptr<StringTemplate> templates[3];

    GxVertexConstants vertex;
    GxPixelConstants pixel;
    GxVertexShaderKey vertexKey;
    GxPixelShaderKey pixelKey;
    GxPipelineTable pipelines;
    // None until a primitive selects one, and again after every pipeline-state reset.
    GxPipeline current;

    // The state-block defaults: constants, key fields and stage words to their start values, and no
    // current pipeline. The alpha references and the material colour of channel 1 keep theirs.
    void ResetPipelineState();
    // Sets every dirty flag so the next primitive uploads all constants and selects a pipeline.
    void MarkAllDirty();
};

// The process-wide state block and context that every entry point uses; set by the graphics start-up.
class GxContext;
GxStateBlock& GxState();
GxContext& GxCtx();
void GxSetInstances(GxContext* context, GxStateBlock* state);
// The installed pair as pointers, null where none is installed: for a scope that installs its own and must
// put back what it found.
GxContext* GxInstalledContext();
GxStateBlock* GxInstalledState();
// The state block lives from the graphics start-up to the end of the process: allocated 32-byte aligned,
// constructed (empty shader caches, no templates) and never freed. Its other memory is not cleared.
GxStateBlock* GxAllocateStateBlock();
