/*
 * Turns the tuning texts into plain plan structures and leaves the making of guards and lights to
 * the caller, who must have opened the reader. Each plan takes three passes over the text: one
 * counts the blocks, one gathers the defaults, one fills the blocks in order. The defaults are
 * copied into every slot before the last pass, so a block's own lines override them wherever the
 * default lines stand in the text.
 */
#include "game2/stage/SneakText.h"

#include <cstdlib>
#include <cstring>

#include "game2/system/data/AdjParamText.h"

namespace {

constexpr int32_t kSneakValues = 8;
// The texts give ranges in tenths: value / 10 x 100.
constexpr float kSneakRangeScale = 10.0f;
// A wait the guard turns into whole frames; anything outside this (or not a number) waits not at all.
constexpr float kSneakLongestWait = 1.0e9f;

// Finds the key anywhere in the line, so in the chains below a key that contains another one would
// have to be tested before it.
bool Has(const char* line, const char* key)
{
    return std::strstr(line, key) != nullptr;
}

// One pass over the text from its start: every line that is not a comment, in order.
template <typename Visit>
void SneakPass(AdjParamText& reader, Visit visit)
{
    reader.Rewind();
    // One buffer serves the whole pass: a visitor must take what it needs from the line before it
    // returns.
    AdjParamText::Line line;
    while (const char* got = reader.ReadLine()) {
        std::strncpy(line, got, AdjParamText::kLineSize - 1);
        // strncpy writes no terminator when the line has kLineSize - 1 characters or more, so the
        // last byte is set by hand.
        line[AdjParamText::kLineSize - 1] = '\0';
        reader.NextLine(line);
        visit(static_cast<const char*>(line));
    }
}

float SafeWait(float value)
{
    // Not a number fails both comparisons and so becomes 0; a negative wait such as -5 passes
    // unchanged.
    return value >= -kSneakLongestWait && value <= kSneakLongestWait ? value : 0.0f;
}

} // namespace

// Skips the first token, the keyword, and reads up to n numbers after it, returning how many it
// stored. "#GOPOINT 10, 20, 30" stores 10, 20 and 30 and returns 3; values[3] onwards is not
// touched. A token that is no number counts as 0.
int32_t ReadSneakValues(const char* line, float* values, int32_t n)
{
    static constexpr const char* kSeparators = " \t,\r\n";
    const char* p = line;
    int32_t token = 0;
    int32_t given = 0;
    while (*p != '\0') {
        p += std::strspn(p, kSeparators);
        if (*p == '\0')
            break;
        const size_t length = std::strcspn(p, kSeparators);
        if (token > 0) {
            if (given >= n)
                break;
            char text[64];
            const size_t kept = length < sizeof text - 1 ? length : sizeof text - 1;
            std::memcpy(text, p, kept);
            text[kept] = '\0';
            values[given++] = std::strtof(text, nullptr);
        }
        ++token;
        p += length;
    }
    return given;
}

// Blocks beyond kGuards are neither counted nor filled. Guards past guardCount still receive the
// defaults.
void ReadPatrolPlan(AdjParamText& reader, SneakPatrolPlan& plan)
{
    plan = SneakPatrolPlan();
    SneakPass(reader, [&](const char* line) {
        if (Has(line, "#PTRLINIT_BEGIN") && plan.guardCount < SneakPatrolPlan::kGuards)
            ++plan.guardCount;
    });

    float v[kSneakValues] = {};
    float farRange = 0.0f, closeRange = 0.0f, angle = 0.0f, hearRange = 0.0f;
    SneakPass(reader, [&](const char* line) {
        if (Has(line, "#DEF_SIGHT_RANGE_FAR")) {
            ReadSneakValues(line, v, kSneakValues);
            farRange = v[0] * kSneakRangeScale;
        } else if (Has(line, "#DEF_SIGHT_RANGE_CLOSE")) {
            ReadSneakValues(line, v, kSneakValues);
            closeRange = v[0] * kSneakRangeScale;
        } else if (Has(line, "#DEF_SIGHT_ANGLE")) {
            ReadSneakValues(line, v, kSneakValues);
            angle = v[0];
        } else if (Has(line, "#DEF_HEAR_RANGE")) {
            ReadSneakValues(line, v, kSneakValues);
            hearRange = v[0] * kSneakRangeScale;
        }
    });
    for (SneakGuardPlan& guard : plan.guards) {
        guard.farRange = farRange;
        guard.closeRange = closeRange;
        guard.angle = angle;
        guard.hearRange = hearRange;
    }

    // Kept across lines, so a number that a line leaves out still holds the value of an earlier
    // line; fieldCount tells how many a waypoint really gave.
    float w[kSneakValues] = {};
    // Moves on only at an end line; begin lines play no part in this pass. If the second of three
    // blocks lacks its end line, the second and third both write into guards[1], and guards[2]
    // keeps the defaults with ended at 0.
    int32_t current = 0;
    SneakPass(reader, [&](const char* line) {
        if (current >= plan.guardCount)
            return;
        SneakGuardPlan& guard = plan.guards[current];
        if (Has(line, "#INI_POSROT")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.position = {w[0], w[1], w[2]};
            guard.yaw = w[3];
            guard.placed = 1;
        } else if (Has(line, "#PATH_CLOSE")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.pathCloseGiven = 1;
            guard.pathClosed = w[0] != 0.0f ? 1 : 0;
        } else if (Has(line, "#ECH_SIGHT_RANGE")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.farRange = w[0] * kSneakRangeScale;
            guard.closeRange = w[1] * kSneakRangeScale;
        } else if (Has(line, "#ECH_SIGHT_ANGLE")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.angle = w[0];
        } else if (Has(line, "#ECH_HEAR_RANGE")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.hearRange = w[0] * kSneakRangeScale;
        } else if (Has(line, "#REINFORCER")) {
            ReadSneakValues(line, w, kSneakValues);
            guard.reinforcer = 1;
            guard.reinforceRange = w[0] * kSneakRangeScale;
        } else if (Has(line, "#GOPOINT")) {
            const int32_t given = ReadSneakValues(line, w, kSneakValues);
            if (guard.pointCount < SneakPatrolPlan::kPoints) {
                GuardWaypoint& point = guard.points[guard.pointCount++];
                point.variant = 0;
                point.position = {w[0], w[1], w[2]};
                point.wait = SafeWait(w[3]);
                point.lookYaw = w[4];
                point.fieldCount = given;
            }
        } else if (Has(line, "#PTRLINIT_END")) {
            guard.ended = 1;
            ++current;
        }
    });
}

// Works by the same three passes as ReadPatrolPlan, with the same rules for left-out numbers and
// for blocks without an end line.
void ReadLightsPlan(AdjParamText& reader, SneakLightsPlan& plan)
{
    plan = SneakLightsPlan();
    SneakPass(reader, [&](const char* line) {
        if (Has(line, "#LIGHT_INIT_BEGIN") && plan.lightCount < SneakLightsPlan::kLights)
            ++plan.lightCount;
    });

    float v[kSneakValues] = {};
    float radius = 0.0f, speed = 0.0f;
    SneakPass(reader, [&](const char* line) {
        if (Has(line, "#DEFLGT_RADIUS")) {
            ReadSneakValues(line, v, kSneakValues);
            radius = v[0];
        } else if (Has(line, "#DEFLGT_SPEED")) {
            ReadSneakValues(line, v, kSneakValues);
            speed = v[0] * kSneakRangeScale;
        }
    });
    for (SneakLightPlan& light : plan.lights) {
        light.radius = radius;
        light.speed = speed;
    }

    float w[kSneakValues] = {};
    int32_t current = 0;
    SneakPass(reader, [&](const char* line) {
        if (current >= plan.lightCount)
            return;
        SneakLightPlan& light = plan.lights[current];
        if (Has(line, "#LIGHT_RADIUS")) {
            ReadSneakValues(line, w, kSneakValues);
            light.radius = w[0];
        } else if (Has(line, "#LIGHT_SPEED")) {
            ReadSneakValues(line, w, kSneakValues);
            light.speed = w[0];
        } else if (Has(line, "#PATH_CLOSE")) {
            ReadSneakValues(line, w, kSneakValues);
            light.pathCloseGiven = 1;
            light.pathClosed = w[0] != 0.0f ? 1 : 0;
        } else if (Has(line, "#GOPOINT") || Has(line, "#STOP")) {
            // Stops and moving points share one list, so their order in the text is the order of
            // the route; points beyond kPoints are dropped.
            ReadSneakValues(line, w, kSneakValues);
            if (light.pointCount < SneakLightsPlan::kPoints)
                light.points[light.pointCount++] = {Has(line, "#STOP") ? 1 : 0, w[0], w[1], w[2]};
        } else if (Has(line, "#LIGHT_INIT_END")) {
            light.ended = 1;
            ++current;
        }
    });
}
