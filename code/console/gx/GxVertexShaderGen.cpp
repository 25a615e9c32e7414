// Vertex and geometry shader generation: inputs, position and normal transforms, the two colour channels
// with their lights, the texture-coordinate generators and the eye-space position for fog, then the
// widening stage for points and lines.
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxShaderGen.h"

namespace {

constexpr uint32_t kPosNormMatIndex = 0;
constexpr uint32_t kPosition = 9;
constexpr uint32_t kNormal = 10;
constexpr uint32_t kColor0 = 11;
constexpr uint32_t kTexCoord0 = 13;
constexpr uint32_t kLastAttribute = 20;

// Each attribute has a two-bit mode in the key; zero means the vertex does not carry it.
bool Present(const GxVertexShaderKey& key, uint32_t attribute)
{
    return GxGetBits(key.modes, 2 * attribute, 2) != 0;
}

struct ChannelPart {
    const char* rgbOrA;
    const char* type;
};

void Inputs(GxShaderTemplateWriter& t, const GxVertexShaderKey& key)
{
    const bool normalFromNbt = (key.flags & 1) != 0;
    int32_t loc = 0;
    for (uint32_t n = 0; n <= kLastAttribute; ++n) {
        if (!Present(key, n))
            continue;
        // The location advances for every present attribute, even one that renders no input, so it
        // equals the attribute's position among the present ones. With attributes 0, 9 and 13
        // present, the texture coordinate gets location 2.
        t.SetNumber("loc", loc++);
        if (n == kPosNormMatIndex) {
            t.Render("inPosNormMatIndex");
        } else if (n <= 8) {
            // Attributes 1 to 8 are numbered from zero in the shader's names, but the blend index
            // keeps the attribute's own number, as the BLENDINDICES semantic in the vertex layout
            // does.
            t.SetNumber("inTexMatNo", static_cast<int32_t>(n) - 1);
            t.SetNumber("inTexBlendIndicesNo", static_cast<int32_t>(n));
            t.Render("inTexMatIndex");
        } else if (n == kPosition) {
            t.Render("inPosition");
        } else if (n == kNormal) {
            // The normal of the normal-binormal-tangent attribute has no input of its own, but keeps its
            // place in the numbering.
            if (!normalFromNbt)
                t.Render("inNormal");
        } else if (n < kTexCoord0) {
            t.SetNumber("inColorNo", static_cast<int32_t>(n - kColor0));
            t.Render("inColor");
        } else {
            t.SetNumber("inTexCoordNo", static_cast<int32_t>(n - kTexCoord0));
            t.Render("inTexCoord");
        }
    }
}

// Material or ambient colour of one channel part: from the register, from the vertex colour that this
// channel takes, or, when the vertex has no such colour, from no source.
void ColorSource(GxShaderTemplateWriter& t, const GxVertexShaderKey& key, uint32_t channel, bool fromVertex,
                 const char* block, const char* fromRegisterPath, const char* fromVertexPath, const char* noSourcePath)
{
    if (!fromVertex) {
        t.Render(fromRegisterPath);
        t.Render(block);
        return;
    }
    // Looks for the present colour that has exactly `channel` present colours before it. Channel 1
    // with both colours in the vertex counts colour 0 first, then matches at j = 1 and uses vertex
    // colour 1; with a single colour in the vertex it finds no match and falls through to the
    // no-source block.
    uint32_t before = 0;
    for (uint32_t j = 0; j <= channel; ++j) {
        if (!Present(key, kColor0 + j))
            continue;
        if (before == channel) {
            t.SetNumber("vertexColorNo", static_cast<int32_t>(j));
            t.Render(fromVertexPath);
            t.Render(block);
            return;
        }
        ++before;
    }
    t.Render(noSourcePath);
    t.Render(block);
}

// Writes the colour or the alpha half of one channel from its 16-bit control, whose bit positions
// are those GxSetChannelControl packs. Template values stay set between calls, so the caller sets
// channelNo first and this sets the part's swizzle and type before any block is rendered. Inner
// blocks are rendered before the block that encloses them.
void ChannelColor(GxShaderTemplateWriter& t, const GxVertexShaderKey& key, uint32_t channel, uint32_t control,
                  const ChannelPart& part)
{
    t.Set("rgbOrA", part.rgbOrA);
    t.Set("type", part.type);
    ColorSource(t, key, channel, (control & 4) != 0, "rasterizedColor.channelColor.material",
                "rasterizedColor.channelColor.material.fromRegister",
                "rasterizedColor.channelColor.material.fromVertex",
                "rasterizedColor.channelColor.material.noSource");
    ColorSource(t, key, channel, (control & 2) != 0, "rasterizedColor.channelColor.ambient",
                "rasterizedColor.channelColor.ambient.fromRegister",
                "rasterizedColor.channelColor.ambient.fromVertex",
                "rasterizedColor.channelColor.ambient.noSource");
    // Lighting needs a normal, so a vertex without one gets no light blocks even when the control
    // enables them.
    if ((control & 1) != 0 && Present(key, kNormal)) {
        const uint32_t mask = (control >> 3) & 0xFF;
        const uint32_t diffuse = (control >> 11) & 3;
        const uint32_t attenuation = (control >> 13) & 3;
        for (uint32_t light = 0; light < 8; ++light) {
            if ((mask & (1u << light)) == 0)
                continue;
            t.SetNumber("lightNo", static_cast<int32_t>(light));
            // Diffuse function 0 leaves the term out, and 2 adds the clamp inside it, which is why
            // the clamp is rendered before its parent.
            if (diffuse != 0) {
                if (diffuse == 2)
                    t.Render("rasterizedColor.channelColor.lights.light.diffuseAtten.clamp");
                t.Render("rasterizedColor.channelColor.lights.light.diffuseAtten");
            }
            // Attenuation 0 selects the specular form and 1 the spot form; the other two values
            // add no attenuation block.
            if (attenuation == 0)
                t.Render("rasterizedColor.channelColor.lights.light.specularAtten");
            else if (attenuation == 1)
                t.Render("rasterizedColor.channelColor.lights.light.spotAtten");
            t.Render("rasterizedColor.channelColor.lights.light");
        }
        t.Render("rasterizedColor.channelColor.lights");
    }
    t.Render("rasterizedColor.channelColor");
}

// Builds one texture-coordinate generator from its packed word: the input, then the matrix, then
// the optional normalise step and the post matrix. srtgBefore is shared by all generators of a
// shader, so each generator of type 10 takes the next colour index: if generators 0 and 2 have
// that type, they get 0 and 1.
void TexCoordGen(GxShaderTemplateWriter& t, const GxVertexShaderKey& key, uint32_t g, int32_t& srtgBefore)
{
    const uint32_t word = key.texGens[g];
    t.SetNumber("outTexCoordNo", static_cast<int32_t>(g));
    t.SetNumber("outTexCoordBlendNo", static_cast<int32_t>(g) + 1);
    t.Render("output.outTexCoord");

    // The source ranges map to zero-based numbers: 4 to 11 become inTexNo 0 to 7, 12 to 18 become
    // inTexCoordNo 0 to 6, and 19 and 20 become inColorNo 0 and 1. A larger source selects no
    // specific input block.
    const uint32_t source = (word >> 4) & 0x1F;
    if (source <= 3) {
        static const char* const kPaths[4] = {"texCoordGen.input.pos", "texCoordGen.input.nrm",
                                              "texCoordGen.input.binrm", "texCoordGen.input.tangent"};
        t.Render(kPaths[source]);
    } else if (source <= 11) {
        t.SetNumber("inTexNo", static_cast<int32_t>(source) - 4);
        t.Render("texCoordGen.input.tex");
    } else if (source <= 18) {
        t.SetNumber("inTexCoordNo", static_cast<int32_t>(source) - 12);
        t.Render("texCoordGen.input.texCoord");
    } else if (source <= 20) {
        t.SetNumber("inColorNo", static_cast<int32_t>(source) - 19);
        t.Render("texCoordGen.input.color");
    }
    t.Render("texCoordGen.input");

    const uint32_t type = word & 0xF;
    const uint32_t matrix = (word >> 9) & 0x7F;
    // Attribute 1 + g carries a matrix index per vertex for generator g. When present it wins over
    // the matrix number in the word, the identity value 60 included.
    const bool indexed = Present(key, 1 + g);
    if (type == 0 || type == 1) {
        const bool twoRows = type == 1;
        if (indexed) {
            t.Render(twoRows ? "texCoordGen.mat2x4index" : "texCoordGen.mat3x4index");
        } else if (matrix == 60) {
            t.Render("texCoordGen.mat2x4identity");
        } else {
            t.SetNumber("matIndex", static_cast<int32_t>(matrix));
            t.Render(twoRows ? "texCoordGen.mat2x4" : "texCoordGen.mat3x4");
        }
    } else if (type == 10) {
        t.SetNumber("colorIndex", srtgBefore++);
        t.Render("texCoordGen.srtg");
    }

    if ((word & (1u << 16)) != 0)
        t.Render("texCoordGen.normalize");
    const uint32_t post = (word >> 17) & 0x7F;
    if (post == 125) {
        t.Render("texCoordGen.postmat3x4identity");
    } else {
        // Post matrices are numbered from 64, while their rows start at zero: 67 becomes row 3,
        // the same row GxLoadMatrix writes for id 67.
        t.SetNumber("postMatIndex", static_cast<int32_t>(post) - 64);
        t.Render("texCoordGen.postmat3x4");
    }
    t.Render("texCoordGen");
}

// Embeds the vertex shader's output block, so both stages declare the same interface; the caller
// must have rendered that block already. Only generator 0's word decides the offset block, through
// bit 25 for points and bit 24 for lines, and it is consulted only if a generator is in use.
void GeometryShader(GxShaderTemplateWriter& t, const GxVertexShaderKey& key, uint32_t primitive,
                    const String& vertexOutput, String& geometrySource)
{
    t.Clear();
    t.Set("VertexShaderOutput", vertexOutput.CStr());
    const uint32_t generators = (key.flags >> 1) & 15;
    const uint32_t offsetBit = primitive == kGxPoints ? 25 : 24;
    if (generators != 0 && (key.texGens[0] & (1u << offsetBit)) != 0)
        t.Render("texCoordOffsetEnabled");
    t.Render(primitive == kGxPoints ? "points" : "lines");
    geometrySource = t.RenderBody();
}

} // namespace

void GxGenerateVertexShader(GxShaderTemplateWriter* vertexTemplate, GxShaderTemplateWriter* geometryTemplate,
                            const GxVertexShaderKey& key, String& vertexSource, String& geometrySource)
{
    // Both results are emptied first, so a null vertex template yields two empty strings, and
    // geometrySource stays empty for primitives that need no widening.
    vertexSource = String();
    geometrySource = String();
    if (vertexTemplate == nullptr)
        return;
    GxShaderTemplateWriter& t = *vertexTemplate;
    t.Clear();
    Inputs(t, key);

    const bool matrixIndex = Present(key, kPosNormMatIndex);
    if (matrixIndex) {
        t.Render("positionMatIndexGen");
    } else {
        t.SetNumber("posMatIndex", static_cast<int32_t>((key.flags >> 5) & 0x7F));
        t.Render("positionGen");
    }
    if (Present(key, kNormal) && (key.flags & 1) == 0) {
        if (matrixIndex) {
            t.Render("normalMatIndexGen");
        } else {
            // Uses the low five bits of the position matrix index, which matches the id % 32 wrap
            // in GxLoadMatrix: index 33 selects normal row 1.
            t.SetNumber("normMatIndex", static_cast<int32_t>((key.flags >> 5) & 0x1F));
            t.Render("normalGen");
        }
        t.Render("output.outNormal");
    }

    static const ChannelPart kColor = {"xyz", "float3"};
    static const ChannelPart kAlpha = {"w", "float"};
    for (uint32_t channel = 0; channel < 2; ++channel) {
        t.SetNumber("channelNo", static_cast<int32_t>(channel));
        // The low half of the channel word controls colour and the high half alpha. Both channels
        // are written whatever the key holds.
        ChannelColor(t, key, channel, key.channels[channel] & 0xFFFF, kColor);
        ChannelColor(t, key, channel, key.channels[channel] >> 16, kAlpha);
        t.Render("rasterizedColor");
        t.Render("output.outColor");
    }

    const uint32_t generators = (key.flags >> 1) & 15;
    int32_t srtgBefore = 0;
    // The count field has four bits and can reach 15, so the second test keeps g within the eight
    // generators.
    for (uint32_t g = 0; g < generators && g < 8; ++g)
        TexCoordGen(t, key, g, srtgBefore);

    if ((key.flags & (1u << 22)) != 0) {
        t.Render("output.outEyeSpacePos");
        t.Render("eyeSpacePos");
    }
    // Must follow every output.* block above, and must come before the geometry shader reads this
    // block's text.
    t.Render("output");

    const uint32_t primitive = (key.flags >> 14) & 0xFF;
    if (GxPrimitiveHasGeometry(primitive) && geometryTemplate != nullptr)
        GeometryShader(*geometryTemplate, key, primitive, t.BlockText("output"), geometrySource);
    vertexSource = t.RenderBody();
}
