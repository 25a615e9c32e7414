// Files of a loaded DX archive opened by name and extension: the handle points into the image, a missing
// file (or a joined name too long for any archive) gives size -1 and no data, and every open frees the
// buffer the handle owned.
#include <gtest/gtest.h>

#include <string>

#include "game2/dynamics/DxArchiveFile.h"
#include "game2/system/data/DxArchive.h"
#include "support/DxWriter.h"

namespace {

TEST(DxArchiveFile, OpensTheJoinedNameInPlaceAndReportsAMissingFileAsSizeMinusOne)
{
    DxWriter writer;
    writer.root.children = {DxWriter::File("gd_pack.pc", Bytes(12, 0x5A)),
                            DxWriter::Dir("CAM", {DxWriter::File("VIBA00003.GA2", Bytes(40, 0x33))})};
    Bytes image = writer.Build();
    DxArchive archive;
    ASSERT_EQ(archive.Attach(image.data(), uint32_t(image.size())), 0);
    struct Case {
        std::string name;
        const char* extension;
        int32_t size;
        uint8_t first;
    };
    const Case cases[] = {
        {"gd_pack", ".pc", 12, 0x5A},
        {"GD_PACK", ".PC", 12, 0x5A}, // letter case does not matter
        {"CAM\\VIBA00003", ".GA2", 40, 0x33},
        {"gd_pack", ".gd", -1, 0},
        {"gd_pa", "ck.pc", 12, 0x5A}, // the two are joined without a separator
        {std::string(300, 'a'), ".pc", -1, 0},
    };
    for (const Case& c : cases) {
        DxArchiveFile file;
        file.aux = 7;
        EXPECT_EQ(file.Open(archive, c.name.c_str(), c.extension), c.size >= 0) << c.name << c.extension;
        EXPECT_EQ(file.size, c.size) << c.name << c.extension;
        EXPECT_EQ(file.aux, 0);
        if (c.size < 0) {
            EXPECT_EQ(file.data, nullptr);
            continue;
        }
        ASSERT_NE(file.data, nullptr);
        EXPECT_GE(file.data, image.data()) << "no copy: the bytes lie in the image";
        EXPECT_LE(file.data + file.size, image.data() + image.size());
        EXPECT_EQ(file.data[0], c.first);
    }

    // Without a loaded archive nothing is found.
    DxArchive none;
    DxArchiveFile file;
    EXPECT_FALSE(file.Open(none, "gd_pack", ".pc"));
    EXPECT_EQ(file.size, -1);
}

TEST(DxArchiveFile, EveryOpenFreesTheBufferTheHandleOwned)
{
    DxWriter writer;
    writer.root.children = {DxWriter::File("a.bin", Bytes(4, 1))};
    Bytes image = writer.Build();
    DxArchive archive;
    ASSERT_EQ(archive.Attach(image.data(), uint32_t(image.size())), 0);
    DxArchiveFile file;
    for (const char* name : {"a", "missing"}) {
        file.buffer = new uint8_t[64];
        file.bufferSize = 64;
        file.Open(archive, name, ".bin");
        EXPECT_EQ(file.buffer, nullptr) << name;
        EXPECT_EQ(file.bufferSize, 0) << name;
    }
}

} // namespace
