/*
 * Presents the reflection data inside a compiled GLSL block through the D3D11 shader reflection
 * interfaces. Build must succeed first: it checks the block, walks its sections for the shader
 * stage and the reflection tables, then fills the sorted lists of resources, constant buffers and
 * inputs that the getters answer from. Each constant buffer holds variables, each variable a root
 * node, and each node a type that is either backed by a uniform record or, with a null record, a
 * structure made of member nodes. The block is not copied, and names and records point into it, so
 * it must outlive the reflection.
 */
#include "engine/render/GlslShaderReflection.h"

#include <algorithm>
#include <cstring>

const EngineTypeRecord GlslShaderReflection::kTypeRecord = {"GlslShaderReflection", nullptr};

namespace {

constexpr uint32_t kHeaderSize = 144;
constexpr uint32_t kSectionCountAt = 76;
constexpr uint32_t kSectionHeaderSize = 144;
constexpr uint32_t kSectionProgramCode = 0;
constexpr uint32_t kSectionReflection = 3;
constexpr uint32_t kBlockRecord = 108;
constexpr uint32_t kUniformRecord = 164;
constexpr uint32_t kInputRecord = 92;
constexpr uint32_t kStorageRecord = 108;
constexpr uint32_t kKindSampler = 1;
constexpr uint32_t kKindTexture = 3;
// Marks class, rows and columns as not applicable for type codes outside the scalar, vector and
// matrix ranges.
constexpr uint32_t kUnused = 0x7FFFFFFF;
constexpr char kMatrixPrefix[] = "hlslcc_mtx";

// Copies the bytes because records may start at any offset, where a direct 32-bit read could be
// misaligned. The caller must know that four bytes are readable.
uint32_t Word(const uint8_t* at)
{
    uint32_t value;
    memcpy(&value, at, 4);
    return value;
}

// Record fields.
uint32_t NameOffset(const uint8_t* record) { return Word(record); }
uint32_t UniformType(const uint8_t* u) { return Word(u + 40); }
uint32_t UniformBlock(const uint8_t* u) { return Word(u + 44); }
uint32_t UniformOffset(const uint8_t* u) { return Word(u + 48); }
uint32_t UniformArrayCount(const uint8_t* u) { return Word(u + 52); }
uint32_t UniformArrayStride(const uint8_t* u) { return Word(u + 56); }
uint32_t UniformStageMask(const uint8_t* u) { return Word(u + 68); }
// Bindings are one word per stage from byte 72. Stage must be at most 5, as stage 6 would land on
// byte 96, which holds the kind.
uint32_t UniformBinding(const uint8_t* u, uint32_t stage) { return Word(u + 72 + 4 * stage); }
uint32_t UniformKind(const uint8_t* u) { return Word(u + 96); }
bool UniformIsArray(const uint8_t* u) { return u[101] != 0; }
uint32_t BlockSize(const uint8_t* b) { return Word(b + 40); }
uint32_t BlockBinding(const uint8_t* b, uint32_t stage) { return Word(b + 52 + 4 * stage); }
uint32_t InputType(const uint8_t* i) { return Word(i + 40); }
uint32_t InputLocation(const uint8_t* i) { return Word(i + 48); }
// Here too stage stops at 5: that word is at byte 68, and the stage mask follows at 72.
uint32_t StorageBinding(const uint8_t* s, uint32_t stage) { return Word(s + 48 + 4 * stage); }
uint32_t StorageStageMask(const uint8_t* s) { return Word(s + 72); }

bool StartsWith(const String& text, const char* prefix)
{
    const uint32_t n = uint32_t(strlen(prefix));
    return text.Length() >= n && memcmp(text.CStr(), prefix, n) == 0;
}

// The decimal number that starts at position at of text (0 when none does).
uint32_t DecimalAt(const String& text, uint32_t at)
{
    uint32_t value = 0;
    // The cap on value ends the loop after at most six significant digits, so the multiplication
    // cannot overflow.
    for (uint32_t i = at; i < text.Length() && text.CStr()[i] >= '0' && text.CStr()[i] <= '9' && value < 100000; ++i)
        value = value * 10 + uint32_t(text.CStr()[i] - '0');
    return value;
}

// A table of the block: count records of recordSize from the section data's offset, all inside the block.
struct Table {
    const uint8_t* first = nullptr;
    uint32_t count = 0;
    uint32_t recordSize = 0;

    // The index is not checked against count. The product fits 32 bits for valid indices because
    // MakeTable has bounded the whole table by the block size.
    const uint8_t* operator[](uint32_t i) const { return first + i * recordSize; }
};

// countAt and offsetAt are byte positions in the reflection section's header. On failure out is
// left untouched.
bool MakeTable(const GlslShaderReflection& r, uint32_t countAt, uint32_t offsetAt, uint32_t recordSize, Table& out)
{
    const uint8_t* header = r.output + r.visitor.reflectionHeader;
    const uint32_t count = Word(header + countAt);
    // The sums are done in 64 bits so that a huge count or offset cannot wrap round and pass the
    // test. Three 164-byte records, for example, need 492 bytes after start.
    const uint64_t start = uint64_t(r.visitor.reflectionData) + Word(header + offsetAt);
    if (start + uint64_t(count) * recordSize > r.outputSize)
        return false;
    out = Table{r.output + start, count, recordSize};
    return true;
}

// Creates a node together with its type and links the two. A null uniform makes it a structure.
// The offset is left for the caller or SettleOffsets to set, and the caller must put the result
// into a RefPtr.
GlslShaderReflectionNode* NewNode(const String& name, GlslShaderReflection* reflection, const uint8_t* uniform,
    GlslShaderReflectionNode* parent)
{
    auto* node = new GlslShaderReflectionNode;
    node->fullName = name;
    node->shortName = GlslShortName(name);
    node->parent = parent;
    node->type = new GlslShaderReflectionType;
    node->type->reflection = reflection;
    node->type->uniform = uniform;
    node->type->owner = node;
    return node;
}

// Structure offsets from their members, and members sorted by offset, at every level.
void SettleOffsets(GlslShaderReflectionNode& node)
{
    GlslShaderReflectionType& type = *node.type;
    // A uniform's own offset was already set from its record by Build.
    if (type.uniform != nullptr)
        return;
    // Members go first, because the sort below compares offsets that nested structures only have
    // once they are settled.
    for (auto& member : type.members)
        SettleOffsets(*member);
    std::stable_sort(type.members.begin(), type.members.end(),
        [](const RefPtr<GlslShaderReflectionNode>& a, const RefPtr<GlslShaderReflectionNode>& b) { return a->offset < b->offset; });
    // After sorting, the first member has the lowest offset: members at 32 and 16 give the
    // structure 16.
    node.offset = type.members.IsEmpty() ? 0 : type.members[0]->offset;
}

// Tests the whole stage mask, so a uniform used only by another stage counts as used. A structure
// is used as soon as one member is.
bool AnyUsed(const GlslShaderReflectionNode& node)
{
    if (node.type->uniform != nullptr)
        return UniformStageMask(node.type->uniform) != 0;
    for (const auto& member : node.type->members)
        if (AnyUsed(*member))
            return true;
    return false;
}

} // namespace

// Turns a type code into its byte size, class, base type, rows, columns and register component.
// Codes below 48 are scalars and vectors, 48 to 56 are float matrices, and the rest get a
// placeholder of 4 bytes.
GlslTypeInfo GlslTypeOf(uint32_t code)
{
    using C = D3D_REGISTER_COMPONENT_TYPE;
    if (code < 48) {
        static const uint32_t kElement[12] = {1, 4, 1, 2, 8, 4, 1, 2, 8, 4, 2, 8};
        static const uint32_t kType[12] = {D3D_SVT_BOOL, D3D_SVT_INT, D3D_SVT_VOID, D3D_SVT_VOID, D3D_SVT_VOID,
            D3D_SVT_UINT, D3D_SVT_UINT8, D3D_SVT_VOID, D3D_SVT_VOID, D3D_SVT_FLOAT, D3D_SVT_VOID, D3D_SVT_DOUBLE};
        static const uint32_t kComponent[12] = {C(2), C(2), C(2), C(2), C(2), C(1), C(1), C(1), C(1), C(3), C(3), C(0)};
        // Codes run in groups of four, one per column count. Code 38 gives group 9 and 3 columns:
        // a float vector of 4 * 3 = 12 bytes.
        const uint32_t group = code / 4;
        const uint32_t columns = code % 4 + 1;
        return {kElement[group] * columns, columns == 1 ? uint32_t(D3D_SVC_SCALAR) : uint32_t(D3D_SVC_VECTOR),
            kType[group], 1, columns, kComponent[group]};
    }
    // Each row is byte size, rows, columns, indexed by code - 48. Code 54 picks {48, 3, 4}.
    static const uint32_t kMatrix[9][3] = {
        {16, 2, 2}, {36, 3, 3}, {64, 4, 4}, {24, 2, 3}, {32, 2, 4}, {24, 3, 2}, {48, 3, 4}, {32, 4, 2}, {48, 4, 3}};
    if (code <= 56) {
        const uint32_t* m = kMatrix[code - 48];
        return {m[0], D3D_SVC_MATRIX_COLUMNS, D3D_SVT_FLOAT, m[1], m[2], D3D_REGISTER_COMPONENT_UNKNOWN};
    }
    return {4, kUnused, D3D_SVT_VOID, kUnused, kUnused, D3D_REGISTER_COMPONENT_UNKNOWN};
}

// The sampled type follows from the code's range alone; the shape comes from GlslTextureDimension
// on the same code. Code 141, for instance, is a float 2D texture.
uint32_t GlslTextureReturnType(uint32_t code)
{
    if (code >= 140 && code <= 157)
        return D3D_RETURN_TYPE_FLOAT;
    if (code >= 158 && code <= 168)
        return D3D_RETURN_TYPE_SINT;
    if (code >= 169 && code <= 179)
        return D3D_RETURN_TYPE_UINT;
    return 0;
}

uint32_t GlslTextureDimension(uint32_t code)
{
    switch (code) {
    case 140: case 144: case 158: case 169: return D3D_SRV_DIMENSION_TEXTURE1D;
    case 141: case 145: case 159: case 170: return D3D_SRV_DIMENSION_TEXTURE2D;
    case 142: return D3D_SRV_DIMENSION_TEXTURE3D;
    case 143: case 152: case 161: case 172: return D3D_SRV_DIMENSION_TEXTURECUBE;
    case 146: case 148: case 162: case 173: return D3D_SRV_DIMENSION_TEXTURE1DARRAY;
    case 147: case 149: case 163: case 174: return D3D_SRV_DIMENSION_TEXTURE2DARRAY;
    case 150: case 164: case 175: return D3D_SRV_DIMENSION_TEXTURE2DMS;
    case 151: case 165: case 176: return D3D_SRV_DIMENSION_TEXTURE2DMSARRAY;
    case 153: case 166: case 177: return D3D_SRV_DIMENSION_BUFFER;
    case 156: case 157: case 168: case 179: return D3D_SRV_DIMENSION_TEXTURECUBEARRAY;
    // Codes inside the texture ranges that have no case here, such as 154, also end up as unknown.
    default: return D3D_SRV_DIMENSION_UNKNOWN;
    }
}

// Gives the name that lookups use: the matrix prefix with its dimensions and everything from the
// first bracket are removed. "hlslcc_mtx4x4World[0]" becomes "World".
String GlslShortName(const String& name)
{
    String rest = name;
    // The prefix has 10 characters and the dimensions, such as 4x4, take 3 more, so the real name
    // starts at 13. A name with nothing after that becomes empty.
    if (StartsWith(name, kMatrixPrefix))
        rest = name.Length() > 13 ? name.Substring(13, int32_t(name.Length()) - 13) : String();
    const char* bracket = strchr(rest.CStr(), '[');
    return bracket ? rest.Substring(0, int32_t(bracket - rest.CStr())) : rest;
}

HRESULT GlslcSectionVisitor::VisitProgramCode(uint32_t stageValue)
{
    stage = stageValue;
    // Stages 0 to 5 get one bit each, so stage 4 gives 16. The bound also keeps the shift within
    // range.
    stageMask = stageValue <= 5 ? 1u << stageValue : kAnyStage;
    return S_OK;
}

// Resolves an offset in the name pool to text inside the block. The pool's own offset is relative
// to the reflection data, and the result is null if the name starts outside the block.
const char* GlslShaderReflection::PoolName(uint32_t nameOffset) const
{
    const uint64_t pool = uint64_t(visitor.reflectionData) + Word(output + visitor.reflectionHeader + 104);
    const uint64_t at = pool + nameOffset;
    if (at >= outputSize)
        return nullptr;
    const char* text = reinterpret_cast<const char*>(output + at);
    // The terminator must lie inside the block too, otherwise later string calls would read past
    // its end.
    return memchr(text, 0, size_t(outputSize - at)) ? text : nullptr;
}

// Fails on a malformed block, but accepts one without a reflection section and leaves the lists
// empty. Results are meant for use only after S_OK.
HRESULT GlslShaderReflection::Build(const void* data, size_t size)
{
    output = static_cast<const uint8_t*>(data);
    if (output == nullptr || size < kHeaderSize || Word(output) != kGlslcOutputMagic)
        return E_FAIL;
    // Everything read lies within the block's own size, which the caller's size must cover.
    const uint32_t stored = Word(output + kGlslcOutputSizeOffset);
    if (stored < kHeaderSize || stored > size)
        return E_FAIL;
    outputSize = stored;

    const uint32_t sections = Word(output + kSectionCountAt);
    // Checks the complete section header table once, so the loop can read each header without
    // further tests.
    if (uint64_t(kHeaderSize) + uint64_t(sections) * kSectionHeaderSize > outputSize)
        return E_FAIL;
    for (uint32_t i = 0; i < sections; ++i) {
        const uint32_t header = kHeaderSize + i * kSectionHeaderSize;
        const uint32_t dataOffset = Word(output + header + 4);
        const uint32_t type = Word(output + header + 8);
        // Only the start is checked here; MakeTable and PoolName check the extent of what they
        // read.
        if (dataOffset > outputSize)
            return E_FAIL;
        // This section supplies the stage that selects bindings and filters resources below. If
        // several are present, the last one decides.
        if (type == kSectionProgramCode) {
            HRESULT visited = visitor.VisitProgramCode(Word(output + header + 44));
            if (visited < 0)
                return visited;
        } else if (type == kSectionReflection) {
            visitor.reflectionHeader = header;
            visitor.reflectionData = dataOffset;
        }
    }
    // Zero can mean "not found" because section headers start at byte 144 at the earliest.
    if (visitor.reflectionHeader == 0)
        return S_OK;

    Table blocks, uniforms, programInputs, storage;
    // The header holds a count and an offset word for each table. All four must fit before any
    // record is read.
    if (!MakeTable(*this, 44, 48, kBlockRecord, blocks) || !MakeTable(*this, 52, 56, kUniformRecord, uniforms) ||
        !MakeTable(*this, 60, 64, kInputRecord, programInputs) || !MakeTable(*this, 76, 80, kStorageRecord, storage))
        return E_FAIL;
    // Read only after the section loop, since the program code section may come after the
    // reflection section.
    const uint32_t stage = visitor.BindingStage();

    for (uint32_t i = 0; i < uniforms.count; ++i) {
        const uint8_t* u = uniforms[i];
        const uint32_t kind = UniformKind(u);
        // Plain uniforms are skipped here and collected with their blocks below. Samplers and
        // textures not counted for this stage are left out.
        if ((kind != kKindSampler && kind != kKindTexture) || !visitor.Counts(UniformStageMask(u)))
            continue;
        const char* name = PoolName(NameOffset(u));
        if (name == nullptr)
            return E_FAIL;
        if (kind == kKindSampler)
            resources.Append({name, UniformBinding(u, stage), D3D_SIT_SAMPLER, 0, 0});
        else
            resources.Append({name, UniformBinding(u, stage), D3D_SIT_TEXTURE, GlslTextureReturnType(UniformType(u)),
                GlslTextureDimension(UniformType(u))});
    }
    for (uint32_t i = 0; i < storage.count; ++i) {
        const uint8_t* s = storage[i];
        if (!visitor.Counts(StorageStageMask(s)))
            continue;
        const char* name = PoolName(NameOffset(s));
        if (name == nullptr)
            return E_FAIL;
        // Storage blocks are reported as structured buffers, with no return type.
        resources.Append({name, StorageBinding(s, stage), D3D_SIT_STRUCTURED, 0, D3D_SRV_DIMENSION_BUFFER});
    }

    for (uint32_t b = 0; b < blocks.count; ++b) {
        const uint8_t* block = blocks[b];
        const uint32_t binding = BlockBinding(block, stage);
        // The block has no slot in this stage, so it yields neither a resource nor a constant
        // buffer.
        if (binding == 0xFFFFFFFFu)
            continue;
        const char* blockName = PoolName(NameOffset(block));
        if (blockName == nullptr)
            return E_FAIL;
        resources.Append({blockName, binding, D3D_SIT_CBUFFER, 0, 0});
        RefPtr<GlslShaderReflectionConstantBuffer> buffer(new GlslShaderReflectionConstantBuffer);
        buffer->reflection = this;
        buffer->block = block;
        // Keeps the position in the block table, which uniforms refer to, because the buffers are
        // reordered later.
        buffer->index = b;
        for (uint32_t i = 0; i < uniforms.count; ++i) {
            const uint8_t* u = uniforms[i];
            // Membership is by block index only, without a stage filter. Unused variables
            // therefore stay listed and are told apart by the flag in GetDesc.
            if (UniformBlock(u) != b)
                continue;
            const char* text = PoolName(NameOffset(u));
            if (text == nullptr)
                return E_FAIL;
            StringArray parts;
            String(text).Split(String("."), parts, false);
            // An undotted name is a complete variable, with the record attached directly to its
            // root node.
            if (parts.Count() <= 1) {
                RefPtr<GlslShaderReflectionVariable> variable(new GlslShaderReflectionVariable);
                variable->reflection = this;
                variable->uniform = u;
                variable->root = NewNode(String(text), this, u, nullptr);
                variable->root->offset = UniformOffset(u);
                buffer->variables.Append(variable);
                continue;
            }
            // A dotted name: a member of the structure variable named by its first part.
            const String first = GlslShortName(parts[0]);
            // "light.color" creates the variable and "light.range" then finds it. As the short
            // name drops brackets, "lights[0].pos" and "lights[1].pos" also share one variable.
            GlslShaderReflectionVariable* owner = nullptr;
            for (auto& v : buffer->variables)
                if (v->root->shortName.Equal(first))
                    owner = v.Get();
            if (owner == nullptr) {
                RefPtr<GlslShaderReflectionVariable> variable(new GlslShaderReflectionVariable);
                variable->reflection = this;
                // The null record marks a structure, whose offset is known only after all its
                // members have been added.
                variable->root = NewNode(parts[0], this, nullptr, nullptr);
                buffer->variables.Append(variable);
                owner = variable.Get();
            }
            GlslShaderReflectionNode* parent = owner->root.Get();
            // Parts between the first and the last become sibling members of their own, as the names
            // give no nesting that the type can hold.
            for (uint32_t p = 1; p + 1 < parts.Count(); ++p)
                parent->type->members.Append(RefPtr<GlslShaderReflectionNode>(NewNode(parts[p], this, nullptr, parent)));
            // The leaf keeps just the last part as its full name, so a matrix prefix there is
            // still recognised by the type's GetDesc.
            RefPtr<GlslShaderReflectionNode> leaf(NewNode(parts[parts.Count() - 1], this, u, parent));
            leaf->offset = UniformOffset(u);
            parent->type->members.Append(leaf);
        }
        // Must come before the sort, which compares root offsets that structures get only here.
        for (auto& v : buffer->variables)
            SettleOffsets(*v->root);
        std::stable_sort(buffer->variables.begin(), buffer->variables.end(),
            [](const RefPtr<GlslShaderReflectionVariable>& a, const RefPtr<GlslShaderReflectionVariable>& b) {
                return a->root->offset < b->root->offset;
            });
        buffers.Append(buffer);
    }

    // Higher resource types come first, then lower slots, as long as slots stay below 256. A
    // sampler (type 3) at slot 0 has key -768, a texture (type 2) at slot 3 has -509, and a
    // constant buffer (type 0) at slot 2 has 2. The signed 64-bit arithmetic keeps the negative
    // keys in order.
    std::stable_sort(resources.begin(), resources.end(), [](const ResourceItem& a, const ResourceItem& b) {
        return int64_t(a.bindPoint) - 256 * int64_t(a.type) < int64_t(b.bindPoint) - 256 * int64_t(b.type);
    });
    // Uses the same order as the constant buffer entries in resources. Both lists start in table
    // order and both sorts are stable, so the two agree even when bindings are equal.
    std::stable_sort(buffers.begin(), buffers.end(),
        [stage](const RefPtr<GlslShaderReflectionConstantBuffer>& a, const RefPtr<GlslShaderReflectionConstantBuffer>& b) {
            return BlockBinding(a->block, stage) < BlockBinding(b->block, stage);
        });

    for (uint32_t i = 0; i < programInputs.count; ++i) {
        const uint8_t* record = programInputs[i];
        const char* text = PoolName(NameOffset(record));
        if (text == nullptr)
            return E_FAIL;
        String name(text);
        // At most one prefix is removed: "in_TEXCOORD1" becomes "TEXCOORD1".
        for (const char* prefix : {"in_", "vs_", "ds_", "gs_", "hs_"}) {
            if (StartsWith(name, prefix)) {
                name = name.Substring(3, int32_t(name.Length()) - 3);
                break;
            }
        }
        // Built-in inputs are renamed to the system value semantics that D3D callers look for.
        if (name.Equal(String("gl_VertexID")))
            name = "SV_VertexID";
        else if (name.Equal(String("gl_InstanceID")))
            name = "SV_InstanceID";
        else if (name.Equal(String("gl_PrimitiveID")))
            name = "SV_PrimitiveID";
        // Finds where the trailing digits begin, to split semantic name from index: "TEXCOORD1"
        // gives "TEXCOORD" and 1. Without digits the index is 0.
        uint32_t digits = name.Length();
        while (digits > 0 && name.CStr()[digits - 1] >= '0' && name.CStr()[digits - 1] <= '9')
            --digits;
        if (digits == 0)
            continue; // empty, or digits only
        uint32_t index = 0;
        // Stopping at 100000000 keeps index within 999999999, so it cannot overflow.
        for (uint32_t k = digits; k < name.Length() && index < 100000000; ++k)
            index = index * 10 + uint32_t(name.CStr()[k] - '0');
        inputs.Append({record, name.Substring(0, int32_t(digits)), index});
    }
    // Orders inputs by location, not by their place in the table.
    std::stable_sort(inputs.begin(), inputs.end(),
        [](const InputItem& a, const InputItem& b) { return InputLocation(a.record) < InputLocation(b.record); });
    return S_OK;
}

HRESULT GlslShaderReflection::GetDesc(D3D11_SHADER_DESC* desc)
{
    if (desc == nullptr)
        return E_INVALIDARG;
    // Only the three counts below are filled in; every other field reads as zero.
    memset(desc, 0, sizeof *desc);
    desc->ConstantBuffers = buffers.Count();
    desc->BoundResources = resources.Count();
    desc->InputParameters = inputs.Count();
    return S_OK;
}

// Gives null past the end, so callers must test the result before using it.
ID3D11ShaderReflectionConstantBuffer* GlslShaderReflection::GetConstantBufferByIndex(UINT index)
{
    return index < buffers.Count() ? buffers[index].Get() : nullptr;
}

ID3D11ShaderReflectionConstantBuffer* GlslShaderReflection::GetConstantBufferByName(const char* name)
{
    for (auto& buffer : buffers) {
        const char* blockName = PoolName(NameOffset(buffer->block));
        if (name != nullptr && blockName != nullptr && strcmp(blockName, name) == 0)
            return buffer.Get();
    }
    return nullptr;
}

// BindCount is reported as 1 for every resource.
HRESULT GlslShaderReflection::GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc)
{
    if (desc == nullptr || index >= resources.Count())
        return E_INVALIDARG;
    const ResourceItem& r = resources[index];
    *desc = {r.name, D3D_SHADER_INPUT_TYPE(r.type), r.bindPoint, 1, 0, D3D_RESOURCE_RETURN_TYPE(r.returnType),
        D3D_SRV_DIMENSION(r.dimension), 0};
    return S_OK;
}

HRESULT GlslShaderReflection::GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc)
{
    if (desc == nullptr || index >= inputs.Count())
        return E_INVALIDARG;
    const InputItem& item = inputs[index];
    // The semantic name handed out below belongs to the stored item, so it lasts no longer than
    // the reflection. System values are recognisable by that name only, as the value type stays
    // undefined.
    const GlslTypeInfo info = GlslTypeOf(InputType(item.record));
    // One mask bit is set per four bytes: 12 bytes give 3 components and mask 7. From 8 components
    // on the mask is 0xFF, which also keeps the shift in range for a 64-byte matrix.
    const uint32_t components = info.size / 4;
    *desc = {item.semanticName.CStr(), item.semanticIndex, InputLocation(item.record), D3D_NAME_UNDEFINED,
        D3D_REGISTER_COMPONENT_TYPE(info.component), uint8_t(components >= 8 ? 0xFF : (1u << components) - 1), 0, 0};
    return S_OK;
}

// Searches the buffers in binding order, so the lowest slot wins when two buffers hold the same
// name.
ID3D11ShaderReflectionVariable* GlslShaderReflection::GetVariableByName(const char* name)
{
    for (auto& buffer : buffers)
        if (ID3D11ShaderReflectionVariable* v = buffer->GetVariableByName(name))
            return v;
    return nullptr;
}

HRESULT GlslShaderReflectionConstantBuffer::GetDesc(D3D11_SHADER_BUFFER_DESC* desc)
{
    if (desc == nullptr)
        return E_INVALIDARG;
    *desc = {reflection->PoolName(NameOffset(block)), D3D_CT_CBUFFER, variables.Count(), BlockSize(block), 0};
    return S_OK;
}

ID3D11ShaderReflectionVariable* GlslShaderReflectionConstantBuffer::GetVariableByIndex(UINT i)
{
    return i < variables.Count() ? variables[i].Get() : nullptr;
}

// Matches the short name, so "World" finds a variable stored as "hlslcc_mtx4x4World[0]".
ID3D11ShaderReflectionVariable* GlslShaderReflectionConstantBuffer::GetVariableByName(const char* name)
{
    for (auto& v : variables)
        if (name != nullptr && strcmp(v->root->shortName.CStr(), name) == 0)
            return v.Get();
    return nullptr;
}

HRESULT GlslShaderReflectionVariable::GetDesc(D3D11_SHADER_VARIABLE_DESC* desc)
{
    if (desc == nullptr)
        return E_INVALIDARG;
    const GlslShaderReflectionType& type = *root->type;
    uint32_t size = type.Size();
    // A structure's size is the span from its first to its last member, padding included, which
    // relies on members being sorted by offset. With 12 bytes at 16 and 16 bytes at 32 it is 16 +
    // 32 - 16 = 32, while Size() would give 28.
    if (type.uniform == nullptr && !type.members.IsEmpty()) {
        const GlslShaderReflectionNode& first = *type.members[0];
        const GlslShaderReflectionNode& last = *type.members[type.members.Count() - 1];
        size = last.type->Size() + last.offset - first.offset;
    }
    *desc = {root->shortName.CStr(), root->offset, size, AnyUsed(*root) ? 2u : 0u, nullptr, 0xFFFFFFFFu, 0,
        0xFFFFFFFFu, 0};
    return S_OK;
}

ID3D11ShaderReflectionType* GlslShaderReflectionVariable::GetType()
{
    return root->type.Get();
}

// For a structure this is the plain sum of its members, without the gaps between them.
uint32_t GlslShaderReflectionType::Size() const
{
    if (uniform == nullptr) {
        uint32_t sum = 0;
        for (const auto& member : members)
            sum += member->type->Size();
        return sum;
    }
    const uint32_t size = GlslTypeOf(UniformType(uniform)).size;
    if (!UniformIsArray(uniform))
        return size;
    const uint32_t stride = UniformArrayStride(uniform);
    // The larger of size and stride counts per element: four 12-byte elements with stride 16 take
    // 64 bytes, and a stride of 0 falls back to the size. Totals beyond 32 bits are clamped below.
    const uint64_t total = uint64_t(std::max(size, stride)) * UniformArrayCount(uniform);
    return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(total);
}

HRESULT GlslShaderReflectionType::GetDesc(D3D11_SHADER_TYPE_DESC* desc)
{
    if (desc == nullptr)
        return E_INVALIDARG;
    memset(desc, 0, sizeof *desc);
    if (uniform == nullptr) {
        desc->Class = D3D_SVC_STRUCT;
        desc->Rows = 1;
        desc->Members = members.Count();
        // Counts four-byte words over all members, so 28 bytes give 7 columns. Offset stays zero
        // for structures, which return before it is set.
        desc->Columns = Size() / 4;
        return S_OK;
    }
    const GlslTypeInfo info = GlslTypeOf(UniformType(uniform));
    desc->Type = D3D_SHADER_VARIABLE_TYPE(info.type);
    // For these names the shape is taken from the name and not from the uniform's type code. In
    // "hlslcc_mtx4x3World" rows are read at position 10 and columns at 12, giving 4 and 3, and
    // Elements stays 0.
    if (StartsWith(owner->fullName, kMatrixPrefix)) {
        desc->Class = D3D_SVC_MATRIX_COLUMNS;
        desc->Rows = DecimalAt(owner->fullName, 10);
        desc->Columns = DecimalAt(owner->fullName, 12);
    } else {
        desc->Class = D3D_SHADER_VARIABLE_CLASS(info.varClass);
        desc->Rows = info.rows;
        desc->Columns = info.columns;
        desc->Elements = UniformIsArray(uniform) ? UniformArrayCount(uniform) : 0;
    }
    // Offsets are relative to the enclosing structure: a member at 32 in a structure at 16 reports
    // 16. A top-level variable reports 0, its place in the buffer being in the variable's own
    // description.
    desc->Offset = owner->parent != nullptr ? owner->offset - owner->parent->offset : 0;
    return S_OK;
}

ID3D11ShaderReflectionType* GlslShaderReflectionType::GetMemberTypeByIndex(UINT index)
{
    return index < members.Count() ? members[index]->type.Get() : nullptr;
}

// Looks only at direct members, by short name. A null name or no match gives null.
ID3D11ShaderReflectionType* GlslShaderReflectionType::GetMemberTypeByName(const char* name)
{
    for (auto& member : members)
        if (name != nullptr && strcmp(member->shortName.CStr(), name) == 0)
            return member->type.Get();
    return nullptr;
}

// The returned text belongs to the member node and is valid only as long as that node.
const char* GlslShaderReflectionType::GetMemberTypeName(UINT index)
{
    return index < members.Count() ? members[index]->shortName.CStr() : nullptr;
}
