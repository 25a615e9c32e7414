// Fuzz target of a cut-scene part's event tracks as their keyed values reach the game: the input keys
// channels of the named tracks (and of a child per object) with any float, NaN and infinities included,
// and the tracks and key events run for a few frames in either mode. Values far outside any sensible
// range must neither overflow nor leave the speed outside what was keyed or 1.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game2/system/ybdemo/DemoEventTracks.h"
#include "game2/system/ybdemo/DemoKeyEvents.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoEventTargets.h"
#include "support/game2/FakeDemoEventTimeline.h"
#include "support/game2/FakeDemoKeyEventHost.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

const char* const kTracks[] = {"WARP0",    "SHAKE0",  "SLS_INPT", "SPD_RATE", "SLW_RATE", "SHADOW",
                               "MIRROR",   "KEL_WPN", "DMG_INFO", "FOG",      "THREBLOM", "FARBLOM",
                               "NOISEFLT", "SKIPDIS", "TITLE",    "SELECT",   "ENDROLL"};
constexpr size_t kTrackCount = sizeof kTracks / sizeof kTracks[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CallTrace trace;
    FakeGameSoundSlots sounds;
    SetGameSoundSlots(&sounds);
    GcPad::State() = GcPadState();
    FakeDemoEventTimeline timeline;
    FakeDemoEventServices services(trace);
    FakeDemoEventObjects objects(trace);
    objects.Add("KEL", 2);
    objects.Add("BOX", 0);
    FakeDemoKeyEventHost host(trace);
    host.mainTask = (data[0] & 1) != 0;
    const bool cutsceneMode = (data[0] & 2) != 0;
    // Records of 6 bytes: track, channel (bit 4: on the track's child named after an object), value.
    for (size_t at = 1; at + 6 <= size; at += 6) {
        FakeDemoEventTrack& track = timeline.Track(kTracks[data[at] % kTrackCount]);
        float value;
        std::memcpy(&value, data + at + 2, sizeof value);
        const int32_t channel = data[at + 1] & 15;
        if ((data[at + 1] & 16) != 0) {
            if (track.children.empty())
                track.AddChild((data[at + 1] & 32) != 0 ? "KEL" : "BOX").AddChild("HAIR");
            track.children[0]->Set(channel, value);
        } else {
            track.Set(channel, value);
        }
    }
    float keyed[2] = {1.0f, 1.0f};
    if (timeline.tracks.count("SPD_RATE") != 0) {
        const FakeDemoEventTrack& speed = *timeline.tracks["SPD_RATE"];
        if (speed.channels.count(6) != 0)
            keyed[0] = speed.channels.at(6);
        if (speed.channels.count(7) != 0)
            keyed[1] = speed.channels.at(7);
    }
    {
        DemoEventTracks tracks(timeline, services);
        if (tracks.Bind(reinterpret_cast<Motion*>(0x1000), &objects, cutsceneMode)) {
            for (int frame = 0; frame < 6; ++frame) {
                tracks.Evaluate();
                DemoKeyEvents::Update(tracks, host);
                GcPad::State().buttons[20].hold = 1;
                const float speed = services.speed;
                const bool fromTrack = std::memcmp(&speed, &keyed[0], sizeof speed) == 0 ||
                                       std::memcmp(&speed, &keyed[1], sizeof speed) == 0;
                if (!fromTrack && speed != 1.0f && !std::isnan(speed))
                    __builtin_trap();
            }
            tracks.Destroy();
        }
    }
    SetGameSoundSlots(nullptr);
    GcPad::State() = GcPadState();
    return 0;
}
