// Pixel shader generation: interpolants, the combiner stages with their texture lookups (direct and
// indirect), inputs, operations, clamps and outputs, then the alpha test, the constant destination alpha
// and linear fog.
#include <cstdio>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxShaderGen.h"

namespace {

// Indexed by the four-bit argument code of the colour word, so the order is fixed; the cases in
// Input fill the placeholders for codes 8 to 11 and 14.
const char* const kColorArgPaths[16] = {
    "stage.arg.CC_CPREV", "stage.arg.CC_APREV", "stage.arg.CC_C0",   "stage.arg.CC_A0",
    "stage.arg.CC_C1",    "stage.arg.CC_A1",    "stage.arg.CC_C2",   "stage.arg.CC_A2",
    "stage.arg.CC_TEXC",  "stage.arg.CC_TEXA",  "stage.arg.CC_RASC", "stage.arg.CC_RASA",
    "stage.arg.CC_ONE",   "stage.arg.CC_HALF",  "stage.arg.CC_KONST", "stage.arg.CC_ZERO",
};

const char* const kAlphaArgPaths[8] = {
    "stage.arg.CA_APREV", "stage.arg.CA_A0",   "stage.arg.CA_A1",    "stage.arg.CA_A2",
    "stage.arg.CA_TEXA",  "stage.arg.CA_RASA", "stage.arg.CA_KONST", "stage.arg.CA_ZERO",
};

const char* const kArgNames[4] = {"A", "B", "C", "D"};

// Entry n stands for (8 - n) / 8, as a colour and as a single value: entry 3 is 5/8.
const char* const kKonstFractions[8][2] = {
    {"float3(1.0,1.0,1.0)", "1.0"},         {"float3(7/8.0,7/8.0,7/8.0)", "7/8.0"},
    {"float3(3/4.0,3/4.0,3/4.0)", "3/4.0"}, {"float3(5/8.0,5/8.0,5/8.0)", "5/8.0"},
    {"float3(0.5,0.5,0.5)", "0.5"},         {"float3(3/8.0,3/8.0,3/8.0)", "3/8.0"},
    {"float3(0.25,0.25,0.25)", "0.25"},     {"float3(1/8.0,1/8.0,1/8.0)", "1/8.0"},
};

const char* const kOutRegs[4] = {"prev", "reg0", "reg1", "reg2"};
const char* const kAlphaOps[4] = {"&&", "||", "!=", "=="};
// These serve as format strings for the reference number. The first and last have no placeholder,
// and the unused argument is then ignored.
const char* const kComparisons[8] = {
    "false", "prev.a < alpha_ref%d", "prev.a == alpha_ref%d", "prev.a <= alpha_ref%d",
    "prev.a > alpha_ref%d", "prev.a != alpha_ref%d", "prev.a >= alpha_ref%d", "true",
};

// Konst colour (alpha false) or alpha (alpha true) selection as text.
void SetKonst(GxShaderTemplateWriter& t, uint32_t selection, bool alpha)
{
    char text[24];
    if (selection < 8) {
        t.Set("ksel", kKonstFractions[selection][alpha ? 1 : 0]);
        return;
    }
    // Selections 8 to 11 name nothing for a colour, and 8 to 15 nothing for alpha.
    if (selection < (alpha ? 16u : 12u)) {
        t.Set("ksel", "<error>");
        return;
    }
    static const char* const kColorSwizzles[5] = {"rgb", "rrr", "ggg", "bbb", "aaa"};
    static const char* const kAlphaSwizzles[4] = {"r", "g", "b", "a"};
    // The selection has five bits, so group is at most 4. Selection 22 gives group 2 and register
    // 2: konstColor[2].ggg as a colour, konstColor[2].g as alpha. Alpha starts at 16, hence group
    // 1, which is why 1 is taken off its index.
    const uint32_t group = (selection - 12) / 4;
    const char* swizzle = alpha ? kAlphaSwizzles[group - 1] : kColorSwizzles[group];
    std::snprintf(text, sizeof text, "konstColor[%u].%s", static_cast<unsigned>(selection & 3), swizzle);
    t.Set("ksel", text);
}

// One swap table as shader text: the three colour letters, the alpha letter, and the alpha letter
// three times for colour arguments that read alpha.
struct Swizzle {
    char rgb[4];
    char alpha[2];
    char alpha3[4];
};

Swizzle SwizzleOf(uint32_t swapWord, uint32_t table)
{
    static const char kLetters[] = "xyzw";
    // Two bits per component, red lowest: 0xE4 gives "xyz" and "w", 0x1B gives "wzy" and "x". The
    // zeroed struct supplies the string ends.
    const uint32_t entry = (swapWord >> (8 * (table & 3))) & 0xFF;
    Swizzle s{};
    for (uint32_t i = 0; i < 3; ++i)
        s.rgb[i] = kLetters[(entry >> (2 * i)) & 3];
    const char a = kLetters[(entry >> 6) & 3];
    s.alpha[0] = a;
    s.alpha3[0] = s.alpha3[1] = s.alpha3[2] = a;
    return s;
}

// The words of one combiner stage. stageTextures also records that the stage's texture lookup has
// been written, since it is zero until then.
struct StageContext {
    const GxPixelShaderKey& key;
    uint32_t color;
    uint32_t alpha;
    uint32_t order;
    uint32_t stageTextures; // bit per texture map
};

// Order bits 15-16 pick the indirect word, which holds the coordinate in bits 0-2, the map in bits
// 3-5 and the two scales in bits 6-9 and 10-13. The map joins stageTextures so that it gets
// declared too.
void IndirectLookup(GxShaderTemplateWriter& t, StageContext& s)
{
    const uint32_t o = s.order;
    const uint32_t w = s.key.indirectStages[(o >> 15) & 3];
    const uint32_t map = (w >> 3) & 7;
    s.stageTextures |= 1u << map;
    t.SetNumber("texNoIndirect", static_cast<int32_t>(map));
    t.SetNumber("texCoordNoIndirect", static_cast<int32_t>(w & 7));
    char text[32];
    const uint32_t scaleS = (w >> 6) & 15;
    // The scale is a power-of-two divisor: 3 gives 0.125000. Zero would mean a factor of 1 and
    // needs no block.
    if (scaleS != 0) {
        std::snprintf(text, sizeof text, "%f", 1.0 / static_cast<double>(1u << scaleS));
        t.Set("scaleS", text);
        t.Render("stage.tex.indirect.scaleS");
    }
    const uint32_t scaleT = (w >> 10) & 15;
    if (scaleT != 0) {
        std::snprintf(text, sizeof text, "%f", 1.0 / static_cast<double>(1u << scaleT));
        t.Set("scaleT", text);
        t.Render("stage.tex.indirect.scaleT");
    }
    if ((o & (1u << 17)) != 0)
        t.Render("stage.tex.indirect.signedOffset");
    const uint32_t matrix = (o >> 19) & 15;
    // Matrix codes 1 to 3 become indices 0 to 2; any other code leaves the offset without the
    // scaling block.
    if (matrix >= 1 && matrix <= 3) {
        t.SetNumber("matrixSel", static_cast<int32_t>(matrix) - 1);
        t.Render("stage.tex.indirect.offsetScale");
    }
    t.Render((o & (1u << 18)) != 0 ? "stage.tex.indirect.replace" : "stage.tex.indirect.modify");
    // Inner blocks are rendered before the block whose path encloses them, here and throughout the
    // generator.
    t.Render("stage.tex.indirect");
}

void Input(GxShaderTemplateWriter& t, StageContext& s, uint32_t k)
{
    // Argument k sits in bits 4k and up of both words, four bits wide for colour and three for
    // alpha. A colour word ending in 0x89AF has A = 15, B = 10, C = 9 and D = 8.
    const uint32_t ci = (s.color >> (4 * k)) & 15;
    const uint32_t ai = (s.alpha >> (4 * k)) & 7;
    const uint32_t o = s.order;
    t.Set("argName", kArgNames[k]);

    // The first argument that reads the texture writes the lookup, and later ones of the same
    // stage reuse it. Map 0 sets bit 0, so the test works for it as well.
    if ((ci == 8 || ci == 9 || ai == 4) && s.stageTextures == 0) {
        const uint32_t map = (o >> 7) & 7;
        t.SetNumber("texNo", static_cast<int32_t>(map));
        t.SetNumber("texCoordNo", static_cast<int32_t>((o >> 4) & 7));
        // Assigned before IndirectLookup, which adds its own map to this bit set; the other way
        // round that map would be lost.
        s.stageTextures = 1u << map;
        if ((o & (1u << 14)) != 0)
            IndirectLookup(t, s);
        t.Render("stage.tex.direct");
        t.Render("stage.tex");
    }

    const Swizzle texture = SwizzleOf(s.key.swapTables, (o >> 2) & 3);
    const Swizzle rasterized = SwizzleOf(s.key.swapTables, o & 3);
    // Codes 4 and 5 in the order word become colours 0 and 1.
    const int32_t colorNo = static_cast<int32_t>((o >> 10) & 15) - 4;
    switch (ci) {
    case 8:
        t.Set("swizzle", texture.rgb);
        break;
    case 9:
        t.Set("swizzle", texture.alpha3);
        break;
    case 10:
        t.SetNumber("colorNo", colorNo);
        t.Set("swizzle", rasterized.rgb);
        break;
    case 11:
        t.SetNumber("colorNo", colorNo);
        t.Set("swizzle", rasterized.alpha3);
        break;
    case 14:
        SetKonst(t, s.color >> 27, false);
        break;
    default:
        break;
    }
    // The swizzle, colour number or konst text must be set before this block is rendered with it.
    t.Render(kColorArgPaths[ci]);

    switch (ai) {
    case 4:
        t.Set("swizzle", texture.alpha);
        break;
    case 5:
        t.SetNumber("colorNo", colorNo);
        t.Set("swizzle", rasterized.alpha);
        break;
    case 6:
        SetKonst(t, s.alpha >> 27, true);
        break;
    default:
        break;
    }
    t.Render(kAlphaArgPaths[ai]);
    t.Render("stage.arg");
}

// Bias and scale of an addition or subtraction; bias 3 and scale 0 have no block.
void BiasScale(GxShaderTemplateWriter& t, uint32_t word, const char* biasPath, const char* scalePath)
{
    static const char* const kBias[3] = {nullptr, "0.5", "-0.5"};
    static const char* const kScale[4] = {nullptr, "2", "4", "0.5"};
    // A word of 0x00500000 has bias 1 and scale 1, giving "0.5" and "2". The test on bias also
    // keeps value 3 from reading past the end of kBias.
    const uint32_t bias = (word >> 20) & 3;
    const uint32_t scale = (word >> 22) & 3;
    if (bias == 1 || bias == 2) {
        t.Set("bias", kBias[bias]);
        t.Render(biasPath);
    }
    if (scale != 0) {
        t.Set("scale", kScale[scale]);
        t.Render(scalePath);
    }
}

void Operations(GxShaderTemplateWriter& t, uint32_t c, uint32_t a)
{
    const uint32_t colorOp = (c >> 16) & 15;
    // Addition and subtraction share one block, and code 1 first renders the subtraction part
    // inside it. The comparison codes do not look at the bias and scale bits.
    if (colorOp == 1)
        t.Render("stage.op.add_sub_color.sub");
    if (colorOp <= 1) {
        BiasScale(t, c, "stage.op.add_sub_color.bias", "stage.op.add_sub_color.scale");
        t.Render("stage.op.add_sub_color");
    } else if (colorOp == 2) {
        t.Render("stage.op.comp_rgb8_max");
    } else if (colorOp == 8) {
        t.Render("stage.op.comp_r8_gt");
    } else if (colorOp == 14) {
        t.Render("stage.op.comp_rgb8_gt");
    }

    const uint32_t alphaOp = (a >> 16) & 15;
    if (alphaOp == 1)
        t.Render("stage.op.add_sub_alpha.sub");
    if (alphaOp <= 1) {
        BiasScale(t, a, "stage.op.add_sub_alpha.bias", "stage.op.add_sub_alpha.scale");
        t.Render("stage.op.add_sub_alpha");
    } else if (alphaOp == 14) {
        t.Render("stage.op.comp_a8_gt");
    }
    t.Render("stage.op");
}

void AlphaTest(GxShaderTemplateWriter& t, uint32_t compare)
{
    char text[40];
    // A word of 76 is 4 + (1 << 3) + (1 << 6) and sets "prev.a > alpha_ref0", "prev.a <
    // alpha_ref1" and "||". The reset value 63 gives "true" twice with "&&".
    std::snprintf(text, sizeof text, kComparisons[compare & 7], 0);
    t.Set("alpha_test1", text);
    std::snprintf(text, sizeof text, kComparisons[(compare >> 3) & 7], 1);
    t.Set("alpha_test2", text);
    // The console has four logic operations; a word with bit 8 set names none of them and reads as the
    // operation of its low two bits, so that no generation depends on an earlier one for its operator.
    t.Set("alpha_op", kAlphaOps[(compare >> 6) & 3]);
    t.Render("alpha_test");
}

} // namespace

void GxGeneratePixelShader(GxShaderTemplateWriter* pixelTemplate, const GxVertexShaderKey& vertexKey,
                           const GxPixelShaderKey& key, String& pixelSource)
{
    // Emptied before the null check, so a missing template yields empty source and not the
    // caller's old text.
    pixelSource = String();
    if (pixelTemplate == nullptr)
        return;
    GxShaderTemplateWriter& t = *pixelTemplate;
    // The same writer serves one pixel shader after another, so what the last generation left in
    // it has to go first.
    t.Clear();

    // The inputs follow the vertex half of the key, so two pipelines with equal pixel halves can
    // still get different pixel sources.
    if (GxGetBits(vertexKey.modes, 2 * 10, 2) != 0)
        t.Render("inNormal");
    const uint32_t generators = (vertexKey.flags >> 1) & 15;
    for (uint32_t g = 0; g < generators && g < 8; ++g) {
        t.SetNumber("inTexCoordNo", static_cast<int32_t>(g));
        t.Render("inTexCoord");
        t.Render("inTexCoordNorm");
    }

    uint32_t usedTextures = 0;
    const uint32_t stages = (key.flags >> 3) & 31;
    for (uint32_t stage = 0; stage < stages && stage < 16; ++stage) {
        // Each stage starts with no textures noted, so it writes its own lookup even when an
        // earlier stage read the same map.
        StageContext s{key, key.tevStages[stage][0], key.tevStages[stage][1], key.tevStages[stage][2], 0};
        for (uint32_t k = 0; k < 4; ++k)
            Input(t, s, k);
        usedTextures |= s.stageTextures;
        Operations(t, s.color, s.alpha);
        if ((s.color & (1u << 24)) != 0)
            t.Render("stage.color_CLAMP");
        if ((s.alpha & (1u << 24)) != 0)
            t.Render("stage.alpha_CLAMP");
        // Bits 25-26 pick the output register of each word, and colour and alpha can go to
        // different ones: 0 is prev, 3 is reg2.
        t.Set("outReg", kOutRegs[(s.color >> 25) & 3]);
        t.Render("stage.color_OUT");
        t.Set("outReg", kOutRegs[(s.alpha >> 25) & 3]);
        t.Render("stage.alpha_OUT");
        t.Render("stage");
    }
    // Runs after the stages, when the set is complete, and declares a map once however many stages
    // read it.
    for (uint32_t map = 0; map < 8; ++map) {
        if ((usedTextures & (1u << map)) != 0) {
            t.SetNumber("inTextureNo", static_cast<int32_t>(map));
            t.Render("inTexture");
        }
    }

    AlphaTest(t, key.alphaCompare);
    // The constant alpha needs both bits: alpha writes in bit 8 and destination alpha in bit 9.
    if ((key.flags & (1u << 8)) != 0 && (key.flags & (1u << 9)) != 0) {
        t.Render("outColor1");
        t.Render("destAlpha");
    }
    // Fog type 2 is the one that adds code; the eye-space position is an input just for it.
    if (((key.flags >> 10) & 7) == 2) {
        t.Render("inEyeSpacePos");
        t.Render("linearFog");
    }
    pixelSource = t.RenderBody();
}
