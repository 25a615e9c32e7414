/*
 * Checks the save file image at byte level: the defaults a rebuild writes, which bytes the
 * checksum covers, and the verdict on a file that was read. Apart from the fresh image, each image
 * is filled from SaveFileBytes, changed by hand, then summed or judged. Fields are read at fixed
 * offsets, so a layout change must be followed here. The header takes 320 bytes, 51 slots of 2576
 * follow up to byte 131696, and 16 bytes of padding end the file at 131712.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game2/save/SaveFile.h"
#include "support/game2/SaveFileWriter.h"

namespace {

uint32_t Word(const uint8_t* p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

TEST(SaveFile, FreshImageHoldsTheHeaderDefaultsAndEmptySlots)
{
    SaveImage image;
    memset(image.Slot(3) + 100, 0xAB, 8); // a byte the reset does not name
    image.BuildFresh();
    const uint8_t* h = image.Header();
    EXPECT_EQ(memcmp(h, "QESH", 4), 0);
    EXPECT_EQ(Word(h + 8), 0x3300000Fu);
    EXPECT_EQ(Word(h + 24), 108000u);
    // The fifteenth entry of 8 bytes starts at 24 + 8 * 14 = 136 and ends at 144, where the first
    // table below begins.
    EXPECT_EQ(Word(h + 24 + 8 * 14), 108000u);
    EXPECT_EQ(Word(h + 28), 0u);
    for (uint32_t table : {144u, 224u}) {
        // Five entries of 16 bytes take 80, so the table at 144 ends at 224 and the one at 224
        // ends at 304.
        for (uint32_t i = 0; i < 5; ++i) {
            const uint8_t* entry = h + table + 16 * i;
            EXPECT_EQ(Word(entry), i);
            EXPECT_EQ(Word(entry + 4), 5100u);
            EXPECT_EQ(memcmp(entry + 12, "TQD", 4), 0);
        }
    }
    EXPECT_EQ(Word(h + 304), 0u);
    EXPECT_EQ(Word(h + 308), 0xFFFFFFFFu);
    for (int32_t i : {0, 50}) {
        EXPECT_EQ(image.SlotState(i), 0u);
        EXPECT_EQ(Word(image.Slot(i) + 4), 52u);
    }
    EXPECT_EQ(image.Slot(50) + kSaveSlotSize, image.Bytes() + 131696) << "51 records after 320 bytes";
    EXPECT_EQ(image.Slot(3)[100], 0xAB) << "a rebuild leaves the bytes it does not name";
}

TEST(SaveFile, ChecksumLeavesOutTheLastDataByteAndThePadding)
{
    std::vector<uint8_t> file = SaveFileBytes();
    const uint32_t sum = Word(file.data() + 4);
    // The last data byte, then the first and last padding bytes.
    for (uint32_t offset : {131695u, 131696u, 131711u}) {
        SaveImage image;
        memcpy(image.Bytes(), file.data(), kSaveFileSize);
        image.Bytes()[offset] ^= 0xFF;
        image.StoreChecksum();
        EXPECT_EQ(Word(image.Header() + 4), sum) << offset;
    }
    SaveImage image;
    memcpy(image.Bytes(), file.data(), kSaveFileSize);
    image.Bytes()[131694] ^= 0xFF;
    image.StoreChecksum();
    EXPECT_NE(Word(image.Header() + 4), sum) << "the byte before the last counts";
    // The sum has to be compared before this call, which zeroes the field.
    EXPECT_TRUE(image.VerifyChecksum());
    EXPECT_EQ(Word(image.Header() + 4), 0u) << "verification leaves the field cleared";
}

TEST(SaveFile, JudgesRevisionSizeMagicAndChecksumInThatOrder)
{
    struct Case {
        const char* name;
        uint32_t version;
        bool badMagic;
        bool badByte;
        // Only the count handed to Judge; the buffer stays full, so 131612 stands for a read 100
        // bytes short.
        int32_t bytesRead;
        SaveVerdict verdict;
    };
    const Case cases[] = {
        {"sound", 0x3300000F, false, false, 131712, SaveVerdict::None},
        {"other low bits still judge sound", 0x33000010, false, false, 131712, SaveVerdict::None},
        {"earlier revision", 0x3200000F, false, false, 131712, SaveVerdict::Older},
        {"later revision, damaged too", 0x3400000F, false, true, 131712, SaveVerdict::Newer},
        {"short", 0x3300000F, false, false, 131612, SaveVerdict::Size},
        {"foreign", 0x3300000F, true, false, 131712, SaveVerdict::Magic},
        {"damaged", 0x3300000F, false, true, 131712, SaveVerdict::Checksum},
        // A short or foreign file of another revision is not migrated.
        {"short, earlier revision", 0x3200000F, false, false, 131612, SaveVerdict::Size},
        {"foreign, other revision", 0x0000000F, true, false, 131712, SaveVerdict::Magic},
    };
    for (const Case& c : cases) {
        // Version and magic are edited before the file gets its checksum, so they do not count as
        // damage. The byte flipped afterwards does: 5000 - 320 - 2576 = 2104, inside slot 1.
        std::vector<uint8_t> file = SaveFileBytes([&](SaveImage& image) {
            StoreSaveWord(image.Header() + kSaveVersionOffset, c.version);
            if (c.badMagic)
                memcpy(image.Header(), "QESX", 4);
        });
        if (c.badByte)
            file[5000] ^= 0xFF;
        SaveImage image;
        memcpy(image.Bytes(), file.data(), kSaveFileSize);
        EXPECT_EQ(image.Judge(c.bytesRead), c.verdict) << c.name;
    }
}

} // namespace
