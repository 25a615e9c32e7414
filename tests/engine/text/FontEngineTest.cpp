/*
 * Tests the font engine's use of FreeType: looking up a face by key, the callback that reads font
 * files, and the module properties. Fonts come from an archive in memory whose record of opens and
 * reads shows what was cached or skipped. The reference counts of the keys show how long a face
 * holds on to its key. Tests that need a real font skip themselves where none is installed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/text/FontEngine.h"
#include FT_DRIVER_H
#include FT_MODULE_H
#include "support/InstalledFont.h"
#include "support/engine/MemoryArchive.h"

namespace {

class FontEngineTest : public testing::Test {
protected:
    void SetUp() override { archive = MemoryArchive::MountNew(); }
    // Cached faces are closed with the engine, and their streams with them, so the archive and
    // file system have to go afterwards.
    void TearDown() override
    {
        engine.Reset();
        archive.Reset();
        FileSystem::Shutdown();
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<FontEngine> engine = new FontEngine();
};

TEST_F(FontEngineTest, AMissingOrUnreadableFontGivesNoFaceAndNothingIsCached)
{
    RefPtr<FaceKey> missing(new FaceKey(String("fonts/missing.ttf"), 0));
    // A non-null start value shows that a failed lookup clears the caller's pointer and does not
    // merely leave it alone.
    FT_Face face = reinterpret_cast<FT_Face>(1);
    EXPECT_EQ(engine->LookupFace(missing.Get(), &face), 6);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(engine->LookupFace(nullptr, &face), 6) << "a style whose default font is not registered";
    EXPECT_EQ(face, nullptr);

    // Not a font: FreeType refuses it and closes the stream, which frees the record once (the sanitizer
    // build sees a second free or a leak).
    archive->Add("fonts/garbage.ttf", std::string(300, 'x'));
    RefPtr<FaceKey> garbage(new FaceKey(String("fonts/garbage.ttf"), 0));
    EXPECT_NE(engine->LookupFace(garbage.Get(), &face), 0);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(garbage->RefCount(), 1) << "a failed open keeps no reference to its key";

    // The failure was not cached: once the file exists, the same key opens.
    const std::vector<uint8_t> font = InstalledFont();
    if (font.empty())
        GTEST_SKIP() << "no free scalable font installed";
    archive->Add("fonts/missing.ttf", font);
    // The key object is the one that failed above; only the archive has changed since.
    ASSERT_EQ(engine->LookupFace(missing.Get(), &face), 0);
    ASSERT_NE(face, nullptr);
    // The face must come back with a Unicode character map selected. The null check turns a face
    // without a map into a failed comparison instead of a crash.
    EXPECT_EQ(face->charmap != nullptr ? face->charmap->encoding : FT_ENCODING_NONE, FT_ENCODING_UNICODE);
    // The face carries its key in FreeType's user data slot, which is how the finaliser can find
    // the reference to drop.
    EXPECT_EQ(face->generic.data, missing.Get());
    EXPECT_EQ(missing->RefCount(), 2) << "the face holds its key";
}

TEST_F(FontEngineTest, ACachedFaceIsOpenedOnceAndDropsItsKeyWhenTheEngineGoes)
{
    const std::vector<uint8_t> font = InstalledFont();
    if (font.empty())
        GTEST_SKIP() << "no free scalable font installed";
    archive->Add("fonts/sans.ttf", font);
    RefPtr<FaceKey> key(new FaceKey(String("fonts/sans.ttf"), 0));
    FT_Face first = nullptr;
    FT_Face second = nullptr;
    ASSERT_EQ(engine->LookupFace(key.Get(), &first), 0);
    ASSERT_EQ(engine->LookupFace(key.Get(), &second), 0);
    EXPECT_EQ(first, second);
    // Two lookups with one key open the file once; the second is answered from the cache with the
    // same face.
    EXPECT_EQ(archive->Opened().size(), 1u);
    engine.Reset();
    EXPECT_EQ(key->RefCount(), 1) << "closing the cached face ran its finaliser";
}

TEST_F(FontEngineTest, FaceStreamReadSeeksAndReadsOnlyWithABufferAndACount)
{
    archive->Add("data.bin", std::string("0123456789"));
    RefPtr<File> file = FileSystem::Open(String("data.bin"), 1);
    ASSERT_TRUE(file);
    // The callback reaches its file through the descriptor, so the rest of the stream record can
    // stay zero.
    FT_StreamRec stream = {};
    stream.descriptor.pointer = file.Get();
    unsigned char buffer[4] = {};
    // FreeType also uses this callback for plain seeks, passing a count of 0. A call lacking
    // either buffer or count must still move the position, here to 6 and then to 3, and return 0.
    EXPECT_EQ(FaceStreamRead(&stream, 6, nullptr, 4), 0u);
    EXPECT_EQ(file->Tell(), 6u);
    EXPECT_EQ(FaceStreamRead(&stream, 3, buffer, 0), 0u);
    EXPECT_EQ(file->Tell(), 3u);
    EXPECT_TRUE(archive->Reads().empty()) << "neither call read";
    // The file holds ten bytes, so from offset 8 just two of the four requested are left.
    EXPECT_EQ(FaceStreamRead(&stream, 8, buffer, 4), 2u) << "the read stops at the end of the file";
    EXPECT_EQ(buffer[0], '8');
    EXPECT_EQ(buffer[1], '9');
}

TEST_F(FontEngineTest, ModulePropertiesReadBackWhatWasSet)
{
    // Asks FreeType directly, so the engine's getters are compared with the library's real state
    // and not with a remembered value.
    auto interpreter = [&] {
        FT_UInt version = 0;
        FT_Property_Get(engine->Library(), "truetype", "interpreter-version", &version);
        return version;
    };
    engine->SetTrueTypeInterpreterV38(false);
    EXPECT_EQ(interpreter(), 35u);
    EXPECT_FALSE(engine->GetTrueTypeInterpreterV38());
    // A library built without version 38 refuses it and keeps 35.
    engine->SetTrueTypeInterpreterV38(true);
    EXPECT_EQ(engine->GetTrueTypeInterpreterV38(), interpreter() == 38);
    engine->SetCffAdobeHinting();
    // 99 would remain if the property could not be read, and the comparison below would fail.
    FT_UInt hinting = 99;
    FT_Property_Get(engine->Library(), "cff", "hinting-engine", &hinting);
    EXPECT_EQ(hinting, FT_UInt(FT_HINTING_ADOBE)) << "the library's own word for the Adobe engine";
    EXPECT_EQ(engine->GetCffHintingEngine(), 1u);
    engine->EnableStemDarkening();
    EXPECT_TRUE(engine->GetStemDarkening());
}

} // namespace
