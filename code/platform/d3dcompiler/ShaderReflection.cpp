// D3DReflect over the reflection chunk of the compiled-shader code. Every object below the reflection
// is owned by it and answers through the tables read at creation; nothing is computed on demand.
#include "platform/d3d11/ComObject.h"
#include "platform/d3d11/ShaderCode.h"
#include "platform/d3dcompiler/D3DReflect.h"
#include "platform/d3dcompiler/ReflectionChunk.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// What a lookup that misses hands out: its descriptions fail and its children are misses too.
class MissingType final : public ID3D11ShaderReflectionType {
public:
    HRESULT GetDesc(D3D11_SHADER_TYPE_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionType* GetMemberTypeByIndex(UINT) override { return this; }
    ID3D11ShaderReflectionType* GetMemberTypeByName(const char*) override { return this; }
    const char* GetMemberTypeName(UINT) override { return nullptr; }
};
// One shared object serves each miss. It holds no state, and since lookups return it instead of
// null, a caller can chain calls and meet the failure only at GetDesc.
MissingType gMissingType;

class MissingVariable final : public ID3D11ShaderReflectionVariable {
public:
    HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionType* GetType() override { return &gMissingType; }
};
MissingVariable gMissingVariable;

class MissingBuffer final : public ID3D11ShaderReflectionConstantBuffer {
public:
    HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT) override { return &gMissingVariable; }
    ID3D11ShaderReflectionVariable* GetVariableByName(const char*) override { return &gMissingVariable; }
};
MissingBuffer gMissingBuffer;

// A variable's type has no members: structures are reflected as a whole.
class Type final : public ID3D11ShaderReflectionType {
public:
    // Keeps a reference, not a copy, so the ReflectedVariable must stay at its address for as long
    // as this object lives.
    explicit Type(const ReflectedVariable& v) : variable(v) {}
    HRESULT GetDesc(D3D11_SHADER_TYPE_DESC* desc) override
    {
        if (!desc)
            return E_INVALIDARG;
        *desc = {D3D_SHADER_VARIABLE_CLASS(variable.varClass), D3D_SHADER_VARIABLE_TYPE(variable.type), variable.rows,
            variable.columns, variable.elements, 0, 0, nullptr};
        return S_OK;
    }
    ID3D11ShaderReflectionType* GetMemberTypeByIndex(UINT) override { return &gMissingType; }
    ID3D11ShaderReflectionType* GetMemberTypeByName(const char*) override { return &gMissingType; }
    const char* GetMemberTypeName(UINT) override { return nullptr; }

private:
    const ReflectedVariable& variable;
};

class Variable final : public ID3D11ShaderReflectionVariable {
public:
    explicit Variable(const ReflectedVariable& v) : variable(v), type(v) {}
    HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) override
    {
        if (!desc)
            return E_INVALIDARG;
        // No texture or sampler lives inside a constant buffer: their ranges are empty.
        *desc = {variable.name.c_str(), variable.offset, variable.size, 0, nullptr, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0};
        return S_OK;
    }
    ID3D11ShaderReflectionType* GetType() override { return &type; }
    const std::string& Name() const { return variable.name; }

private:
    const ReflectedVariable& variable;
    Type type;
};

class Buffer final : public ID3D11ShaderReflectionConstantBuffer {
public:
    explicit Buffer(const ReflectedBuffer& b) : buffer(b)
    {
        // Each wrapper has its own allocation, so its address stays fixed while the vector grows,
        // and repeated lookups return the same object.
        for (const ReflectedVariable& v : b.variables)
            variables.push_back(std::make_unique<Variable>(v));
    }
    HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC* desc) override
    {
        if (!desc)
            return E_INVALIDARG;
        *desc = {buffer.name.c_str(), D3D_CT_CBUFFER, UINT(buffer.variables.size()), buffer.size, 0};
        return S_OK;
    }
    ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT index) override
    {
        // Variable and MissingVariable share only their interface, so one arm is cast to give the
        // conditional a common type.
        return index < variables.size() ? variables[index].get() : static_cast<ID3D11ShaderReflectionVariable*>(&gMissingVariable);
    }
    ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) override
    {
        Variable* found = Find(name);
        return found ? found : static_cast<ID3D11ShaderReflectionVariable*>(&gMissingVariable);
    }
    // Returns null on a miss, unlike the interface methods, so that Reflection::GetVariableByName
    // can tell a miss and go on to the next buffer. With duplicate names the first wins.
    Variable* Find(const char* name)
    {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined; a null name thus matches nothing.
        for (const auto& v : variables)
            if (name && v->Name() == name)
                return v.get();
        return nullptr;
    }
    const std::string& Name() const { return buffer.name; }

private:
    const ReflectedBuffer& buffer;
    std::vector<std::unique_ptr<Variable>> variables;
};

constexpr const char* kCreator = "HLSL to GLSL shader compiler";

// Owns the parsed code, the tables and the wrappers over them. The description methods fill the
// caller's struct with pointers into those tables, so names taken from them last only as long as
// this object.
class Reflection final : public ComObject<ID3D11ShaderReflection, IID_ID3D11ShaderReflection> {
public:
    explicit Reflection(ShaderCode c, ShaderReflectionData d) : code(std::move(c)), data(std::move(d))
    {
        // Walks the member, not the parameter d, which has been moved from. The wrappers refer to
        // these elements, so data.buffers must not be resized or reassigned later.
        for (const ReflectedBuffer& b : data.buffers)
            buffers.push_back(std::make_unique<Buffer>(b));
    }

    HRESULT GetDesc(D3D11_SHADER_DESC* desc) override
    {
        if (!desc)
            return E_INVALIDARG;
        // Indexed by the stage's numeric value, so the order must match that enumeration. The type
        // goes in the high half and major version 5 in bits 4 to 7: a vertex shader gives 1 << 16
        // | 5 << 4, or 0x10050.
        static const UINT kProgramType[] = {1, 2, 0}; // vertex, geometry, pixel
        *desc = {kProgramType[UINT(code.stage)] << 16 | 5u << 4, kCreator, 0, UINT(data.buffers.size()),
            UINT(data.resources.size()), UINT(code.inputs.size()), 0};
        return S_OK;
    }
    ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByIndex(UINT index) override
    {
        return index < buffers.size() ? buffers[index].get() : static_cast<ID3D11ShaderReflectionConstantBuffer*>(&gMissingBuffer);
    }
    ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByName(const char* name) override
    {
        for (const auto& b : buffers)
            if (name && b->Name() == name)
                return b.get();
        return &gMissingBuffer;
    }
    ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) override
    {
        // Buffers are searched in table order, so a name present in two of them yields the
        // variable of the earlier one.
        for (const auto& b : buffers)
            if (Variable* v = b->Find(name))
                return v;
        return &gMissingVariable;
    }
    HRESULT GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) override
    {
        if (!desc || index >= data.resources.size())
            return E_INVALIDARG;
        const ReflectedResource& r = data.resources[index];
        *desc = {r.name.c_str(), D3D_SHADER_INPUT_TYPE(r.type), r.bindPoint, r.bindCount, 0,
            D3D_RESOURCE_RETURN_TYPE(r.returnType), D3D_SRV_DIMENSION(r.dimension), r.samples};
        return S_OK;
    }
    // Only the vertex stage's inputs are recorded in the code; other stages report none.
    HRESULT GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override
    {
        if (!desc || index >= code.inputs.size())
            return E_INVALIDARG;
        const ShaderCodeInput& in = code.inputs[index];
        static const D3D_REGISTER_COMPONENT_TYPE kComponent[] = {
            D3D_REGISTER_COMPONENT_FLOAT32, D3D_REGISTER_COMPONENT_UINT32, D3D_REGISTER_COMPONENT_SINT32};
        // Values 0, 1 and 2 select float, unsigned and signed from the table; the bound check
        // turns 3 or more into UNKNOWN instead of reading past its end.
        UINT type = UINT(in.type);
        *desc = {in.semantic.c_str(), in.semanticIndex, in.location, D3D_NAME_UNDEFINED,
            type < 3 ? kComponent[type] : D3D_REGISTER_COMPONENT_UNKNOWN, 0, 0, 0};
        return S_OK;
    }

private:
    ~Reflection() override = default;
    ShaderCode code;
    // Declared before buffers, so it is destroyed after them; the wrappers hold references into
    // it.
    ShaderReflectionData data;
    std::vector<std::unique_ptr<Buffer>> buffers;
};

} // namespace

// Parses the container, finds its one reflection chunk, decodes it and hands both results to a new
// Reflection. The null reset comes before the other checks, so each later failure leaves the
// caller with null rather than a stale pointer.
HRESULT D3DReflect(const void* data, size_t size, REFIID iid, void** reflector)
{
    if (!reflector)
        return E_INVALIDARG;
    *reflector = nullptr;
    if (!data || !size)
        return E_INVALIDARG;
    if (!(iid == IID_ID3D11ShaderReflection))
        return E_NOINTERFACE;
    ShaderCode code;
    if (!ReadShaderCode(data, size, code))
        return E_FAIL;
    const ShaderCodeChunk* chunk = nullptr;
    // Goes on after a match, so that a second reflection chunk is noticed.
    for (const ShaderCodeChunk& c : code.extra) {
        if (c.tag != kReflectionChunkTag)
            continue;
        if (chunk)
            return E_FAIL; // two answers to the same question
        chunk = &c;
    }
    ShaderReflectionData reflected;
    // The chunk points into code.extra, so it must be decoded before code is moved below.
    if (!chunk || !ReadReflectionChunk(chunk->bytes, reflected))
        return E_FAIL;
    // Building the wrappers allocates too; a failure there becomes a result code instead of an
    // exception leaving the call.
    try {
        *reflector = static_cast<ID3D11ShaderReflection*>(new Reflection(std::move(code), std::move(reflected)));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
