#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Checksum.h"

TEST(Checksum, TableHoldsByteReversedMsbFirstRemainders)
{
    Crc32Table table;
    Crc32Table::Build(table);
    EXPECT_EQ(table.entries[0], 0u);
    EXPECT_EQ(table.entries[1], 0xB71DC104u); // 0x04C11DB7 reversed by bytes
}

TEST(Checksum, UpdateRunsTheMsbFirstCrcOnAByteReversedRegister)
{
    Crc32Table table;
    Crc32Table::Build(table);
    // Start all ones and invert at the end: the check value of "123456789" under this polynomial
    // processed most significant bit first is 0xFC891918, seen here with its bytes reversed.
    const char* check = "123456789";
    uint32_t reg = ~Crc32Table::Update(table, check, 9, 0xFFFFFFFFu);
    EXPECT_EQ(reg, 0x181989FCu);
    // Pieces chain through the register.
    uint32_t pieces = Crc32Table::Update(table, check + 4, 5, Crc32Table::Update(table, check, 4, 0xFFFFFFFFu));
    EXPECT_EQ(~pieces, reg);
}

TEST(Checksum, ResidueShiftsThroughTheTailWithTheTopByteIndex)
{
    Crc32Table table;
    Crc32Table::Build(table);
    const uint8_t four[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(Crc32Table::Residue(table, four, 4), 0x12345678u);
    EXPECT_EQ(Crc32Table::Residue(table, four, 3), 0u);
    // One more byte: register ~0x12345678 = 0xEDCBA987, top byte 0xED picks its entry.
    const uint8_t five[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    uint32_t reg = 0xEDCBA987u;
    EXPECT_EQ(Crc32Table::Residue(table, five, 5), ~(((reg << 8) | 0x9A) ^ table.entries[0xED]));
}

TEST(Checksum, TimeSpanAddsAcrossTheWordBoundary)
{
    TimeTicks ticks;
    ticks.low = 0xFFFFFFF0u;
    EXPECT_EQ(ticks.Add(1, 0, 0, 0, 0), uint32_t(864000000000ull));
    EXPECT_EQ(ticks.Value(), 0xFFFFFFF0ull + 864000000000ull);

    TimeTicks mixed;
    mixed.Add(0, 1, 2, 3, 4);
    EXPECT_EQ(mixed.Value(), 36000000000ull + 1200000000ull + 30000000ull + 40000ull);
    mixed.Add(0, -1, -2, -3, -4);
    EXPECT_EQ(mixed.Value(), 0u);
}
