// The shader caches (text hash, compile once, failures remembered, entries that never move) and the
// loading of the shader templates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GxTestFixture.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxShaderCache.h"
#include "console/gx/GxShaderTemplates.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"
#include "GxWarningLog.h"

namespace {

// One record per compiler call. Text arguments are copied, so a record stays readable after the
// cache has let go of its source; the optional pointers are reduced to whether they were given at
// all.
struct CompileCall {
    std::string source;
    bool sourceNamed;
    // False both for a null macro list and for a list that holds nothing but its terminator, since
    // either one defines nothing.
    bool hasDefines;
    std::string entryPoint;
    std::string target;
    UINT flags1;
    UINT flags2;
};

// The compiler hook is a plain function without a context argument, so the fake has to leave its
// records in shared storage. That storage outlives a test, which is why SetUp empties it.
std::vector<CompileCall>& Calls()
{
    static std::vector<CompileCall> calls;
    return calls;
}

// Copies the terminating zero too, so the tests can read a blob as a C string. The blob's size is
// therefore the text length plus one, and its single reference goes to whoever receives the
// pointer.
ID3DBlob* BlobOf(const std::string& text)
{
    ID3DBlob* blob = nullptr;
    D3DCreateBlob(text.size() + 1, &blob);
    std::memcpy(blob->GetBufferPointer(), text.c_str(), text.size() + 1);
    return blob;
}

// Compiles any text without "error" in it to the code "code:<text>"; other text fails with a log.
HRESULT FakeCompileLogged(const void* source, size_t size, const char* name, const D3D_SHADER_MACRO* defines,
                    ID3DInclude*, const char* entryPoint, const char* target, UINT flags1, UINT flags2,
                    ID3DBlob** code, ID3DBlob** errors)
{
    // The source is delimited by its size, so the copy takes exactly that many bytes and does not
    // look for a terminator.
    const std::string text(static_cast<const char*>(source), size);
    Calls().push_back({text, name != nullptr, defines != nullptr && defines->Name != nullptr, entryPoint, target,
                       flags1, flags2});
    *code = nullptr;
    if (text.find("error") != std::string::npos) {
        *errors = BlobOf("line 2: unexpected token");
        return E_FAIL;
    }
    *errors = nullptr;
    *code = BlobOf("code:" + text);
    return S_OK;
}

// Bytes of code the stage's shader object was made from; 0 for an object of another kind.
size_t FakeCodeSize(ID3D11DeviceChild* shader)
{
    if (auto* vertex = dynamic_cast<FakeCode<ID3D11VertexShader>*>(shader))
        return vertex->code.size();
    if (auto* geometry = dynamic_cast<FakeCode<ID3D11GeometryShader>*>(shader))
        return geometry->code.size();
    if (auto* pixel = dynamic_cast<FakeCode<ID3D11PixelShader>*>(shader))
        return pixel->code.size();
    return 0;
}

// Swaps the process-wide compiler for the recording fake around each test. Caches are locals of
// the test bodies, so they are gone before TearDown puts the default compiler back and releases
// the device.
class GxShaderCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Calls().clear();
        GxShaderCache::SetCompiler(FakeCompileLogged);
        device = new FakeDevice();
    }
    void TearDown() override
    {
        GxShaderCache::SetCompiler(nullptr);
        // The device is reference counted: this gives back the reference that came with new, and
        // it must not be deleted directly.
        device->Release();
    }

    GxWarningLog warnings;
    FakeDevice* device = nullptr;
};

// Each step computes hash * 33 + byte modulo 2^64, with the byte taken as signed. For "ab\xFF"
// that is 97, then 97 * 33 + 98 = 3299, then 3299 * 33 - 1 = 108866. A lone 0x80 counts as -128
// and wraps to 2^64 - 128.
TEST_F(GxShaderCacheTest, HashIsTimes33PlusSignedBytesAndBucketUsesTheLowHalf)
{
    struct Case {
        std::string text;
        uint64_t hash;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 97},
        {"ab\xFF", (97ull * 33 + 98) * 33 - 1},
        {"\x80", 0ull - 128},
        // 33^13 passes 2^64, so this wraps.
        {"zzzzzzzzzzzzzz", 0x6469B13ECE80526Cull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GxShaderCache::HashText(c.text.data(), static_cast<uint32_t>(c.text.size())), c.hash) << c.text;
    // The shift by 22 keeps the top ten bits of a 32-bit product, so buckets run from 0 to 1023.
    // Hash 1 lands in bucket 632; hash 2 doubles the product, loses the carry and lands in 241.
    EXPECT_EQ(GxShaderCache::Bucket(1), 0x9E3779B9u >> 22);
    // This hash differs from 1 only above bit 31, yet shares its bucket. An equal bucket therefore
    // does not prove an equal hash, and a search has to compare the full value.
    EXPECT_EQ(GxShaderCache::Bucket(0x500000001ull), 0x9E3779B9u >> 22);
    EXPECT_EQ(GxShaderCache::Bucket(2), (2u * 0x9E3779B9u) >> 22);
}

TEST_F(GxShaderCacheTest, SameTextCompilesOnceWithTheStageProfile)
{
    struct Case {
        GxShaderStage stage;
        const char* profile;
    };
    for (const Case& c : {Case{GxStageVertex, "vs_5_0"}, Case{GxStageGeometry, "gs_5_0"}, Case{GxStagePixel, "ps_5_0"}}) {
        Calls().clear();
        GxShaderCache cache(c.stage);
        cache.SetDevice(device);
        // One device serves all three stages and its counter keeps running, so the shaders of this
        // stage are counted as a difference.
        const int shadersBefore = device->shadersMade;
        const int32_t first = cache.Compile("float4 main() : SV_Target { return 1; }");
        const int32_t other = cache.Compile("float4 main() : SV_Target { return 0; }");
        const int32_t again = cache.Compile("float4 main() : SV_Target { return 1; }");
        EXPECT_EQ(first, 0);
        EXPECT_EQ(other, 1);
        EXPECT_EQ(again, first);
        // Three requests but two distinct texts: the third is answered from the cache. Record 0
        // therefore belongs to the first text, which the checks below rely on.
        ASSERT_EQ(Calls().size(), 2u);
        EXPECT_EQ(Calls()[0].target, c.profile);
        EXPECT_EQ(Calls()[0].entryPoint, "main");
        EXPECT_EQ(Calls()[0].flags1, 0x8010u);
        EXPECT_EQ(Calls()[0].flags2, 0u);
        EXPECT_FALSE(Calls()[0].sourceNamed);
        EXPECT_FALSE(Calls()[0].hasDefines);
        EXPECT_EQ(device->shadersMade - shadersBefore, 2);

        const GxShaderCacheEntry* entry = cache.Entry(first);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->source.CStr(), "float4 main() : SV_Target { return 1; }");
        EXPECT_EQ(entry->hash, GxShaderCache::HashText(entry->source.CStr(), entry->source.Length()));
        ASSERT_NE(entry->code, nullptr);
        EXPECT_STREQ(static_cast<const char*>(entry->code->GetBufferPointer()),
                     "code:float4 main() : SV_Target { return 1; }");
        ASSERT_NE(entry->shader, nullptr);
        // Shows that the shader was made from the complete blob: 5 characters of "code:", 39 of
        // source and the terminator make 45 bytes. An object of an unknown kind would give 0 and
        // fail here.
        EXPECT_EQ(FakeCodeSize(entry->shader), entry->code->GetBufferSize());
        EXPECT_TRUE(warnings.Lines().empty());
    }
}

TEST_F(GxShaderCacheTest, FailedTextGetsAnEntryWithoutShaderAndIsNeverRecompiled)
{
    GxShaderCache cache(GxStagePixel);
    cache.SetDevice(device);
    const String bad("void main()\r\n{ error }\n");
    const int32_t index = cache.Compile(bad);
    EXPECT_EQ(index, 0);
    const GxShaderCacheEntry* entry = cache.Entry(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->code, nullptr);
    EXPECT_EQ(entry->shader, nullptr);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_EQ(warnings.Lines()[0], "Shader compile error: memory, entry point: main, target: ps_5_0\n"
                            "1\t: void main()\n"
                            "2\t: { error }\n"
                            "3\t: \n"
                            "line 2: unexpected token");

    // The failed entry is found by its text like a good one, so no counter moves: one compiler
    // call, one report, one entry. Without that, a broken shader would be compiled and reported
    // again at every request.
    EXPECT_EQ(cache.Compile(bad), index);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(warnings.Lines().size(), 1u);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(device->shadersMade, 0);
}

// Callers hold plain pointers to entries, so growth must not relocate them. With 1100 texts and
// 1024 possible buckets, some texts must also share a bucket and still be told apart.
TEST_F(GxShaderCacheTest, EntriesKeepTheirAddressesAsTheCacheGrowsPastItsFirstBlock)
{
    GxShaderCache cache(GxStageVertex);
    cache.SetDevice(device);
    std::vector<const GxShaderCacheEntry*> addresses;
    for (uint32_t i = 0; i < 1100; ++i) {
        const int32_t index = cache.Compile(String::Format("shader %u", i));
        ASSERT_EQ(index, static_cast<int32_t>(i));
        addresses.push_back(cache.Entry(index));
    }
    // A second pass, made after all growth, compares the pointers saved earlier and reads through
    // them, which would expose a moved entry that the first loop cannot notice.
    for (uint32_t i = 0; i < 1100; ++i) {
        ASSERT_EQ(cache.Entry(static_cast<int32_t>(i)), addresses[i]) << i;
        ASSERT_STREQ(addresses[i]->source.CStr(), String::Format("shader %u", i).CStr());
    }
    // The last valid index is 1099, so 1100 is the first one past the end. Both it and the
    // no-entry value give null instead of reading outside the storage.
    EXPECT_EQ(cache.Entry(1100), nullptr);
    EXPECT_EQ(cache.Entry(GxShaderCache::kNoEntry), nullptr);
    // Entries found again by text keep their index.
    EXPECT_EQ(cache.Compile("shader 1030"), 1030);
    EXPECT_EQ(Calls().size(), 1100u);
}

TEST_F(GxShaderCacheTest, RealCompilerBuildsAShader)
{
    // Undoes the fake that SetUp installed, so this text goes through the real compiler. The
    // device stays a fake one, so the code blob is the part that proves a compile took place.
    GxShaderCache::SetCompiler(nullptr);
    GxShaderCache vertex(GxStageVertex);
    vertex.SetDevice(device);
    const int32_t good = vertex.Compile("float4 main(float3 p : POSITION) : SV_Position { return float4(p, 1); }");
    ASSERT_NE(vertex.Entry(good), nullptr);
    EXPECT_NE(vertex.Entry(good)->code, nullptr);
    EXPECT_NE(vertex.Entry(good)->shader, nullptr);
    EXPECT_TRUE(warnings.Lines().empty());
}

// A stage without template generates empty text: its load named the missing file, so the text is kept as a
// failed entry without a compile and without a report that would blame an empty shader.
TEST_F(GxShaderCacheTest, EmptyTextIsAFailedEntryThatIsNeitherCompiledNorReported)
{
    GxShaderCache geometry(GxStageGeometry);
    geometry.SetDevice(device);
    const int32_t empty = geometry.Compile(String());
    ASSERT_NE(geometry.Entry(empty), nullptr);
    // The fake compiler accepts empty text, as it contains no "error", and would have returned
    // "code:". A null blob therefore means the compiler was not asked.
    EXPECT_EQ(geometry.Entry(empty)->code, nullptr);
    EXPECT_EQ(geometry.Entry(empty)->shader, nullptr);
    EXPECT_EQ(geometry.Compile(String()), empty);
    EXPECT_EQ(geometry.Count(), 1u);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(warnings.Lines().empty());
}

// Entries can also be added from finished code and a hash, without source text. When two share a
// hash, the one entered last answers lookups, while the earlier keeps its index and its shader.
TEST_F(GxShaderCacheTest, ReplayedEntriesAreFoundByHashAndTheLaterDuplicateWins)
{
    GxShaderCache cache(GxStagePixel);
    cache.SetDevice(device);
    const String text("float4 main() : SV_Target { return 2; }");
    const uint64_t hash = GxShaderCache::HashText(text.CStr(), text.Length());
    const int32_t first = cache.AppendCompiled(hash, BlobOf("one"));
    cache.EnterHash(hash, first);
    const int32_t second = cache.AppendCompiled(hash, BlobOf("two"));
    cache.EnterHash(hash, second);
    EXPECT_EQ(cache.Lookup(hash), second);
    // The replayed entries carry no source to compare with, so this match rests on the hash alone.
    // The empty call list confirms that nothing was compiled.
    EXPECT_EQ(cache.Compile(text), second);
    EXPECT_TRUE(Calls().empty());
    ASSERT_NE(cache.Entry(first), nullptr);
    EXPECT_NE(cache.Entry(first)->shader, nullptr);
    EXPECT_EQ(cache.Entry(first)->source.Length(), 0u);
}

class GxShaderTemplatesTest : public GxFixture {
protected:
    void TearDown() override
    {
        // The file system is shared by the whole process, so it is shut down here, before the base
        // fixture's own cleanup, to keep one test's archive from serving the next.
        FileSystem::Shutdown();
        GxFixture::TearDown();
    }

    OsLogCapture log;
};

TEST_F(GxShaderTemplatesTest, LoadsTheStagesWhoseFilesExistAndResetsThePipelineState)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("Shaders/VertexShaderTemplate.hlsl", "head $(name)\n<!-- BEGIN: part -->[$(name)]<!-- END: part -->.");
    archive->Add("Shaders/PixelShaderTemplate.hlsl", "pixel");
    // Both values are set away from their reset state first; otherwise the checks at the end would
    // pass even if loading left the state alone.
    state->pixelKey.alphaCompare = 0;
    state->pixel.tevStageCount = 3;

    GxLoadShaderTemplates();

    ASSERT_NE(state->templates[GxStageVertex], nullptr);
    EXPECT_EQ(state->templates[GxStageGeometry], nullptr);
    ASSERT_NE(state->templates[GxStagePixel], nullptr);
    const std::vector<std::string> opened = archive->Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "Shaders/VertexShaderTemplate.hlsl");
    EXPECT_EQ(opened[1], "Shaders/PixelShaderTemplate.hlsl");
    // Only the missing file is reported, by its name, to the person running the program.
    ASSERT_EQ(log.userLines.size(), 1u);
    // A search for the prefix that may match only at position 0, so the line must begin with the
    // file name. The wording of the reason after the colon is left open.
    EXPECT_EQ(log.userLines[0].rfind("Shaders/GeometryShaderTemplate.hlsl: ", 0), 0u);

    StringTemplate& vertex = *state->templates[GxStageVertex];
    // The variable is set before the blocks are emitted, and each emission appends another copy:
    // two calls give "[x][x]" between the fixed text before and after the block.
    vertex.SetVariable("name", "x");
    vertex.EmitBlock("part");
    vertex.EmitBlock("part");
    EXPECT_STREQ(vertex.GetText().CStr(), "head x\n[x][x].");
    EXPECT_STREQ(state->templates[GxStagePixel]->GetText().CStr(), "pixel");

    // 63 is 7 | 7 << 3: both comparisons are 7, which always passes, joined by logic operation 0.
    EXPECT_EQ(state->pixelKey.alphaCompare, 63u);
    EXPECT_EQ(state->pixel.tevStageCount, 0u);
}

// A template that is there but gives no text leaves its stage's every shader empty, which the cache keeps as
// failed without a word: the person running the program is told which file, once a load.
TEST_F(GxShaderTemplatesTest, AnEmptyOrUnreadableTemplateIsReportedByItsName)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("Shaders/VertexShaderTemplate.hlsl", "");
    archive->Add("Shaders/GeometryShaderTemplate.hlsl", "geometry");
    archive->Add("Shaders/PixelShaderTemplate.hlsl", "pixel");
    // The file can still be found but its content cannot be read, a different path from the empty
    // vertex file that must end in the same message.
    archive->FailReads("Shaders/PixelShaderTemplate.hlsl");

    GxLoadShaderTemplates();

    const std::vector<std::string> expected = {
        "Shaders/VertexShaderTemplate.hlsl: the shader template is empty or cannot be read, so the stage's shaders "
        "cannot be made",
        "Shaders/PixelShaderTemplate.hlsl: the shader template is empty or cannot be read, so the stage's shaders "
        "cannot be made",
    };
    // Comparing the whole list also fixes the order of the reports and shows that the good
    // geometry template, loaded between the two bad ones, is not mentioned.
    EXPECT_EQ(log.userLines, expected);
    ASSERT_NE(state->templates[GxStageGeometry], nullptr);
    EXPECT_STREQ(state->templates[GxStageGeometry]->GetText().CStr(), "geometry");
}

} // namespace
