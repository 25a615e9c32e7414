// Sounds started through a 3D actor: the actor's players limit them, each takes a 3D record from the
// manager's pool with the archive's 3D parameters and pans on curve 3, and follows the actor's moves.
#include <gtest/gtest.h>

#include <vector>

#include "mw/snd/Sound3DActor.h"
#include "mw/snd/Sound3DManager.h"
#include "mw/snd/SoundHandle.h"
#include "support/mw/ArchivePlayerRig.h"

namespace {

using mw::snd::SoundHandle;
using mw::snd::SoundStartable;

// Two wave sounds inside the archive on player 0 (four sounds), each on actor player 1; the second with
// its own 3D parameters.
RsarWriter Archive()
{
    RsarWriter w;
    RsarWriter::Sound wave;
    wave.kind = 3;
    wave.actorPlayerId = 1;
    RsarWriter::Sound far = wave;
    far.decayCurve = 2;
    far.decayRatio = 64;
    far.dopplerFactor = 16;
    far.userParam = 77;
    w.sounds = {wave, far};
    w.players = {{"P0", 4, 0}};
    w.groups = {{"G", "", {{0, CountingBytes(64), {}}}}};
    w.files = {{}};
    w.settings->waveSounds = 4;
    return w;
}

TEST(Sound3DActor, ItsSoundsTakeA3DRecordAndItsPlayerKeepsOneAtATime)
{
    ArchivePlayerRig rig(Archive());
    ASSERT_TRUE(rig.Setup());
    mw::snd::Sound3DManager manager;
    std::vector<uint32_t> pool(mw::snd::Sound3DManager::GetRequiredMemSize(&rig.loaded.archive) / 4);
    ASSERT_TRUE(manager.Setup(&rig.loaded.archive, pool.data(), uint32_t(pool.size() * 4)));
    mw::snd::Sound3DActor actor(rig.player, manager);
    EXPECT_EQ(actor.GetPlayableSoundCount(0), 2147483647);
    EXPECT_EQ(actor.GetPlayableSoundCount(1), 1);

    actor.SetPosition({1, 2, 3});
    actor.SetPosition({2, 2, 3});
    EXPECT_EQ(actor.GetVelocity().x, 1.0f);
    const uint32_t records = manager.GetFreeParamCount();
    SoundHandle first;
    ASSERT_EQ(actor.StartSound(&first, 1u), SoundStartable::START_SUCCESS);
    EXPECT_EQ(manager.GetFreeParamCount(), records - 1);
    EXPECT_EQ(first.GetAttachedSound()->GetBasicPlayer().panCurve, 3);
    EXPECT_EQ(actor.GetPlayingSoundCount(1), 1);

    // The record follows the actor each frame.
    actor.SetPosition({5, 2, 3});
    rig.player.Update();
    const auto* record = static_cast<const mw::snd::Sound3DParam*>(first.GetAttachedSound()->GetAmbientArg());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->position.x, 5.0f);
    EXPECT_EQ(record->velocity.x, 3.0f);
    EXPECT_EQ(record->decayCurve, 2);
    EXPECT_EQ(record->decayRatio, 64);
    EXPECT_EQ(record->dopplerFactor, 16);
    EXPECT_EQ(record->soundUserParam, 77u);

    // Actor player 1 holds one sound: an equal priority replaces it, its record goes back.
    SoundHandle second;
    ASSERT_EQ(actor.StartSound(&second, 0u), SoundStartable::START_SUCCESS);
    EXPECT_FALSE(first.IsAttachedSound());
    EXPECT_EQ(manager.GetFreeParamCount(), records - 1);
    SoundStartable::StartInfo low;
    low.enableFlag = SoundStartable::StartInfo::ENABLE_PLAYER_PRIORITY;
    low.playerPriority = 10;
    EXPECT_EQ(actor.StartSound(&first, 0u, &low), SoundStartable::START_ERR_LOW_PRIORITY);
    EXPECT_TRUE(second.IsAttachedSound());

    // Stopping at once ends the sound and gives its record back (before the manager goes).
    actor.StopAllSound(0);
    EXPECT_FALSE(second.IsAttachedSound());
    EXPECT_EQ(manager.GetFreeParamCount(), records);
}

} // namespace
