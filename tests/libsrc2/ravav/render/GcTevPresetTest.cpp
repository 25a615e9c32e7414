// Colour-combiner presets, read back from the emulation's stage words and run through a model of the
// combiner: each stage computes d +- (a (1 - c) + b c), scaled and clamped, into its output register, on one
// colour and one alpha value per input. A stage that reads a texture or channel it does not select reads NaN,
// which no expected value matches.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "GcRenderFixture.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

using GcTevPresetTest = GcRenderFixture;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The inputs a stage can read. Values keep every preset's intermediate results inside 0 to 1, so that a
// clamp never hides a wrong operand.
struct Inputs {
    // Both texture arrays are indexed by the map number in a stage's order word, so tc[1] and
    // ta[1] are the colour and alpha of the same texture.
    double tc[4] = {0.30, 0.45, 0.10, 0.65};
    double ta[4] = {0.80, 0.60, 0.50, 0.70};
    // Channel 0 and channel 1.
    double rc[2] = {0.45, 0.05};
    double ra[2] = {0.90, 0.40};
    // Constant colours are picked by selector codes 12 to 15 in the top five bits of the colour
    // word, so kc[2] belongs to code 14.
    double kc[4] = {0.35, 0.10, 0.25, 0.60};
    // Constant alphas use selector codes 28 to 31 in the alpha word, so ka[0] belongs to code 28.
    double ka[4] = {0.75, 0.15, 0.55, 0.85};
};

struct Result {
    double colour, alpha;
};

// Runs the emulation's current stages on the inputs.
Result RunCombiner(const Inputs& in)
{
    // Reads the live state, so a run reflects whichever preset was applied last.
    const GxPixelConstants& p = GxState().pixel;
    // The registers start at zero. A stage that reads a register no earlier stage has written gets
    // 0 in this model.
    double regC[4] = {0, 0, 0, 0}, regA[4] = {0, 0, 0, 0};
    // Indexed by the two-bit scale code: code 3 halves, it does not multiply by eight.
    const double scales[4] = {1, 2, 4, 0.5};
    for (uint32_t stage = 0; stage < p.tevStageCount; ++stage) {
        const uint32_t* w = p.tevStages[stage];
        // Word 2 is the stage's order: bits 4 to 6 hold the texture coordinate, bits 7 to 9 the
        // map and bits 10 to 13 the colour channel. The value 7 means none for both coordinate and
        // map, and either one alone is enough to leave the stage without a texture.
        const uint32_t map = (w[2] >> 7) & 7, channel = (w[2] >> 10) & 15;
        const bool sampled = ((w[2] >> 4) & 7) != 7 && map != 7;
        const double tc = sampled ? in.tc[map] : kNaN, ta = sampled ? in.ta[map] : kNaN;
        // Channel codes 4 and 5 stand for channels 0 and 1, hence the subtraction.
        const double rc = channel == 4 || channel == 5 ? in.rc[channel - 4] : kNaN;
        const double ra = channel == 4 || channel == 5 ? in.ra[channel - 4] : kNaN;
        const uint32_t kcSel = w[0] >> 27, kaSel = w[1] >> 27;
        const double kc = kcSel >= 12 && kcSel <= 15 ? in.kc[kcSel - 12] : kNaN;
        const double ka = kaSel >= 28 ? in.ka[kaSel - 28] : kNaN;
        // The position in the table is the operand code of the stage word, so the order must not
        // change: 8 is the texture colour, 10 the channel colour, 12 one, 14 the selected constant
        // and 15 zero.
        const double colourInputs[16] = {regC[0], regA[0], regC[1], regA[1], regC[2], regA[2], regC[3], regA[3],
                                         tc,      ta,      rc,      ra,      1.0,     0.5,     kc,      0.0};
        // Alpha operands have their own, shorter code list: 4 is the texture, 5 the channel, 6 the
        // constant and 7 zero.
        const double alphaInputs[8] = {regA[0], regA[1], regA[2], regA[3], ta, ra, ka, 0.0};
        // Decodes one word for either colour or alpha, as both share a layout: a, b, c and d in
        // four bits each from bit 0, the operation at 16, the scale at 22, the clamp at 24 and the
        // output register at 25. For example, low bits 0xAFFF in a colour word give a = b = c = 0
        // and d = channel colour, so the stage passes that colour on, scaled.
        auto combine = [&](uint32_t word, const double* table) {
            const double a = table[word & 15], b = table[(word >> 4) & 15], c = table[(word >> 8) & 15];
            const double d = table[(word >> 12) & 15];
            const double blend = a * (1 - c) + b * c;
            double value = ((word >> 16) & 15) == 1 ? d - blend : d + blend;
            value *= scales[(word >> 22) & 3];
            if ((word >> 24) & 1)
                value = std::fmin(1.0, std::fmax(0.0, value));
            return value;
        };
        // The tables hold copies of the registers from before this stage, so a stage can read the
        // register it is about to overwrite and still see the older value.
        const double colour = combine(w[0], colourInputs);
        const double alpha = combine(w[1], alphaInputs);
        regC[(w[0] >> 25) & 3] = colour;
        regA[(w[1] >> 25) & 3] = alpha;
    }
    // Register 0 is the combiner's final output, so the last stage of a preset has to write there.
    return {regC[0], regA[0]};
}

// Sets the render fields directly and applies once. The setters would each re-apply on a change,
// which would mix several applications into one step.
void Apply(int32_t preset, int32_t scale = 0, int32_t alphaFlag = 0, int32_t colourFlag = 0)
{
    GcRender.tevPreset = preset;
    GcRender.tevColorScale = scale;
    GcRender.alphaFlag = alphaFlag;
    GcRender.colorFlag = colourFlag;
    GcApplyTevPreset();
}

// The same form as a stage's blend of a and b by c: t = 0 gives x and t = 1 gives y. With texture
// 0, texture 1 and its alpha, Lerp(0.30, 0.45, 0.60) is 0.12 + 0.27 = 0.39.
double Lerp(double x, double y, double t) { return x * (1 - t) + y * t; }

// Every preset against the formula it stands for, colour scale 1 (x2) where the preset takes it.
TEST_F(GcTevPresetTest, EachPresetComputesItsBlend)
{
    using Formula = std::function<Result(const Inputs&)>;
    struct Case {
        int32_t preset;
        Formula formula;
    };
    // Blends texture 1 over r0 by its own alpha, then adds channel 1 four times. For preset 12, r0
    // is 2 x 0.30 x 0.25 = 0.15, the blend is 0.33, and adding 4 x 0.05 gives 0.53.
    const auto ramp = [](const Inputs& i, double r0) { return 4 * i.rc[1] + Lerp(r0, i.tc[1], i.ta[1]); };
    // The weight is the product of two texture alphas, 0.60 x 0.50 = 0.30. Preset 18 blends 0.30
    // towards 0.45 to reach 0.345, and 2 x 0.25 times that is 0.1725.
    const auto twoRamps = [](const Inputs& i, double r0) {
        return 2 * i.kc[2] * Lerp(r0, i.tc[1], i.ta[1] * i.ta[2]);
    };
    // Texture 3 mixed into texture 0 by constant 3: 0.30 x 0.4 + 0.65 x 0.6 = 0.51.
    const auto detail = [](const Inputs& i) { return Lerp(i.tc[0], i.tc[3], i.kc[3]); };
    // The loop passes scale code 1 to all of these. The factor 2 in presets 0 to 3 is that scale,
    // while the factor 4 in preset 5 is its own and stays whatever scale is asked for. Preset 4
    // ignores the scale, so its formula has no factor.
    const Case cases[] = {
        {0, [](const Inputs& i) { return Result{2 * i.rc[0], i.ra[0]}; }},
        {1, [](const Inputs& i) { return Result{2 * i.tc[0] * i.rc[0], i.ra[0] * i.ta[0]}; }},
        {2, [](const Inputs& i) { return Result{2 * i.tc[0] * i.rc[0] * i.ra[0], i.ta[0] * i.ra[0]}; }},
        {3, [](const Inputs& i) { return Result{i.tc[1] * 2 * i.tc[0] * i.rc[0], i.ta[1] * i.ra[0] * i.ta[0]}; }},
        {4, [](const Inputs& i) { return Result{i.tc[0], i.ra[0] * i.ta[0]}; }},
        {5, [](const Inputs& i) { return Result{4 * i.tc[0] * i.rc[0], i.ra[0] * i.ta[0]}; }},
        {6, [](const Inputs& i) { return Result{4 * i.tc[0] * i.rc[0] * i.kc[0], i.ra[0] * i.ta[0] * i.ka[0]}; }},
        {7, [](const Inputs& i) { return Result{i.tc[0] - i.tc[1] * i.ta[1], i.ra[0] * i.ta[0]}; }},
        {8, [](const Inputs& i) { return Result{i.tc[0] + i.tc[1] * i.ta[1], i.ra[0] * i.ta[0]}; }},
        {9, [](const Inputs& i) { return Result{i.tc[0] - i.tc[1] * i.ta[1], i.ra[0] * i.ta[0]}; }},
        {10, [](const Inputs& i) { return Result{Lerp(i.tc[0], i.tc[1], i.ta[1]), i.ra[0] * i.ta[0]}; }},
        {11, [](const Inputs& i) { return Result{Lerp(i.tc[0], i.tc[1], i.ta[1]), i.ra[0] * i.ta[0] * i.ka[0]}; }},
        {12, [&](const Inputs& i) { return Result{ramp(i, 2 * i.tc[0] * i.kc[2]), i.ra[0] * i.ta[0]}; }},
        {13, [&](const Inputs& i) { return Result{ramp(i, 2 * i.tc[0] * i.kc[2]), i.ka[0] * i.ra[0] * i.ta[0]}; }},
        {14, [&](const Inputs& i) { return Result{ramp(i, 2 * detail(i) * i.kc[2]), i.ra[0] * i.ta[0]}; }},
        {15, [&](const Inputs& i) { return Result{ramp(i, 2 * detail(i) * i.kc[2]), i.ra[0] * i.ta[0]}; }},
        {16, [](const Inputs& i) { return Result{4 * i.tc[2] + Lerp(i.tc[0], i.tc[1], i.ta[1]), i.ra[0] * i.ta[0]}; }},
        {17, [](const Inputs& i) {
             // Preset 16's colour, 0.40 + 0.39 = 0.79, with the alpha also multiplied by constant
             // alpha 0: 0.75 x 0.90 x 0.80 = 0.54.
             return Result{4 * i.tc[2] + Lerp(i.tc[0], i.tc[1], i.ta[1]), i.ka[0] * i.ra[0] * i.ta[0]};
         }},
        {18, [&](const Inputs& i) { return Result{twoRamps(i, i.tc[0]), i.ra[0] * i.ta[0]}; }},
        {19, [&](const Inputs& i) { return Result{twoRamps(i, i.tc[0]), i.ka[0] * i.ra[0] * i.ta[0]}; }},
        {20, [&](const Inputs& i) { return Result{twoRamps(i, detail(i)), i.ra[0] * i.ta[0]}; }},
        {21, [&](const Inputs& i) { return Result{twoRamps(i, detail(i)), i.ka[0] * i.ra[0] * i.ta[0]}; }},
        {22, [](const Inputs& i) { return Result{0.0, i.ta[0]}; }},
    };
    const Inputs in;
    for (const Case& c : cases) {
        Apply(c.preset, 1);
        const Result got = RunCombiner(in), expected = c.formula(in);
        EXPECT_NEAR(got.colour, expected.colour, 1e-6) << "preset " << c.preset;
        EXPECT_NEAR(got.alpha, expected.alpha, 1e-6) << "preset " << c.preset;
    }
}

// The alpha flag leaves the texture only alpha, the colour flag only colour; with both the texture has no
// effect. Presets 0 and 12 to 22 ignore both.
TEST_F(GcTevPresetTest, FlagsTakeTheTextureOutOfColourOrAlpha)
{
    // Only the texture values differ from the default inputs, so a result that changes between the
    // two runs must have read a texture.
    Inputs other;
    for (double& value : other.tc)
        value *= 0.5;
    for (double& value : other.ta)
        value *= 0.5;
    struct Case {
        int32_t preset, alphaFlag, colourFlag;
        bool colourFollowsTexture, alphaFollowsTexture;
    };
    // Presets 3, 7, 10 and 11 still follow the texture in colour with both flags set because their
    // formulas also read texture 1. Preset 0 reads no texture at all, and preset 22 has a constant
    // colour of 0 but takes its alpha from the texture.
    const Case cases[] = {
        {1, 0, 0, true, true},   {1, 1, 0, false, true},  {1, 0, 1, true, false},  {1, 1, 1, false, false},
        {2, 1, 1, false, false}, {3, 1, 1, true, true},   {4, 1, 1, false, false}, {5, 1, 1, false, false},
        {6, 1, 1, false, false}, {7, 1, 1, true, false},  {10, 1, 1, true, false}, {11, 1, 1, true, false},
        {0, 1, 1, false, false}, {12, 1, 1, true, true},  {16, 1, 1, true, true},  {22, 1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset) + " flags " + std::to_string(c.alphaFlag)
                     + std::to_string(c.colourFlag));
        Apply(c.preset, 0, c.alphaFlag, c.colourFlag);
        const Result a = RunCombiner(Inputs{}), b = RunCombiner(other);
        // Exact comparison is intended: without a texture operand both runs do the same arithmetic
        // on the same values.
        EXPECT_EQ(a.colour != b.colour, c.colourFollowsTexture);
        EXPECT_EQ(a.alpha != b.alpha, c.alphaFollowsTexture);
    }
    // What remains in place of the texture.
    const Inputs in;
    Apply(1, 1, 1, 1);
    EXPECT_NEAR(RunCombiner(in).colour, 2 * in.rc[0], 1e-6) << "C = Rc with the scale";
    EXPECT_NEAR(RunCombiner(in).alpha, in.ra[0], 1e-6) << "A = Ra";
    Apply(2, 0, 1, 1);
    EXPECT_NEAR(RunCombiner(in).colour, in.rc[0] * in.ra[0], 1e-6) << "C = Cp";
    EXPECT_NEAR(RunCombiner(in).alpha, in.ra[0], 1e-6) << "A = Ap";
    // Only the alpha flag is set here. White takes the place of texture 0, so the blend is 1.0 x
    // 0.4 + 0.45 x 0.6 = 0.67.
    Apply(10, 0, 1, 0);
    EXPECT_NEAR(RunCombiner(in).colour, Lerp(1.0, in.tc[1], in.ta[1]), 1e-6) << "register 0 white";
}

// Settings of a preset in the emulation: counts, generators, and the stages its count covers.
std::string Programmed()
{
    // Only what the counts cover goes into the text, so words left behind by an earlier, longer
    // preset cannot make two equal presets differ. Two generators, three stages and no indirect
    // stage begin as "2/3/0:".
    const GxStateBlock& s = GxState();
    std::string image = std::to_string(s.vertex.texGenCount) + "/" + std::to_string(s.pixel.tevStageCount) + "/"
                        + std::to_string(s.pixel.indirectStageCount) + ":";
    for (uint32_t i = 0; i < s.vertex.texGenCount && i < 8; ++i)
        image += std::to_string(s.vertex.texGens[i]) + ",";
    for (uint32_t i = 0; i < s.pixel.tevStageCount && i < 16; ++i)
        for (uint32_t word : s.pixel.tevStages[i])
            image += std::to_string(word) + ",";
    return image;
}

TEST_F(GcTevPresetTest, EquivalentPresetsAndPresetsThatIgnoreTheFlags)
{
    Apply(7);
    // The text is a snapshot and has to be taken before the next Apply, which programs the same
    // state.
    const std::string seven = Programmed();
    Apply(9);
    EXPECT_EQ(Programmed(), seven);
    Apply(14);
    const std::string fourteen = Programmed();
    Apply(15);
    EXPECT_EQ(Programmed(), fourteen);
    for (int32_t preset = 12; preset <= 22; ++preset) {
        Apply(preset, 0, 0, 0);
        const std::string plain = Programmed();
        Apply(preset, 0, 1, 1);
        EXPECT_EQ(Programmed(), plain) << "preset " << preset;
    }
}

TEST_F(GcTevPresetTest, ColourScaleActsOnTheScaledPresetsOnly)
{
    struct Case {
        int32_t preset, scale;
        uint32_t stageScale;
    };
    // Codes 0 to 3 are x1, x2, x4 and x1/2; other values act as 0.
    const Case cases[] = {{1, 2, 2}, {1, 3, 3}, {1, 7, 0}, {1, -1, 0}, {0, 1, 1}, {4, 2, 0}, {5, 0, 2}};
    // Values outside 0 to 3 must become 0, not be masked: the low two bits of both 7 and -1 are 3,
    // which would halve the colour.
    for (const Case& c : cases) {
        Apply(c.preset, c.scale);
        EXPECT_EQ((GxState().pixel.tevStages[0][0] >> 22) & 3, c.stageScale)
            << "preset " << c.preset << " scale " << c.scale;
    }
}

TEST_F(GcTevPresetTest, GeneratorsAndVertexDescriptor)
{
    const GxVertexConstants& v = GxState().vertex;
    // Packs the fields in the register's layout. generator(1, 4, 60, 125) is 1 + 0x40 + 0x7800 +
    // 0xFA0000 = 0xFA7841, and the comparisons mask to 24 bits because the fields end there.
    auto generator = [](uint32_t type, uint32_t source, uint32_t matrix, uint32_t post) {
        return type | source << 4 | matrix << 9 | post << 17;
    };
    Apply(3);
    EXPECT_EQ(v.texGenCount, 2u);
    EXPECT_EQ(v.texGens[0] & 0xFFFFFF, generator(1, 4, 60, 125)) << "texture coordinate 0";
    EXPECT_EQ(v.texGens[1] & 0xFFFFFF, generator(1, 5, 60, 125)) << "texture coordinate 1";
    EXPECT_EQ(v.vertexDescriptor[0], 1u << 18 | 1u << 22 | 1u << 26 | 1u << 28);

    // The order of the calls matters: the descriptor expected after preset 8 is the one preset 3
    // left, so this is no check of preset 8 alone.
    Apply(8);
    EXPECT_EQ(v.texGens[1] & 0xFFFFFF, generator(0, 0, 24, 64)) << "position through matrix 8, projected";
    EXPECT_EQ(v.vertexDescriptor[0], 1u << 18 | 1u << 22 | 1u << 26 | 1u << 28) << "left as it was";
    Apply(16);
    EXPECT_EQ(v.texGenCount, 3u);
    EXPECT_EQ(v.texGens[2] & 0xFFFFFF, generator(10, 20, 60, 125)) << "from colour channel 1";
    Apply(0);
    EXPECT_EQ(v.texGenCount, 0u);
    EXPECT_EQ(v.vertexDescriptor[0], 1u << 18 | 1u << 22) << "no texture coordinate";
}

TEST_F(GcTevPresetTest, ProjectedPresetsLoadTheProjectionTextureMatrix)
{
    // The third row makes the divisor -z and the -0.5 entries centre the result: a point at x = 0,
    // z = -1 gives 0.5 / 1 = 0.5. The horizontal factor is three quarters of the vertical one.
    const Mtx34& m = GcProjectionTexMatrix();
    const float rows[3][4] = {{0.90533f, 0, -0.5f, 0}, {0, 1.20711f, -0.5f, 0}, {0, 0, -1, 0}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(m.m[row][column], rows[row][column], 1e-5) << row << ", " << column;
    for (int32_t preset : {7, 11}) {
        // Clearing the rows first proves that this preset loaded the matrix; otherwise the second
        // pass could succeed on what the first one left.
        std::memset(GxState().vertex.postMatrices, 0, 3 * sizeof GxState().vertex.postMatrices[0]);
        Apply(preset);
        EXPECT_EQ(std::memcmp(GxState().vertex.postMatrices, m.m, sizeof m.m), 0) << "preset " << preset;
    }
}

// A repeat of the current preset sends only its stage orders and vertex descriptor, and a preset beyond the
// table sends nothing.
TEST_F(GcTevPresetTest, RepeatSendsOnlyOrdersAndDescriptor)
{
    StopForcing();
    Apply(1);
    GxStateBlock& s = GxState();
    // Saved before the words are cleared below. The mask 0x3FF0 keeps bits 4 to 13, the
    // coordinate, map and channel fields.
    const uint32_t order = s.pixel.tevStages[0][2] & 0x3FF0, descriptor = s.vertex.vertexDescriptor[0];
    // Zero serves as a marker: whatever is non-zero after the repeat was sent by it.
    s.pixel.tevStages[0][0] = s.pixel.tevStages[0][1] = s.pixel.tevStages[0][2] = 0;
    s.vertex.texGens[0] = s.vertex.texGenCount = s.pixel.tevStageCount = 0;
    s.vertex.vertexDescriptor[0] = 0;
    GcApplyTevPreset();
    EXPECT_EQ(s.pixel.tevStages[0][2], order);
    EXPECT_EQ(s.vertex.vertexDescriptor[0], descriptor);
    EXPECT_EQ(s.pixel.tevStages[0][0] | s.pixel.tevStages[0][1] | s.vertex.texGens[0], 0u);
    EXPECT_EQ(s.vertex.texGenCount | s.pixel.tevStageCount, 0u);

    // The table ends at 22, so 23 is the first index past it, and -1 covers the other side.
    for (int32_t preset : {23, 40, -1}) {
        s.pixel.tevStages[0][2] = 0;
        s.vertex.vertexDescriptor[0] = 0;
        Apply(preset);
        EXPECT_EQ(s.pixel.tevStages[0][2] | s.vertex.vertexDescriptor[0], 0u) << "preset " << preset;
    }
}

// The flag and scale setters re-apply only on a change; the flags compare as true or false.
TEST_F(GcTevPresetTest, FlagAndScaleSettersReapplyOnChange)
{
    // Leaves both flags and the scale at 0, which is the starting point the steps rely on.
    Apply(1);
    GxStateBlock& s = GxState();
    struct Step {
        std::function<void()> set;
        bool reapplied;
    };
    // The steps build on one another and cannot be reordered. The alpha flag set to 5 changes
    // nothing because the step before already made it true.
    const Step steps[] = {
        {[] { GcSetAlphaFlag(0); }, false}, {[] { GcSetAlphaFlag(1); }, true},  {[] { GcSetAlphaFlag(5); }, false},
        {[] { GcSetColorFlag(1); }, true},  {[] { GcSetColorFlag(1); }, false}, {[] { GcSetTevColorScale(2); }, true},
        {[] { GcSetTevColorScale(2); }, false},
    };
    int index = 0;
    for (const Step& step : steps) {
        // Every application sends the stage orders, even one that repeats the current preset, so a
        // cleared order word shows whether the setter applied.
        s.pixel.tevStages[0][2] = 0;
        step.set();
        EXPECT_EQ(s.pixel.tevStages[0][2] != 0, step.reapplied) << "step " << index++;
    }
    EXPECT_EQ((s.pixel.tevStages[0][0] >> 22) & 3, 2u);
    // Operands a, b and c are code 15, zero, and d is code 10, the channel colour, so the texture
    // has left the colour of preset 1.
    EXPECT_EQ(s.pixel.tevStages[0][0] & 0xFFFF, 15u | 15 << 4 | 15 << 8 | 10 << 12) << "alpha flag on";
}

} // namespace
