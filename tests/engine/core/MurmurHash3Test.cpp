/*
 * Checks the 32-bit MurmurHash3 against published values, through both its returning and its
 * storing form. A second test feeds one text to the incremental state in three pieces and expects
 * the one-pass hash.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/MurmurHash3.h"

namespace {

// The text is a std::string so that its length travels with it; the entry of four zero bytes would
// otherwise look empty.
struct Vector {
    std::string text;
    uint32_t seed;
    uint32_t hash;
};

// Published values of the 32-bit x86 form.
const Vector kVectors[] = {
    {"", 0, 0},
    {"", 1, 0x514E28B7},
    {"", 0xFFFFFFFF, 0x81F16F39},
    {std::string(4, '\0'), 0, 0x2362F9DE},
    {"aaaa", 0x9747B28C, 0x5A97808A},
    {"abc", 0x9747B28C, 0xC84A62DD},
    {"Hello, world!", 0x9747B28C, 0x24884CBA},
    {"The quick brown fox jumps over the lazy dog", 0x9747B28C, 0x2FA826CD},
};

} // namespace

TEST(MurmurHash3, MatchesPublishedValues)
{
    for (const Vector& v : kVectors) {
        EXPECT_EQ(MurmurHash3(v.text.data(), v.text.size(), v.seed), v.hash) << '"' << v.text << '"';
        uint32_t out = 0;
        MurmurHash3(v.text.data(), v.text.size(), v.seed, &out);
        EXPECT_EQ(out, v.hash);
    }
}

TEST(MurmurHash3, IncrementalStepsGiveTheOnePassValue)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const uint32_t whole = MurmurHash3(text.data(), text.size(), 0x9747B28C);
    // The hash works on four-byte blocks, so moving the cuts leaves different numbers of bytes
    // waiting between calls. Cuts at 0, at the end or at the same place also produce empty pieces,
    // which must not alter the state.
    for (size_t first = 0; first <= text.size(); ++first)
        for (size_t second = first; second <= text.size(); second += 3) {
            MurmurHash3State state(0x9747B28C);
            state.Process(text.data(), first);
            state.Process(text.data() + first, second - first);
            state.Process(text.data() + second, text.size() - second);
            ASSERT_EQ(state.Result(), whole) << first << ' ' << second;
        }
}
