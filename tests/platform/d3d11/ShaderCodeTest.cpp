// The compiled-shader code format: same input, same bytes; malformed code is refused, never trusted.
#include "platform/d3d11/ShaderCode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills every table. The inputs, blocks and samplers have two entries each, the second with
// non-zero values, so a reader that loses its place after the first entry is noticed. The extra
// chunk's 3 bytes are not a whole word.
ShaderCode Sample()
{
    ShaderCode code;
    code.stage = ShaderCodeStage::Vertex;
    code.glsl = "#version 450\nvoid main() {}\n";
    code.inputs = {{"POSITION", 0, 0, ShaderInputType::Float}, {"BLENDINDICES", 3, 7, ShaderInputType::Uint}};
    code.blocks = {{"Globals", 0}, {"Lights", 5}};
    code.samplers = {{"SPIRV_Cross_Combinedtex0smp0", 0, 0}, {"fetch", 3, kNoSamplerSlot}};
    code.extra = {{ShaderCodeTag('R', 'E', 'F', 'L'), {1, 2, 3}}};
    return code;
}

// Overwrites four bytes in place, in host byte order; the offset must leave four bytes before the
// end.
void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

} // namespace

TEST(ShaderCode, WritesTheSameBytesAndReadsThemBack)
{
    const std::vector<uint8_t> bytes = WriteShaderCode(Sample());
    EXPECT_EQ(bytes, WriteShaderCode(Sample()));
    // Holds although the extra chunk carries 3 bytes, so the writer pads; reading must still give
    // back 3 bytes, not 4.
    EXPECT_EQ(bytes.size() % 4, 0u);
    ShaderCode read;
    ASSERT_TRUE(ReadShaderCode(bytes.data(), bytes.size(), read));
    const ShaderCode expected = Sample();
    EXPECT_EQ(read.stage, expected.stage);
    EXPECT_EQ(read.glsl, expected.glsl);
    ASSERT_EQ(read.inputs.size(), 2u);
    EXPECT_EQ(read.inputs[1].semantic, "BLENDINDICES");
    EXPECT_EQ(read.inputs[1].semanticIndex, 3u);
    EXPECT_EQ(read.inputs[1].location, 7u);
    EXPECT_EQ(read.inputs[1].type, ShaderInputType::Uint);
    ASSERT_EQ(read.blocks.size(), 2u);
    EXPECT_EQ(read.blocks[1].name, "Lights");
    EXPECT_EQ(read.blocks[1].slot, 5u);
    ASSERT_EQ(read.samplers.size(), 2u);
    EXPECT_EQ(read.samplers[1].samplerSlot, kNoSamplerSlot);
    ASSERT_EQ(read.extra.size(), 1u);
    EXPECT_EQ(read.extra[0].bytes, (std::vector<uint8_t>{1, 2, 3}));
    // Writing what was read covers the fields not compared one by one above.
    EXPECT_EQ(WriteShaderCode(read), bytes);
}

TEST(ShaderCode, RefusesMalformedCode)
{
    const std::vector<uint8_t> good = WriteShaderCode(Sample());
    ShaderCode read;
    // Tries every proper prefix, the empty one included.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(ReadShaderCode(good.data(), n, read)) << "truncated to " << n;
    EXPECT_FALSE(ReadShaderCode(nullptr, good.size(), read));

    // Offsets: 0 magic, 4 version, 8 stage, 12 chunk count, 16 first chunk tag ("GLSL"), 20 its size,
    // then the inputs chunk, whose count follows its 8-byte header.
    const size_t glslPadded = (Sample().glsl.size() + 3) & ~size_t(3);
    // The file header takes 16 bytes and the source chunk's header 8. The source is 28 characters,
    // already a multiple of 4, so the inputs chunk starts at 52.
    const size_t inputs = 24 + glslPadded;
    // Each row replaces one word. Past the inputs chunk's header and count, 12 bytes in, the first
    // record has its type at 8 and its name length at 12. The size 0xFFFFFFFF would round up to 0
    // in 32-bit arithmetic, and the count 0x40000000 times any multiple of 4 also wraps to 0. The
    // last value is the tag GLSL as a little-endian word, written over the inputs chunk's tag.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"magic", 0, 0x12345678},
        {"version", 4, 2},
        {"stage", 8, 3},
        {"chunk count too high", 12, 9},
        {"chunk count too low", 12, 4},
        {"source size past the end", 20, 0x7FFFFFFF},
        {"source size wraps", 20, 0xFFFFFFFF},
        {"input count past the chunk", inputs + 8, 0x40000000},
        {"input type", inputs + 12 + 8, 3},
        {"semantic length past the chunk", inputs + 12 + 12, 1000},
        {"a second source chunk", inputs, 0x4C534C47},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up.
        std::vector<uint8_t> bad = good;
        PutWord(bad, c.at, c.value);
        EXPECT_FALSE(ReadShaderCode(bad.data(), bad.size(), read)) << c.what;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ReadShaderCode(longer.data(), longer.size(), read)) << "bytes after the last chunk";

    // Dropping a string changes the size of its chunk, so these two cases are made through the
    // writer instead of by patching a word.
    ShaderCode empty = Sample();
    empty.glsl.clear();
    std::vector<uint8_t> noSource = WriteShaderCode(empty);
    EXPECT_FALSE(ReadShaderCode(noSource.data(), noSource.size(), read)) << "empty source";
    ShaderCode unnamed = Sample();
    unnamed.blocks[0].name.clear();
    std::vector<uint8_t> noName = WriteShaderCode(unnamed);
    EXPECT_FALSE(ReadShaderCode(noName.data(), noName.size(), read)) << "unnamed block";
}
