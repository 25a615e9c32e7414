/*
 * Compiles GLSL through the loaded library and reflects its output. A compile goes from the public
 * call to CompileGlsl, which brackets the library's object with initialize and finalize, and on to
 * CompileWithObject, which assembles the text, maps the flags and copies the result into a blob.
 * CompileShader and ReflectShader pass a failure on to the Direct3D compiler library, while the
 * calls ending in Glsl return it. Reflection recognises the library's output by its first four
 * bytes.
 */
#include "engine/render/ShaderTools.h"

#include <cstring>

#include "engine/core/Format.h"
#include "engine/render/GlslShaderReflection.h"
#include "engine/render/GlslcLibrary.h"

namespace {

// GLSL accepts nothing but white space and comments ahead of #version, so this text leads every
// compile, and a source must not bring a #version of its own.
constexpr char kGlslHeader[] =
    "#version 450\n"
    "#extension GL_ARB_separate_shader_objects : enable\n"
    "#extension GL_ARB_explicit_attrib_location : require\n"
    "#extension GL_ARB_explicit_uniform_location : require\n"
    "#extension GL_ARB_shading_language_420pack : require\n"
    "#extension GL_EXT_gpu_shader4 : require\n"
    "#extension GL_NV_separate_texture_types : enable\n";
static_assert(sizeof(kGlslHeader) - 1 == 313);

// Where a debug compile writes its outputs for the debugger.
constexpr char kDebugFolder[] = "shaders\\glslc-debug";

// The stage of a target profile by its prefix, tested in this order; -1 for none.
int32_t StageOf(const String& target)
{
    // Only the prefix counts and the profile's version is ignored: "ps_5_0" gives 1 and "cs_5_0"
    // gives 5.
    static const struct {
        const char* prefix;
        int32_t stage;
    } kStages[] = {{"vs_", 0}, {"ps_", 1}, {"cs_", 5}, {"gs_", 2}, {"hs_", 3}, {"ds_", 4}};
    for (const auto& s : kStages)
        if (target.StartsWith(s.prefix))
            return s.stage;
    return -1;
}

// Copies the bytes into a new blob, whose reference passes to the caller through out. With a null
// out the blob is released and the result is still S_OK; when creation fails, out is not written.
HRESULT MakeBlob(const void* bytes, size_t size, ID3DBlob** out)
{
    ID3DBlob* blob = nullptr;
    HRESULT hr = D3DCreateBlob(size, &blob);
    if (FAILED(hr))
        return hr;
    if (size != 0)
        memcpy(blob->GetBufferPointer(), bytes, size);
    if (out != nullptr)
        *out = blob;
    else
        blob->Release();
    return S_OK;
}

// The compile after a successful glslcInitialize; the caller finalizes.
HRESULT CompileWithObject(const GlslcLibrary& library, GlslcCompileObject& object, const StringRef& source,
    const String& target, const D3D_SHADER_MACRO* macros, UINT flags1, UINT flags2, ID3DBlob** code, ID3DBlob** errors)
{
    GlslcOptions options = {};
    if (library.getDefaultOptions != nullptr)
        options = library.getDefaultOptions();
    ApplyGlslcFlags(options.words, flags1, flags2);

    String text = kGlslHeader;
    // The macro array ends at the first entry with a null name. A null definition gives a line
    // with the name alone, which defines the macro as empty.
    for (const D3D_SHADER_MACRO* m = macros; m != nullptr && m->Name != nullptr; ++m)
        text = text + String::Format("#define %s %s\n", m->Name, m->Definition ? m->Definition : "");
    text = text + String(source.text, source.length);

    const int32_t stage = StageOf(target);
    if (stage < 0) {
        DebugLog("don't know how to handle profile: %s", target.CStr());
        return E_FAIL;
    }
    // The input holds raw pointers to text and these arrays, so text must not change or go away
    // before the compile call returns.
    const char* sources[1] = {text.CStr()};
    const uint32_t stages[1] = {uint32_t(stage)};
    object.input = GlslcInput{sources, stages, 1};
    object.options = options;
    if (library.compile(&object) != 0) {
        const uint8_t* output = object.results != nullptr ? object.results->output : nullptr;
        if (output == nullptr)
            return E_FAIL;
        if (flags1 & 1) {
            uint32_t written = 0;
            if (!library.writeOutputsToDiskForDebugger(kDebugFolder, &output, 1, &written))
                return E_FAIL;
        }
        // The output carries its own size at a fixed offset, read with memcpy so that no alignment
        // is assumed. The bytes are copied into a blob here because the caller finalizes the
        // object right afterwards.
        uint32_t size;
        memcpy(&size, output + kGlslcOutputSizeOffset, 4);
        return MakeBlob(output, size, code);
    }
    const GlslcStatus* status = object.results != nullptr ? object.results->status : nullptr;
    if (status != nullptr && status->infoLog != nullptr) {
        // The log and its terminator.
        String log(status->infoLog, status->infoLogLength);
        // The result of MakeBlob is not needed: the compile has failed, and E_FAIL is returned
        // with or without a log.
        MakeBlob(log.CStr(), size_t(log.Length()) + 1, errors);
    }
    return E_FAIL;
}

} // namespace

// Replaces chosen bit fields and keeps the rest, such as bits 18-25 and 29-31 of word 2. Starting
// from zero words with flags1 = 5 and flags2 = 0, word 2 becomes 0x17, then 0x217, and finally
// 0x04000217, while word 3 stays 0.
void ApplyGlslcFlags(uint32_t* words, UINT flags1, UINT flags2)
{
    uint32_t w = words[2];
    // Bits 0-8 end up as exactly 0x15 or 0x17 whatever the defaults were: the mask keeps just bits
    // 0, 2 and 4 of them, which the OR sets anyway.
    w = (w & 0xFFFFFE15u) | 0x15u | ((flags2 & 1) ? 0u : 0x2u);
    // Bits 9-12 are written as one field holding 1 or 0, so the clearing of bits 10-12 keeps a
    // larger default from surviving. Bits 26-28 are handled the same way below.
    w = (flags1 & 1) ? (w | 1u << 9) & ~(7u << 10) : w & ~(0xFu << 9);
    // Bits 13-16 are cleared and bit 17 takes bit 0 of flags2, so flags2 = 1 adds 0x20000.
    w = (w & ~(0x1Fu << 13)) | (flags2 & 1) << 17;
    w = (flags1 & 4) ? (w | 1u << 26) & ~(3u << 27) : w & ~(7u << 26);
    words[2] = w;
    // Bits 1 and 2 of flags2 keep their positions here, and bit 0 of the word is cleared.
    words[3] = (words[3] & ~7u) | (flags2 & 6u);
}

HRESULT CompileGlsl(const StringRef& source, const String& target, const D3D_SHADER_MACRO* macros, UINT flags1,
    UINT flags2, ID3DBlob** code, ID3DBlob** errors)
{
    const GlslcLibrary& library = GlslcLibrary::Get();
    if (!library.IsLoaded())
        return E_FAIL;
    GlslcCompileObject object = {};
    // Zero means failure, and the object is then not finalized. Once this succeeds, finalize runs
    // whatever the compile returns.
    if (library.initialize(&object) == 0)
        return E_FAIL;
    HRESULT hr = CompileWithObject(library, object, source, target, macros, flags1, flags2, code, errors);
    library.finalize(&object);
    return hr;
}

HRESULT CompileShader(const void* source, size_t sourceSize, const char* sourceName, const D3D_SHADER_MACRO* macros,
    ID3DInclude* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2, ID3DBlob** code,
    ID3DBlob** errors)
{
    if (code != nullptr)
        *code = nullptr;
    // Without a place for the output the GLSL attempt is skipped, and D3DCompile alone judges the
    // arguments.
    if (code != nullptr && source != nullptr && sourceSize != 0) {
        GlslcLibrary::EnsureLoaded();
        const char* text = static_cast<const char*>(source);
        // With the top bit set, the rest of the size is ignored and the terminator decides the
        // length.
        const uint32_t length = (sourceSize & kZeroTerminatedSource) ? StrLength(text) : uint32_t(sourceSize);
        StringRef ref(String(""));
        ref.text = text;
        ref.length = length;
        ID3DBlob* glslErrors = nullptr;
        HRESULT hr = CompileGlsl(ref, String(target ? target : ""), macros, flags1, flags2, code, &glslErrors);
        if (hr >= 0) {
            // A successful compile makes no log, so this sets *errors to null and clears whatever
            // the caller had there.
            if (errors != nullptr)
                *errors = glslErrors;
            else if (glslErrors != nullptr)
                glslErrors->Release();
            return hr;
        }
        // D3DCompile writes its own outputs: the GLSL log is not handed out under them.
        if (glslErrors != nullptr)
            glslErrors->Release();
    }
    return D3DCompile(source, sourceSize, sourceName, macros, include, entryPoint, target, flags1, flags2, code, errors);
}

// There is no fallback here, so the GLSL log goes straight to the caller. *errors is written only
// when a failed compile leaves a log; otherwise it keeps the caller's value.
HRESULT CompileShaderGlsl(const void* source, size_t sourceSize, const D3D_SHADER_MACRO* macros, const char* target,
    UINT flags1, UINT flags2, ID3DBlob** code, ID3DBlob** errors)
{
    if (code != nullptr)
        *code = nullptr;
    if (source == nullptr || sourceSize == 0)
        return E_INVALIDARG;
    GlslcLibrary::EnsureLoaded();
    const char* text = static_cast<const char*>(source);
    StringRef ref(String(""));
    ref.text = text;
    ref.length = (sourceSize & kZeroTerminatedSource) ? StrLength(text) : uint32_t(sourceSize);
    return CompileGlsl(ref, String(target ? target : ""), macros, flags1, flags2, code, errors);
}

namespace {

// The size test comes first so that four bytes exist to be read, and memcpy allows data at any
// alignment.
bool IsGlslcOutput(const void* data, size_t size)
{
    if (data == nullptr || size < 4)
        return false;
    uint32_t magic;
    memcpy(&magic, data, 4);
    return magic == kGlslcOutputMagic;
}

} // namespace

HRESULT ReflectShader(const void* data, size_t size, REFIID iid, void** reflection)
{
    if (reflection != nullptr)
        *reflection = nullptr;
    if (reflection != nullptr && IsGlslcOutput(data, size)) {
        // On success the object's reference passes to the caller. If the build fails it is
        // released here, and D3DReflect receives the original arguments.
        auto* object = new GlslShaderReflection;
        if (SUCCEEDED(object->Build(data, size))) {
            *reflection = static_cast<ID3D11ShaderReflection*>(object);
            return S_OK;
        }
        object->Release();
    }
    return D3DReflect(data, size, iid, reflection);
}

HRESULT ReflectShaderGlsl(const void* data, size_t size, void** reflection)
{
    if (reflection == nullptr || data == nullptr || size == 0)
        return E_INVALIDARG;
    *reflection = nullptr;
    // *reflection is already null here, so this return and a failed build both leave the caller
    // without a stale pointer.
    if (!IsGlslcOutput(data, size))
        return E_NOTIMPL;
    auto* object = new GlslShaderReflection;
    HRESULT hr = object->Build(data, size);
    if (FAILED(hr)) {
        object->Release();
        return hr;
    }
    *reflection = static_cast<ID3D11ShaderReflection*>(object);
    return S_OK;
}
