// The shader generators against an echo template that records every rendered block with the variables
// that held at that moment: block order, conditions and variable values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxShaderGen.h"
#include "GxShaderKeyWords.h"

namespace {

// A rendered block together with a full copy of the variables, so a value that is overwritten
// later can still be checked as it was at this rendering.
struct Emission {
    std::string path;
    std::map<std::string, std::string> variables;
};

// Stands in for the real template writer: the generators drive it through the same interface, and
// it writes down what they ask for instead of producing shader text. Tests then query the record
// by block path.
class EchoTemplate final : public GxShaderTemplateWriter {
public:
    // Drops the recorded blocks but keeps the variables, so on a reused writer a variable may
    // still hold a value from an earlier generation.
    void Clear() override { emissions.clear(); }
    void Set(const char* name, const char* value) override { variables[name] = value; }
    void Render(const char* path) override { emissions.push_back({path, variables}); }
    // Gives text that names its block, so a test can recognise it after it has been passed on to
    // another template as a variable.
    String BlockText(const char* path) override { return String(("text of " + std::string(path)).c_str()); }
    // A fixed result, so a source equal to "body" shows that the generator finished by rendering
    // the body, and an empty one that it did not.
    String RenderBody() override { return String("body"); }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const Emission& e : emissions)
            paths.push_back(e.path);
        return paths;
    }
    // The values a variable had at each rendering of a block.
    std::vector<std::string> Values(const std::string& path, const std::string& variable) const
    {
        std::vector<std::string> values;
        for (const Emission& e : emissions) {
            if (e.path == path) {
                auto it = e.variables.find(variable);
                // A missing variable still yields an entry. The list thus has one value per
                // rendering, and a forgotten assignment shows up as a visible mismatch.
                values.push_back(it != e.variables.end() ? it->second : "<unset>");
            }
        }
        return values;
    }
    // Works for any variable name, because Values adds one element per matching rendering whether
    // or not the variable is set.
    size_t Count(const std::string& path) const { return Values(path, "").size(); }

    std::vector<Emission> emissions;
    std::map<std::string, std::string> variables;
};

using Strings = std::vector<std::string>;

// A vertex key with the given attributes (direct), generator count, primitive and channel words.
GxVertexShaderKey VertexKey(std::initializer_list<uint32_t> attributes, uint32_t generators = 0,
                            uint32_t primitive = 0x90, uint32_t channel0 = 0, uint32_t channel1 = 0)
{
    GxVertexShaderKey key;
    GxResetVertexKey(key);
    // Every attribute has a two-bit mode at twice its number, and 1 marks it as direct: attribute
    // 9 occupies bits 18 and 19.
    for (uint32_t n : attributes)
        GxPutBits(key.modes, 2 * n, 2, 1);
    // Replaces the flags wholesale: generator count from bit 1, channel count 2 from bit 12,
    // primitive from bit 14. With the defaults this is 0x2000 | 0x240000 = 0x242000. Tests that
    // need bit 0, the normal matrix index from bit 5 or bit 22 add them afterwards.
    key.flags = generators << 1 | 2u << 12 | primitive << 14;
    key.channels[0] = channel0;
    key.channels[1] = channel1;
    return key;
}

// Each stage has its own writer, so a test can check that the geometry template was left untouched
// while the vertex one was used.
struct Generated {
    EchoTemplate vertex;
    EchoTemplate geometry;
    String vertexSource;
    String geometrySource;
};

void Generate(Generated& g, const GxVertexShaderKey& key)
{
    GxGenerateVertexShader(&g.vertex, &g.geometry, key, g.vertexSource, g.geometrySource);
}

TEST(GxVertexShaderGen, PositionAndColourKeyRendersInputsTransformAndBothChannelsWithoutLights)
{
    // Channel 0 colour from the vertex, channel 1 colour from the vertex too (it has no colour of its own).
    const uint32_t vertexMaterial = Channel(false, 0, 1);
    Generated g;
    // The low half of a channel word describes its colour and the high half its alpha. Channel 0
    // gets the vertex material in both halves, channel 1 only in its colour, so its alpha still
    // reads the register.
    Generate(g, VertexKey({9, 11}, 0, 0x90, vertexMaterial | vertexMaterial << 16, vertexMaterial));
    // Locations are handed out in order to the attributes that are present, not taken from their
    // numbers: 9 and 11 become 0 and 1.
    EXPECT_EQ(g.vertex.Values("inPosition", "loc"), Strings{"0"});
    EXPECT_EQ(g.vertex.Values("inColor", "loc"), Strings{"1"});
    EXPECT_EQ(g.vertex.Values("inColor", "inColorNo"), Strings{"0"});
    EXPECT_EQ(g.vertex.Values("positionGen", "posMatIndex"), Strings{"0"});
    EXPECT_EQ(g.vertex.Count("positionMatIndexGen"), 0u);
    EXPECT_EQ(g.vertex.Count("normalGen"), 0u);
    // Colour and alpha of each channel: material and ambient blocks, no lights.
    EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.material"), 4u);
    EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.ambient"), 4u);
    EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights"), 0u);
    // Both values come from channel 0, once for colour and once for alpha. Channel 1 asks for
    // attribute 12, which this key lacks, and takes the noSource block instead.
    EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor.material.fromVertex", "vertexColorNo"),
              (Strings{"0", "0"}));
    EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor.material.noSource", "channelNo"), Strings{"1"});
    // Fixes the nesting of the loops: channel 0 before channel 1, and within a channel the colour
    // before the alpha.
    EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor", "rgbOrA"), (Strings{"xyz", "w", "xyz", "w"}));
    EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor", "type"), (Strings{"float3", "float", "float3", "float"}));
    EXPECT_EQ(g.vertex.Values("rasterizedColor", "channelNo"), (Strings{"0", "1"}));
    EXPECT_EQ(g.vertex.Values("output.outColor", "channelNo"), (Strings{"0", "1"}));
    // Each sub-block comes right before its block; the body's blocks close the generation.
    const Strings paths = g.vertex.Paths();
    EXPECT_EQ(Strings(paths.begin(), paths.begin() + 5),
              (Strings{"inPosition", "inColor", "positionGen", "rasterizedColor.channelColor.material.fromVertex",
                       "rasterizedColor.channelColor.material"}));
    EXPECT_EQ(paths.back(), "output");
    EXPECT_STREQ(g.vertexSource.CStr(), "body");
    EXPECT_TRUE(g.geometrySource.IsEmpty());
    EXPECT_TRUE(g.geometry.emissions.empty());
}

TEST(GxVertexShaderGen, InputLocationsCountEveryPresentAttributeIncludingTheNormalOfTheNbtAttribute)
{
    Generated g;
    GxVertexShaderKey key = VertexKey({0, 2, 9, 10, 12, 13, 20});
    key.flags |= 1; // normal from the normal-binormal-tangent attribute
    // The seven attributes take locations 0 to 6 in ascending order. Attribute 10 uses up location
    // 3 without an inNormal block, which is why the colour is expected at 4 and not at 3.
    Generate(g, key);
    const Strings paths = g.vertex.Paths();
    ASSERT_GE(paths.size(), 6u);
    EXPECT_EQ(Strings(paths.begin(), paths.begin() + 6),
              (Strings{"inPosNormMatIndex", "inTexMatIndex", "inPosition", "inColor", "inTexCoord", "inTexCoord"}));
    EXPECT_EQ(g.vertex.Values("inPosNormMatIndex", "loc"), Strings{"0"});
    EXPECT_EQ(g.vertex.Values("inTexMatIndex", "loc"), Strings{"1"});
    // The numbers in names are counted from the first attribute of a kind: attribute 2 is texture
    // matrix 1, 12 is colour 1, and 13 and 20 are texture coordinates 0 and 7.
    EXPECT_EQ(g.vertex.Values("inTexMatIndex", "inTexMatNo"), Strings{"1"});
    EXPECT_EQ(g.vertex.Values("inTexMatIndex", "inTexBlendIndicesNo"), Strings{"2"});
    EXPECT_EQ(g.vertex.Values("inPosition", "loc"), Strings{"2"});
    EXPECT_EQ(g.vertex.Values("inColor", "loc"), Strings{"4"});
    EXPECT_EQ(g.vertex.Values("inColor", "inColorNo"), Strings{"1"});
    EXPECT_EQ(g.vertex.Values("inTexCoord", "loc"), (Strings{"5", "6"}));
    EXPECT_EQ(g.vertex.Values("inTexCoord", "inTexCoordNo"), (Strings{"0", "7"}));
    EXPECT_EQ(g.vertex.Count("positionMatIndexGen"), 1u);
    // No normal output from the NBT attribute.
    EXPECT_EQ(g.vertex.Count("normalMatIndexGen") + g.vertex.Count("normalGen") + g.vertex.Count("output.outNormal"), 0u);

    // The counterpart with bit 0 clear: the same attribute 10 now renders its input at location 1
    // and leads to a normal output, with matrix index 3 taken from the bits starting at 5.
    Generated plain;
    GxVertexShaderKey withNormal = VertexKey({9, 10});
    withNormal.flags |= 3u << 5;
    Generate(plain, withNormal);
    EXPECT_EQ(plain.vertex.Values("inNormal", "loc"), Strings{"1"});
    EXPECT_EQ(plain.vertex.Values("normalGen", "normMatIndex"), Strings{"3"});
    EXPECT_EQ(plain.vertex.Count("output.outNormal"), 1u);
}

TEST(GxVertexShaderGen, LightBlocksFollowTheMaskDiffuseAndAttenuationFunctions)
{
    // The expected counts are per generation, not per light: mask 0x05 selects lights 0 and 2, so
    // a clamped diffuse function gives two clamp and two diffuse blocks inside one lights block.
    struct Case {
        uint32_t control;
        bool normal;
        Strings lightNos;
        size_t clamps, diffuse, specular, spot, lightsBlocks;
    };
    // In these rows, diffuse function 2 adds a clamp, 1 is plain and 0 renders no diffuse block;
    // attenuation function 0 gives the specular block, 1 the spot block and 2 neither. An empty
    // mask still renders the enclosing lights block, with no light in it.
    const Case cases[] = {
        {Channel(true, 0, 0, 0x05, 2, 2), true, {"0", "2"}, 2, 2, 0, 0, 1},
        {Channel(true, 0, 0, 0x80, 1, 0), true, {"7"}, 0, 1, 1, 0, 1},
        {Channel(true, 0, 0, 0x02, 0, 1), true, {"1"}, 0, 0, 0, 1, 1},
        {Channel(true, 0, 0, 0x00, 2, 1), true, {}, 0, 0, 0, 0, 1},
        // Lighting without a normal attribute, and a mask without lighting, render no light blocks.
        {Channel(true, 0, 0, 0x05, 2, 2), false, {}, 0, 0, 0, 0, 0},
        {Channel(false, 0, 0, 0x05, 2, 2), true, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Generated g;
        // Only the colour part of channel 0 is lit.
        Generate(g, VertexKey(c.normal ? std::initializer_list<uint32_t>{9, 10} : std::initializer_list<uint32_t>{9}, 0,
                              0x90, c.control));
        // Attaches the control word to failures, as the checks are the same for every row and
        // would not tell which one failed.
        SCOPED_TRACE(c.control);
        EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor.lights.light", "lightNo"), c.lightNos);
        EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights.light.diffuseAtten.clamp"), c.clamps);
        EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights.light.diffuseAtten"), c.diffuse);
        EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights.light.specularAtten"), c.specular);
        EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights.light.spotAtten"), c.spot);
        EXPECT_EQ(g.vertex.Count("rasterizedColor.channelColor.lights"), c.lightsBlocks);
    }
}

TEST(GxVertexShaderGen, ColourSourceTakesTheChannelsOwnVertexColour)
{
    struct Case {
        std::initializer_list<uint32_t> attributes;
        const char* channel0;
        const char* channel1;
    };
    // Which sub-block and vertex colour each channel's material takes.
    const Case cases[] = {
        {{9, 11, 12}, "fromVertex 0", "fromVertex 1"},
        // Channel 0 only ever takes colour 0; channel 1 takes colour 1 only when colour 0 is there too.
        {{9, 12}, "noSource", "noSource"},
        {{9, 11}, "fromVertex 0", "noSource"},
        {{9}, "noSource", "noSource"},
    };
    // Fills only the low, colour half of each channel word, so the alpha halves stay zero and read
    // their registers.
    const uint32_t vertex = Channel(false, 1, 1);
    for (const Case& c : cases) {
        Generated g;
        Generate(g, VertexKey(c.attributes, 0, 0x90, vertex, vertex));
        Strings taken;
        // Walks the emissions in order instead of counting them, since the choice between the two
        // blocks must be matched to its channel. With alpha on registers, exactly two entries
        // remain: channel 0, then channel 1.
        for (const Emission& e : g.vertex.emissions) {
            if (e.path == "rasterizedColor.channelColor.material.fromVertex")
                taken.push_back("fromVertex " + e.variables.at("vertexColorNo"));
            else if (e.path == "rasterizedColor.channelColor.material.noSource")
                taken.push_back("noSource");
        }
        EXPECT_EQ(taken, (Strings{c.channel0, c.channel1}));
        // The alpha parts keep their register sources.
        EXPECT_EQ(g.vertex.Values("rasterizedColor.channelColor.ambient.fromRegister", "rgbOrA"), (Strings{"w", "w"}));
    }
    Generated registers;
    // With zero channel words the vertex colour is ignored even though attribute 11 is present.
    // Two channels with colour and alpha each give the four register blocks.
    Generate(registers, VertexKey({9, 11}));
    EXPECT_EQ(registers.vertex.Count("rasterizedColor.channelColor.material.fromRegister"), 4u);
    EXPECT_EQ(registers.vertex.Count("rasterizedColor.channelColor.ambient.fromRegister"), 4u);
}

TEST(GxVertexShaderGen, GeneratorsPickInputTransformNormalisationAndPostTransform)
{
    // Attribute 2 is the matrix index for generator 1, so that generator alone switches to the
    // indexed block. The 6 is the generator count, and each of the six words below exercises a
    // different path.
    GxVertexShaderKey key = VertexKey({2, 9, 10, 13}, 6);
    key.texGens[0] = TexGen(0, 0, 60);                 // 3x4 identity from the position
    key.texGens[1] = TexGen(1, 4, 30, 64, true);       // 2x4 with index attribute 2 present, normalised
    key.texGens[2] = TexGen(10, 19, 60);               // SRTG
    key.texGens[3] = TexGen(0, 13, 33, 70);            // 3x4 from generated coordinate 1
    key.texGens[4] = TexGen(10, 20, 60);               // second SRTG
    key.texGens[5] = TexGen(5, 25, 60, 36);            // bump type, source without a block
    Generated g;
    Generate(g, key);
    EXPECT_EQ(g.vertex.Values("output.outTexCoord", "outTexCoordNo"), (Strings{"0", "1", "2", "3", "4", "5"}));
    // This number runs one ahead of the coordinate it belongs to, in the same way as the blend
    // number of the matrix index inputs.
    EXPECT_EQ(g.vertex.Values("output.outTexCoord", "outTexCoordBlendNo"), (Strings{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(g.vertex.Count("texCoordGen.input.pos"), 1u);
    EXPECT_EQ(g.vertex.Values("texCoordGen.input.tex", "inTexNo"), Strings{"0"});
    EXPECT_EQ(g.vertex.Values("texCoordGen.input.color", "inColorNo"), (Strings{"0", "1"}));
    // Source 13 refers to the output of generator 1, not to a vertex input. This works because
    // generators are rendered in ascending order, so coordinate 1 exists before generator 3 reads
    // it.
    EXPECT_EQ(g.vertex.Values("texCoordGen.input.texCoord", "inTexCoordNo"), Strings{"1"});
    // The enclosing input block is rendered for all six generators, including the last, whose
    // source 25 contributes no sub-block.
    EXPECT_EQ(g.vertex.Count("texCoordGen.input"), 6u);
    // Matrix 60 selects the identity block for generator 0. Generators 2, 4 and 5 also carry 60
    // but are of other types, so they must not appear here.
    EXPECT_EQ(g.vertex.Values("texCoordGen.mat2x4identity", "outTexCoordNo"), Strings{"0"});
    EXPECT_EQ(g.vertex.Values("texCoordGen.mat2x4index", "outTexCoordNo"), Strings{"1"});
    EXPECT_EQ(g.vertex.Values("texCoordGen.mat3x4", "matIndex"), Strings{"33"});
    EXPECT_EQ(g.vertex.Count("texCoordGen.mat2x4") + g.vertex.Count("texCoordGen.mat3x4index"), 0u);
    EXPECT_EQ(g.vertex.Values("texCoordGen.srtg", "colorIndex"), (Strings{"0", "1"}));
    EXPECT_EQ(g.vertex.Values("texCoordGen.normalize", "outTexCoordNo"), Strings{"1"});
    // The index is the key's matrix number minus 64, as a signed value: 64, 70 and 36 give 0, 6
    // and -28. Unsigned arithmetic would print 4294967268 for the last one.
    EXPECT_EQ(g.vertex.Values("texCoordGen.postmat3x4", "postMatIndex"), (Strings{"0", "6", "-28"}));
    EXPECT_EQ(g.vertex.Count("texCoordGen.postmat3x4identity"), 3u);
    EXPECT_EQ(g.vertex.Count("texCoordGen"), 6u);
    EXPECT_EQ(g.vertex.Count("eyeSpacePos"), 0u);

    // Bit 22 adds the eye space position. Its two blocks must come before the final output block,
    // which closes the structure they contribute to.
    key.flags |= 1u << 22;
    Generated fog;
    Generate(fog, key);
    const Strings paths = fog.vertex.Paths();
    EXPECT_EQ(Strings(paths.end() - 3, paths.end()), (Strings{"output.outEyeSpacePos", "eyeSpacePos", "output"}));
}

TEST(GxVertexShaderGen, PointsAndLinesGetAGeometrySourceWithTheVertexOutputText)
{
    // Points and lines use different bits of a generator's word to ask for coordinate offsets: bit
    // 25 counts for points and bit 24 for the two line primitives. Each is also tried with the
    // other's bit, which must have no effect.
    struct Case {
        uint32_t primitive;
        uint32_t generators;
        uint32_t texGen0Flags;
        const char* block;
        bool offsets;
    };
    const Case cases[] = {
        {0xB8, 1, 1u << 25, "points", true},
        {0xB8, 1, 1u << 24, "points", false},
        {0xA8, 1, 1u << 24, "lines", true},
        {0xB0, 1, 1u << 25, "lines", false},
        {0xB0, 0, 3u << 24, "lines", false},
    };
    for (const Case& c : cases) {
        // The last row has no generators but both offset bits set in word 0: words beyond the
        // generator count must be ignored, so no offset block is expected.
        GxVertexShaderKey key = VertexKey({9}, c.generators, c.primitive);
        key.texGens[0] = TexGen(1, 4, 60) | c.texGen0Flags;
        Generated g;
        Generate(g, key);
        SCOPED_TRACE(c.primitive);
        EXPECT_STREQ(g.geometrySource.CStr(), "body");
        const Strings expected = c.offsets ? Strings{"texCoordOffsetEnabled", c.block} : Strings{c.block};
        EXPECT_EQ(g.geometry.Paths(), expected);
        // The geometry template receives the vertex template's output block as text, so both
        // stages declare the same structure. This is the echo writer's answer for the block named
        // "output".
        EXPECT_EQ(g.geometry.Values(c.block, "VertexShaderOutput"), Strings{"text of output"});
    }
    // These primitives need no expansion, so the geometry source must come back empty, which tells
    // the caller that the stage is not used.
    for (uint32_t primitive : {0x80u, 0x90u, 0x98u, 0xA0u}) {
        Generated g;
        Generate(g, VertexKey({9}, 0, primitive));
        EXPECT_TRUE(g.geometrySource.IsEmpty());
        EXPECT_TRUE(g.geometry.emissions.empty());
    }
}

TEST(GxVertexShaderGen, WithoutTemplatesTheSourcesAreEmpty)
{
    // The strings start out filled, so the test fails if a generator without a template returns
    // early and leaves the previous source in place. Primitive 0xB8 is one that would otherwise
    // ask for a geometry source.
    String vertex("old"), geometry("old");
    GxGenerateVertexShader(nullptr, nullptr, VertexKey({9}, 0, 0xB8), vertex, geometry);
    EXPECT_TRUE(vertex.IsEmpty());
    EXPECT_TRUE(geometry.IsEmpty());
    String pixel("old");
    GxPixelShaderKey key;
    GxResetPixelKey(key);
    GxGeneratePixelShader(nullptr, VertexKey({9}), key, pixel);
    EXPECT_TRUE(pixel.IsEmpty());
}

// ---- pixel side ----

GxPixelShaderKey PixelKey(uint32_t stages)
{
    GxPixelShaderKey key;
    GxResetPixelKey(key);
    // The stage count starts at bit 3. The rest of the key keeps its reset values, among them the
    // alpha comparison that lets every pixel pass.
    key.flags = stages << 3;
    return key;
}

TEST(GxPixelShaderGen, DefaultKeyRendersOnlyTheAlphaTestThatAlwaysPasses)
{
    EchoTemplate t;
    String source;
    // No stages, generators or normal, so no inputs or stage blocks are expected. The reset
    // comparison word 63 holds 7 in both comparison fields, rendered as "true", and operation 0,
    // rendered as "&&".
    GxGeneratePixelShader(&t, VertexKey({9, 11}), PixelKey(0), source);
    EXPECT_EQ(t.Paths(), Strings{"alpha_test"});
    EXPECT_EQ(t.Values("alpha_test", "alpha_test1"), Strings{"true"});
    EXPECT_EQ(t.Values("alpha_test", "alpha_test2"), Strings{"true"});
    EXPECT_EQ(t.Values("alpha_test", "alpha_op"), Strings{"&&"});
    EXPECT_STREQ(source.CStr(), "body");
}

TEST(GxPixelShaderGen, AlphaTestComparisonsAndLogicOperations)
{
    struct Case {
        uint32_t compare;
        const char* first;
        const char* second;
        const char* op;
    };
    // The first comparison sits in bits 0 to 2, the second in bits 3 to 5 and the operation from
    // bit 6. Even codes are tried as the first and odd ones as the second, so all eight occur. In
    // the last row operation 5 is reduced to 5 & 3 = 1, the "||".
    const Case cases[] = {
        {0 | 1 << 3 | 1 << 6, "false", "prev.a < alpha_ref1", "||"},
        {2 | 3 << 3 | 2 << 6, "prev.a == alpha_ref0", "prev.a <= alpha_ref1", "!="},
        {4 | 5 << 3 | 3 << 6, "prev.a > alpha_ref0", "prev.a != alpha_ref1", "=="},
        // Bit 8 names no console operation: its low two bits decide, whatever came before.
        {6 | 7 << 3 | 5 << 6, "prev.a >= alpha_ref0", "true", "||"},
    };
    // One writer serves all rows, and each check expects a single value. That holds only because
    // the generator clears the writer before it renders.
    EchoTemplate t;
    for (const Case& c : cases) {
        GxPixelShaderKey key = PixelKey(0);
        key.alphaCompare = c.compare;
        String source;
        GxGeneratePixelShader(&t, VertexKey({9}), key, source);
        EXPECT_EQ(t.Values("alpha_test", "alpha_test1"), Strings{c.first});
        EXPECT_EQ(t.Values("alpha_test", "alpha_test2"), Strings{c.second});
        EXPECT_EQ(t.Values("alpha_test", "alpha_op"), Strings{c.op});
    }
}

TEST(GxPixelShaderGen, InterpolantsDestinationAlphaAndFogFollowTheKeys)
{
    EchoTemplate t;
    String source;
    GxPixelShaderKey key = PixelKey(0);
    // Sets both destination alpha conditions, bits 8 and 9, and fog type 2, the linear one, in the
    // field from bit 10.
    key.flags |= 1u << 8 | 1u << 9 | 2u << 10;
    GxGeneratePixelShader(&t, VertexKey({9, 10}, 2), key, source);
    // Inputs are declared one generator at a time, each coordinate followed at once by its
    // normalised form. The eye space input appears late, just before the fog that reads it.
    EXPECT_EQ(t.Paths(), (Strings{"inNormal", "inTexCoord", "inTexCoordNorm", "inTexCoord", "inTexCoordNorm",
                                  "alpha_test", "outColor1", "destAlpha", "inEyeSpacePos", "linearFog"}));
    EXPECT_EQ(t.Values("inTexCoordNorm", "inTexCoordNo"), (Strings{"0", "1"}));

    // Destination alpha needs alpha writes; fog types other than linear render nothing.
    for (uint32_t flags : {1u << 9, 1u << 8, 1u << 8 | 1u << 9 | 4u << 10, 1u << 10}) {
        GxPixelShaderKey other = PixelKey(0);
        other.flags |= flags;
        GxGeneratePixelShader(&t, VertexKey({9}), other, source);
        const bool both = (flags & 0x300) == 0x300;
        EXPECT_EQ(t.Count("destAlpha"), both ? 1u : 0u);
        EXPECT_EQ(t.Count("linearFog"), 0u);
    }
}

TEST(GxPixelShaderGen, StageInputsTextureLookupsAndSwizzles)
{
    GxPixelShaderKey key = PixelKey(2);
    // Stage 0: A = TEXC, B = RASC, C = KONST (13), D = TEXA; alpha A = TEXA, B = RASA, C = KONST (30), D = A0.
    key.tevStages[0][0] = ColorWord(8, 10, 14, 9, 0, 0, 0, true, 0, 13);
    key.tevStages[0][1] = ColorWord(4, 5, 6, 1, 0, 0, 0, true, 0, 30);
    key.tevStages[0][2] = Order(1, 0, 5, 1, 2);
    // Stage 1: texture map 3 read through alpha input C only.
    key.tevStages[1][0] = ColorWord(15, 15, 15, 0);
    key.tevStages[1][1] = ColorWord(7, 7, 4, 0);
    key.tevStages[1][2] = Order(2, 3);
    // One byte per table, with two bits per component from the lowest up, where 0 to 3 stand for
    // x, y, z, w. 0xE4 is thus x, y, z, w, the identity used by tables 0 and 3.
    key.swapTables = 0xE4u | 0x1Bu << 8 | 0x60u << 16 | 0xE4u << 24;
    EchoTemplate t;
    String source;
    GxGeneratePixelShader(&t, VertexKey({9, 11}, 3), key, source);

    // One lookup per stage, at its first texture-reading input.
    EXPECT_EQ(t.Values("stage.tex", "argName"), (Strings{"A", "C"}));
    EXPECT_EQ(t.Values("stage.tex", "texNo"), (Strings{"0", "3"}));
    EXPECT_EQ(t.Values("stage.tex", "texCoordNo"), (Strings{"1", "2"}));
    EXPECT_EQ(t.Count("stage.tex.direct"), 2u);
    EXPECT_EQ(t.Count("stage.tex.indirect"), 0u);
    // Texture swizzle from table 2 (0x60: x, x, z, y), rasterised from table 1 (0x1B: w, z, y, x).
    EXPECT_EQ(t.Values("stage.arg.CC_TEXC", "swizzle"), Strings{"xxz"});
    EXPECT_EQ(t.Values("stage.arg.CC_TEXA", "swizzle"), Strings{"yyy"});
    // The two stages choose different tables: stage 0 takes the fourth letter of table 2, y, and
    // stage 1 falls back to table 0 with w.
    EXPECT_EQ(t.Values("stage.arg.CA_TEXA", "swizzle"), (Strings{"y", "w"}));
    EXPECT_EQ(t.Values("stage.arg.CC_RASC", "swizzle"), Strings{"wzy"});
    EXPECT_EQ(t.Values("stage.arg.CC_RASC", "colorNo"), Strings{"1"});
    EXPECT_EQ(t.Values("stage.arg.CA_RASA", "swizzle"), Strings{"x"});
    // Selections starting at 12 pick whole colours for the colour part, and those from 28 pick
    // alphas: 13 - 12 = 1 and 30 - 28 = 2.
    EXPECT_EQ(t.Values("stage.arg.CC_KONST", "ksel"), Strings{"konstColor[1].rgb"});
    EXPECT_EQ(t.Values("stage.arg.CA_KONST", "ksel"), Strings{"konstColor[2].a"});
    // One block per letter and stage, which covers the colour and the alpha input of that letter
    // together; hence eight for two stages, not sixteen.
    EXPECT_EQ(t.Values("stage.arg", "argName"), (Strings{"A", "B", "C", "D", "A", "B", "C", "D"}));
    EXPECT_EQ(t.Values("inTexture", "inTextureNo"), (Strings{"0", "3"}));
    // Textures are declared after the stages that use them.
    const Strings paths = t.Paths();
    // Which maps are needed is known only once all stages have been walked. With maps 0 and 3 in
    // use, the two declarations take the places just before the alpha test.
    EXPECT_EQ(paths[paths.size() - 3], "inTexture");
    EXPECT_EQ(paths.back(), "alpha_test");

    // With the identity table the letters are the plain ones.
    GxPixelShaderKey identity = PixelKey(1);
    identity.tevStages[0][0] = ColorWord(8, 9, 15, 15);
    identity.tevStages[0][1] = ColorWord(4, 7, 7, 7);
    identity.tevStages[0][2] = Order(0, 0);
    GxGeneratePixelShader(&t, VertexKey({9}), identity, source);
    EXPECT_EQ(t.Values("stage.arg.CC_TEXC", "swizzle"), Strings{"xyz"});
    EXPECT_EQ(t.Values("stage.arg.CC_TEXA", "swizzle"), Strings{"www"});
    EXPECT_EQ(t.Values("stage.arg.CA_TEXA", "swizzle"), Strings{"w"});
    // Three inputs of this stage read the texture, and they still share one lookup.
    EXPECT_EQ(t.Count("stage.tex"), 1u);
}

TEST(GxPixelShaderGen, KonstSelectionTexts)
{
    struct Case {
        uint32_t selection;
        const char* color;
        const char* alpha;
    };
    // Selections 0 to 7 are eighths counting down from 1.0. From 16 on, each group of four picks
    // one component of the four registers: 26 is 16 + 2 * 4 + 2, the blue of register 2. Rows 8
    // and 12 check that a selection without a meaning for a part gives "<error>" there, even if
    // the other part accepts it.
    const Case cases[] = {
        {0, "float3(1.0,1.0,1.0)", "1.0"},
        {7, "float3(1/8.0,1/8.0,1/8.0)", "1/8.0"},
        {8, "<error>", "<error>"},
        {12, "konstColor[0].rgb", "<error>"},
        {17, "konstColor[1].rrr", "konstColor[1].r"},
        {23, "konstColor[3].ggg", "konstColor[3].g"},
        {26, "konstColor[2].bbb", "konstColor[2].b"},
        {31, "konstColor[3].aaa", "konstColor[3].a"},
    };
    for (const Case& c : cases) {
        GxPixelShaderKey key = PixelKey(1);
        // The same selection goes to the colour and the alpha half, each with the constant as
        // input A, so one generation shows both texts.
        key.tevStages[0][0] = ColorWord(14, 15, 15, 15, 0, 0, 0, true, 0, c.selection);
        key.tevStages[0][1] = ColorWord(6, 7, 7, 7, 0, 0, 0, true, 0, c.selection);
        EchoTemplate t;
        String source;
        GxGeneratePixelShader(&t, VertexKey({9}), key, source);
        EXPECT_EQ(t.Values("stage.arg.CC_KONST", "ksel"), Strings{c.color}) << c.selection;
        EXPECT_EQ(t.Values("stage.arg.CA_KONST", "ksel"), Strings{c.alpha}) << c.selection;
    }
}

TEST(GxPixelShaderGen, OperationsBiasScaleClampAndOutputs)
{
    struct Case {
        uint32_t colorOp, bias, scale;
        Strings colorBlocks;
        // Null means that the block must not be rendered at all, which is then compared as an
        // empty list of values.
        const char* biasText;
        const char* scaleText;
    };
    // Bias 3 turns operations 2, 8 and 14 into comparisons with blocks of their own, while
    // operation 0 with bias 3 stays an addition without a bias block. Operation 9 has no block, so
    // nothing is expected for its colour part.
    const Case cases[] = {
        {0, 1, 1, {"stage.op.add_sub_color.bias", "stage.op.add_sub_color.scale", "stage.op.add_sub_color"}, "0.5", "2"},
        {1, 2, 2,
         {"stage.op.add_sub_color.sub", "stage.op.add_sub_color.bias", "stage.op.add_sub_color.scale",
          "stage.op.add_sub_color"},
         "-0.5", "4"},
        {0, 0, 3, {"stage.op.add_sub_color.scale", "stage.op.add_sub_color"}, nullptr, "0.5"},
        {0, 3, 0, {"stage.op.add_sub_color"}, nullptr, nullptr},
        {2, 3, 0, {"stage.op.comp_rgb8_max"}, nullptr, nullptr},
        {8, 3, 0, {"stage.op.comp_r8_gt"}, nullptr, nullptr},
        {14, 3, 0, {"stage.op.comp_rgb8_gt"}, nullptr, nullptr},
        {9, 3, 0, {}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        GxPixelShaderKey key = PixelKey(1);
        // Clamping is requested only for the additions, so the same table also checks that the
        // clamp block appears when its bit is set and stays away when it is not.
        key.tevStages[0][0] = ColorWord(15, 15, 15, 0, c.colorOp, c.bias, c.scale, c.colorOp == 0, 2);
        // Alpha: comparison 14 without clamp into REG2.
        key.tevStages[0][1] = ColorWord(7, 7, 7, 0, 14, 3, 0, false, 3);
        EchoTemplate t;
        String source;
        GxGeneratePixelShader(&t, VertexKey({9}), key, source);
        SCOPED_TRACE(c.colorOp);
        Strings expected = c.colorBlocks;
        expected.push_back("stage.op.comp_a8_gt");
        expected.push_back("stage.op");
        if (c.colorOp == 0)
            expected.push_back("stage.color_CLAMP");
        // Clamping comes before the results are stored, and both outputs come before the stage
        // block that encloses them.
        expected.insert(expected.end(), {"stage.color_OUT", "stage.alpha_OUT", "stage", "alpha_test"});
        const Strings paths = t.Paths();
        ASSERT_GE(paths.size(), expected.size());
        // Only the tail is compared, since the argument blocks before it are not the subject here.
        // The size check above keeps the start iterator from falling before the beginning of the
        // list.
        EXPECT_EQ(Strings(paths.end() - static_cast<long>(expected.size()), paths.end()), expected);
        EXPECT_EQ(t.Values("stage.op.add_sub_color.bias", "bias"), c.biasText ? Strings{c.biasText} : Strings{});
        EXPECT_EQ(t.Values("stage.op.add_sub_color.scale", "scale"), c.scaleText ? Strings{c.scaleText} : Strings{});
        // The destination fields hold 2 and 3, while the names count one lower: reg1 and reg2.
        EXPECT_EQ(t.Values("stage.color_OUT", "outReg"), Strings{"reg1"});
        EXPECT_EQ(t.Values("stage.alpha_OUT", "outReg"), Strings{"reg2"});
    }
}

TEST(GxPixelShaderGen, IndirectLookupScalesOffsetsAndModes)
{
    GxPixelShaderKey key = PixelKey(1);
    key.flags |= 2;
    // Indirect stage 1: coordinate 2, map 5, scale s 1 (1/2), scale t 3 (1/8).
    key.indirectStages[1] = 2 | 5u << 3 | 1u << 6 | 3u << 10;
    key.tevStages[0][0] = ColorWord(8, 15, 15, 15);
    key.tevStages[0][1] = ColorWord(7, 7, 7, 7);
    // The bits starting at 15 select indirect stage 1, bit 17 asks for the modifying mode, and the
    // field from bit 19 selects matrix 2, which is rendered as index 1.
    key.tevStages[0][2] = Order(0, 1) | 1u << 14 | 1u << 15 | 1u << 17 | 2u << 19;
    EchoTemplate t;
    String source;
    GxGeneratePixelShader(&t, VertexKey({9}, 3), key, source);
    EXPECT_EQ(t.Values("stage.tex.indirect.scaleS", "scaleS"), Strings{"0.500000"});
    EXPECT_EQ(t.Values("stage.tex.indirect.scaleT", "scaleT"), Strings{"0.125000"});
    EXPECT_EQ(t.Count("stage.tex.indirect.signedOffset"), 1u);
    EXPECT_EQ(t.Values("stage.tex.indirect.offsetScale", "matrixSel"), Strings{"1"});
    EXPECT_EQ(t.Count("stage.tex.indirect.modify"), 1u);
    EXPECT_EQ(t.Count("stage.tex.indirect.replace"), 0u);
    EXPECT_EQ(t.Values("stage.tex.indirect", "texNoIndirect"), Strings{"5"});
    EXPECT_EQ(t.Values("stage.tex.indirect", "texCoordNoIndirect"), Strings{"2"});
    // The indirect map 5 must be declared as well as map 1, which the stage samples directly;
    // leaving it out would make the lookup refer to an undeclared texture.
    EXPECT_EQ(t.Values("inTexture", "inTextureNo"), (Strings{"1", "5"}));
    const Strings paths = t.Paths();
    const Strings lookup = {"stage.tex.indirect.scaleS", "stage.tex.indirect.scaleT", "stage.tex.indirect.signedOffset",
                            "stage.tex.indirect.offsetScale", "stage.tex.indirect.modify", "stage.tex.indirect",
                            "stage.tex.direct", "stage.tex"};
    // Skips six blocks: three generators with a coordinate and its normalised form each. The
    // indirect part is complete before the direct lookup, because it changes the coordinate that
    // the lookup uses.
    EXPECT_EQ(Strings(paths.begin() + 6, paths.begin() + 6 + static_cast<long>(lookup.size())), lookup);

    // No scales, replace, and a matrix selection outside 1 to 3.
    key.indirectStages[1] = 2 | 5u << 3;
    // Bit 18 in place of 17 selects the replacing mode, and matrix selection 4 lies outside the
    // range that has an offset scale, so that block must disappear instead of being rendered with
    // a wrong index.
    key.tevStages[0][2] = Order(0, 1) | 1u << 14 | 1u << 15 | 1u << 18 | 4u << 19;
    GxGeneratePixelShader(&t, VertexKey({9}, 3), key, source);
    EXPECT_EQ(t.Count("stage.tex.indirect.scaleS") + t.Count("stage.tex.indirect.scaleT"), 0u);
    EXPECT_EQ(t.Count("stage.tex.indirect.offsetScale") + t.Count("stage.tex.indirect.signedOffset"), 0u);
    EXPECT_EQ(t.Count("stage.tex.indirect.replace"), 1u);
}

} // namespace
