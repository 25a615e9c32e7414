#pragma once
// What the beam tests share: the harness with every beam's images in the effect table, the shown segments
// of a strip, a flare's half size, and the beams' run of direct updates (a beam is first made active, so
// that a kill keeps its block until the next flush).
#include <cmath>

#include "game2/chrfx/BeamParts.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/CharEffectHarness.h"

class BeamFixture : public CharEffectFixture {
protected:
    void SetUp() override
    {
        CharEffectFixture::SetUp();
        // Heights 4, 8, 16, 32 and on, in this order.
        UseEffectImages({"beam-flash01.BIN", "beam-flash02.BIN", "beam-line01.BIN", "funnelbeam-flash01.BIN",
                         "funnelbeam-flash02.BIN", "funnelbeam-line01.BIN", "eyebeam-flash01.BIN",
                         "eyebeam-flash02.BIN", "eyebeam-line01.BIN"});
    }

    static GenBeam::Images BeamImages()
    {
        return GenBeam::FindImages("beam-flash01.BIN", "beam-flash02.BIN", "beam-line01.BIN");
    }

    // A generic beam of width 1 from start along direction at speed, made active.
    static GenBeam* FiringBeam(float speed, const Vec3& start = {0, 0, 0}, const Vec3& direction = {0, 0, 1})
    {
        GenBeam* beam = GenBeam::CreateAt(BeamImages(), start, speed, direction, 1.0f);
        TaskManager::Flush();
        return beam;
    }

    template <class Beam>
    static void UpdateTimes(Beam* beam, int times)
    {
        for (int i = 0; i < times; ++i)
            beam->Update();
    }

    static int ShownInStrip(BeamSegments& segments, int strip)
    {
        int shown = 0;
        for (int k = 0; k < BeamSegments::kPerStrip; ++k)
            shown += BeamSegments::Shown(segments.Quad(strip, k)) ? 1 : 0;
        return shown;
    }

    static int ActiveQuads(const EffectQuad* quads, int count)
    {
        int active = 0;
        for (int i = 0; i < count; ++i)
            active += (quads[i].flags & EffectPrim::kEnabled) != 0 ? 1 : 0;
        return active;
    }

    // The task system's state of a beam, whose own state member hides the task's.
    static int32_t TaskStateOf(Task* task) { return task->state; }

    // The half size of a square quad.
    static float Half(const EffectQuad& quad) { return quad.corners[2].x; }

    static float Distance(const Vec3& a, const Vec3& b)
    {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
};
