// Fuzz target of the shader reflection over GLSL compiler output: any bytes, with the magic and the
// stored size set so that the walk goes past the first checks, as a compiler output block. A block that
// builds answers every query and dumps with its names inside the block (the sanitizers watch); one that
// does not is refused.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "engine/render/GlslShaderReflection.h"
#include "engine/render/ShaderReflectionDump.h"
#include "engine/render/ShaderTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr || size < 144)
        return 0;
    const uint32_t magic = kGlslcOutputMagic;
    memcpy(copy.bytes(), &magic, 4);
    uint32_t stored;
    memcpy(&stored, copy.bytes() + 68, 4);
    if (stored > size)
        stored = uint32_t(size);
    memcpy(copy.bytes() + 68, &stored, 4);

    void* out = nullptr;
    if (ReflectShaderGlsl(copy.bytes(), copy.size(), &out) != S_OK)
        return 0;
    auto* reflection = static_cast<ID3D11ShaderReflection*>(out);
    D3D11_SHADER_DESC desc;
    reflection->GetDesc(&desc);
    for (UINT i = 0; i < desc.BoundResources; ++i) {
        D3D11_SHADER_INPUT_BIND_DESC r;
        if (reflection->GetResourceBindingDesc(i, &r) != S_OK || !copy.HoldsText(r.Name))
            abort();
    }
    StringBuilder text;
    DumpShaderReflectionTo(reflection, text);
    reflection->Release();
    return 0;
}
