// The cut-scene overlays: the fade's colour at the record's alpha, the scrolling image of the 2D overlay
// and its flat colour without one, the screen copy of the monochrome overlay, and the title images by kind
// and language, drawn only while a cut-scene shows its titles.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/SceneOverlays.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

// Makes each overlay, draws it and reads position, colour and texture coordinates back from the
// recorded vertices. Overlays go through Keep, which lists them so that TearDown can kill them
// before the base fixture is torn down. Image tables are built in memory by Images and handed to
// the overlay at creation.
class SceneOverlaysTest : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        for (Task* t : made)
            t->Kill();
        EffectDrawFixture::TearDown();
    }
    // Returns the task with its own type, so a test can create and register an overlay in one
    // expression.
    template <typename T>
    T* Keep(T* task)
    {
        made.push_back(task);
        return task;
    }
    // A resource table of named 8 x 4 images.
    RslTable* Images(const std::vector<std::string>& names)
    {
        Gct0Writer image;
        image.width = 8;
        image.height = 4;
        RslWriter table;
        for (const std::string& name : names)
            table.Item(name, image.Build());
        // The table is opened on a pointer to this buffer, so the buffer is a member and not a
        // local. A second call of Images overwrites it, and a table from an earlier call must not
        // be used after that.
        bytes = table.Build(true);
        return RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    }

    Bytes bytes;
    std::vector<Task*> made;
};

TEST_F(SceneOverlaysTest, TheFadeFillsTheScreenInItsColourAtTheRecordsAlpha)
{
    // The fade is given the array itself, and its first element is the alpha. Changing the element
    // in the loop below changes the next draw without making a new fade.
    float scale[3] = {0.5f, 1.0f, 1.0f};
    EffectFade* fade = Keep(EffectFade::CreateWith(0, 0, 0, scale));
    struct Case {
        float alpha;
        uint32_t colour;
    };
    // The alpha is clamped to 0..1 and then cut to a byte: 0.5 * 255 = 127.5 gives 0x7F, 1.2 gives
    // 0xFF and -0.3 gives 0.
    for (const Case c : {Case{0.5f, 0x0000007Fu}, Case{1.0f, 0x000000FFu}, Case{0.0f, 0x00000000u},
                         Case{1.2f, 0x000000FFu}, Case{-0.3f, 0x00000000u}}) {
        scale[0] = c.alpha;
        Begun().clear();
        fade->Draw();
        ASSERT_EQ(Begun().size(), 1u);
        const GcVertex corner = VertexOf(Begun()[0], 2, false);
        EXPECT_EQ(corner.colour, c.colour) << c.alpha;
        EXPECT_EQ(corner.y, 480.0f);
    }
    EXPECT_EQ(GcRender.blendPreset, 3);
    // Without a record the alpha is 0, but the colour's other bytes stay as given.
    EXPECT_EQ(SceneOverlayColour(255, 255, 255, nullptr), 0xFFFFFF00u) << "no record: nothing shows";
}

TEST_F(SceneOverlaysTest, TheOverlayScrollsItsTablesFirstImageOrFillsWithItsColourInItsBlend)
{
    // The translation shifts the texture coordinates, not the quad: s runs from 0.25 to 1.25 and t
    // from 0.5 to 1.5, so one whole image still covers the screen.
    float translation[3] = {0.25f, 0.5f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    EfDemo2D* image = Keep(EfDemo2D::CreateWith(255, 255, 255, translation, scale, Images({"scroll.BIN"})));
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture->width, 8);
    Begun().clear();
    image->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const GcVertex first = VertexOf(Begun()[0], 0, true), third = VertexOf(Begun()[0], 2, true);
    EXPECT_EQ(first.s, 0.25f);
    EXPECT_EQ(first.t, 0.5f);
    EXPECT_EQ(third.s, 1.25f);
    EXPECT_EQ(third.t, 1.5f);
    EXPECT_EQ(third.y, 480.0f);
    EXPECT_EQ(first.colour, 0xFFFFFFFFu);

    // A null table selects the flat fill: 10, 20, 30 become 0A, 14, 1E, and the scale's 1.0 gives
    // the alpha FF.
    EfDemo2D* flat = Keep(EfDemo2D::CreateWith(10, 20, 30, translation, scale, nullptr));
    // Set after creation, so the check below shows that Draw applies the overlay's own preset.
    flat->blendPreset = 0;
    Begun().clear();
    flat->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(VertexOf(Begun()[0], 0, false).colour, 0x0A141EFFu);
    EXPECT_EQ(GcRender.blendPreset, 0);

    // An empty table leaves the overlay's own texture empty.
    RslWriter none;
    Bytes empty = none.Build(true);
    EfDemo2D* blank = Keep(EfDemo2D::CreateWith(0, 0, 0, translation, scale,
                                                RslTable::Open(empty.data(), uint32_t(empty.size()))));
    ASSERT_NE(blank->texture, nullptr);
    EXPECT_EQ(blank->texture->width, 0);
}

TEST_F(SceneOverlaysTest, TheMonoOverlayCopiesTheFrameAndDrawsItOpaque)
{
    Mono* mono = Keep(Mono::Create());
    EXPECT_EQ(mono->screenCopy.width, 640);
    EXPECT_EQ(mono->screenCopy.height, 480);
    EXPECT_EQ(mono->screenCopy.copyFormat, Mono::kCopyFormat);
    Begun().clear();
    mono->Draw();
    EXPECT_EQ(mono->copyFilled, 1);
    ASSERT_EQ(Begun().size(), 1u);
    const GcVertex corner = VertexOf(Begun()[0], 2, true);
    EXPECT_EQ(corner.x, 640.0f);
    // Full white at full alpha leaves the copied picture's colours unweighted by the vertices.
    EXPECT_EQ(corner.colour, 0xFFFFFFFFu);
}

TEST_F(SceneOverlaysTest, TitleImagesAreNamedByKindAndLanguageAndDrawOnlyWhileACutSceneShowsTitles)
{
    struct Case {
        int32_t kind, language;
        const char* name;
    };
    // Of the two kinds tried with language 4, only kind 1 takes the _EU ending. Language 9 falls
    // back to the English name, and kind 2 gives an empty name.
    for (const Case c : {Case{1, 4, "2x_EA7500_SP_EU.BIN"}, Case{0, 4, "2x_EA0100_SP.BIN"},
                         Case{1, 1, "2x_EA7500_EN.BIN"}, Case{0, 9, "2x_EA0100_EN.BIN"}, Case{0, 0, "2x_EA0100_JP.BIN"},
                         Case{1, 7, "2x_EA7500_CT.BIN"}, Case{2, 0, ""}}) {
        EXPECT_EQ(Subtitles::ImageName(c.kind, c.language), c.name) << c.kind << " " << c.language;
    }
    const int32_t language = GameSystem.gameLanguage;
    // The image is picked inside Create, so the language needs to be set only around that call and
    // is restored before the checks.
    GameSystem.gameLanguage = 4;
    const float position[3] = {100.0f, 300.0f, 1.0f};
    Subtitles* title = Keep(Subtitles::Create(position, 1, Images({"2x_EA7500_SP.BIN", "2x_EA7500_SP_EU.BIN"})));
    GameSystem.gameLanguage = language;
    EXPECT_EQ(title->title.width, 8);
    EXPECT_EQ(title->x, 100.0f);
    EXPECT_EQ(title->y, 300.0f);
    Begun().clear();
    title->Draw();
    EXPECT_TRUE(Begun().empty()) << "no cut-scene runs";
}

} // namespace
