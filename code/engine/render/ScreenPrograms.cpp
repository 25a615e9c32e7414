/*
 * Prepares the shaders and fixed pipeline states for 2D screen drawing and binds one combination
 * of them from a packed 64-bit key. Construction fills the name and descriptor tables, loads the
 * shader files, and then creates the device objects from those tables. The input layout has to
 * come after the loads, because it is made from a vertex program's bytecode. Apply decodes the key
 * into table indices and sets each stage, so the order of the tables is part of the key's meaning.
 * Objects that could not be created stay null and are bound as null.
 */
#include "engine/render/ScreenPrograms.h"

#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/GraphicsContext.h"

// The position of a name is the index that the key's vertex program field selects, so reordering
// the list changes what existing keys draw.
const char* const ScreenPrograms::kVertexProgramNames[kVertexProgramCount] = {
    "mvppos2_col_tex2", "screenpos2_col_tex2", "mvppos2_col_tex2_fxaa"};
// Indexed by the key's pixel program field in the same way.
const char* const ScreenPrograms::kPixelProgramNames[kPixelProgramCount] = {
    "color_tex0", "color_movie", "color_tex0_depth", "color_tex0_rgb1", "color_tex0_mono",
    "color_tex0_mono_alpha", "color_tex0_prep_fxaa", "color_tex0_fxaa", "color_tex0_blur", "color_tex0_blur_mono"};

namespace {

// The largest finite float; used with both signs it leaves the mip level unclamped.
constexpr float kLodLimit = 3.402823466e38f;

// Clears each pointer after releasing it, so the Recreate methods can call it repeatedly and a
// creation that is then skipped leaves null, not a dangling pointer.
template <typename T>
void ReleaseAll(T** objects, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (objects[i] != nullptr)
            objects[i]->Release();
        objects[i] = nullptr;
    }
}

// The third address mode is fixed, as 2D textures have no w coordinate. The comparison function
// matters only to comparison filters, which the table does not use.
D3D11_SAMPLER_DESC SamplerDescOf(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE u, D3D11_TEXTURE_ADDRESS_MODE v)
{
    return {filter, u, v, D3D11_TEXTURE_ADDRESS_CLAMP, 0.0f, 1, D3D11_COMPARISON_NEVER, {1.0f, 1.0f, 1.0f, 1.0f},
            -kLodLimit, kLodLimit};
}

// The same factors and operation serve colour and alpha. D3D11 does not accept the _COLOR factors
// for alpha, so they cannot be passed here.
D3D11_BLEND_DESC BlendDescOf(BOOL on, D3D11_BLEND source, D3D11_BLEND destination, D3D11_BLEND_OP operation, UINT8 mask)
{
    D3D11_BLEND_DESC desc = {};
    desc.AlphaToCoverageEnable = FALSE;
    desc.IndependentBlendEnable = FALSE;
    // Zero is not a valid blend factor or operation, so every target gets valid values, although
    // only target 0 counts while independent blending is off.
    for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget)
        target = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                  D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    desc.RenderTarget[0] = {on, source, destination, operation, source, destination, operation, mask};
    return desc;
}

// Clockwise triangles are front faces, and depth clipping stays on.
D3D11_RASTERIZER_DESC RasterizerDescOf(D3D11_CULL_MODE cull, BOOL scissor)
{
    return {D3D11_FILL_SOLID, cull, FALSE, 0, 0.0f, 0.0f, TRUE, scissor, FALSE, FALSE};
}

// The function given is the stencil comparison; the depth comparison is fixed at LESS. A pixel
// that fails either test keeps its stencil value, and both faces behave alike, so winding does not
// affect the stencil.
D3D11_DEPTH_STENCIL_DESC DepthStencilDescOf(bool depth, bool stencil, UINT8 readMask, UINT8 writeMask,
                                      D3D11_STENCIL_OP pass, D3D11_COMPARISON_FUNC function)
{
    const D3D11_DEPTH_STENCILOP_DESC face = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, pass, function};
    return {depth ? TRUE : FALSE, depth ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO,
            D3D11_COMPARISON_LESS, stencil ? TRUE : FALSE, readMask, writeMask, face, face};
}

} // namespace

ScreenKeyFields DecodeScreenKey(uint64_t key)
{
    // Shifts in 64 bits before narrowing, because the last field spans bits 27 to 34. A key with
    // only bit 32 set gives that field 1 << 5 = 32. Bit 0 is not read, and the results fill the
    // structure in its declaration order.
    auto bits = [key](uint32_t first, uint32_t count) { return uint32_t(key >> first) & ((1u << count) - 1); };
    return {bits(1, 1), bits(2, 2), bits(4, 2), bits(6, 4), bits(10, 4), bits(14, 4), bits(18, 4), bits(22, 5),
            bits(27, 8)};
}

// Returns an empty reference when there is no loader, nothing is found, or the resource is of
// another type; the type check must precede the cast. The file may not be loaded yet, so callers
// check its state.
RefPtr<ShaderResource> GetShaderFile(const String& path)
{
    ResourceLoader* loader = ResourceLoader::Instance();
    if (loader == nullptr)
        return RefPtr<ShaderResource>();
    RefPtr<Resource> found = loader->ShaderFactory()->FindOrCreate(path);
    if (!found || !IsOfType(found->GetType(), &ShaderResource::kTypeRecord))
        return RefPtr<ShaderResource>();
    return RefPtr<ShaderResource>(static_cast<ShaderResource*>(found.Get()));
}

// Without a render device both pointers are null: the tables are still filled, but no device
// objects are made and Apply does nothing.
ScreenPrograms::ScreenPrograms(GraphicsContext* owner)
    : ScreenPrograms(owner, D3D11RenderDevice::Instance() ? D3D11RenderDevice::Instance()->Device() : nullptr,
                     D3D11RenderDevice::Instance() ? D3D11RenderDevice::Instance()->Context() : nullptr)
{
}

ScreenPrograms::ScreenPrograms(GraphicsContext* owner, ID3D11Device* device, ID3D11DeviceContext* context)
    : owner(owner), device(device), context(context)
{
    if (device != nullptr)
        device->AddRef();
    if (context != nullptr)
        context->AddRef();
    // Must come first, as creating the objects reads the paths and descriptors filled here.
    FillTables();
    CreateDeviceObjects();
}

// Lets go of the state objects and programs before the context and device references taken in the
// constructor.
ScreenPrograms::~ScreenPrograms()
{
    ReleaseAll(depthStencilStates, kDepthStencilCount);
    ReleaseAll(rasterizerStates, kRasterizerCount);
    ReleaseAll(blendStates, kBlendCount);
    ReleaseAll(samplers, kSamplerCount);
    ReleaseAll(&inputLayout, 1);
    for (RefPtr<ShaderResource>& program : pixelPrograms)
        program.Reset();
    for (RefPtr<ShaderResource>& program : vertexPrograms)
        program.Reset();
    if (context != nullptr)
        context->Release();
    if (device != nullptr)
        device->Release();
    owner.Reset();
}

void ScreenPrograms::FillTables()
{
    for (uint32_t i = 0; i < kVertexProgramCount; ++i)
        vertexProgramNames[i] = String::Format("shaders/%s.vs", kVertexProgramNames[i]);
    for (uint32_t i = 0; i < kPixelProgramCount; ++i)
        pixelProgramNames[i] = String::Format("shaders/%s.ps", kPixelProgramNames[i]);

    // The vertex of the engine's 2D batches: 20 bytes in stream 0.
    layoutElements[0] = {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0};
    // Follows the 8 bytes of position; its own 4 bytes put the texture coordinates at 12, and
    // their 8 bytes end the vertex at 20.
    layoutElements[1] = {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0};
    layoutElements[2] = {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0};

    const D3D11_TEXTURE_ADDRESS_MODE clamp = D3D11_TEXTURE_ADDRESS_CLAMP;
    const D3D11_TEXTURE_ADDRESS_MODE wrap = D3D11_TEXTURE_ADDRESS_WRAP;
    // The key's sampler fields refer to these entries by position, so new ones belong at the end.
    samplerDescs[0] = SamplerDescOf(D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, clamp, clamp);
    samplerDescs[1] = SamplerDescOf(D3D11_FILTER_MIN_MAG_MIP_POINT, clamp, clamp);
    samplerDescs[2] = SamplerDescOf(D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT, clamp, clamp);
    samplerDescs[3] = SamplerDescOf(D3D11_FILTER_MIN_MAG_MIP_POINT, wrap, wrap);
    samplerDescs[4] = SamplerDescOf(D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT, wrap, wrap);
    samplerDescs[5] = SamplerDescOf(D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, wrap, clamp);
    samplerDescs[6] = SamplerDescOf(D3D11_FILTER_MIN_MAG_MIP_LINEAR, clamp, clamp);
    samplerDescs[7] = SamplerDescOf(D3D11_FILTER_MIN_MAG_MIP_LINEAR, clamp, wrap);
    samplerDescs[8] = SamplerDescOf(D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, clamp, wrap);
    samplerDescs[9] = SamplerDescOf(D3D11_FILTER_MIN_MAG_MIP_POINT, clamp, D3D11_TEXTURE_ADDRESS_MIRROR);

    blendDescs[0] = BlendDescOf(FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0xF);
    // Write mask 0 leaves the colour target unchanged, which suits draws that only update depth or
    // stencil.
    blendDescs[1] = BlendDescOf(FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0x0);
    // MIN ignores the blend factors and keeps the smaller value of each channel.
    blendDescs[2] = BlendDescOf(TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_MIN, 0xF);
    blendDescs[3] = BlendDescOf(TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, 0xF);
    // Expects colour already multiplied by alpha.
    blendDescs[4] = BlendDescOf(TRUE, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF);
    // For colour not yet multiplied by alpha. Alpha is weighted as well: source 0.5 over
    // destination 1 gives 0.5 x 0.5 + 1 x 0.5 = 0.75.
    blendDescs[5] = BlendDescOf(TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF);
    // Scales the source by the alpha already in the target, so the result depends on what was
    // drawn there before.
    blendDescs[6] = BlendDescOf(TRUE, D3D11_BLEND_DEST_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF);
    // Blending is off here, so the MAX operation has no effect: it draws as state 0 does.
    blendDescs[7] = BlendDescOf(FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_MAX, 0xF);

    rasterizerDescs[0] = RasterizerDescOf(D3D11_CULL_NONE, FALSE);
    // Clips to the scissor rectangle, which has to be set on the context separately.
    rasterizerDescs[1] = RasterizerDescOf(D3D11_CULL_NONE, TRUE);
    rasterizerDescs[2] = RasterizerDescOf(D3D11_CULL_BACK, FALSE);

    // One stencil bit (or the two low ones) per state: 2-10 write the reference under a mask, 11-19 pass
    // where the masked stencil equals it, 20-24 where it differs.
    static const UINT8 kMasks[9] = {0x01, 0x02, 0x03, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    // The first four masks line up with kMasks, but the fifth jumps to 0x80, so state 24 pairs
    // with writing state 10 and not with state 6.
    static const UINT8 kNotEqualMasks[5] = {0x01, 0x02, 0x03, 0x04, 0x80};
    depthStencilDescs[0] = DepthStencilDescOf(false, false, 0xFF, 0xFF, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS);
    depthStencilDescs[1] = DepthStencilDescOf(true, false, 0xFF, 0xFF, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS);
    for (uint32_t i = 0; i < 9; ++i) {
        // Only the masked bits change: state 4 has mask 0x03, so reference 0x03 turns a stencil of
        // 0xF0 into 0xF3.
        depthStencilDescs[2 + i] =
            DepthStencilDescOf(false, true, 0xFF, kMasks[i], D3D11_STENCIL_OP_REPLACE, D3D11_COMPARISON_ALWAYS);
        // The mask applies to both sides of the comparison: state 13 with reference 0x03 passes on
        // 0xF3. KEEP means the test itself does not alter the stencil.
        depthStencilDescs[11 + i] =
            DepthStencilDescOf(false, true, kMasks[i], 0xFF, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_EQUAL);
    }
    for (uint32_t i = 0; i < 5; ++i)
        depthStencilDescs[20 + i] =
            DepthStencilDescOf(false, true, kNotEqualMasks[i], 0xFF, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_NOT_EQUAL);
}

void ScreenPrograms::RequestPrograms()
{
    ResourceLoader* loader = ResourceLoader::Instance();
    // Replaces the slot even when the lookup comes back empty, and requests a load only for files
    // that are not loaded already.
    auto take = [loader](const String& path, RefPtr<ShaderResource>& slot) {
        slot = GetShaderFile(path);
        if (slot && slot->State() != kResourceLoaded && loader != nullptr)
            loader->RequestLoad(slot.Get());
    };
    for (uint32_t i = 0; i < kVertexProgramCount; ++i)
        take(vertexProgramNames[i], vertexPrograms[i]);
    for (uint32_t i = 0; i < kPixelProgramCount; ++i)
        take(pixelProgramNames[i], pixelPrograms[i]);
}

void ScreenPrograms::CreateDeviceObjects()
{
    RequestPrograms();
    // Every load requested above has run once the loop has taken the synchronise record.
    if (ResourceLoader* loader = ResourceLoader::Instance())
        loader->Synchronise();
    RecreateInputLayout();
    RecreateSamplers();
    RecreateBlendStates();
    RecreateRasterizerStates();
    RecreateDepthStencilStates();
}

// Does not wait for the loads, and leaves the input layout and the state objects as they are.
void ScreenPrograms::ReloadPrograms()
{
    RequestPrograms();
}

void ScreenPrograms::RecreateInputLayout()
{
    // Released before the checks, so a missing device or an unloaded program leaves no layout at
    // all.
    ReleaseAll(&inputLayout, 1);
    ShaderResource* program = vertexPrograms[layoutProgram].Get();
    if (device == nullptr || program == nullptr || program->State() != kResourceLoaded
        || program->Bytecode().size == 0)
        return;
    // D3D11 matches the elements against the input signature in this bytecode, so other vertex
    // programs can share the layout only if their inputs are compatible.
    if (FAILED(device->CreateInputLayout(layoutElements, layoutElementCount, program->Bytecode().data,
                                         program->Bytecode().size, &inputLayout)))
        inputLayout = nullptr;
}

// A sampler that cannot be created stays null while the others are still made; without a device
// the whole array ends up null. The three methods below follow the same pattern.
void ScreenPrograms::RecreateSamplers()
{
    ReleaseAll(samplers, kSamplerCount);
    for (uint32_t i = 0; device != nullptr && i < kSamplerCount; ++i)
        if (FAILED(device->CreateSamplerState(&samplerDescs[i], &samplers[i])))
            samplers[i] = nullptr;
}

void ScreenPrograms::RecreateBlendStates()
{
    ReleaseAll(blendStates, kBlendCount);
    for (uint32_t i = 0; device != nullptr && i < kBlendCount; ++i)
        if (FAILED(device->CreateBlendState(&blendDescs[i], &blendStates[i])))
            blendStates[i] = nullptr;
}

void ScreenPrograms::RecreateRasterizerStates()
{
    ReleaseAll(rasterizerStates, kRasterizerCount);
    for (uint32_t i = 0; device != nullptr && i < kRasterizerCount; ++i)
        if (FAILED(device->CreateRasterizerState(&rasterizerDescs[i], &rasterizerStates[i])))
            rasterizerStates[i] = nullptr;
}

void ScreenPrograms::RecreateDepthStencilStates()
{
    ReleaseAll(depthStencilStates, kDepthStencilCount);
    for (uint32_t i = 0; device != nullptr && i < kDepthStencilCount; ++i)
        if (FAILED(device->CreateDepthStencilState(&depthStencilDescs[i], &depthStencilStates[i])))
            depthStencilStates[i] = nullptr;
}

// Sets the layout, shaders, samplers and output states together, so nothing of these carries over
// from the previous key. Textures, constants, vertex buffers and topology remain the caller's to
// bind.
void ScreenPrograms::Apply(uint64_t key)
{
    if (context == nullptr)
        return;
    const ScreenKeyFields k = DecodeScreenKey(key);
    // An index past the table or an empty slot gives null, which unbinds that stage.
    auto shaderOf = [](const RefPtr<ShaderResource>* programs, uint32_t count, uint32_t i) {
        return i < count && programs[i] ? programs[i]->Shader() : nullptr;
    };

    context->IASetInputLayout(k.layout == 0 ? inputLayout : nullptr);
    context->VSSetShader(static_cast<ID3D11VertexShader*>(shaderOf(vertexPrograms, kVertexProgramCount, k.vertexProgram)),
                         nullptr, 0);
    // Removes any geometry shader left by earlier drawing, which would otherwise process these
    // vertices.
    context->GSSetShader(nullptr, nullptr, 0);
    context->RSSetState(k.rasterizer < kRasterizerCount ? rasterizerStates[k.rasterizer] : nullptr);
    ID3D11SamplerState* pair[2] = {Sampler(k.sampler0), Sampler(k.sampler1)};
    context->PSSetSamplers(0, 2, pair);
    context->PSSetShader(static_cast<ID3D11PixelShader*>(shaderOf(pixelPrograms, kPixelProgramCount, k.pixelProgram)),
                         nullptr, 0);
    // Null selects the D3D11 default state, which tests and writes depth, unlike entry 0. The
    // reference is what states 2 to 10 write and the later ones compare with.
    context->OMSetDepthStencilState(k.depthStencil < kDepthStencilCount ? depthStencilStates[k.depthStencil] : nullptr,
                                    k.stencilReference);
    // No entry of the blend table uses a blend-factor operand, so these values do not affect the
    // result.
    static const FLOAT kBlendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    context->OMSetBlendState(k.blend < kBlendCount ? blendStates[k.blend] : nullptr, kBlendFactor,
                             D3D11_DEFAULT_SAMPLE_MASK);
}
