/*
 * Turns Direct3D's slot bindings and pipeline states into OpenGL state and issues the draws.
 * Setters record what was bound. Targets, blending, depth-stencil, rasterizer, viewports, scissors
 * and buffers go to GL at once, while textures, samplers and the input layout are only marked
 * dirty, because their GL form depends on the bound shaders; PrepareDraw brings them up to date
 * before a draw. The Apply methods work from the recorded state, so ClearState can empty the
 * records and run them again. One vertex array, one draw framebuffer and one program pipeline are
 * bound in Init and then edited by name, and the draws count on them staying bound.
 */
#include "platform/d3d11/GlDeviceContext.h"

#include "platform/d3d11/GlObjects.h"
#include "platform/d3d11/GlStates.h"

#include <algorithm>

namespace {

// Anything that is neither vertex nor geometry counts as the pixel stage, which GL calls the
// fragment stage.
GLbitfield StageBit(ShaderCodeStage stage)
{
    switch (stage) {
    case ShaderCodeStage::Vertex:
        return GL_VERTEX_SHADER_BIT;
    case ShaderCodeStage::Geometry:
        return GL_GEOMETRY_SHADER_BIT;
    default:
        return GL_FRAGMENT_SHADER_BIT;
    }
}

// The GL primitive of a topology; false for an undefined one.
bool GlTopology(D3D11_PRIMITIVE_TOPOLOGY topology, GLenum& mode)
{
    switch (topology) {
    case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST:
        mode = GL_POINTS;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST:
        mode = GL_LINES;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP:
        mode = GL_LINE_STRIP;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST:
        mode = GL_TRIANGLES;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP:
        mode = GL_TRIANGLE_STRIP;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ:
        mode = GL_LINES_ADJACENCY;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ:
        mode = GL_LINE_STRIP_ADJACENCY;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST_ADJ:
        mode = GL_TRIANGLES_ADJACENCY;
        return true;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ:
        mode = GL_TRIANGLE_STRIP_ADJACENCY;
        return true;
    // The mode is left unwritten here, so callers may use it only after a true result. PrepareDraw
    // drops the draw.
    default:
        return false;
    }
}

// Decides whether an all-ones index cuts the primitive. Direct3D cuts only strips that way; in a
// list the same value is an ordinary index.
bool IsStrip(D3D11_PRIMITIVE_TOPOLOGY topology)
{
    return topology == D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP || topology == D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP ||
        topology == D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ || topology == D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ;
}

// Name 0 unbinds in GL, so an empty slot needs no separate path. The cast relies on the buffer
// having been created by this layer.
GLuint BufferName(ID3D11Buffer* buffer) { return buffer ? static_cast<GlBuffer*>(buffer)->name : 0; }

} // namespace

GlDeviceContext::GlDeviceContext(GlDevice& device) : device(device), gl(device.gl) {}

// Needs the GL context current, which GlDevice::ReleaseChildRef sees to. Each name is tested
// because Init may not have run. The scratch pair is created in one call, so its first name speaks
// for both.
GlDeviceContext::~GlDeviceContext()
{
    if (defaultSampler)
        gl.DeleteSamplers(1, &defaultSampler);
    if (pipeline)
        gl.DeleteProgramPipelines(1, &pipeline);
    if (drawFramebuffer)
        gl.DeleteFramebuffers(1, &drawFramebuffer);
    if (scratchFramebuffers[0])
        gl.DeleteFramebuffers(2, scratchFramebuffers);
    if (vertexArray)
        gl.DeleteVertexArrays(1, &vertexArray);
}

// Creates the objects that live as long as the context, sets the GL switches that stay fixed, and
// then pushes the default of each state block. The device's caps must be filled in before this
// runs.
bool GlDeviceContext::Init()
{
    // Drains errors left by earlier calls, so that the check at the end judges only the work done
    // here.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.CreateVertexArrays(1, &vertexArray);
    gl.BindVertexArray(vertexArray);
    gl.CreateFramebuffers(1, &drawFramebuffer);
    gl.CreateFramebuffers(2, scratchFramebuffers);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    gl.CreateProgramPipelines(1, &pipeline);
    gl.BindProgramPipeline(pipeline);
    gl.CreateSamplers(1, &defaultSampler);
    // ApplyTextures falls back to this sampler where the shader or the application names none.
    ConfigureGlSampler(gl, defaultSampler, DefaultSamplerDesc(), device.caps.maxAnisotropy);

    // Gives GL Direct3D's upper-left origin and its 0 to 1 clip depth. With GL's own convention
    // the image would be upside down and depth would be mapped from -1 to 1.
    gl.ClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Flat-shaded values come from a primitive's first vertex in Direct3D, while GL takes the last
    // by default.
    gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // Encoding on write happens only for targets with an sRGB format, so this can stay on for
    // linear ones.
    gl.Enable(GL_FRAMEBUFFER_SRGB);
    // Lets filtering cross cube face edges, as Direct3D does; without it seams show there.
    gl.Enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // Multisampled targets always rasterize per sample: the rasterizer's multisample and antialiased-line
    // switches only choose how lines are drawn, which GL's core profile does not offer.
    gl.Enable(GL_MULTISAMPLE);
    // Rows are taken as tightly packed. At GL's default alignment of 4, a one-byte format 5 texels
    // wide would be read with 8 bytes a row instead of 5.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing is bound yet, so these calls load Direct3D's defaults, which differ from the state a
    // fresh GL context starts in.
    ApplyBlend();
    ApplyDepthStencil();
    ApplyRasterizer();
    ApplyViewports();
    ApplyScissors();
    ApplyTargets();
    return gl.GetError() == GL_NO_ERROR;
}

HRESULT GlDeviceContext::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3D11DeviceChild || riid == IID_ID3D11DeviceContext ||
        riid == IID_ID3D11DeviceContext1) {
        AddRef();
        *object = static_cast<ID3D11DeviceContext1*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The context shares the device's count. It is a member of the device, so a reference to either
// must keep both alive.
ULONG GlDeviceContext::AddRef() { return device.AddRef(); }

ULONG GlDeviceContext::Release() { return device.Release(); }

void GlDeviceContext::GetDevice(ID3D11Device** out)
{
    device.AddRef();
    *out = &device;
}

// --- Shaders and their resources ---

GlShaderProgram* GlDeviceContext::Program(ShaderCodeStage stage) const
{
    IUnknown* shader = shaders[uint32_t(stage)].Get();
    if (!shader)
        return nullptr;
    // The slot alone tells the concrete type, so it must hold only shaders of its own stage. The
    // casts go step by step because each conversion may shift the pointer, which a direct cast
    // from IUnknown to the program would miss.
    switch (stage) {
    case ShaderCodeStage::Vertex:
        return static_cast<GlVertexShader*>(static_cast<ID3D11VertexShader*>(shader));
    case ShaderCodeStage::Geometry:
        return static_cast<GlGeometryShader*>(static_cast<ID3D11GeometryShader*>(shader));
    default:
        return static_cast<GlPixelShader*>(static_cast<ID3D11PixelShader*>(shader));
    }
}

// The reference is stored first because Program reads it back from the slot. A null shader gives
// program 0, which takes the stage out of the pipeline.
void GlDeviceContext::SetShader(ShaderCodeStage stage, IUnknown* shader)
{
    shaders[uint32_t(stage)] = shader;
    GlShaderProgram* program = Program(stage);
    gl.UseProgramStages(pipeline, StageBit(stage), program ? program->program : 0);
    // Texture units are handed out from the program's own sampler list, so a new program makes the
    // current unit bindings stale.
    texturesDirty = true;
    // Attribute locations come from the vertex shader's inputs, so the same layout has to be
    // matched again.
    if (stage == ShaderCodeStage::Vertex)
        inputLayoutDirty = true;
}

void GlDeviceContext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT)
{
    SetShader(ShaderCodeStage::Vertex, shader);
}

void GlDeviceContext::GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const*, UINT)
{
    SetShader(ShaderCodeStage::Geometry, shader);
}

void GlDeviceContext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT)
{
    SetShader(ShaderCodeStage::Pixel, shader);
}

void GlDeviceContext::GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance**, UINT* numClassInstances)
{
    if (shader) {
        IUnknown* held = shaders[uint32_t(ShaderCodeStage::Geometry)].Share();
        *shader = static_cast<ID3D11GeometryShader*>(held);
    }
    // Class instances are ignored when a shader is set, so none can be reported back.
    if (numClassInstances)
        *numClassInstances = 0;
}

void GlDeviceContext::SetConstantBuffers(ShaderCodeStage stage, UINT startSlot, UINT numBuffers,
    ID3D11Buffer* const* buffers, const UINT* firstConstant, const UINT* numConstants)
{
    // Written as a subtraction so that a huge count cannot wrap around. With 14 slots and a start
    // of 12, at most 2 buffers pass.
    if (startSlot >= kConstantSlots || numBuffers > kConstantSlots - startSlot)
        return;
    // A range starts and ends on a 256-byte boundary and is at most 64 KB long; one bad range drops the call.
    if (firstConstant && numConstants) {
        for (UINT i = 0; i < numBuffers; ++i) {
            // Both values count constants of 16 bytes, so 16 of them make the 256-byte step. The
            // whole list is checked before anything is stored, so a bad last entry leaves the
            // earlier slots as they were.
            if (firstConstant[i] % 16 || numConstants[i] % 16 || numConstants[i] == 0 ||
                numConstants[i] > D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT)
                return;
        }
    }
    for (UINT i = 0; i < numBuffers; ++i) {
        ConstantBinding& binding = stages[uint32_t(stage)].constants[startSlot + i];
        binding.buffer = buffers ? buffers[i] : nullptr;
        // A count of 0 stands for the whole buffer in BindConstantBuffer. It cannot clash with a
        // real range, since empty ranges were turned away above. Both arrays are needed for a
        // range; one alone is ignored.
        binding.firstConstant = firstConstant && numConstants ? firstConstant[i] : 0;
        binding.numConstants = firstConstant && numConstants ? numConstants[i] : 0;
        BindConstantBuffer(stage, startSlot + i);
    }
}

void GlDeviceContext::BindConstantBuffer(ShaderCodeStage stage, UINT slot)
{
    const ConstantBinding& binding = stages[uint32_t(stage)].constants[slot];
    const GLuint index = GlStageBindings::UniformBinding(stage, slot);
    GlBuffer* buffer = static_cast<GlBuffer*>(binding.buffer.Get());
    // A staging buffer has no GL object, so it is treated like an empty slot.
    if (!buffer || !buffer->name) {
        gl.BindBufferBase(GL_UNIFORM_BUFFER, index, 0);
        return;
    }
    if (binding.numConstants == 0) {
        gl.BindBufferBase(GL_UNIFORM_BUFFER, index, buffer->name);
        return;
    }
    // A range that runs past the buffer sees only what the buffer holds.
    const size_t offset = size_t(binding.firstConstant) * 16;
    const size_t size = size_t(binding.numConstants) * 16;
    // Beyond the end the subtraction below would wrap around, and exactly at the end it would give
    // a size of 0, which GL rejects. The slot is left empty instead.
    if (offset >= buffer->desc.ByteWidth) {
        gl.BindBufferBase(GL_UNIFORM_BUFFER, index, 0);
        return;
    }
    // For example, firstConstant 16 and numConstants 32 ask for 512 bytes from byte 256. In a
    // buffer of 512 bytes only min(512, 512 - 256) = 256 of them are bound.
    gl.BindBufferRange(GL_UNIFORM_BUFFER, index, buffer->name, GLintptr(offset),
        GLsizeiptr(std::min(size, buffer->desc.ByteWidth - offset)));
}

void GlDeviceContext::VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers)
{
    // Null range arrays bind each buffer whole and also wipe a range that an earlier call left in
    // the slot.
    SetConstantBuffers(ShaderCodeStage::Vertex, startSlot, numBuffers, buffers, nullptr, nullptr);
}

void GlDeviceContext::GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers)
{
    SetConstantBuffers(ShaderCodeStage::Geometry, startSlot, numBuffers, buffers, nullptr, nullptr);
}

void GlDeviceContext::PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers)
{
    SetConstantBuffers(ShaderCodeStage::Pixel, startSlot, numBuffers, buffers, nullptr, nullptr);
}

void GlDeviceContext::VSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
    const UINT* firstConstant, const UINT* numConstants)
{
    SetConstantBuffers(ShaderCodeStage::Vertex, startSlot, numBuffers, buffers, firstConstant, numConstants);
}

void GlDeviceContext::GSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
    const UINT* firstConstant, const UINT* numConstants)
{
    SetConstantBuffers(ShaderCodeStage::Geometry, startSlot, numBuffers, buffers, firstConstant, numConstants);
}

void GlDeviceContext::PSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
    const UINT* firstConstant, const UINT* numConstants)
{
    SetConstantBuffers(ShaderCodeStage::Pixel, startSlot, numBuffers, buffers, firstConstant, numConstants);
}

// Only records the views. Which GL unit a view belongs to is known once the pixel shader is, so
// the binding waits for ApplyTextures. A null array empties the slots.
void GlDeviceContext::PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views)
{
    if (startSlot >= kViewSlots || numViews > kViewSlots - startSlot)
        return;
    for (UINT i = 0; i < numViews; ++i)
        stages[uint32_t(ShaderCodeStage::Pixel)].views[startSlot + i] = views ? views[i] : nullptr;
    texturesDirty = true;
}

void GlDeviceContext::PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers)
{
    if (startSlot >= kSamplerSlots || numSamplers > kSamplerSlots - startSlot)
        return;
    for (UINT i = 0; i < numSamplers; ++i)
        stages[uint32_t(ShaderCodeStage::Pixel)].samplers[startSlot + i] = samplers ? samplers[i] : nullptr;
    texturesDirty = true;
}

void GlDeviceContext::PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views)
{
    for (UINT i = 0; i < numViews; ++i) {
        UINT slot = startSlot + i;
        // Slots past the end read as null rather than being skipped, so the caller's whole array
        // is always written. Share gives the caller a reference to release.
        views[i] = slot < kViewSlots ? stages[uint32_t(ShaderCodeStage::Pixel)].views[slot].Share() : nullptr;
    }
}

void GlDeviceContext::PSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers)
{
    for (UINT i = 0; i < numSamplers; ++i) {
        UINT slot = startSlot + i;
        samplers[i] = slot < kSamplerSlots ? stages[uint32_t(ShaderCodeStage::Pixel)].samplers[slot].Share() : nullptr;
    }
}

// Direct3D binds textures and samplers in independent slots, while a GL unit pairs one texture
// with one sampler. The shader code therefore lists the pairs it uses, and the pair at index k
// gets the stage's unit k. A texture read through two samplers takes up two units.
void GlDeviceContext::ApplyTextures()
{
    for (uint32_t s = 0; s < kStages; ++s) {
        const ShaderCodeStage stage = ShaderCodeStage(s);
        GlShaderProgram* program = Program(stage);
        if (!program)
            continue;
        const StageBindings& bound = stages[s];
        for (size_t k = 0; k < program->code.samplers.size(); ++k) {
            const ShaderCodeSampler& combined = program->code.samplers[k];
            const GLuint unit = GlStageBindings::TextureUnit(stage, uint32_t(k));
            auto* view = static_cast<GlShaderResourceView*>(bound.views[combined.textureSlot].Get());
            gl.BindTextureUnit(unit, view ? view->name : 0);
            // Covers both a read that names no sampler and a named slot that is empty.
            GLuint sampler = defaultSampler;
            if (combined.samplerSlot != kNoSamplerSlot && bound.samplers[combined.samplerSlot])
                sampler = static_cast<GlSamplerState*>(bound.samplers[combined.samplerSlot].Get())->name;
            gl.BindSampler(unit, sampler);
        }
    }
    texturesDirty = false;
}

// --- Input assembler ---

void GlDeviceContext::IASetInputLayout(ID3D11InputLayout* layout)
{
    // Not applied at once, because the layout's elements can only be placed once the vertex
    // shader's inputs are known.
    inputLayout = layout;
    inputLayoutDirty = true;
}

void GlDeviceContext::IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
    const UINT* strides, const UINT* offsets)
{
    if (startSlot >= kVertexSlots || numBuffers > kVertexSlots - startSlot)
        return;
    for (UINT i = 0; i < numBuffers; ++i) {
        VertexBinding& binding = vertexBuffers[startSlot + i];
        binding.buffer = buffers ? buffers[i] : nullptr;
        binding.stride = strides ? strides[i] : 0;
        binding.offset = offsets ? offsets[i] : 0;
        // Buffers, strides and offsets are kept apart from attribute formats in the vertex array,
        // so they can be set before any layout or shader is known.
        ApplyVertexBuffer(startSlot + i);
    }
}

void GlDeviceContext::ApplyVertexBuffer(UINT slot)
{
    if (slot >= kGlVertexBindings)
        return; // no input layout can name it
    const VertexBinding& binding = vertexBuffers[slot];
    gl.VertexArrayVertexBuffer(vertexArray, slot, BufferName(binding.buffer.Get()), GLintptr(binding.offset),
        GLsizei(binding.stride));
}

// The buffer is attached to the vertex array right away; format and offset are arguments of the
// draw call in GL, so DrawIndexed picks them up from here.
void GlDeviceContext::IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset)
{
    indexBuffer = buffer;
    indexFormat = format;
    indexOffset = offset;
    gl.VertexArrayElementBuffer(vertexArray, BufferName(buffer));
}

void GlDeviceContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY value) { topology = value; }

// Matches the vertex shader's inputs against the layout by semantic and rebuilds the vertex
// array's attributes. Without a layout or a vertex shader it just switches the old attributes off.
void GlDeviceContext::ApplyInputLayout()
{
    // Runs until no enabled bit is left at or above the location. For the mask 101 in binary it
    // disables 0 and 2 and stops at 3.
    for (uint32_t location = 0; enabledAttributes >> location; ++location) {
        if (enabledAttributes & (1u << location))
            gl.DisableVertexArrayAttrib(vertexArray, location);
    }
    enabledAttributes = 0;
    auto* layout = static_cast<GlInputLayout*>(inputLayout.Get());
    GlShaderProgram* vertex = Program(ShaderCodeStage::Vertex);
    if (layout && vertex) {
        for (const ShaderCodeInput& input : vertex->code.inputs) {
            const GlInputElement* e = layout->Find(input.semantic, input.semanticIndex);
            // An input the layout does not supply stays disabled, so the shader sees GL's constant
            // attribute value there instead of buffer data.
            if (!e)
                continue;
            const GLuint location = input.location;
            if (e->format.integer)
                gl.VertexArrayAttribIFormat(vertexArray, location, e->format.size, e->format.type, e->offset);
            else
                gl.VertexArrayAttribFormat(vertexArray, location, e->format.size, e->format.type,
                    e->format.normalized ? GL_TRUE : GL_FALSE, e->offset);
            gl.VertexArrayAttribBinding(vertexArray, location, e->slot);
            // GL keeps the divisor per buffer slot, not per attribute. Each input on a slot sets
            // it again and the last one wins, so the elements of a slot have to agree on their
            // step rate. A rate of 0 advances per vertex.
            gl.VertexArrayBindingDivisor(vertexArray, e->slot, e->stepRate);
            gl.EnableVertexArrayAttrib(vertexArray, location);
            enabledAttributes |= 1u << location;
        }
    }
    inputLayoutDirty = false;
}

// --- Output merger and rasterizer ---

void GlDeviceContext::OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* views,
    ID3D11DepthStencilView* depthView)
{
    if (numViews > kTargets)
        return;
    // The call replaces the whole set: slots from numViews upwards are emptied, so a smaller set
    // leaves no old target attached.
    for (UINT i = 0; i < kTargets; ++i)
        renderTargets[i] = i < numViews && views ? views[i] : nullptr;
    depthStencilView = depthView;
    ApplyTargets();
    // The depth view's read-only flags feed the depth and stencil write masks, so a new view needs
    // these worked out again even when the state object is unchanged.
    ApplyDepthStencil();
}

void GlDeviceContext::OMGetRenderTargets(UINT numViews, ID3D11RenderTargetView** views,
    ID3D11DepthStencilView** depthView)
{
    if (views) {
        for (UINT i = 0; i < numViews; ++i)
            views[i] = i < kTargets ? renderTargets[i].Share() : nullptr;
    }
    if (depthView)
        *depthView = depthStencilView.Share();
}

// Rebuilds all attachments of the draw framebuffer from the recorded views.
void GlDeviceContext::ApplyTargets()
{
    GLenum buffers[kTargets];
    for (UINT i = 0; i < kTargets; ++i) {
        auto* view = static_cast<GlRenderTargetView*>(renderTargets[i].Get());
        AttachScratch(drawFramebuffer, GL_COLOR_ATTACHMENT0 + i, view);
        // Shader output i always goes to attachment i, and GL_NONE discards it where no view is
        // bound. With targets 0 and 2 set, the list starts with attachment 0, none, attachment 2.
        buffers[i] = view ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    }
    gl.NamedFramebufferDrawBuffers(drawFramebuffer, kTargets, buffers);
    auto* depth = static_cast<GlDepthStencilView*>(depthStencilView.Get());
    // Both aspects are detached first. Otherwise, going from a depth-stencil view to a depth-only
    // one would leave the old stencil attached beside the new depth.
    gl.NamedFramebufferTexture(drawFramebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    if (depth) {
        // The attachment point has to fit the format: a texture without stencil cannot fill the
        // combined point.
        const GLenum attachment =
            (depth->texture->storage->flags & GlFormatStencil) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        AttachScratch(drawFramebuffer, attachment, depth);
    }
}

// Serves any framebuffer passed in, the draw framebuffer included. A null view detaches. A
// negative attachLayer attaches the whole texture, which for an array lets a geometry shader
// choose the layer; otherwise just that one layer is attached.
void GlDeviceContext::AttachScratch(GLuint framebuffer, GLenum attachment, const GlView* view)
{
    if (!view)
        gl.NamedFramebufferTexture(framebuffer, attachment, 0, 0);
    else if (view->attachLayer < 0)
        gl.NamedFramebufferTexture(framebuffer, attachment, view->name, 0);
    else
        gl.NamedFramebufferTextureLayer(framebuffer, attachment, view->name, 0, view->attachLayer);
}

void GlDeviceContext::OMSetBlendState(ID3D11BlendState* state, const FLOAT factor[4], UINT mask)
{
    blendState = state;
    // A null factor stands for 1 in all four channels, the same value ReleaseBindings goes back
    // to.
    for (int i = 0; i < 4; ++i)
        blendFactor[i] = factor ? factor[i] : 1.0f;
    sampleMask = mask;
    ApplyBlend();
}

void GlDeviceContext::ApplyBlend()
{
    const D3D11_BLEND_DESC desc =
        blendState ? static_cast<GlBlendState*>(blendState.Get())->desc : DefaultBlendDesc();
    if (desc.AlphaToCoverageEnable)
        gl.Enable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
        gl.Disable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    for (GLuint i = 0; i < kTargets; ++i) {
        // Without independent blending, the description of target 0 governs all the targets and
        // the other entries are ignored.
        const D3D11_RENDER_TARGET_BLEND_DESC& rt = desc.RenderTarget[desc.IndependentBlendEnable ? i : 0];
        if (rt.BlendEnable) {
            gl.Enablei(GL_BLEND, i);
            gl.BlendFuncSeparatei(i, GlBlendFactor(rt.SrcBlend), GlBlendFactor(rt.DestBlend),
                GlBlendFactor(rt.SrcBlendAlpha), GlBlendFactor(rt.DestBlendAlpha));
            gl.BlendEquationSeparatei(i, GlBlendEquation(rt.BlendOp), GlBlendEquation(rt.BlendOpAlpha));
        } else {
            gl.Disablei(GL_BLEND, i);
        }
        // The bits run red 1, green 2, blue 4, alpha 8, so a mask of 7 writes colour and leaves
        // alpha alone.
        const UINT8 m = rt.RenderTargetWriteMask;
        gl.ColorMaski(i, (m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
    }
    gl.BlendColor(blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]);
    // The default mask covers all samples, so the test is switched on only for a mask that can
    // leave some out.
    if (sampleMask != D3D11_DEFAULT_SAMPLE_MASK) {
        gl.Enable(GL_SAMPLE_MASK);
        gl.SampleMaski(0, sampleMask);
    } else {
        gl.Disable(GL_SAMPLE_MASK);
    }
}

void GlDeviceContext::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT ref)
{
    depthStencilState = state;
    // Stencil values have 8 bits, so 0x1FF is stored as 0xFF.
    stencilRef = ref & 0xFF;
    ApplyDepthStencil();
}

// Combines the state object with the bound depth view, so it runs whenever either of them changes.
void GlDeviceContext::ApplyDepthStencil()
{
    const D3D11_DEPTH_STENCIL_DESC desc = depthStencilState
        ? static_cast<GlDepthStencilState*>(depthStencilState.Get())->desc
        : DefaultDepthStencilDesc();
    const UINT readOnly =
        depthStencilView ? static_cast<GlDepthStencilView*>(depthStencilView.Get())->desc.Flags : 0;
    if (desc.DepthEnable) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GlCompareFunc(desc.DepthFunc));
        // Depth is written only if the state asks for it and the view allows it. With the test
        // disabled below, GL writes no depth at all, so the mask needs no change there.
        gl.DepthMask(desc.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL && !(readOnly & D3D11_DSV_READ_ONLY_DEPTH));
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    if (desc.StencilEnable) {
        gl.Enable(GL_STENCIL_TEST);
        const D3D11_DEPTH_STENCILOP_DESC* faces[2] = {&desc.FrontFace, &desc.BackFace};
        const GLenum glFaces[2] = {GL_FRONT, GL_BACK};
        for (int f = 0; f < 2; ++f) {
            gl.StencilFuncSeparate(glFaces[f], GlCompareFunc(faces[f]->StencilFunc), GLint(stencilRef),
                desc.StencilReadMask);
            gl.StencilOpSeparate(glFaces[f], GlStencilOp(faces[f]->StencilFailOp),
                GlStencilOp(faces[f]->StencilDepthFailOp), GlStencilOp(faces[f]->StencilPassOp));
        }
        // Direct3D has one write mask for both faces. A read-only stencil view forces it to 0,
        // whatever the state says, while the stencil test goes on working.
        gl.StencilMaskSeparate(GL_FRONT_AND_BACK, (readOnly & D3D11_DSV_READ_ONLY_STENCIL) ? 0 : desc.StencilWriteMask);
    } else {
        gl.Disable(GL_STENCIL_TEST);
    }
}

void GlDeviceContext::RSSetState(ID3D11RasterizerState* state)
{
    rasterizerState = state;
    ApplyRasterizer();
}

void GlDeviceContext::RSGetState(ID3D11RasterizerState** state) { *state = rasterizerState.Share(); }

void GlDeviceContext::ApplyRasterizer()
{
    const D3D11_RASTERIZER_DESC desc = rasterizerState
        ? static_cast<GlRasterizerState*>(rasterizerState.Get())->desc
        : DefaultRasterizerDesc();
    gl.PolygonMode(GL_FRONT_AND_BACK, desc.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL);
    if (desc.CullMode == D3D11_CULL_NONE) {
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(desc.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK);
    }
    // With the upper-left origin GL judges winding as it appears in the target, as Direct3D does.
    gl.FrontFace(desc.FrontCounterClockwise ? GL_CCW : GL_CW);
    // The offset is enabled for lines as well, because wireframe fill draws polygons in line mode
    // and would otherwise lose its bias.
    if (desc.DepthBias != 0 || desc.SlopeScaledDepthBias != 0) {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.Enable(GL_POLYGON_OFFSET_LINE);
        // The clamped call may be absent from the context, hence the pointer test; the clamp is
        // then dropped and the plain offset used. Both calls take the slope factor first and the
        // constant bias second.
        if (desc.DepthBiasClamp != 0 && gl.PolygonOffsetClamp)
            gl.PolygonOffsetClamp(desc.SlopeScaledDepthBias, float(desc.DepthBias), desc.DepthBiasClamp);
        else
            gl.PolygonOffset(desc.SlopeScaledDepthBias, float(desc.DepthBias));
    } else {
        gl.Disable(GL_POLYGON_OFFSET_FILL);
        gl.Disable(GL_POLYGON_OFFSET_LINE);
    }
    // The two switches are opposites: clamping depth in GL means not clipping against the near and
    // far planes.
    if (desc.DepthClipEnable)
        gl.Disable(GL_DEPTH_CLAMP);
    else
        gl.Enable(GL_DEPTH_CLAMP);
    if (desc.ScissorEnable)
        gl.Enable(GL_SCISSOR_TEST);
    else
        gl.Disable(GL_SCISSOR_TEST);
}

void GlDeviceContext::RSSetViewports(UINT count, const D3D11_VIEWPORT* values)
{
    // A rejected call leaves the earlier viewports in force. A count of 0 is accepted with a null
    // array and clears them.
    if (count > kViewports || (count && !values))
        return;
    std::copy(values, values + count, viewports);
    viewportCount = count;
    ApplyViewports();
}

void GlDeviceContext::ApplyViewports()
{
    if (viewportCount == 0) {
        // Nothing is drawn without a viewport.
        gl.ViewportIndexedf(0, 0, 0, 0, 0);
        return;
    }
    for (UINT i = 0; i < viewportCount; ++i) {
        const D3D11_VIEWPORT& v = viewports[i];
        // Negative sizes are raised to 0, since GL refuses them with an error and would keep the
        // old viewport.
        gl.ViewportIndexedf(i, v.TopLeftX, v.TopLeftY, std::max(v.Width, 0.0f), std::max(v.Height, 0.0f));
        gl.DepthRangeIndexed(i, v.MinDepth, v.MaxDepth);
    }
}

void GlDeviceContext::RSSetScissorRects(UINT count, const D3D11_RECT* rects)
{
    if (count > kViewports || (count && !rects))
        return;
    std::copy(rects, rects + count, scissors);
    scissorCount = count;
    ApplyScissors();
}

void GlDeviceContext::ApplyScissors()
{
    if (scissorCount == 0) {
        // An empty rectangle rejects every pixel while the scissor test is on, which is what
        // having no rectangle means.
        gl.ScissorIndexed(0, 0, 0, 0, 0);
        return;
    }
    for (UINT i = 0; i < scissorCount; ++i) {
        const D3D11_RECT& r = scissors[i];
        // Converts edges to sizes: left 10 and right 110 give a width of 100. A rectangle with its
        // edges swapped becomes empty instead of a negative size, which GL would refuse.
        gl.ScissorIndexed(i, r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
    }
}

// --- Draws ---

bool GlDeviceContext::PrepareDraw(GLenum& mode)
{
    // A draw without a vertex shader or a usable topology is dropped silently, before any deferred
    // state is touched.
    if (!Program(ShaderCodeStage::Vertex) || !GlTopology(topology, mode))
        return false;
    if (inputLayoutDirty)
        ApplyInputLayout();
    if (texturesDirty)
        ApplyTextures();
    const bool strip = IsStrip(topology);
    // The last setting is remembered, so a run of draws with the same kind of topology makes no GL
    // call here. In fixed-index mode GL takes the cut value from the index type: 0xFFFF for 16
    // bits, 0xFFFFFFFF for 32.
    if (strip != restartEnabled) {
        if (strip)
            gl.Enable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
        else
            gl.Disable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
        restartEnabled = strip;
    }
    return true;
}

void GlDeviceContext::Draw(UINT vertexCount, UINT startVertexLocation)
{
    GLenum mode;
    // The count is tested first, so an empty draw does not flush the dirty state.
    if (vertexCount == 0 || !PrepareDraw(mode))
        return;
    gl.DrawArrays(mode, GLint(startVertexLocation), GLsizei(vertexCount));
}

void GlDeviceContext::DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation)
{
    GLenum mode;
    if (indexCount == 0 || !indexBuffer || !PrepareDraw(mode))
        return;
    GLenum type;
    size_t size;
    if (indexFormat == DXGI_FORMAT_R16_UINT) {
        type = GL_UNSIGNED_SHORT;
        size = 2;
    } else if (indexFormat == DXGI_FORMAT_R32_UINT) {
        type = GL_UNSIGNED_INT;
        size = 4;
    } else {
        return;
    }
    // GL takes a byte offset into the bound element buffer, passed as a pointer. With indexOffset
    // 64, 16-bit indices and a start of 6, it is 64 + 2 * 6 = 76.
    const uintptr_t offset = indexOffset + size * startIndexLocation;
    gl.DrawElementsBaseVertex(mode, GLsizei(indexCount), type,
        reinterpret_cast<const void*>(offset), baseVertexLocation);
}

void GlDeviceContext::Flush() { gl.Flush(); }

// Drops the references and puts the recorded values back to their defaults without a single GL
// call. GL keeps its old bindings until the Apply methods run, so ClearState has to follow up at
// once.
void GlDeviceContext::ReleaseBindings()
{
    for (StageBindings& stage : stages) {
        for (ConstantBinding& c : stage.constants)
            c = ConstantBinding{};
        for (auto& v : stage.views)
            v.Reset();
        for (auto& s : stage.samplers)
            s.Reset();
    }
    for (auto& shader : shaders)
        shader.Reset();
    inputLayout.Reset();
    for (VertexBinding& v : vertexBuffers)
        v = VertexBinding{};
    indexBuffer.Reset();
    indexFormat = DXGI_FORMAT_UNKNOWN;
    indexOffset = 0;
    // An undefined topology makes PrepareDraw refuse draws until a new one is set.
    topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    for (auto& rt : renderTargets)
        rt.Reset();
    depthStencilView.Reset();
    blendState.Reset();
    std::fill(blendFactor, blendFactor + 4, 1.0f);
    sampleMask = D3D11_DEFAULT_SAMPLE_MASK;
    depthStencilState.Reset();
    stencilRef = 0;
    rasterizerState.Reset();
    viewportCount = 0;
    scissorCount = 0;
}

// The records are emptied first, because the steps after it read them to decide what GL should
// hold. Device release comes through here too, which is how bound children let go of the device.
void GlDeviceContext::ClearState()
{
    ReleaseBindings();
    for (uint32_t s = 0; s < kStages; ++s) {
        for (UINT slot = 0; slot < kConstantSlots; ++slot)
            BindConstantBuffer(ShaderCodeStage(s), slot);
        // Also marks textures and the input layout dirty, so the next draw rebuilds them.
        SetShader(ShaderCodeStage(s), nullptr);
    }
    for (UINT slot = 0; slot < kVertexSlots; ++slot)
        ApplyVertexBuffer(slot);
    gl.VertexArrayElementBuffer(vertexArray, 0);
    // With no layout recorded this only disables attributes, so none stays enabled on a slot whose
    // buffer is gone.
    ApplyInputLayout();
    // ApplyTextures skips stages without a program, so it would not empty these units; each one is
    // cleared directly.
    for (GLuint unit = 0; unit < kStages * GlStageBindings::kUnitsPerStage; ++unit) {
        gl.BindTextureUnit(unit, 0);
        gl.BindSampler(unit, 0);
    }
    texturesDirty = true;
    ApplyTargets();
    ApplyBlend();
    ApplyDepthStencil();
    ApplyRasterizer();
    ApplyViewports();
    ApplyScissors();
}
