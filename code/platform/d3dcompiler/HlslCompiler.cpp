// D3DCompile over glslang's HLSL front end (HLSL to SPIR-V, legalized by SPIRV-Tools) and SPIRV-Cross
// (SPIR-V to GLSL 4.50 for one separable stage), packed into the compiled-shader code with the tables
// that bind the stage to Direct3D's slots.
#include "platform/d3d11/ShaderCode.h"
#include "platform/d3dcompiler/D3DCompiler.h"
#include "platform/d3dcompiler/D3DReflect.h"
#include "platform/d3dcompiler/ReflectionChunk.h"
#include "platform/d3dcompiler/StageInterface.h"

// The installed glslang is built with its HLSL front end and SPIRV-Tools; its headers show those parts
// only when told so.
#define ENABLE_HLSL 1
#define ENABLE_OPT 1
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_glsl.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace {

HRESULT MakeBlob(const void* data, size_t size, ID3DBlob** out)
{
    HRESULT hr = D3DCreateBlob(size, out);
    if (SUCCEEDED(hr) && size)
        std::memcpy((*out)->GetBufferPointer(), data, size);
    return hr;
}

// The log as a zero-terminated text; nothing when the log is empty and the caller gave no place for it.
void GiveLog(const std::string& log, ID3DBlob** errors)
{
    if (errors && !log.empty())
        MakeBlob(log.c_str(), log.size() + 1, errors);
}

HRESULT Refuse(const std::string& why, ID3DBlob** errors)
{
    GiveLog(why + "\n", errors);
    return E_INVALIDARG;
}

bool StageOfProfile(const char* target, ShaderCodeStage& stage, EShLanguage& language)
{
    if (std::strcmp(target, "vs_5_0") == 0)
        return stage = ShaderCodeStage::Vertex, language = EShLangVertex, true;
    if (std::strcmp(target, "gs_5_0") == 0)
        return stage = ShaderCodeStage::Geometry, language = EShLangGeometry, true;
    if (std::strcmp(target, "ps_5_0") == 0)
        return stage = ShaderCodeStage::Pixel, language = EShLangFragment, true;
    return false;
}

void InitializeGlslangOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { glslang::InitializeProcess(); });
}

// HLSL to SPIR-V. False with the compiler's log on a compile error.
bool HlslToSpirv(const std::string& text, const std::string& name, const std::string& preamble, EShLanguage language,
    const char* entryPoint, std::vector<uint32_t>& spirv, std::string& log)
{
    InitializeGlslangOnce();
    glslang::TShader shader(language);
    const char* strings[] = {text.c_str()};
    const int lengths[] = {int(text.size())};
    const char* names[] = {name.c_str()};
    shader.setStringsWithLengthsAndNames(strings, lengths, names, 1);
    shader.setPreamble(preamble.c_str());
    shader.setEntryPoint(entryPoint);
    shader.setSourceEntryPoint(entryPoint);
    shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientOpenGL, 100);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // The input semantics travel as decorations, so that the interface can be bound by semantic.
    shader.setEnvTargetHlslFunctionality1();
    // Register numbers become binding numbers: b# for blocks, t# for textures, s# for samplers.
    shader.setHlslIoMapping(true);
    shader.setAutoMapBindings(true);
    shader.setAutoMapLocations(true);
    const EShMessages messages = EShMessages(EShMsgReadHlsl | EShMsgSpvRules | EShMsgHlslOffsets);
    bool ok = shader.parse(GetDefaultResources(), 100, false, messages);
    log = shader.getInfoLog();
    if (!ok)
        return false;
    glslang::TProgram program;
    program.addShader(&shader);
    ok = program.link(messages) && program.mapIO();
    log += program.getInfoLog();
    if (!ok)
        return false;
    glslang::SpvOptions options;
    options.disableOptimizer = false; // HLSL needs SPIRV-Tools' legalization before it can be read back.
    options.validate = false;
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &logger, &options);
    std::string messagesText = logger.getAllMessages();
    log += messagesText;
    return !spirv.empty();
}

ShaderInputType InputType(const spirv_cross::SPIRType& type)
{
    switch (type.basetype) {
    case spirv_cross::SPIRType::UInt:
        return ShaderInputType::Uint;
    case spirv_cross::SPIRType::Int:
        return ShaderInputType::Sint;
    default:
        return ShaderInputType::Float;
    }
}

uint32_t ScalarType(const spirv_cross::SPIRType& type)
{
    switch (type.basetype) {
    case spirv_cross::SPIRType::Boolean:
        return D3D_SVT_BOOL;
    case spirv_cross::SPIRType::Int:
        return D3D_SVT_INT;
    case spirv_cross::SPIRType::UInt:
        return D3D_SVT_UINT;
    case spirv_cross::SPIRType::Double:
        return D3D_SVT_DOUBLE;
    case spirv_cross::SPIRType::Struct:
        return D3D_SVT_VOID;
    default:
        return D3D_SVT_FLOAT;
    }
}

// One member of a constant buffer. The front end turns an HLSL matrix of R rows and C columns into
// R SPIR-V columns of C components, column-major; its size, like an array's, stops at its last
// component rather than at the end of its last register.
ReflectedVariable ReflectMember(const spirv_cross::Compiler& compiler, const spirv_cross::SPIRType& block, uint32_t index)
{
    const spirv_cross::SPIRType& type = compiler.get_type(block.member_types[index]);
    ReflectedVariable v;
    v.name = compiler.get_member_name(block.self, index);
    v.offset = compiler.type_struct_member_offset(block, index);
    v.type = ScalarType(type);
    uint32_t element = 0;
    if (type.basetype == spirv_cross::SPIRType::Struct) {
        v.varClass = D3D_SVC_STRUCT;
        element = uint32_t(compiler.get_declared_struct_size(type));
    } else {
        uint32_t componentBytes = type.width / 8;
        v.rows = type.columns;
        v.columns = type.vecsize;
        if (type.columns > 1) {
            v.varClass = D3D_SVC_MATRIX_COLUMNS;
            element = (type.columns - 1) * compiler.type_struct_member_matrix_stride(block, index) +
                type.vecsize * componentBytes;
        } else {
            v.varClass = type.vecsize > 1 ? D3D_SVC_VECTOR : D3D_SVC_SCALAR;
            element = type.vecsize * componentBytes;
        }
    }
    v.size = element;
    if (!type.array.empty() && type.array[0] > 0) {
        v.elements = type.array[0];
        v.size = (v.elements - 1) * compiler.type_struct_member_array_stride(block, index) + element;
    }
    return v;
}

ReflectedResource ReflectTexture(const spirv_cross::Compiler& compiler, const spirv_cross::Resource& r)
{
    const spirv_cross::SPIRType& type = compiler.get_type(r.type_id);
    ReflectedResource res;
    res.name = r.name;
    res.type = D3D_SIT_TEXTURE;
    res.bindPoint = compiler.get_decoration(r.id, spv::DecorationBinding);
    res.bindCount = type.array.empty() ? 1 : std::max(1u, type.array[0]);
    const spirv_cross::SPIRType& sampled = compiler.get_type(type.image.type);
    res.returnType = sampled.basetype == spirv_cross::SPIRType::Int    ? D3D_RETURN_TYPE_SINT
        : sampled.basetype == spirv_cross::SPIRType::UInt ? D3D_RETURN_TYPE_UINT
                                                          : D3D_RETURN_TYPE_FLOAT;
    bool array = type.image.arrayed;
    switch (type.image.dim) {
    case spv::Dim1D:
        res.dimension = array ? D3D_SRV_DIMENSION_TEXTURE1DARRAY : D3D_SRV_DIMENSION_TEXTURE1D;
        break;
    case spv::Dim2D:
        res.dimension = type.image.ms ? (array ? D3D_SRV_DIMENSION_TEXTURE2DMSARRAY : D3D_SRV_DIMENSION_TEXTURE2DMS)
                                      : (array ? D3D_SRV_DIMENSION_TEXTURE2DARRAY : D3D_SRV_DIMENSION_TEXTURE2D);
        break;
    case spv::Dim3D:
        res.dimension = D3D_SRV_DIMENSION_TEXTURE3D;
        break;
    case spv::DimCube:
        res.dimension = array ? D3D_SRV_DIMENSION_TEXTURECUBEARRAY : D3D_SRV_DIMENSION_TEXTURECUBE;
        break;
    case spv::DimBuffer:
        res.dimension = D3D_SRV_DIMENSION_BUFFER;
        break;
    default:
        res.dimension = D3D_SRV_DIMENSION_UNKNOWN;
        break;
    }
    // A multisampled texture's sample count is not part of its HLSL type.
    res.samples = type.image.ms ? 0 : 0xFFFFFFFF;
    return res;
}

// The reflection chunk, read from the SPIR-V before the GLSL pass renames blocks and drops bindings.
ShaderCodeChunk ReflectionChunk(const spirv_cross::Compiler& compiler, const spirv_cross::ShaderResources& resources)
{
    ShaderReflectionData data;
    for (const spirv_cross::Resource& r : resources.uniform_buffers) {
        const spirv_cross::SPIRType& block = compiler.get_type(r.base_type_id);
        ReflectedBuffer buffer;
        buffer.name = compiler.get_name(r.base_type_id);
        if (buffer.name.empty())
            buffer.name = r.name;
        buffer.slot = compiler.get_decoration(r.id, spv::DecorationBinding);
        uint32_t end = 0;
        for (uint32_t i = 0; i < block.member_types.size(); ++i) {
            buffer.variables.push_back(ReflectMember(compiler, block, i));
            end = std::max(end, buffer.variables.back().offset + buffer.variables.back().size);
        }
        // Constant buffers occupy whole 16-byte registers.
        buffer.size = (end + 15) / 16 * 16;
        ReflectedResource res;
        res.name = buffer.name;
        res.type = D3D_SIT_CBUFFER;
        res.bindPoint = buffer.slot;
        res.samples = 0;
        data.resources.push_back(res);
        data.buffers.push_back(std::move(buffer));
    }
    for (const spirv_cross::Resource& r : resources.separate_images)
        data.resources.push_back(ReflectTexture(compiler, r));
    for (const spirv_cross::Resource& r : resources.sampled_images)
        data.resources.push_back(ReflectTexture(compiler, r));
    for (const spirv_cross::Resource& r : resources.separate_samplers) {
        ReflectedResource res;
        res.name = r.name;
        res.type = D3D_SIT_SAMPLER;
        res.bindPoint = compiler.get_decoration(r.id, spv::DecorationBinding);
        const spirv_cross::SPIRType& type = compiler.get_type(r.type_id);
        res.bindCount = type.array.empty() ? 1 : std::max(1u, type.array[0]);
        res.samples = 0;
        data.resources.push_back(res);
    }
    std::sort(data.buffers.begin(), data.buffers.end(),
        [](const ReflectedBuffer& a, const ReflectedBuffer& b) { return a.slot < b.slot; });
    std::sort(data.resources.begin(), data.resources.end(), [](const ReflectedResource& a, const ReflectedResource& b) {
        return std::tie(a.type, a.bindPoint, a.name) < std::tie(b.type, b.bindPoint, b.name);
    });
    return {kReflectionChunkTag, WriteReflectionChunk(data)};
}

// SPIR-V to GLSL with the binding tables. False with the reason on an interface the device cannot bind.
bool SpirvToCode(std::vector<uint32_t> spirv, ShaderCodeStage stage, ShaderCode& code, std::string& log)
{
    spirv_cross::CompilerGLSL compiler(std::move(spirv));
    spirv_cross::ShaderResources resources = compiler.get_shader_resources();
    code.stage = stage;
    try {
        code.extra.push_back(ReflectionChunk(compiler, resources));
    } catch (const spirv_cross::CompilerError& e) {
        return log = std::string("reflection failed: ") + e.what() + "\n", false;
    }

    // Vertex inputs keep the locations the front end gave them, in declaration order; stage-to-stage
    // varyings move to the fixed location of their semantic so that any two stages meet.
    for (const spirv_cross::Resource& r : resources.stage_inputs) {
        Semantic semantic;
        if (!ParseSemantic(compiler.get_decoration_string(r.id, spv::DecorationHlslSemanticGOOGLE), semantic))
            return log = "input " + r.name + " has no semantic\n", false;
        if (stage == ShaderCodeStage::Vertex) {
            ShaderCodeInput input;
            input.semantic = semantic.name;
            input.semanticIndex = semantic.index;
            input.location = compiler.get_decoration(r.id, spv::DecorationLocation);
            input.type = InputType(compiler.get_type(r.base_type_id));
            code.inputs.push_back(std::move(input));
            continue;
        }
        uint32_t location = 0;
        if (!VaryingLocation(semantic, location))
            return log = "unsupported varying semantic " + semantic.name + std::to_string(semantic.index) + "\n", false;
        compiler.set_decoration(r.id, spv::DecorationLocation, location);
    }
    std::sort(code.inputs.begin(), code.inputs.end(),
        [](const ShaderCodeInput& a, const ShaderCodeInput& b) { return a.location < b.location; });

    std::vector<Semantic> targets;
    for (const spirv_cross::Resource& r : resources.stage_outputs) {
        Semantic semantic;
        if (!ParseSemantic(compiler.get_decoration_string(r.id, spv::DecorationHlslSemanticGOOGLE), semantic))
            return log = "output " + r.name + " has no semantic\n", false;
        if (stage == ShaderCodeStage::Pixel) {
            if (semantic.name != "SV_TARGET")
                return log = "unsupported pixel output " + semantic.name + "\n", false;
            targets.push_back(semantic);
            compiler.set_decoration(r.id, spv::DecorationLocation, semantic.index);
            continue;
        }
        uint32_t location = 0;
        if (!VaryingLocation(semantic, location))
            return log = "unsupported varying semantic " + semantic.name + std::to_string(semantic.index) + "\n", false;
        compiler.set_decoration(r.id, spv::DecorationLocation, location);
    }
    // A pixel stage writing targets 0 and 1 and no others blends with two sources: its second output
    // is the second colour of target 0.
    if (stage == ShaderCodeStage::Pixel && targets.size() == 2 &&
        std::all_of(targets.begin(), targets.end(), [](const Semantic& s) { return s.index <= 1; })) {
        for (const spirv_cross::Resource& r : resources.stage_outputs) {
            Semantic semantic;
            ParseSemantic(compiler.get_decoration_string(r.id, spv::DecorationHlslSemanticGOOGLE), semantic);
            if (semantic.index == 1) {
                compiler.set_decoration(r.id, spv::DecorationLocation, 0);
                compiler.set_decoration(r.id, spv::DecorationIndex, 1);
            }
        }
    }

    // Blocks are named by their slot so that the device finds them whatever the source called them.
    for (const spirv_cross::Resource& r : resources.uniform_buffers) {
        uint32_t slot = compiler.get_decoration(r.id, spv::DecorationBinding);
        for (const ShaderCodeBlock& b : code.blocks) {
            if (b.slot == slot)
                return log = "two constant buffers at b" + std::to_string(slot) + "\n", false;
        }
        ShaderCodeBlock block;
        block.slot = slot;
        block.name = "CB" + std::to_string(slot);
        compiler.set_name(r.base_type_id, block.name);
        compiler.unset_decoration(r.id, spv::DecorationBinding);
        compiler.unset_decoration(r.id, spv::DecorationDescriptorSet);
        code.blocks.push_back(std::move(block));
    }
    if (!resources.storage_buffers.empty() || !resources.storage_images.empty())
        return log = "unordered-access resources are not supported\n", false;

    // GLSL samples through texture-sampler pairs: each pair the code uses becomes one sampler uniform.
    // A texture read without a sampler pairs with a dummy one, and its pair has no sampler slot.
    uint32_t dummy = compiler.build_dummy_sampler_for_combined_images();
    compiler.build_combined_image_samplers();
    for (const spirv_cross::CombinedImageSampler& pair : compiler.get_combined_image_samplers()) {
        ShaderCodeSampler sampler;
        sampler.textureSlot = compiler.get_decoration(pair.image_id, spv::DecorationBinding);
        if (pair.sampler_id != dummy)
            sampler.samplerSlot = compiler.get_decoration(pair.sampler_id, spv::DecorationBinding);
        sampler.name = "T" + std::to_string(sampler.textureSlot) +
            (sampler.samplerSlot == kNoSamplerSlot ? std::string() : "S" + std::to_string(sampler.samplerSlot));
        compiler.set_name(pair.combined_id, sampler.name);
        compiler.unset_decoration(pair.combined_id, spv::DecorationBinding);
        compiler.unset_decoration(pair.combined_id, spv::DecorationDescriptorSet);
        code.samplers.push_back(std::move(sampler));
    }
    for (const spirv_cross::Resource& r : resources.sampled_images) {
        compiler.unset_decoration(r.id, spv::DecorationBinding);
        compiler.unset_decoration(r.id, spv::DecorationDescriptorSet);
    }

    spirv_cross::CompilerGLSL::Options options;
    options.version = 450;
    options.es = false;
    options.vulkan_semantics = false;
    options.separate_shader_objects = true;
    compiler.set_common_options(options);
    try {
        code.glsl = compiler.compile();
    } catch (const spirv_cross::CompilerError& e) {
        return log = std::string("code generation failed: ") + e.what() + "\n", false;
    }
    return true;
}

} // namespace

HRESULT D3DCompile(const void* source, size_t sourceSize, const char* sourceName, const D3D_SHADER_MACRO* defines,
    ID3DInclude* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2, ID3DBlob** code,
    ID3DBlob** errors)
{
    if (errors)
        *errors = nullptr;
    if (!code)
        return Refuse("no place for the code", errors);
    *code = nullptr;
    if ((!source && sourceSize) || !entryPoint || !*entryPoint || !target)
        return Refuse("missing source, entry point or profile", errors);
    if (include)
        return Refuse("include handlers are not supported", errors);
    if (flags1 & D3DCOMPILE_PACK_MATRIX_ROW_MAJOR)
        return Refuse("row-major matrix packing is not supported", errors);
    (void)flags2; // effect flags do not apply to single shaders
    ShaderCodeStage stage;
    EShLanguage language;
    if (!StageOfProfile(target, stage, language))
        return Refuse(std::string("unsupported profile ") + target, errors);

    std::string preamble;
    for (const D3D_SHADER_MACRO* m = defines; m && m->Name; ++m)
        preamble += std::string("#define ") + m->Name + " " + (m->Definition ? m->Definition : "") + "\n";
    std::string text(static_cast<const char*>(source), sourceSize);
    std::vector<uint32_t> spirv;
    std::string log;
    if (!HlslToSpirv(text, sourceName ? sourceName : "", preamble, language, entryPoint, spirv, log)) {
        GiveLog(log.empty() ? "compilation failed\n" : log, errors);
        return E_FAIL;
    }
    ShaderCode compiled;
    std::string reason;
    if (!SpirvToCode(std::move(spirv), stage, compiled, reason)) {
        GiveLog(log + reason, errors);
        return E_FAIL;
    }
    std::vector<uint8_t> bytes = WriteShaderCode(compiled);
    HRESULT hr = MakeBlob(bytes.data(), bytes.size(), code);
    if (FAILED(hr))
        return hr;
    GiveLog(log, errors);
    return S_OK;
}
