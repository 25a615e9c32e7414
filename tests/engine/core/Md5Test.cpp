/*
 * Compares MD5 digests with known texts, then checks that the way data is supplied does not change
 * the result. The same bytes go in whole, in pieces and through a stream. Lengths around the
 * 64-byte block matter most, because there the padding and the carried-over bytes change course.
 * Reading the digest ends the calculation, and a later update has no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Md5.h"
#include "engine/files/MemoryStream.h"

namespace {

// The hex text is copied into the returned std::string before the local hash object is destroyed.
std::string HexOf(const std::string& message)
{
    Md5 md5;
    md5.Update(message.data(), uint32_t(message.size()));
    return md5.HexDigest();
}

} // namespace

TEST(Md5, GivesTheRfcSuiteDigestsInUpperCase)
{
    const std::pair<std::string, std::string> suite[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [message, digest] : suite) {
        EXPECT_EQ(HexOf(message), digest) << message;
        EXPECT_EQ(std::string(Md5(message.c_str()).HexDigest()), digest) << message;
    }
}

TEST(Md5, FinalBlockCountDependsOnTheFillAt55And56Bytes)
{
    // 55 bytes leave room for the 0x80 byte and the length; 56 need a second block. Reference digests
    // of 55 and 56 'a' bytes catch a padding that gets this boundary wrong.
    EXPECT_EQ(HexOf(std::string(55, 'a')), "EF1772B6DFF9A122358552954AD0DF65");
    EXPECT_EQ(HexOf(std::string(56, 'a')), "3B0C8AC703F828B04C6C197006D17218");
    // A message that fills a block exactly still needs a further block for its padding and length.
    EXPECT_EQ(HexOf(std::string(64, 'a')), "014842D480B571495A4A0363793F7367");
}

TEST(Md5, PiecewiseUpdatesAndStreamsGiveTheWholeDigest)
{
    std::string data;
    for (int i = 0; i < 3000; ++i)
        data.push_back(char(i * 7 + i / 13));
    const std::string whole = HexOf(data);

    // Steps of 63 and 65 leave a different number of pending bytes after each call, while 64
    // always ends on a block boundary.
    for (size_t step : {1u, 63u, 64u, 65u, 1000u}) {
        Md5 md5;
        // The last piece may be shorter: with step 64, 46 full pieces cover 2944 bytes and leave
        // 56.
        for (size_t at = 0; at < data.size(); at += step)
            md5.Update(data.data() + at, uint32_t(std::min(step, data.size() - at)));
        EXPECT_EQ(std::string(md5.HexDigest()), whole) << step;
    }

    RefPtr<File> stream(new MemoryStream(String(data.data(), uint32_t(data.size()))));
    EXPECT_EQ(std::string(Md5(stream).HexDigest()), whole);
    EXPECT_EQ(stream->RefCount(), 1); // the hash gave its reference back
}

TEST(Md5, DigestIsFixedOnceRead)
{
    Md5 md5("abc");
    const std::string first = md5.HexDigest();
    md5.Update("more", 4);
    EXPECT_EQ(std::string(md5.HexDigest()), first);

    // Starts the object afresh after a digest was read, with the flag cleared as well; the result
    // is that of a single a, with no trace of abc.
    md5.Init();
    md5.finalised = 0;
    md5.Update("a", 1);
    EXPECT_EQ(std::string(md5.HexDigest()), "0CC175B9C0F1B6A831C399E269772661");
}
