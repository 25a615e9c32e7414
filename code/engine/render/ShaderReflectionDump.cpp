/*
 * Walks a shader reflection from the top down and formats what it finds as indented text.
 * DumpShaderReflectionTo writes the summary and hands each constant buffer to DumpConstantBuffer,
 * which passes variables to DumpShaderVariable, which passes their types to DumpShaderType. The
 * builder's indent is the state they share: the three nested dumpers save it on entry and put it
 * back on return, so that siblings line up. Descriptions are zeroed before they are queried, and
 * the returned value is 0 on every path.
 */
#include "engine/render/ShaderReflectionDump.h"

#include <iterator>

namespace {

// The array size is deduced, so the bound follows the table when entries are added. A value past
// the end gives an empty string, which keeps the read inside the table and the %s argument valid.
template <size_t N>
const char* NameIn(const char* const (&names)[N], uint32_t value)
{
    return value < N ? names[value] : "";
}

// This table and the ones below are indexed directly by Direct3D enumerator value, so the order of
// the entries is the mapping: D3D_SIT_SAMPLER is 3 and has to stay the fourth entry. An entry
// inserted in the middle would shift every name after it.
const char* const kInputTypes[] = {"D3D_SIT_CBUFFER", "D3D_SIT_TBUFFER", "D3D_SIT_TEXTURE", "D3D_SIT_SAMPLER",
    "D3D_SIT_UAV_RWTYPED", "D3D_SIT_STRUCTURED", "D3D_SIT_UAV_RWSTRUCTURED", "D3D_SIT_BYTEADDRESS",
    "D3D_SIT_UAV_RWBYTEADDRESS", "D3D_SIT_UAV_APPEND_STRUCTURED", "D3D_SIT_UAV_CONSUME_STRUCTURED",
    "D3D_SIT_UAV_RWSTRUCTURED_WITH_COUNTER"};

// Direct3D numbers the return types from 1, so an empty entry holds place 0 and
// D3D_RETURN_TYPE_FLOAT lands on its value 5.
const char* const kReturnTypes[] = {"", "D3D_RETURN_TYPE_UNORM", "D3D_RETURN_TYPE_SNORM", "D3D_RETURN_TYPE_SINT",
    "D3D_RETURN_TYPE_UINT", "D3D_RETURN_TYPE_FLOAT", "D3D_RETURN_TYPE_MIXED", "D3D_RETURN_TYPE_DOUBLE",
    "D3D_RETURN_TYPE_CONTINUED"};

const char* const kDimensions[] = {"D3D_SRV_DIMENSION_UNKNOWN", "D3D_SRV_DIMENSION_BUFFER",
    "D3D_SRV_DIMENSION_TEXTURE1D", "D3D_SRV_DIMENSION_TEXTURE1DARRAY", "D3D_SRV_DIMENSION_TEXTURE2D",
    "D3D_SRV_DIMENSION_TEXTURE2DARRAY", "D3D_SRV_DIMENSION_TEXTURE2DMS", "D3D_SRV_DIMENSION_TEXTURE2DMSARRAY",
    "D3D_SRV_DIMENSION_TEXTURE3D", "D3D_SRV_DIMENSION_TEXTURECUBE", "D3D_SRV_DIMENSION_TEXTURECUBEARRAY",
    "D3D_SRV_DIMENSION_BUFFEREX"};

const char* const kComponents[] = {"D3D_REGISTER_COMPONENT_UNKNOWN", "D3D_REGISTER_COMPONENT_UINT32",
    "D3D_REGISTER_COMPONENT_SINT32", "D3D_REGISTER_COMPONENT_FLOAT32"};

const char* const kClasses[] = {"D3D_SVC_SCALAR", "D3D_SVC_VECTOR", "D3D_SVC_MATRIX_ROWS", "D3D_SVC_MATRIX_COLUMNS",
    "D3D_SVC_OBJECT", "D3D_SVC_STRUCT", "D3D_SVC_INTERFACE_CLASS", "D3D_SVC_INTERFACE_POINTER"};

const char* const kTypes[] = {"D3D_SVT_VOID", "D3D_SVT_BOOL", "D3D_SVT_INT", "D3D_SVT_FLOAT", "D3D_SVT_STRING",
    "D3D_SVT_TEXTURE", "D3D_SVT_TEXTURE1D", "D3D_SVT_TEXTURE2D", "D3D_SVT_TEXTURE3D", "D3D_SVT_TEXTURECUBE",
    "D3D_SVT_SAMPLER", "D3D_SVT_SAMPLER1D", "D3D_SVT_SAMPLER2D", "D3D_SVT_SAMPLER3D", "D3D_SVT_SAMPLERCUBE",
    "D3D_SVT_PIXELSHADER", "D3D_SVT_VERTEXSHADER", "D3D_SVT_PIXELFRAGMENT", "D3D_SVT_VERTEXFRAGMENT", "D3D_SVT_UINT",
    "D3D_SVT_UINT8", "D3D_SVT_GEOMETRYSHADER", "D3D_SVT_RASTERIZER", "D3D_SVT_DEPTHSTENCIL", "D3D_SVT_BLEND",
    "D3D_SVT_BUFFER", "D3D_SVT_CBUFFER", "D3D_SVT_TBUFFER", "D3D_SVT_TEXTURE1DARRAY", "D3D_SVT_TEXTURE2DARRAY",
    "D3D_SVT_RENDERTARGETVIEW", "D3D_SVT_DEPTHSTENCILVIEW", "D3D_SVT_TEXTURE2DMS", "D3D_SVT_TEXTURE2DMSARRAY",
    "D3D_SVT_TEXTURECUBEARRAY", "D3D_SVT_HULLSHADER", "D3D_SVT_DOMAINSHADER", "D3D_SVT_INTERFACE_POINTER",
    "D3D_SVT_COMPUTESHADER", "D3D_SVT_DOUBLE", "D3D_SVT_RWTEXTURE1D", "D3D_SVT_RWTEXTURE1DARRAY",
    "D3D_SVT_RWTEXTURE2D", "D3D_SVT_RWTEXTURE2DARRAY", "D3D_SVT_RWTEXTURE3D", "D3D_SVT_RWBUFFER",
    "D3D_SVT_BYTEADDRESS_BUFFER", "D3D_SVT_RWBYTEADDRESS_BUFFER", "D3D_SVT_STRUCTURED_BUFFER",
    "D3D_SVT_RWSTRUCTURED_BUFFER", "D3D_SVT_APPEND_STRUCTURED_BUFFER", "D3D_SVT_CONSUME_STRUCTURED_BUFFER",
    "D3D_SVT_MIN8FLOAT", "D3D_SVT_MIN10FLOAT", "D3D_SVT_MIN16FLOAT", "D3D_SVT_MIN12INT", "D3D_SVT_MIN16INT",
    "D3D_SVT_MIN16UINT"};
// Stops the build when an entry is lost or doubled in one of these three tables. It checks counts,
// not order.
static_assert(std::size(kTypes) == 58 && std::size(kInputTypes) == 12 && std::size(kDimensions) == 12);

// Names from the reflection go through here before they are formatted, so a %s argument is never a
// null pointer.
const char* OrNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

void Deeper(StringBuilder& text)
{
    text.indent += 2;
}

// Never below 0.
void Shallower(StringBuilder& text)
{
    text.indent = text.indent >= 2 ? text.indent - 2 : 0;
}

} // namespace

// Prints one type and calls itself for the member types, so nested structs go as deep as the
// shader declares them. With an indent of 4 on entry, the type's own line stands at 4, each
// member's name at 6 and that member's type at 8. The type must not be null.
int32_t DumpShaderType(ID3D11ShaderReflectionType* type, StringBuilder& text)
{
    const int32_t start = text.indent;
    D3D11_SHADER_TYPE_DESC desc = {};
    type->GetDesc(&desc);
    text.Format("class: %s, type: %s, rows: %d, cols: %d, elements: %d, members: %d, offset: %d, name: %s\n",
        NameIn(kClasses, desc.Class), NameIn(kTypes, desc.Type), int(desc.Rows), int(desc.Columns),
        int(desc.Elements), int(desc.Members), int(desc.Offset), OrNull(desc.Name));
    Deeper(text);
    // Direct3D reports 0 members for anything but a structure, which is what ends the recursion.
    for (UINT i = 0; i < desc.Members; ++i) {
        text.Format("Member %d: %s\n", int(i), OrNull(type->GetMemberTypeName(i)));
        Deeper(text);
        // The member's name is already written at this point, so a null member type leaves just
        // the name line.
        if (ID3D11ShaderReflectionType* member = type->GetMemberTypeByIndex(i))
            DumpShaderType(member, text);
        Shallower(text);
    }
    text.indent = start;
    return 0;
}

// Writes the variable's byte offset and size within its buffer, then its type one level deeper. A
// default value is noted as present, but its bytes are not printed. The variable must not be null.
int32_t DumpShaderVariable(uint32_t index, ID3D11ShaderReflectionVariable* variable, StringBuilder& text)
{
    const int32_t start = text.indent;
    D3D11_SHADER_VARIABLE_DESC desc = {};
    variable->GetDesc(&desc);
    text.Format("Variable %d, name: %s, offset: %d, size: %d, flags: 0x%08x, textures: %d,%d, samplers: %d,%d%s\n",
        int(index), OrNull(desc.Name), int(desc.StartOffset), int(desc.Size), desc.uFlags, int(desc.StartTexture),
        int(desc.TextureSize), int(desc.StartSampler), int(desc.SamplerSize), desc.DefaultValue ? ", default value" : "");
    Deeper(text);
    if (ID3D11ShaderReflectionType* type = variable->GetType())
        DumpShaderType(type, text);
    text.indent = start;
    return 0;
}

// The printed index is the buffer's position in the reflection's enumeration, not its register;
// the register shows up as the bind point on the matching resource line. The buffer must not be
// null.
int32_t DumpConstantBuffer(uint32_t index, ID3D11ShaderReflectionConstantBuffer* buffer, StringBuilder& text)
{
    const int32_t start = text.indent;
    D3D11_SHADER_BUFFER_DESC desc = {};
    buffer->GetDesc(&desc);
    text.Format("Constant buffer %d, name: %s, type: %d, variable count: %d, size: %d, flags: 0x%08x\n", int(index),
        OrNull(desc.Name), int(desc.Type), int(desc.Variables), int(desc.Size), desc.uFlags);
    Deeper(text);
    // A null variable is skipped without renumbering the others, because the loop index is what
    // gets printed.
    for (UINT i = 0; i < desc.Variables; ++i)
        if (ID3D11ShaderReflectionVariable* variable = buffer->GetVariableByIndex(i))
            DumpShaderVariable(i, variable, text);
    text.indent = start;
    return 0;
}

// The two summary lines use the indent the builder arrives with; the parts then start at 2, and
// the builder is left at 0 whatever it held before. Output parameters are counted in the summary
// but not listed.
int32_t DumpShaderReflectionTo(ID3D11ShaderReflection* reflection, StringBuilder& text)
{
    D3D11_SHADER_DESC desc = {};
    reflection->GetDesc(&desc);
    text.Format("Shader version: 0x%08x, creator: %s, flags: 0x%08x\n", desc.Version, OrNull(desc.Creator), desc.Flags);
    text.Format("Constant buffers: %d, bound resources: %d, input params: %d, output params: %d\n",
        int(desc.ConstantBuffers), int(desc.BoundResources), int(desc.InputParameters), int(desc.OutputParameters));
    text.indent = 2;
    for (UINT i = 0; i < desc.ConstantBuffers; ++i)
        if (ID3D11ShaderReflectionConstantBuffer* buffer = reflection->GetConstantBufferByIndex(i))
            DumpConstantBuffer(i, buffer, text);
    for (UINT i = 0; i < desc.BoundResources; ++i) {
        D3D11_SHADER_INPUT_BIND_DESC r = {};
        // A failed query drops this entry alone, and the later ones keep their own numbers.
        if (FAILED(reflection->GetResourceBindingDesc(i, &r)))
            continue;
        // A binding covers the slots from BindPoint to BindPoint + BindCount - 1: a texture array
        // bound at 3 with 4 slots takes t3 to t6.
        text.Format("Resource %d: %s, type %s, bind at %d, slots %d, flags 0x%08x, return type %s, dim %s, numSamples %d\n",
            int(i), OrNull(r.Name), NameIn(kInputTypes, r.Type), int(r.BindPoint), int(r.BindCount), r.uFlags,
            NameIn(kReturnTypes, r.ReturnType), NameIn(kDimensions, r.Dimension), int(r.NumSamples));
    }
    for (UINT i = 0; i < desc.InputParameters; ++i) {
        D3D11_SIGNATURE_PARAMETER_DESC p = {};
        if (FAILED(reflection->GetInputParameterDesc(i, &p)))
            continue;
        // The semantic name and index are printed as one word, so TEXCOORD with index 1 reads
        // TEXCOORD1.
        text.Format("InputParam %d: %s%d, register %d, systype %d, comp %s, stream %d\n", int(i),
            OrNull(p.SemanticName), int(p.SemanticIndex), int(p.Register), int(p.SystemValueType),
            NameIn(kComponents, p.ComponentType), int(p.Stream));
    }
    text.indent = 0;
    return 0;
}

int32_t DumpShaderReflection(ID3D11ShaderReflection* reflection)
{
    StringBuilder text;
    return DumpShaderReflectionTo(reflection, text);
}
