/*
 * Turns shader bytecode into separable GL programs, wraps GL sampler objects and checks input
 * layouts against a vertex shader. Build and the layout's Create both start from ReadShaderCode,
 * whose result lists the shader's blocks, samplers and inputs by D3D11 slot or semantic. Build
 * ties these to the fixed GL binding points of GlStageBindings, so that D3D11 slots can be bound
 * without asking the program again. Failures are reported as E_INVALIDARG.
 */
#include "platform/d3d11/GlObjects.h"
#include "platform/d3d11/GlStates.h"

#include <strings.h>

namespace {

GLenum GlStageType(ShaderCodeStage stage)
{
    switch (stage) {
    case ShaderCodeStage::Vertex:
        return GL_VERTEX_SHADER;
    case ShaderCodeStage::Geometry:
        return GL_GEOMETRY_SHADER;
    // Pixel shaders take this path, as does a stage value not named above.
    default:
        return GL_FRAGMENT_SHADER;
    }
}

constexpr uint32_t kVertexInputs = 16;

} // namespace

GlShaderProgram::~GlShaderProgram()
{
    if (program)
        owner->gl.DeleteProgram(program);
}

// Refuses bytecode made for another stage and slots outside the D3D11 ranges before it calls GL,
// since the slots are later turned into GL binding points.
HRESULT GlShaderProgram::Build(GlDevice* device, ShaderCodeStage stage, const void* bytecode, size_t length)
{
    owner = device;
    if (!ReadShaderCode(bytecode, length, code) || code.stage != stage)
        return E_INVALIDARG;
    if (code.samplers.size() > GlStageBindings::kUnitsPerStage)
        return E_INVALIDARG;
    for (const ShaderCodeBlock& block : code.blocks) {
        if (block.slot >= D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT)
            return E_INVALIDARG;
    }
    for (const ShaderCodeSampler& sampler : code.samplers) {
        // kNoSamplerSlot marks a texture used without a sampler, so it is exempt from the range
        // check.
        if (sampler.textureSlot >= D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT ||
            (sampler.samplerSlot != kNoSamplerSlot && sampler.samplerSlot >= D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT))
            return E_INVALIDARG;
    }
    for (const ShaderCodeInput& input : code.inputs) {
        // Only vertex shaders may list inputs; a single one in another stage refuses the shader.
        if (stage != ShaderCodeStage::Vertex || input.location >= kVertexInputs)
            return E_INVALIDARG;
    }

    GlApi& gl = device->gl;
    const GLchar* source = code.glsl.c_str();
    // Compiles and links in one step. A result of 0 means no program was created, and linked then
    // stays false. After a failed link program remains set for the destructor to delete.
    program = gl.CreateShaderProgramv(GlStageType(stage), 1, &source);
    GLint linked = GL_FALSE;
    if (program)
        gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        return E_INVALIDARG;
    // Blocks and samplers that the compiler removed as unused have no index or location and need none.
    for (const ShaderCodeBlock& block : code.blocks) {
        GLuint index = gl.GetUniformBlockIndex(program, block.name.c_str());
        if (index != GL_INVALID_INDEX)
            gl.UniformBlockBinding(program, index, GlStageBindings::UniformBinding(stage, block.slot));
    }
    for (size_t i = 0; i < code.samplers.size(); ++i) {
        GLint location = gl.GetUniformLocation(program, code.samplers[i].name.c_str());
        // The unit follows the sampler's position in code.samplers, not its texture slot, so
        // textures have to be bound by that same position.
        if (location >= 0)
            gl.ProgramUniform1i(program, location, GLint(GlStageBindings::TextureUnit(stage, uint32_t(i))));
    }
    return S_OK;
}

// The description isn't checked here, so it should have passed SamplerDescIsValid.
GlSamplerState::GlSamplerState(GlDevice* device, const D3D11_SAMPLER_DESC& desc) : GlChild(device), desc(desc)
{
    device->gl.CreateSamplers(1, &name);
    ConfigureGlSampler(device->gl, name, desc, device->caps.maxAnisotropy);
}

GlSamplerState::~GlSamplerState() { Device()->gl.DeleteSamplers(1, &name); }

// Elements are added as they are checked, so after a failure the layout may hold some of them and
// must not be used.
HRESULT GlInputLayout::Create(const D3D11_INPUT_ELEMENT_DESC* descs, UINT count, const void* bytecode, size_t length)
{
    if (count > D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT || (count && !descs))
        return E_INVALIDARG;
    ShaderCode code;
    if (!ReadShaderCode(bytecode, length, code) || code.stage != ShaderCodeStage::Vertex)
        return E_INVALIDARG;

    // End of the latest element in each slot, which is where an appended element starts. After a
    // 12-byte element at offset 0, the next appended one in that slot gets offset 12, whatever
    // other slots hold.
    uint32_t nextOffset[D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT] = {};
    for (UINT i = 0; i < count; ++i) {
        const D3D11_INPUT_ELEMENT_DESC& d = descs[i];
        GlInputElement e;
        if (!d.SemanticName || !*d.SemanticName || d.InputSlot >= kGlVertexBindings ||
            !FindGlVertexFormat(d.Format, e.format))
            return E_INVALIDARG;
        if (d.InputSlotClass == D3D11_INPUT_PER_VERTEX_DATA) {
            // A step rate has no meaning for per-vertex data, and 0 is what marks it as such.
            if (d.InstanceDataStepRate != 0)
                return E_INVALIDARG;
            e.stepRate = 0;
        } else if (d.InputSlotClass == D3D11_INPUT_PER_INSTANCE_DATA) {
            e.stepRate = d.InstanceDataStepRate;
        } else {
            return E_INVALIDARG;
        }
        e.semantic = d.SemanticName;
        e.semanticIndex = d.SemanticIndex;
        e.slot = d.InputSlot;
        e.offset = d.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? nextOffset[d.InputSlot] : d.AlignedByteOffset;
        // Elements of four bytes or more have to start on a multiple of 4; smaller ones aren't
        // held to it.
        if (e.offset % 4 != 0 && DxgiElementBytes(d.Format) >= 4)
            return E_INVALIDARG;
        nextOffset[d.InputSlot] = e.offset + DxgiElementBytes(d.Format);
        // Runs before the push, or the element would find itself. A semantic may occur once per
        // index.
        if (Find(e.semantic, e.semanticIndex))
            return E_INVALIDARG;
        elements.push_back(std::move(e));
    }
    // Every input the shader reads needs an element of a matching component type.
    for (const ShaderCodeInput& input : code.inputs) {
        const GlInputElement* e = Find(input.semantic, input.semanticIndex);
        // Float inputs need a non-integer format and the other types an integer one. Elements the
        // shader doesn't read are allowed.
        if (!e || e->format.integer != (input.type != ShaderInputType::Float))
            return E_INVALIDARG;
    }
    return S_OK;
}

// Semantic names compare without regard to case, as in D3D11. The pointer goes into elements and
// is valid only until that list changes.
const GlInputElement* GlInputLayout::Find(const std::string& semantic, uint32_t index) const
{
    for (const GlInputElement& e : elements) {
        if (e.semanticIndex == index && strcasecmp(e.semantic.c_str(), semantic.c_str()) == 0)
            return &e;
    }
    return nullptr;
}
