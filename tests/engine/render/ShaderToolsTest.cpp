#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GlslcLibrary.h"
#include "engine/render/ShaderTools.h"
#include "platform/win32/Library.h"
#include "support/GlslcOutputWriter.h"
#include "support/engine/GlslcStubControl.h"
#include "support/ScopedEnvironment.h"

namespace {

// Compared character for character with the text that reached the library, so a changed space,
// line or order in the real header must be repeated here.
const std::string kHeader =
    "#version 450\n#extension GL_ARB_separate_shader_objects : enable\n"
    "#extension GL_ARB_explicit_attrib_location : require\n#extension GL_ARB_explicit_uniform_location : require\n"
    "#extension GL_ARB_shading_language_420pack : require\n#extension GL_EXT_gpu_shader4 : require\n"
    "#extension GL_NV_separate_texture_types : enable\n";

const char kHlsl[] = "float4 main(float4 p : POSITION) : SV_Position { return p; }";

// Uses the blob's own size, not the first zero byte, so a terminator counted in the blob stays in
// the string and can be checked.
std::string BlobText(ID3DBlob* blob)
{
    return std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
}

// The process-wide library table is loaded once per process by the first compile; each test settles
// that first load, then loads the table again under the environment it wants.
class ShaderTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlslcLibrary::EnsureLoaded();
        environment.Set("CONSOLE_SDK_ROOT", nullptr);
    }
    // Runs before the fixture's members are destroyed, so the library goes away while the output
    // buffer and the environment still exist.
    void TearDown() override { GlslcLibrary::Unload(); }

    // Loads the stand-in library and resets its record; null when it cannot be loaded.
    GlslcStubControl* LoadStub()
    {
        environment.Set("CONSOLE_SDK_ROOT", KVZ2_GLSLC_SDK_ROOT);
        if (!GlslcLibrary::Load())
            return nullptr;
        // The control function is found by name in the module just loaded, so this lookup has to
        // follow a successful Load.
        auto control = reinterpret_cast<GlslcStubControlFn>(GetProcAddress(GlslcLibrary::Get().module, "glslcStubControl"));
        GlslcStubControl* c = control();
        // The library's default options sit in the same record as the counters. They are set aside
        // and put back because the memset would wipe them, while the counts left by loading are
        // meant to go.
        const GlslcOptions defaults = c->defaults;
        memset(c, 0, sizeof *c);
        // 1 means success for these three steps; a test sets one of them to 0 to make that step
        // fail.
        c->initializeResult = c->compileResult = c->writeResult = 1;
        c->infoLog = "";
        c->defaults = defaults;
        // Kept in a member because the record holds a bare pointer; a local vector would be gone
        // by the first compile.
        output = GlslcOutputWriter().Build();
        c->output = output.data();
        return c;
    }

    ScopedEnvironment environment;
    std::vector<uint8_t> output;
};

} // namespace

TEST_F(ShaderTools, WithoutTheSdkCompileShaderGivesExactlyD3DCompile)
{
    EXPECT_FALSE(GlslcLibrary::Load());
    // The second source does not parse, so the loop covers both a code blob and an error blob.
    for (const char* source : {kHlsl, "float4 main( : broken"}) {
        ID3DBlob* viaTools = nullptr;
        ID3DBlob* toolsErrors = nullptr;
        HRESULT tools = CompileShader(source, strlen(source), "s", nullptr, nullptr, "main", "vs_5_0", 0, 0, &viaTools, &toolsErrors);
        ID3DBlob* direct = nullptr;
        ID3DBlob* directErrors = nullptr;
        HRESULT expected = D3DCompile(source, strlen(source), "s", nullptr, nullptr, "main", "vs_5_0", 0, 0, &direct, &directErrors);
        EXPECT_EQ(tools, expected) << source;
        // Stops the test when just one of the two blobs exists, because the next check reads both.
        ASSERT_EQ(viaTools != nullptr, direct != nullptr);
        if (direct != nullptr) {
            EXPECT_EQ(BlobText(viaTools), BlobText(direct));
        }
        ASSERT_EQ(toolsErrors != nullptr, directErrors != nullptr);
        if (directErrors != nullptr) {
            EXPECT_EQ(BlobText(toolsErrors), BlobText(directErrors));
        }
        for (ID3DBlob* blob : {viaTools, toolsErrors, direct, directErrors})
            if (blob)
                blob->Release();
    }
    ID3DBlob* code = nullptr;
    // Unlike CompileShader, this call has no D3DCompile to fall back on, so valid HLSL still fails
    // here.
    EXPECT_EQ(CompileShaderGlsl(kHlsl, strlen(kHlsl), nullptr, "vs_5_0", 0, 0, &code, nullptr), E_FAIL);
    // A null source or a zero size is reported as a bad argument even with no library loaded, so
    // the arguments are judged first.
    EXPECT_EQ(CompileShaderGlsl(nullptr, 4, nullptr, "vs_5_0", 0, 0, &code, nullptr), E_INVALIDARG);
    EXPECT_EQ(CompileShaderGlsl(kHlsl, 0, nullptr, "vs_5_0", 0, 0, &code, nullptr), E_INVALIDARG);
}

TEST_F(ShaderTools, GlslSourceIsTheHeaderTheMacrosAndTheSource)
{
    GlslcStubControl* stub = LoadStub();
    ASSERT_TRUE(stub);
    EXPECT_EQ(stub->setAllocatorCalls, 0u) << "reset after loading";

    // The entry with a null name ends the list, as in D3DCompile.
    const D3D_SHADER_MACRO macros[] = {{"A", "1"}, {"B", "two"}, {nullptr, nullptr}};
    const char* source = "void main() {}\nextra";
    ID3DBlob* code = nullptr;
    // The size covers the first line only; a size with the top bit set takes the whole text.
    ASSERT_EQ(CompileShaderGlsl(source, 14, macros, "ps_5_0", 0, 0, &code, nullptr), S_OK);
    // The first line has 14 characters without its newline, so "\nextra" must not appear.
    EXPECT_EQ(std::string(stub->source), kHeader + "#define A 1\n#define B two\nvoid main() {}");
    // Header, macros and source arrive joined as one string, not as three.
    EXPECT_EQ(stub->sourceCount, 1u);
    code->Release();

    // A null name ends the list even when a definition stands beside it, so no #define line is
    // written.
    const D3D_SHADER_MACRO none[] = {{nullptr, "ignored"}};
    // Read as a length, the low bits would cut the text to "voi".
    ASSERT_EQ(CompileShaderGlsl(source, kZeroTerminatedSource | 3, none, "ps_5_0", 0, 0, &code, nullptr), S_OK);
    EXPECT_EQ(std::string(stub->source), kHeader + source);
    code->Release();
    // Both counts started at 0 in LoadStub, so equality means the two compiles closed what they
    // opened.
    EXPECT_EQ(stub->finalizeCalls, stub->initializeCalls);
    EXPECT_TRUE(stub->reallocateKeptBytes) << "the library's allocator keeps bytes through a reallocation";
}

TEST_F(ShaderTools, ProfilePrefixChoosesTheStage)
{
    GlslcStubControl* stub = LoadStub();
    ASSERT_TRUE(stub);
    const std::pair<const char*, uint32_t> stages[] = {
        {"vs_5_0", 0}, {"ps_5_0", 1}, {"cs_5_0", 5}, {"gs_5_0", 2}, {"hs_5_0", 3}, {"ds_5_0", 4}};
    for (const auto& [profile, stage] : stages) {
        ID3DBlob* code = nullptr;
        ASSERT_EQ(CompileShaderGlsl("x", 1, nullptr, profile, 0, 0, &code, nullptr), S_OK) << profile;
        EXPECT_EQ(stub->stage, stage) << profile;
        code->Release();
    }
    // Taken before the unknown profile is tried, to show that it is refused without a compile in
    // the library.
    const uint32_t compiles = stub->compileCalls;
    ID3DBlob* code = nullptr;
    EXPECT_EQ(CompileShaderGlsl("x", 1, nullptr, "lib_6_3", 0, 0, &code, nullptr), E_FAIL);
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(stub->compileCalls, compiles);
    EXPECT_EQ(stub->finalizeCalls, stub->initializeCalls);

    // CompileShader then falls back to D3DCompile with the caller's arguments.
    ID3DBlob* direct = nullptr;
    // The expected code comes from a real call with the same arguments, so the test does not fix
    // which error D3DCompile picks.
    HRESULT expected = D3DCompile(kHlsl, strlen(kHlsl), "s", nullptr, nullptr, "main", "xs_5_0", 0, 0, &direct, nullptr);
    EXPECT_EQ(CompileShader(kHlsl, strlen(kHlsl), "s", nullptr, nullptr, "main", "xs_5_0", 0, 0, &code, nullptr), expected);
}

TEST_F(ShaderTools, OptionWordsTakeTheFlagBits)
{
    // Running with all-ones and all-zero defaults separates kept bits from forced ones. With zero
    // defaults word 2 still holds 0x17, so those bits are set by the tools; flags1 of 1 adds
    // 0x200. Word 3 keeps its defaults from bit 3 up: all ones become 0xFFFFFFF8 with flags2 of 0
    // and 0xFFFFFFFE with 7.
    struct Case {
        uint32_t defaults;
        UINT flags1;
        UINT flags2;
        uint32_t word2;
        uint32_t word3;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 0, 0, 0xE3FC0017u, 0xFFFFFFF8u},
        {0xFFFFFFFFu, 5, 7, 0xE7FE0215u, 0xFFFFFFFEu},
        {0x00000000u, 1, 0, 0x00000217u, 0x00000000u},
        {0x00000000u, 4, 2, 0x04000017u, 0x00000002u},
    };
    GlslcStubControl* stub = LoadStub();
    ASSERT_TRUE(stub);
    for (const Case& c : cases) {
        // Written into the record before the compile, since the options sent to the library start
        // from these defaults.
        for (uint32_t& word : stub->defaults.words)
            word = c.defaults;
        ID3DBlob* code = nullptr;
        ASSERT_EQ(CompileShaderGlsl("x", 1, nullptr, "vs_5_0", c.flags1, c.flags2, &code, nullptr), S_OK);
        code->Release();
        EXPECT_EQ(stub->options.words[2], c.word2) << c.flags1 << ' ' << c.flags2;
        EXPECT_EQ(stub->options.words[3], c.word3) << c.flags1 << ' ' << c.flags2;
        EXPECT_EQ(stub->options.words[4], c.defaults) << "other words stay";
    }
}

TEST_F(ShaderTools, CompileOutputsBecomeBlobs)
{
    GlslcStubControl* stub = LoadStub();
    ASSERT_TRUE(stub);
    GlslcOutputWriter writer;
    writer.uniforms = {{"u", 39, 0, 0, 1, {}, 0}};
    writer.blocks = {{"B", 16, {0, 0, 0, 0, 0, 0}}};
    // The assignment can replace the vector's storage, so the record's pointer has to be set again
    // afterwards.
    output = writer.Build();
    stub->output = output.data();

    ID3DBlob* code = nullptr;
    // "x" is not valid HLSL, so S_OK shows that the library made the result and D3DCompile was not
    // used.
    ASSERT_EQ(CompileShader("x", 1, "s", nullptr, nullptr, "main", "vs_5_0", 0, 0, &code, nullptr), S_OK);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(code->GetBufferPointer()),
                  static_cast<uint8_t*>(code->GetBufferPointer()) + code->GetBufferSize()),
        output);
    code->Release();

    // A debug compile writes the outputs for the debugger first; a refusal gives no blob.
    ASSERT_EQ(CompileShaderGlsl("x", 1, nullptr, "vs_5_0", 1, 0, &code, nullptr), S_OK);
    // The plain compile above wrote nothing, or the count would be 2.
    EXPECT_EQ(stub->writeCalls, 1u);
    code->Release();
    stub->writeResult = 0;
    EXPECT_EQ(CompileShaderGlsl("x", 1, nullptr, "vs_5_0", 1, 0, &code, nullptr), E_FAIL);
    // The variable still held the address of the released blob, so null here proves that a failing
    // call clears the caller's pointer.
    EXPECT_EQ(code, nullptr);

    // A failed compile hands out the log with its terminator.
    stub->compileResult = 0;
    stub->infoLog = "0:1: error: nothing here";
    ID3DBlob* errors = nullptr;
    EXPECT_EQ(CompileShaderGlsl("x", 1, nullptr, "vs_5_0", 0, 0, &code, &errors), E_FAIL);
    ASSERT_TRUE(errors);
    // The zero is appended as a character because one inside the literal would end the string
    // early.
    EXPECT_EQ(BlobText(errors), std::string("0:1: error: nothing here") + '\0');
    errors->Release();

    // A library that does not initialise compiles nothing.
    stub->initializeResult = 0;
    const uint32_t compiles = stub->compileCalls;
    // Compared below to show that a failed initialise is not followed by a finalize.
    const uint32_t finalized = stub->finalizeCalls;
    EXPECT_EQ(CompileShaderGlsl("x", 1, nullptr, "vs_5_0", 0, 0, &code, nullptr), E_FAIL);
    EXPECT_EQ(stub->compileCalls, compiles);
    EXPECT_EQ(stub->finalizeCalls, finalized);
}
