#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/CommandLoop.h"
#include "support/engine/FakeSoundSource.h"

namespace {

using Applied = FakeSoundSource::Applied;

// The loop is never run by a thread of its own: the test thread posts while it is not the loop's thread,
// then becomes the loop's thread and carries the records out.
TEST(SoundSource, OnlyAnImmediateVolumeCountsARequestAndEveryCallReachesTheAudioLoopInOrder)
{
    RefPtr<CommandLoop> loop(new CommandLoop(4096, false, 0));
    FakeSoundSource source(loop.Get());

    source.SetVolume(0.25f, 0.5f); // a fade: no new request
    EXPECT_EQ(source.VolumeRequestCount(), 0u);
    EXPECT_EQ(source.LastRequestedVolume(), 0.0f);
    source.SetVolume(0.75f, 0.0f); // at once: counted first, posted with the raised count
    EXPECT_EQ(source.VolumeRequestCount(), 1u);
    EXPECT_EQ(source.LastRequestedVolume(), 0.75f);
    source.SetVolume(0.5f, std::nanf("")); // unordered: no new request
    EXPECT_EQ(source.VolumeRequestCount(), 1u);
    EXPECT_TRUE(source.applied.empty()) << "nothing applies off the audio loop";
    EXPECT_EQ(loop->WriteOffset(), 3u * (8 + 24)) << "three 20-byte records, each padded to 8";

    loop->AttachToCurrentThread();
    loop->Update();
    ASSERT_EQ(source.applied.size(), 3u);
    EXPECT_EQ(source.applied[0], (Applied{0.25f, 0.5f, 0}));
    EXPECT_EQ(source.applied[1], (Applied{0.75f, 0.0f, 1}));
    EXPECT_EQ(source.applied[2].requestCount, 1u);

    // On the audio loop itself the request applies at once and the ring stays as it is.
    const uint32_t offset = loop->WriteOffset();
    source.SetVolume(1.0f, 0.0f);
    EXPECT_EQ(loop->WriteOffset(), offset);
    ASSERT_EQ(source.applied.size(), 4u);
    EXPECT_EQ(source.applied[3], (Applied{1.0f, 0.0f, 2}));
}

} // namespace
