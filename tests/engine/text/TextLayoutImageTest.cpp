/*
 * Draws glyph bitmaps and rectangles into small images in memory and compares the resulting bytes,
 * then does the same with text laid out in a real scalable font. The first test builds its bitmaps
 * by hand, so each blend can be computed from the numbers in it. The second needs a font installed
 * on the machine and is skipped without one; it mounts the font in a memory archive, lays out
 * marked-up text and renders it. Layout boxes have y growing upwards, while image rows go down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/text/TextLayout.h"
#include "support/InstalledFont.h"
#include "support/engine/MemoryArchive.h"

namespace {

// Owns four bytes a pixel, and its view points into them. The pixel vector must therefore keep its
// size and place while the view is in use, and a copied Image would still have a view of the first
// one's pixels.
struct Image {
    Image(uint32_t width, uint32_t height, uint8_t fill = 0) : pixels(size_t(width) * height * 4, fill)
    {
        view = TextImage{pixels.data(), width, height, width * 4};
    }
    // In an image 4 pixels wide, pixel (1, 1) starts at byte (1 * 4 + 1) * 4 = 20.
    const uint8_t* At(uint32_t x, uint32_t y) const { return pixels.data() + (size_t(y) * view.width + x) * 4; }
    std::vector<uint8_t> pixels;
    TextImage view;
};

// The bitmap borrows the bytes, which must outlive the draw. The pitch is the bytes in a row and
// is separate from the width: three mono pixels fit in a pitch of 1.
FT_Bitmap BitmapOf(std::vector<uint8_t>& bytes, uint32_t width, uint32_t rows, int32_t pitch, uint8_t mode)
{
    FT_Bitmap bitmap = {};
    bitmap.rows = rows;
    bitmap.width = width;
    bitmap.pitch = pitch;
    bitmap.buffer = bytes.data();
    bitmap.pixel_mode = mode;
    return bitmap;
}

TEST(TextImage, GlyphBitmapsBlendByTheirModeAndStayInsideTheImage)
{
    // Colour bytes R 200, G 128, B 64, A 255.
    const uint32_t colour = 0xFF4080C8u;

    Image mono(4, 2, 7);
    // The highest bit is the leftmost pixel: 0xA0 is 101 and sets pixels 0 and 2 of the first row,
    // 0x40 is 010 and sets pixel 1 of the second.
    std::vector<uint8_t> bits = {0xA0, 0x40};
    DrawGlyphBitmap(mono.view, BitmapOf(bits, 3, 2, 1, FT_PIXEL_MODE_MONO), 0, 0, colour);
    EXPECT_EQ(mono.At(0, 0)[0], 200);
    EXPECT_EQ(mono.At(1, 0)[0], 7) << "a clear bit leaves the pixel";
    EXPECT_EQ(mono.At(2, 0)[3], 255);
    EXPECT_EQ(mono.At(1, 1)[1], 128);

    struct Grey {
        uint8_t coverage;
        uint8_t before;
        uint8_t red; // (200 t + d (255 - t)) >> 8
    };
    // The shift divides by 256, not 255, so full coverage gives 200 * 255 >> 8 = 199 and zero
    // coverage still takes 100 down to 99.
    const Grey greys[] = {{255, 0, 199}, {0, 100, 99}, {128, 0, 100}, {128, 255, 226}};
    for (const Grey& g : greys) {
        Image grey(1, 1, g.before);
        std::vector<uint8_t> coverage = {g.coverage};
        DrawGlyphBitmap(grey.view, BitmapOf(coverage, 1, 1, 1, FT_PIXEL_MODE_GRAY), 0, 0, colour);
        EXPECT_EQ(grey.At(0, 0)[0], g.red) << int(g.coverage) << " over " << int(g.before);
    }

    Image colourful(1, 1, 100);
    // The glyph's own bytes are B, G, R, A. Each is multiplied by the same channel of the text
    // colour and not by the glyph's alpha of 128, while the old pixel keeps 255 - 128 = 127 parts.
    // Red gives (7650 + 12700) >> 8 = 79.
    std::vector<uint8_t> bgra = {10, 20, 30, 128};
    DrawGlyphBitmap(colourful.view, BitmapOf(bgra, 1, 1, 4, FT_PIXEL_MODE_BGRA), 0, 0, 0xC84080FFu);
    EXPECT_EQ(colourful.At(0, 0)[0], (30 * 255 + 100 * 127) >> 8);
    EXPECT_EQ(colourful.At(0, 0)[1], (20 * 128 + 100 * 127) >> 8);
    EXPECT_EQ(colourful.At(0, 0)[2], (10 * 64 + 100 * 127) >> 8);
    EXPECT_EQ(colourful.At(0, 0)[3], (200 * 128 + 100 * 127) >> 8);

    Image lcd(1, 1, 9);
    std::vector<uint8_t> sub = {255, 255, 255};
    DrawGlyphBitmap(lcd.view, BitmapOf(sub, 3, 1, 3, FT_PIXEL_MODE_LCD), 0, 0, colour);
    EXPECT_EQ(lcd.At(0, 0)[0], 9) << "other modes draw nothing";

    // Clipped at every edge: a 3 x 3 block placed over each corner writes only the pixels inside (the
    // sanitizer build sees any write outside).
    std::vector<uint8_t> full(9, 255);
    // Each placement overlaps the 2 x 2 image in one pixel: at (-2, -2) only the block's last
    // column and row reach pixel (0, 0).
    Image clipped(2, 2);
    for (auto [x, y] : {std::pair{-2, -2}, std::pair{1, -2}, std::pair{-2, 1}, std::pair{1, 1}})
        DrawGlyphBitmap(clipped.view, BitmapOf(full, 3, 3, 3, FT_PIXEL_MODE_GRAY), x, y, colour);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 2; ++x)
            EXPECT_EQ(clipped.At(x, y)[0], 199) << x << "," << y;
    // The rectangle begins left of the image and runs past its right and bottom edges, so it
    // covers row 1 alone. The colour is stored as it is: with an alpha of 1, red still becomes 4.
    FillImageRect(clipped.view, -5, 1, 10, 10, 0x01020304u);
    EXPECT_EQ(clipped.At(0, 1)[0], 4);
    EXPECT_EQ(clipped.At(1, 1)[3], 1);
    EXPECT_EQ(clipped.At(1, 0)[0], 199);
}

// With the distribution's scalable font: glyphs come from FreeType, bold and italic are synthesised and
// the rasterised text lands inside the box.
class FreeTypeLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> font = InstalledFont();
        // The skip leaves SetUp before anything is mounted, but TearDown still runs, so it also
        // has to work with an empty archive pointer.
        if (font.empty())
            GTEST_SKIP() << "no free scalable font installed";
        archive = MemoryArchive::MountNew();
        archive->Add("fonts/sans.ttf", font);
        face = engine->OpenFace(String("fonts/sans.ttf"), 0, true);
        ASSERT_TRUE(face);
    }
    void TearDown() override
    {
        // The engine goes first, while the archive that its face was opened from is still held.
        engine.Reset();
        archive.Reset();
        FileSystem::Shutdown();
    }

    RefPtr<TextLayout> LaidOut(const char* text)
    {
        RefPtr<TextLayout> layout(new TextLayout(engine.Get()));
        layout->Layout(String(text), 1000);
        return layout;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<FontEngine> engine = new FontEngine();
    RefPtr<FaceKey> face;
};

TEST_F(FreeTypeLayoutTest, BoldWidensItalicLeansAndTheTextIsDrawnInsideItsBox)
{
    // The same letter three times, so differences in advance and box come from the style alone.
    RefPtr<TextLayout> layout = LaidOut("l<b>l</b><i>l</i>");
    ASSERT_EQ(layout->Items().Count(), 3u);
    const GlyphItem& plain = *layout->Items()[0];
    const GlyphItem& bold = *layout->Items()[1];
    const GlyphItem& italic = *layout->Items()[2];
    ASSERT_NE(plain.glyph, nullptr);
    EXPECT_EQ(plain.bitmapSize.Get(), nullptr);
    EXPECT_EQ(layout->Scale(), 1024);
    EXPECT_GT(TextLayout::ItemAdvance(bold), TextLayout::ItemAdvance(plain));
    // Pen positions add up the advances before them; the plain glyph started at 0.
    EXPECT_EQ(bold.penX, TextLayout::ItemAdvance(plain));
    const int32_t plainWidth = TextLayout::ItemBox(plain).right - TextLayout::ItemBox(plain).left;
    const int32_t italicWidth = TextLayout::ItemBox(italic).right - TextLayout::ItemBox(italic).left;
    EXPECT_GT(italicWidth, plainWidth) << "the shear leans the top to the right";
    EXPECT_GT(layout->LineHeight(), 20 * 64);

    layout = LaidOut("<u color=#00ff00>H</u>");
    const TextLayout::Box& box = layout->Bounds();
    // An empty box would have its edges the wrong way round, and the unsigned sizes below would
    // become huge.
    ASSERT_LT(box.left, box.right);
    ASSERT_LT(box.bottom, box.top);
    const uint32_t width = uint32_t(box.right - box.left);
    const uint32_t height = uint32_t(box.top - box.bottom);
    // Drawing at (2, 2) leaves a border of 2 pixels on every side, where stray ink would show. The
    // image starts as all zeros, so any alpha above 0 is ink.
    Image image(width + 4, height + 4);
    layout->RenderToImage(image.view, 2, 2);
    // Ink lands inside the box, shifted by the origin; the underline row is green.
    uint32_t inked = 0;
    for (uint32_t y = 0; y < image.view.height; ++y)
        for (uint32_t x = 0; x < image.view.width; ++x)
            if (image.At(x, y)[3] != 0) {
                ++inked;
                EXPECT_TRUE(x >= 2 && x < 2 + width && y >= 2 && y < 2 + height) << x << "," << y;
            }
    EXPECT_GT(inked, 20u);
    const GlyphItem& h = *layout->Items()[0];
    // The box top lies on row 2 and rows go down as y falls. Positions are in 64ths of a pixel:
    // with a top of 15 and an underline at -128, the row is 2 + 15 + 2 = 19.
    const uint32_t underlineRow = uint32_t(2 + box.top - ((h.penY + h.underlinePosition) >> 6));
    const uint8_t* mid = image.At(2 + width / 2, underlineRow);
    EXPECT_EQ(mid[0], 0);
    // Exactly 255 means the line is filled, not blended; the glyph blend would give 254.
    EXPECT_EQ(mid[1], 255);
    EXPECT_EQ(mid[3], 255);
}

} // namespace
