/*
 * Checks that ShutdownMediaFoundation deletes its object before ending one start, by letting the
 * destructor record the start count through a pointer.
 */
#include <gtest/gtest.h>

#include "engine/app/MediaFoundationShutdown.h"

namespace {

struct Decoder {
    ULONG* startsAtDeletion;
    ~Decoder() { *startsAtDeletion = MediaFoundationStartCount(); }
};

TEST(MediaFoundationShutdown, DeletesTheObjectWhileMediaFoundationStillRunsThenEndsIt)
{
    // The test compares against this starting count, so starts already held by the process do not
    // disturb it.
    ULONG before = MediaFoundationStartCount();
    ASSERT_EQ(MFStartup(MF_VERSION, MFSTARTUP_FULL), S_OK);
    ULONG seen = 0;
    ShutdownMediaFoundation(new Decoder{&seen});
    EXPECT_EQ(seen, before + 1);
    EXPECT_EQ(MediaFoundationStartCount(), before);
    // A null object still ends one start: a count of 2 drops to 1, while 0 stays 0.
    ShutdownMediaFoundation(static_cast<Decoder*>(nullptr));
    EXPECT_EQ(MediaFoundationStartCount(), before == 0 ? 0u : before - 1) << "an end without a start stays at 0";
}

} // namespace
