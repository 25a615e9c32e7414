/*
 * Starts and stops the graphics emulation and keeps the current pipeline in step with the state
 * block. For a primitive, the two key halves are derived from the state's words, and a half
 * becomes dirty when one of its words changes. A dirty key is then looked up in the pipeline
 * table, and on a miss its shaders are generated, compiled and inserted. The generators and hooks
 * are file-wide pointers read at the moment of use, so a start hook or generator set after
 * start-up does not affect what start-up already did.
 */
#include "console/gx/GxPipelineSelection.h"

#include <cstring>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineCache.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxShaderGen.h"
#include "console/gx/GxShaderTemplates.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "engine/files/FileSystem.h"
#include "engine/render/D3D11RenderDevice.h"

namespace {

GxVertexShaderGenerator g_vertexGenerator = nullptr;
GxPixelShaderGenerator g_pixelGenerator = nullptr;
GxStartHook g_startHook = GxCreateTextureCache;
GxNewPipelineHook g_newPipelineHook = nullptr;

// Flag bits the derivation owns; the setters own the rest.
constexpr uint32_t kDerivedVertexFlags = 1u | 15u << 1 | 0xFFu << 14;
constexpr uint32_t kDerivedPixelFlags = 7u | 31u << 3;

// Raises the flag on a real change and never lowers it, so a change noted earlier survives a later
// store of an equal value.
void Store(uint32_t& field, uint32_t value, uint8_t& dirty)
{
    if (field != value) {
        field = value;
        dirty = 1;
    }
}

// Copies a group of words when any differs.
void StoreGroup(uint32_t* fields, const uint32_t* values, uint32_t count, uint8_t& dirty)
{
    // Words past count keep their old values; hashing and comparison ignore them, and a changed
    // count shows up in the flag word.
    if (count != 0 && std::memcmp(fields, values, count * 4) != 0) {
        std::memcpy(fields, values, count * 4);
        dirty = 1;
    }
}

// Attributes outside this set, such as 11 and 12, get no fraction bits in the key, so a leftover
// fraction there cannot split pipelines.
bool HasFraction(uint32_t attribute)
{
    return attribute == 9 || attribute == 10 || (attribute >= 13 && attribute <= 20);
}

// With bit 0 clear, bits 2 and 15 are all that can survive: 0x8F06 becomes 0x8004, while 0x8F07 is
// kept whole.
uint16_t WithoutUnlitBits(uint16_t control)
{
    return (control & 1) != 0 ? control : static_cast<uint16_t>(control & 0x8005);
}

// The words are built in zeroed locals and stored at the end. Clearing and refilling the key in
// place would mark it dirty at every primitive.
void DeriveVertexKey(GxStateBlock& s, uint32_t format, uint32_t primitive)
{
    const GxVertexConstants& v = s.vertex;
    GxVertexShaderKey& key = s.vertexKey;
    const uint32_t f = format & 3;
    uint32_t modes[2] = {}, counts[2] = {}, types[2] = {}, fractions[3] = {};
    for (uint32_t n = 0; n < 21; ++n) {
        const uint32_t mode = GxGetBits(v.vertexDescriptor, 2 * n, 2);
        // An absent attribute leaves its count, type and fraction at zero, whatever the format
        // words still say about it.
        if (mode == 0)
            continue;
        const uint32_t type = GxGetBits(v.formatTypes[f], 3 * n, 3);
        GxPutBits(modes, 2 * n, 2, mode);
        GxPutBits(counts, 2 * n, 2, GxGetBits(v.formatCounts[f], 2 * n, 2));
        GxPutBits(types, 3 * n, 3, type);
        if (HasFraction(n) && type != 4)
            GxPutBits(fractions, 4 * n, 4, GxGetBits(v.formatFractions[f], 4 * n, 4));
    }
    uint32_t normalFromNbt = 0;
    const uint32_t nbtMode = GxGetBits(v.vertexDescriptor, 2 * 25, 2);
    // Attribute 25 stands in for the normal when attribute 10 is off, and its fields move to the
    // slots of attribute 10: the mode from bit 50 to bit 20, the type from bit 75 to bit 30. Flag
    // bit 0 keeps such a key apart from one with a plain normal.
    if (GxGetBits(v.vertexDescriptor, 2 * 10, 2) == 0 && nbtMode != 0) {
        GxPutBits(modes, 2 * 10, 2, nbtMode);
        GxPutBits(counts, 2 * 10, 2, GxGetBits(v.formatCounts[f], 2 * 25, 2));
        GxPutBits(types, 3 * 10, 3, GxGetBits(v.formatTypes[f], 3 * 25, 3));
        GxPutBits(fractions, 4 * 10, 4, GxGetBits(v.formatFractions[f], 4 * 25, 4));
        normalFromNbt = 1;
    }
    for (uint32_t i = 0; i < 2; ++i) {
        Store(key.modes[i], modes[i], key.dirty);
        Store(key.counts[i], counts[i], key.dirty);
    }
    Store(key.types[0], types[0], key.dirty);
    Store(key.types[1], types[1], key.dirty);
    for (uint32_t i = 0; i < 3; ++i)
        Store(key.fractions[i], fractions[i], key.dirty);

    const uint32_t generators = v.texGenCount <= 8 ? v.texGenCount : 8;
    StoreGroup(key.texGens, v.texGens, generators, key.dirty);
    const uint16_t* controls = v.channelControls;
    const uint32_t channels[2] = {
        WithoutUnlitBits(controls[0]) | static_cast<uint32_t>(WithoutUnlitBits(controls[1])) << 16,
        WithoutUnlitBits(controls[2]) | static_cast<uint32_t>(WithoutUnlitBits(controls[3])) << 16,
    };
    Store(key.channels[0], channels[0], key.dirty);
    Store(key.channels[1], channels[1], key.dirty);
    const uint32_t derived = normalFromNbt | (v.texGenCount & 15) << 1 | (primitive & 0xFF) << 14;
    Store(key.flags, (key.flags & ~kDerivedVertexFlags) | derived, key.dirty);
}

void DerivePixelKey(GxStateBlock& s)
{
    const GxPixelConstants& p = s.pixel;
    GxPixelShaderKey& key = s.pixelKey;
    const uint32_t indirect = p.indirectStageCount <= 4 ? p.indirectStageCount : 4;
    const uint32_t stages = p.tevStageCount <= 16 ? p.tevStageCount : 16;
    StoreGroup(key.indirectStages, p.indirectStages, indirect, key.dirty);
    StoreGroup(&key.tevStages[0][0], &p.tevStages[0][0], stages * 3, key.dirty);
    const uint32_t derived = (p.indirectStageCount & 7) | (p.tevStageCount & 31) << 3;
    Store(key.flags, (key.flags & ~kDerivedPixelFlags) | derived, key.dirty);

    // Tables no active stage selects have no effect and must not split pipelines.
    uint32_t selected = 0;
    // The low two bits of the order word pick the table for the rasterized colour and the next two
    // the one for the texture, as the pixel shader generator reads them.
    for (uint32_t stage = 0; stage < stages; ++stage) {
        const uint32_t order = p.tevStages[stage][2];
        selected |= 1u << (order & 3) | 1u << ((order >> 2) & 3);
    }
    uint32_t swap = p.swapTables;
    // With tables 0 and 1 selected, 0x1B1B1BE4 becomes 0xE4E41BE4: the bytes of tables 2 and 3 go
    // back to the unswapped order.
    for (uint32_t table = 0; table < 4; ++table)
        if ((selected & (1u << table)) == 0)
            swap = (swap & ~(0xFFu << (8 * table))) | 0xE4u << (8 * table);
    Store(key.swapTables, swap, key.dirty);
}

// The sources must be filled before Compile turns them into cache indices. The programs keep
// pointers to the caches inside the state block, so they must not be used after it is gone.
GxPipeline BuildPipeline(GxStateBlock& s)
{
    ID3D11Device* device = GxCtx().device;
    // Taken from the key and not from the caller, so the geometry stage always agrees with the key
    // the pipeline is stored under.
    const uint32_t primitive = (s.vertexKey.flags >> 14) & 0xFF;
    const bool withGeometry = GxPrimitiveHasGeometry(primitive);

    GxPipeline pipeline;
    pipeline.vertex = new GxVertexProgram(&s);
    GxVertexProgram& vertex = *pipeline.vertex;
    if (g_vertexGenerator != nullptr)
        g_vertexGenerator(s, s.vertexKey, withGeometry, vertex.source, vertex.geometrySource);
    vertex.vertexCache = &s.vertexShaders;
    vertex.vertexIndex = s.vertexShaders.Compile(vertex.source);
    vertex.BuildLayout(s.vertexKey, device);
    if (withGeometry) {
        vertex.geometryTemplate = s.templates[GxStageGeometry].get();
        vertex.geometryCache = &s.geometryShaders;
        vertex.geometryIndex = s.geometryShaders.Compile(vertex.geometrySource);
    }

    pipeline.pixel = new GxPixelProgram();
    GxPixelProgram& pixel = *pipeline.pixel;
    pixel.pixelTemplate = s.templates[GxStagePixel].get();
    pixel.pixelCache = &s.pixelShaders;
    if (g_pixelGenerator != nullptr)
        g_pixelGenerator(s, s.pixelKey, pixel.source);
    pixel.pixelIndex = s.pixelShaders.Compile(pixel.source);
    return pipeline;
}

} // namespace

void GxSetShaderGenerators(GxVertexShaderGenerator vertex, GxPixelShaderGenerator pixel)
{
    g_vertexGenerator = vertex;
    g_pixelGenerator = pixel;
}

void GxSetStartHook(GxStartHook hook)
{
    g_startHook = hook != nullptr ? hook : GxCreateTextureCache;
}

void GxSetNewPipelineHook(GxNewPipelineHook hook)
{
    g_newPipelineHook = hook;
}

bool GxSelectPipeline()
{
    GxStateBlock& s = GxState();
    // A clean key still needs a selection when there is no current pipeline, as after a reset.
    if (!s.vertexKey.dirty && !s.pixelKey.dirty && s.current.vertex)
        return false;
    const GxPipelineKey key = {s.vertexKey, s.pixelKey};
    if (const GxPipelineTable::Entry* entry = s.pipelines.Find(key)) {
        s.current = entry->pipeline;
        return true;
    }
    s.current = BuildPipeline(s);
    s.pipelines.Insert(key, s.current);
    // Called after the insertion, and with the copy of the key that was inserted.
    if (g_newPipelineHook != nullptr)
        g_newPipelineHook(key);
    return true;
}

bool GxUpdatePipelineKey(uint32_t format, uint32_t primitive)
{
    GxStateBlock& s = GxState();
    DeriveVertexKey(s, format, primitive);
    DerivePixelKey(s);
    GxSelectPipeline();
    // Selection leaves the key flags up, and this result depends on that: clearing them there
    // would hide a pipeline change from the caller. A changed point or line size matters just to
    // primitives with a geometry stage.
    return s.vertexKey.dirty || s.pixelKey.dirty || s.vertex.dirty || s.pixel.dirty
           || (GxPrimitiveHasGeometry(primitive) && s.vertex.primitiveSizeDirty);
}

void GxResetPipelineState()
{
    GxState().ResetPipelineState();
}

void GxMarkAllDirty()
{
    GxState().MarkAllDirty();
}

void GxStartEmulation()
{
    GxContext* context = new GxContext();
    GxSetInstances(context, nullptr);
    D3D11RenderDevice* renderDevice = D3D11RenderDevice::Instance();
    context->Init(renderDevice != nullptr ? renderDevice->Device() : nullptr,
                  renderDevice != nullptr ? renderDevice->Context() : nullptr);
    GxStartPrimitiveDrawing(*context);

    GxStateBlock* state = GxAllocateStateBlock();
    // The caches get their device before the replay below, which fills them from the file.
    state->vertexShaders.SetDevice(context->device);
    state->geometryShaders.SetDevice(context->device);
    state->pixelShaders.SetDevice(context->device);
    // Construction defaults of what the reset leaves alone.
    state->pixel.alphaRefs[0] = 0;
    state->pixel.alphaRefs[1] = 0;
    state->vertex.material[1] = GxColor{0, 0, 0, 255};
    state->vertex.pointSize = 6;
    state->vertex.lineWidth = 6;
    state->vertex.pointTexOffsetMode = 0;
    state->vertex.lineTexOffsetMode = 0;
    state->vertex.primitiveSizeDirty = 1;
    state->ResetPipelineState();
    // From here on GxState() finds the block, which GxMarkAllDirty below relies on.
    GxSetInstances(context, state);

    // One generator set by the caller is enough to keep the real ones out; the other stage then
    // has empty source.
    if (g_vertexGenerator == nullptr && g_pixelGenerator == nullptr)
        GxInstallShaderGenerators();
    GxLoadShaderTemplates();
    if (RefPtr<File> file = FileSystem::Open(kGxPipelineCacheFile, kOpenRead | kOpenLoadToMemory)) {
        // Said once per start: a faulty file costs every pipeline its compile at first use, silently else.
        if (GxReadPipelineCache(*state, *file))
            OsLogFormat("graphics: %u pipelines from %s\n", state->pipelines.Count(), kGxPipelineCacheFile);
        else
            OsLogFormat("graphics: %s is faulty; every pipeline is built at its first use\n", kGxPipelineCacheFile);
        file->Close();
    }
    // Comes after the replay, so that the first primitive selects a pipeline and applies all
    // constants.
    GxMarkAllDirty();
    g_startHook();
}

void GxShutdownEmulation()
{
    GxStateBlock* state = &GxState();
    GxContext* context = &GxCtx();
    GxFlush();
    GxReleasePrimitiveDrawing(*context);
    // The pipelines go before the shader caches and the state block, because their programs point
    // into those caches.
    state->current = GxPipeline();
    state->pipelines.Clear();
    state->vertexShaders.Clear();
    state->geometryShaders.Clear();
    state->pixelShaders.Clear();
    GxSetInstances(nullptr, nullptr);
    // std::free runs no destructor, so it is called by hand first. The local pointers are still
    // good although the published instances are already cleared.
    state->~GxStateBlock();
    std::free(state);
    delete context;
}
