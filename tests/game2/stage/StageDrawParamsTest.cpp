// The stage's draw settings read from its parameter text, and the stage light table's snapshot and
// application.
#include <gtest/gtest.h>

#include <string_view>

#include "game2/model/Lighting.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageDrawParams.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"

namespace {

// The readers take the resource's size; a test text's is its length.
void ReadType(std::string_view text)
{
    ReadStageDrawType(text.data(), int32_t(text.size()));
}

void ReadParams(std::string_view text)
{
    ReadStageDrawParams(text.data(), int32_t(text.size()));
}

// The draw settings, the stage light table, the lighting slots and the fog are shared state that
// outlives a test. Each test therefore starts by putting them back to defaults, or values from the
// one before would show through.
class StageDrawParamsTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        Lighting::Init();
        StageDraw() = StageDrawSettings();
        StageLights() = StageLightTable();
        GcSetFog(0, 0, 0, 0);
    }
};

uint32_t Tint(int32_t slot, uint8_t* enabled)
{
    uint32_t rgba = 0;
    Lighting::GetTintSlot(slot, enabled, &rgba);
    return rgba;
}


TEST_F(StageDrawParamsTest, TheDrawTypeIsOneOnlyForOne)
{
    const struct {
        const char* text;
        uint8_t type;
    } cases[] = {{"#DRAWTYPE 1 #EOF", 1}, {"#DRAWTYPE 2 #EOF", 0}, {"#DRAWTYPE 1", 0}, {"#OTHER 1 #EOF", 0},
                 {"#DRAWTYPE #EOF", 0}};
    for (const auto& c : cases) {
        // The 7 is a value no case expects. A result of 0 therefore proves that the reader wrote
        // it, also when the key, its value or the closing "#EOF" is absent.
        StageDraw().drawType = 7;
        ReadType(c.text);
        EXPECT_EQ(StageDraw().drawType, c.type) << c.text;
    }
}

TEST_F(StageDrawParamsTest, ToonColourOrderAndAreaSkipFromTheWholeText)
{
    ReadParams("#LOW_AREAHIDE #DRAWORDER 4 #TOON_COLOR 255 128 0 #EOF");
    EXPECT_EQ(StageDraw().toonEnabled, 1);
    EXPECT_EQ(StageDraw().toonColour, 0xFF8000FFu) << "bytes 255, 128, 0, 255";
    uint8_t enabled = 0;
    // Reading the toon colour also writes it to tint slot 0 at once and switches the slot on, with
    // no separate apply step.
    EXPECT_EQ(Tint(0, &enabled), 0xFF8000FFu);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(StageDraw().drawOrder, 4);
    EXPECT_EQ(StageDraw().lowAreaSkip, 1);

    // A read without the keys resets the switches and the draw order to 0 but leaves the colour
    // alone. So toonColour means something only while toonEnabled is 1.
    ReadParams("#SOMETHING #EOF");
    EXPECT_EQ(StageDraw().toonEnabled, 0);
    EXPECT_EQ(StageDraw().toonColour, 0xFF8000FFu) << "the value stays";
    EXPECT_EQ(Tint(0, &enabled), 0xFF8000FFu) << "and so do the tint slots";
    EXPECT_EQ(StageDraw().drawOrder, 0);
    EXPECT_EQ(StageDraw().lowAreaSkip, 0);
}

TEST_F(StageDrawParamsTest, FogIsSoughtAfterTheAreaKeyAndMapsItsType)
{
    ReadParams("#FOG 1 10 20 30 100 900 #LOW_AREAHIDE #EOF");
    EXPECT_EQ(StageDraw().fogEnabled, 0) << "a fog before \"#LOW_AREAHIDE\" is not found";
    EXPECT_EQ(StageDraw().lowAreaSkip, 1);

    // Types 1 to 5 map to 2, 4, 5, 6 and 7, with 3 skipped, and any number tried outside that
    // range gives 0. Fog still counts as enabled then: the key being found sets the switch, not
    // the type.
    const struct {
        int32_t type;
        uint32_t graphics;
    } cases[] = {{0, 0}, {6, 0}, {-1, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}};
    for (const auto& c : cases) {
        const std::string text = "#LOW_AREAHIDE #FOG " + std::to_string(c.type) + " 10 20 30 100 900 #EOF";
        ReadParams(text);
        EXPECT_EQ(StageDraw().fogEnabled, 1) << c.type;
        EXPECT_EQ(StageDraw().fogType, c.graphics) << c.type;
        // The starting values differ from the expected ones, so the checks show that the read
        // itself passed the fog on to the graphics state. The colour 10 20 30 becomes 0A 14 1E
        // with a full alpha of FF.
        uint32_t type = 99, rgba = 0;
        float start = 0, end = 0;
        GcGetFog(&type, &start, &end, &rgba);
        EXPECT_EQ(type, c.graphics);
        EXPECT_EQ(start, 100.0f);
        EXPECT_EQ(end, 900.0f);
        EXPECT_EQ(rgba, 0x0A141EFFu);
    }
    ReadParams("#FOG 2 1 2 3 4 5");
    EXPECT_EQ(StageDraw().fogEnabled, 0) << "without \"#EOF\" every key counts as absent";
    uint32_t type = 0;
    GcGetFog(&type, nullptr, nullptr, nullptr);
    // The 7 is left over from the last case of the loop, type 5. A case added after that one would
    // change the number expected here.
    EXPECT_EQ(type, 7u) << "the fog state stays";
}

TEST_F(StageDrawParamsTest, TheSnapshotGoesBackWithTheFallbackTint)
{
    // The slot must be set before the refresh, which keeps its colour as the default tint and only
    // then loads the stage's lights. Those may change the slot.
    Lighting::SetTintSlot(0, true, 0x11223344u);
    StageDrawLight::Refresh(nullptr);
    EXPECT_EQ(StageLights().defaultTint, 0x11223344u) << "tint slot 0 before the stage's lights load";
    const LightEntry* lights = Lighting::GetLightTable();
    for (int32_t i = 0; i < Lighting::kEntries; ++i) {
        EXPECT_EQ(StageLights().lights[i].enabled, lights[i].enabled) << i;
        EXPECT_EQ(StageLights().lights[i].intensity, lights[i].intensity) << i;
    }

    // Every tint slot off or disabled: the toon colour, else the default tint.
    StageLightTable& table = StageLights();
    uint8_t loadedOn = 0;
    EXPECT_EQ(table.tint[0].rgba, Tint(0, &loadedOn)) << "the tint slots as the stage's lights left them";
    EXPECT_EQ(table.tint[0].enabled, loadedOn);
    // A tint slot counts only when it is enabled and not disabled. Slots 0 and 1 fail by the
    // disable mark, slot 2 by its own switch, so Apply finds none to use and falls back.
    table.tintDisabled[0] = 1;
    table.tint[1] = {1, 0xAABBCCDDu};
    table.tintDisabled[1] = 1;
    table.tint[2] = {0, 0x12345678u};
    const struct {
        bool toon;
        uint32_t slot0;
    } cases[] = {{true, 0xFF8000FFu}, {false, 0x11223344u}};
    for (const auto& c : cases) {
        StageDraw().toonEnabled = c.toon ? 1 : 0;
        StageDraw().toonColour = 0xFF8000FFu;
        // The fallback goes into slot 0 and switches it on even though that slot is marked
        // disabled in the table.
        StageDrawLight::Apply();
        uint8_t enabled = 0;
        EXPECT_EQ(Tint(0, &enabled), c.slot0);
        EXPECT_EQ(enabled, 1);
        Tint(1, &enabled);
        EXPECT_EQ(enabled, 0) << "a disabled slot stays off";
    }
    // With its mark cleared, slot 1 is in use again, and the next Apply must also switch off the
    // fallback that the loop left in slot 0.
    table.tintDisabled[1] = 0;
    StageDrawLight::Apply();
    uint8_t enabled = 1;
    Tint(0, &enabled);
    EXPECT_EQ(enabled, 0) << "an enabled slot leaves no room for the fallback";
    EXPECT_EQ(Tint(1, &enabled), 0xAABBCCDDu);
    EXPECT_EQ(enabled, 1);

    // Colour entries go to the lighting without their alpha; single lights in and out of the table.
    table.colour[3] = {1, 0x102030FFu};
    LightEntry light{};
    light.enabled = 1;
    light.intensity = 0.5f;
    light.direction = {0, -1, 0};
    // The first number picks a group of four lights and the second a light in it, so 1 and 2 give
    // entry 1 * 4 + 2 = 6, which is checked below.
    StageDrawLight::Set(1, 2, light);
    StageDrawLight::Set(5, 0, light);
    StageDrawLight::Apply();
    uint32_t rgba = 0;
    Lighting::GetAmbientSlot(3, &enabled, &rgba);
    EXPECT_EQ(enabled, 1);
    // The colour was stored as 102030FF and arrives with its last byte, the alpha, as 00.
    EXPECT_EQ(rgba, 0x10203000u);
    EXPECT_EQ(Lighting::GetLightTable()[6].enabled, 1);
    EXPECT_EQ(Lighting::GetLightTable()[6].intensity, 0.5f);
    LightEntry out{};
    StageDrawLight::Get(1, 2, &out);
    EXPECT_EQ(out.intensity, 0.5f);
    // The second number runs from 0 to 3. A 4 is refused and does not run on into the next group,
    // so the output still holds the 0.5 from the call before.
    StageDrawLight::Get(0, 4, &out);
    EXPECT_EQ(out.intensity, 0.5f) << "outside the table nothing is copied";
}

} // namespace
