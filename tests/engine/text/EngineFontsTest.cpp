/*
 * Tests how the font engine registers fonts and finds them again, by key and size, by path and by
 * family name. Bitmap descriptions are built in memory, added to a mounted archive and parsed
 * either directly with a fake atlas or through the resource loader with a real atlas file. The
 * lookups that follow show what a good, damaged or absent file left registered. A scalable face,
 * opened from an installed font where there is one, goes through the same family table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11ResourceGraphics.h"
#include "engine/text/BitmapFontSize.h"
#include "engine/text/FontEngine.h"
#include "support/engine/BitmapFontFixture.h"
#include "support/engine/DdsWriter.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/InstalledFont.h"
#include "support/engine/MemoryArchive.h"

namespace {

class EngineFontsTest : public testing::Test {
protected:
    void SetUp() override { archive = MemoryArchive::MountNew(); }
    // Released from user to provider: the engine first, so that nothing it holds outlives the
    // archive and the file system beneath it.
    void TearDown() override
    {
        engine.Reset();
        archive.Reset();
        FileSystem::Shutdown();
    }

    // A description of the given sizes (cell fonts over codes 32-126) at path + ".fnt".
    void AddFont(const std::string& path, const std::string& name, const std::vector<int32_t>& sizes)
    {
        // `records` holds bare pointers, so these references must last until BitmapFontFile has
        // used them.
        std::vector<RefPtr<BitmapFontSize>> held;
        std::vector<BitmapFontSize*> records;
        for (int32_t size : sizes) {
            held.push_back(CellFontSize(*atlas, size, 32, 127));
            records.push_back(held.back().Get());
        }
        archive->Add(path + ".fnt", BitmapFontFile(name, records));
    }

    RefPtr<MemoryArchive> archive;
    // Members are built before SetUp runs, so the engine is constructed before the archive is
    // mounted. Googletest makes a new fixture for each test, hence an engine with nothing
    // registered.
    RefPtr<FontEngine> engine = new FontEngine();
    RefPtr<FakeAtlasTexture> atlas = new FakeAtlasTexture(160, 160);
};

TEST_F(EngineFontsTest, TheNearestSizeWinsAndTheLaterRecordBreaksATie)
{
    AddFont("fonts/main", "Main", {12, 16});
    AddFont("fonts/reversed", "Reversed", {16, 12});
    RefPtr<FaceKey> main(new FaceKey(String("fonts/main"), 0));
    RefPtr<FaceKey> reversed(new FaceKey(String("fonts/reversed"), 0));
    ASSERT_TRUE(engine->ParseBitmapFont(String("fonts/main"), main.Get(), atlas.Get(), false));
    ASSERT_TRUE(engine->ParseBitmapFont(String("fonts/reversed"), reversed.Get(), atlas.Get(), false));

    struct Case {
        int32_t request;
        int32_t main;     // records 12, 16
        int32_t reversed; // records 16, 12
    };
    // 14 lies 2 away from both 12 and 16, so the later record wins: 16 in one font, 12 in the
    // other. Requests outside the sizes get the closest end. INT32_MIN must still pick 12,
    // although its distance to 12 does not fit in 32 signed bits.
    const Case cases[] = {{14, 16, 12}, {13, 12, 12}, {15, 16, 16}, {0, 12, 12}, {1000, 16, 16},
                          {INT32_MIN, 12, 12}};
    for (const Case& c : cases) {
        BitmapFontSize* found = engine->FindBitmapSize(main.Get(), c.request);
        ASSERT_NE(found, nullptr) << c.request;
        EXPECT_EQ(found->Size(), c.main) << c.request;
        EXPECT_EQ(engine->FindBitmapSize(reversed.Get(), c.request)->Size(), c.reversed) << c.request;
    }
    EXPECT_EQ(engine->FindBitmapSize(main.Get(), 12)->Glyph('A')->atlasRight, 12 * 2);

    // The path equals that of `main`, but the object is another one, so it must find nothing.
    RefPtr<FaceKey> unknown(new FaceKey(String("fonts/main"), 0));
    EXPECT_EQ(engine->FindBitmapSize(unknown.Get(), 12), nullptr) << "keys are told apart by identity";
    EXPECT_EQ(engine->FindBitmapSize(nullptr, 12), nullptr);
    // By path, as the file system normalises it.
    ASSERT_NE(engine->FindBitmapSizeByPath(String("fonts/main"), 13), nullptr);
    // 13 is 1 away from 12 and 3 away from 16.
    EXPECT_EQ(engine->FindBitmapSizeByPath(String("fonts/main"), 13)->Size(), 12);
    EXPECT_EQ(engine->FindBitmapSizeByPath(String("fonts/other"), 13), nullptr);
    EXPECT_EQ(engine->BitmapFontCount(), 2u);
}

TEST_F(EngineFontsTest, FamiliesFindTheirFirstFaceOrElseTheDefaultFont)
{
    RefPtr<FaceKey> serif(new FaceKey(String("a"), 0));
    RefPtr<FaceKey> serif2(new FaceKey(String("b"), 0));
    RefPtr<FaceKey> sans(new FaceKey(String("c"), 0));
    EXPECT_EQ(engine->FindFamily(String("serif")), nullptr) << "nothing registered, no default";
    engine->RegisterFamily(String("serif"), serif.Get(), false);
    // A second face under a known name neither replaces the first nor adds a family, which is why
    // three registrations count as two below.
    engine->RegisterFamily(String("serif"), serif2.Get(), false);
    EXPECT_EQ(engine->FindFamily(String("serif")), serif.Get());
    // Has to come before a default font is set: from then on an unknown name, like "mono" below,
    // gets the default instead of null.
    EXPECT_EQ(engine->FindFamily(String("Serif")), nullptr) << "names are compared exactly";
    engine->RegisterFamily(String("sans"), sans.Get(), true);
    EXPECT_EQ(engine->DefaultFont(), sans.Get());
    EXPECT_EQ(engine->FindFamily(String("mono")), sans.Get());
    EXPECT_EQ(engine->FamilyCount(), 2u);

    // A parsed description registers its name lower-cased.
    AddFont("fonts/main", "Main Face", {10});
    RefPtr<FaceKey> main(new FaceKey(String("fonts/main"), 0));
    // The last argument makes this the default font, taking over from `sans`. Since names are
    // compared exactly, the lookup has to use the lower-case form.
    ASSERT_TRUE(engine->ParseBitmapFont(String("fonts/main"), main.Get(), atlas.Get(), true));
    EXPECT_EQ(engine->FindFamily(String("main face")), main.Get());
    EXPECT_EQ(engine->DefaultFont(), main.Get());
}

// Damage in a description never makes the parse read past the file: it fails, and only whole records
// read before the damage (and the one cut short) are registered.
TEST_F(EngineFontsTest, ADamagedDescriptionRegistersOnlyWhatWasRead)
{
    RefPtr<BitmapFontSize> ten = CellFontSize(*atlas, 10, 32, 127);
    RefPtr<BitmapFontSize> twenty = CellFontSize(*atlas, 20, 32, 127);
    const std::vector<uint8_t> whole = BitmapFontFile("Font", {ten.Get(), twenty.Get()});
    std::vector<uint8_t> hugeName = whole;
    // The file starts with a little-endian name length, so setting its top byte turns 4 into
    // 0x7F000004.
    hugeName[3] = 0x7F;
    std::vector<uint8_t> hugeCount = whole;
    // The size count follows the length and the four letters of "Font", at offset 8. Its top byte
    // turns 2 into 0x40000002.
    hugeCount[8 + 3] = 0x40;

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        uint32_t sizes; // registered for the key
    };
    // A cut at 6 leaves two of the name's four letters. The last cut falls late in the second
    // record, whose 95 glyphs take 48 bytes each, so the first size is whole by then.
    const Case cases[] = {
        {"name longer than the file", hugeName, 0},
        {"size count past the file", hugeCount, 0},
        {"cut inside the name", std::vector<uint8_t>(whole.begin(), whole.begin() + 6), 0},
        {"cut inside the second record", std::vector<uint8_t>(whole.begin(), whole.end() - 100), 2},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps its counts and default free of earlier cases, and
        // leaves the fixture's engine empty for the last check.
        RefPtr<FontEngine> fresh(new FontEngine());
        archive->Add("fonts/damaged.fnt", c.file);
        RefPtr<FaceKey> key(new FaceKey(String("fonts/damaged"), 0));
        EXPECT_FALSE(fresh->ParseBitmapFont(String("fonts/damaged"), key.Get(), atlas.Get(), true)) << c.what;
        // Asking for 20 tells the two records apart: if just the first had been registered, the
        // answer would be size 10.
        BitmapFontSize* found = fresh->FindBitmapSize(key.Get(), 20);
        // A failure before the first record must register neither the name nor the default, even
        // though the call asked for a default.
        if (c.sizes == 0) {
            EXPECT_EQ(found, nullptr) << c.what;
            EXPECT_EQ(fresh->FamilyCount(), 0u) << c.what;
            EXPECT_EQ(fresh->DefaultFont(), nullptr) << c.what;
        } else {
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_EQ(found->Size(), 20) << "the record cut short stays, partly filled";
            EXPECT_EQ(fresh->FindFamily(String("font")), key.Get()) << c.what;
        }
    }
    RefPtr<FaceKey> missing(new FaceKey(String("fonts/missing"), 0));
    EXPECT_FALSE(engine->ParseBitmapFont(String("fonts/missing"), missing.Get(), atlas.Get(), false));
    EXPECT_EQ(engine->BitmapFontCount(), 0u);
}

TEST_F(EngineFontsTest, AScalableFaceRegistersUnderItsLowerCaseFamilyName)
{
    // A file that cannot be opened gives a null key and leaves no family behind.
    RefPtr<FaceKey> none = engine->OpenFace(String("fonts/none.ttf"), 0, true);
    EXPECT_FALSE(none);
    EXPECT_EQ(engine->FamilyCount(), 0u);
    const std::vector<uint8_t> font = InstalledFont();
    if (font.empty())
        GTEST_SKIP() << "no free scalable font installed";
    archive->Add("fonts/sans.ttf", font);
    RefPtr<FaceKey> sans = engine->OpenFace(String("fonts/sans.ttf"), 0, true);
    ASSERT_TRUE(sans);
    // The family name comes from inside the font file, not from the path "fonts/sans.ttf".
    EXPECT_EQ(engine->FindFamily(String("dejavu sans")), sans.Get());
    EXPECT_EQ(engine->DefaultFont(), sans.Get());
    EXPECT_EQ(engine->FindBitmapSize(sans.Get(), 12), nullptr) << "a scalable face has no bitmap sizes";
}

// 16 by 8 differs from the 160 by 160 fake atlas, so the width of 16 and inverse height of 1/8
// checked below can come from this file alone.
std::vector<uint8_t> AtlasFile()
{
    return DdsWriter::Rgba8File(16, 8);
}

// Through the resource loop: the key comes back at once, the sizes and family appear once the atlas has
// loaded and the description has been parsed; a missing atlas fails the parse instead of waiting.
TEST_F(EngineFontsTest, ALoadedBitmapFontGetsItsAtlasAndSizesOnTheResourceLoop)
{
    // The texture loader maker is static state. It is put in place before the device starts and
    // cleared straight after, ahead of the ASSERT that could end the test early.
    InstallD3D11TextureLoader();
    StartedFakeDevice device;
    D3D11RenderDevice::SetTextureLoaderMaker(nullptr);
    ASSERT_TRUE(device.Started());
    RefPtr<ResourceLoader> loader(new ResourceLoader());
    // Inline loading does the work during the load call itself, so the sizes can be checked right
    // after it with no waiting.
    loader->SetInline(true);
    loader->SetGraphics(RefPtr<ResourceGraphics>(new D3D11ResourceGraphics()).Get());

    AddFont("fonts/console", "Console", {8, 16});
    archive->Add("fonts/console.dds", AtlasFile());
    RefPtr<FaceKey> key = engine->LoadBitmapFont(String("fonts/console"), 0, true);
    ASSERT_TRUE(key);
    EXPECT_EQ(engine->DefaultFont(), key.Get());
    BitmapFontSize* size = engine->FindBitmapSize(key.Get(), 9);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Size(), 8);
    EXPECT_EQ(size->Atlas().Width(), 16);
    EXPECT_EQ(size->Atlas().InverseHeight(), 1.0f / 8);
    EXPECT_NE(size->Atlas().View(), nullptr);

    AddFont("fonts/noatlas", "No Atlas", {8});
    // No atlas file exists for this font. The caller still gets a key, but the key has no sizes
    // and its name is not registered.
    RefPtr<FaceKey> orphan = engine->LoadBitmapFont(String("fonts/noatlas"), 0, false);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(engine->FindBitmapSize(orphan.Get(), 8), nullptr);
    EXPECT_EQ(engine->FindFamily(String("no atlas")), key.Get()) << "not registered: the default answers";
    // The loader goes while the device, the engine and the archive are still alive.
    loader.Reset();
}

} // namespace
