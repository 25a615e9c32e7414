/*
 * Moves paper strips across the screen one at a time and plays their sounds. StartStrip places the
 * current strip from its path, StepForward moves it until it passes the mirror image of its start
 * and then starts the next, and StepBack undoes this from the last strip to the first. Both
 * directions share the current index and the done flag, which is raised at either end. SaveStorm
 * builds random paths and runs one such set through its state word. Reset comes before any
 * stepping, as a set without paths ignores every step.
 */
#include "game2/save/SaveSheets.h"

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/save/QeSave.h"
#include "platform/crt/CrtRand.h"

const SaveStripPath kMenuStripPaths[3] = {
    {{13.0f, 0.0f, -1.2f}, {-1.0f, 0.0f, 0.15f}},
    {{-13.0f, 0.0f, 0.2f}, {1.0f, 0.0f, 0.1f}},
    {{13.0f, 0.0f, 0.9f}, {-1.0f, 0.0f, -0.01f}},
};

namespace {

constexpr float kTwoPi = 6.2831853f;

// Unrolling, arrived, and the two closing sounds, by variant.
constexpr int32_t kUnrollSound[2] = {501, 695};
constexpr int32_t kArrivedSound[2] = {502, 694};
constexpr int32_t kCloseSound[2] = {503, 695};
constexpr int32_t kClosedSound[2] = {504, 696};

// The roll sits a little in front of or behind its strip so that neighbouring strips do not cut it.
constexpr float kRollDepth[3] = {0.1f, 0.5f, -0.08f};

// A zero vector comes back unchanged, which avoids a division by zero.
Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

// Brings an angle into [-pi, pi) by whole turns: 3.5 becomes about -2.78, and pi itself becomes
// -pi.
float SheetWrapAngle(float a)
{
    while (a >= kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

// The axis a strip runs along: x when its velocity is mostly along x.
bool AlongX(const SaveStrip& strip)
{
    // A tie counts as running along z.
    return std::fabs(strip.velocity.x) > std::fabs(strip.velocity.z);
}

// The signed difference between a rand() draw of 0..99 and 50.
float RandOffset()
{
    return float(CrtRand() % 100 - 50);
}

} // namespace

void SaveStripSet::Reset(int32_t newCount, const SaveStripPath* newPaths, float newSpeed)
{
    for (SaveStrip& strip : strips)
        strip = SaveStrip();
    // Held to the size of the strips array, since every index below count is used on it unchecked.
    count = newCount < 0 ? 0 : (newCount > kMaxStrips ? kMaxStrips : newCount);
    current = 0;
    // Only the pointer is kept, so the paths must outlive the set's use of them.
    paths = newPaths;
    speed = newSpeed;
    done = false;
    rollPose = SaveRollPose();
}

void SaveStripSet::StartStrip(bool withSound, int32_t variant)
{
    // The done test also makes the StartStrip call at the end of StepForward do nothing after the
    // last strip has arrived.
    if (done || paths == nullptr || current >= count)
        return;
    if (withSound)
        stripSound = PlaySaveSound(kUnrollSound[variant]);
    SaveStrip& strip = strips[current];
    const SaveStripPath& path = paths[current];
    strip.active = 1;
    strip.position = path.start;
    strip.start = path.start;
    const Vec3 direction = Normalised(path.direction);
    // Later strips run slightly faster. With the menu's speed of 4.5 strip 0 gets 5.5 and strip 2
    // gets 5.7, or 1.65 and 1.71 units a step after the step factor.
    const float stripSpeed = float(current) * 0.1f + 1.0f + speed;
    strip.velocity = {direction.x * stripSpeed, direction.y * stripSpeed, direction.z * stripSpeed};
    strip.roll = 0;
    strip.yaw = 0;
}

void SaveStripSet::Move(SaveStrip& strip, float sign)
{
    const float factor = kStepFactor * sign;
    const Vec3 move = {strip.velocity.x * factor, strip.velocity.y * factor, strip.velocity.z * factor};
    strip.position = {strip.position.x + move.x, strip.position.y + move.y, strip.position.z + move.z};
    Turn(strip, std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z));
}

void SaveStripSet::Turn(SaveStrip& strip, float distance)
{
    // The angle changes by the distance covered, as for a roll of radius 1. Distance is positive
    // in both directions, so the roll turns the same way when stepping back.
    strip.roll = SheetWrapAngle(strip.roll - distance);
    const float dx = strip.start.x - strip.position.x;
    const float dz = strip.start.z - strip.position.z;
    strip.yaw = dx == 0.0f && dz == 0.0f ? 0.0f : std::atan2(dx, dz);
}

void SaveStripSet::StepForward(int32_t variant)
{
    if (paths == nullptr || current >= count)
        return;
    SaveStrip& strip = strips[current];
    Move(strip, 1.0f);

    // Strips from the third on share the last depth, which keeps the index inside the three-entry
    // table for the 30 storm strips.
    rollPose.position = {strip.position.x, strip.position.y - 1.0f,
                         strip.position.z + kRollDepth[current < 2 ? current : 2]};
    rollPose.scale = {1.15f, 1.0f, 1.0f};
    rollPose.roll = strip.roll;
    rollPose.yaw = strip.yaw;

    // Arrived once past the mirror image of its start on its main axis.
    const bool alongX = AlongX(strip);
    const float s = alongX ? strip.start.x : strip.start.z;
    const float p = alongX ? strip.position.x : strip.position.z;
    // Menu strip 0 starts at x = 13 and covers about 1.63 in x per step, so it passes -13 on its
    // 16th step.
    const bool arrived = s > 0 ? p < -s : p > -s;
    if (!arrived || done)
        return;
    StopSaveSound(stripSound);
    PlaySaveSound(kArrivedSound[variant]);
    current += 1;
    if (current >= count) {
        // The index stays on the last strip so that StepBack begins with the one that arrived
        // last.
        current = count - 1;
        done = true;
    }
    StartStrip(true, variant);
}

void SaveStripSet::StepBack(int32_t variant, bool raiseOutOfView)
{
    if (paths == nullptr || current >= count)
        return;
    SaveStrip& strip = strips[current];
    // A strip already taken away stays put: stepping on would replay the closing sounds every step.
    if (!strip.active)
        return;
    Move(strip, -1.0f);

    rollPose.position = {strip.position.x, strip.position.y + (raiseOutOfView ? 480.0f : 0.0f),
                         strip.position.z};
    rollPose.scale = {1.0f, 1.0f, 1.0f};
    rollPose.roll = strip.roll;
    rollPose.yaw = strip.yaw;

    const bool alongX = AlongX(strip);
    const float s = alongX ? strip.start.x : strip.start.z;
    const float p = alongX ? strip.position.x : strip.position.z;
    // Compared with the start itself, not its mirror image: a strip from x = 13 is back once x
    // exceeds 13.
    const bool back = s > 0 ? p > s : p < s;
    if (!back)
        return;
    strip.active = 0;
    StopSaveSound(closingSound);
    closingSound = PlaySaveSound(kCloseSound[variant]);
    PlaySaveSound(kClosedSound[variant]);
    // The strip before is still active and stands where it arrived, so the next step back carries
    // on from there.
    current -= 1;
    if (current < 0) {
        current = 0;
        done = true;
    } else {
        done = false;
    }
}

void SaveStripSet::FinishAtOnce(int32_t variant)
{
    // Only this first start is quiet: StepForward plays the arrival sounds and starts the later
    // strips with sound.
    StartStrip(false, variant);
    // A set without paths never finishes; it has nothing to place either.
    if (paths == nullptr || count == 0)
        return;
    // Ends only if every path leads past the mirror image of its start; a path with a zero
    // direction would loop forever.
    while (!done)
        StepForward(variant);
}

void BuildStormPaths(SaveStripPath (&paths)[kStormStrips])
{
    for (int32_t k = 0; k < 10; ++k) {
        const bool even = k % 2 == 0;
        // The ten rows are 1.4 apart, from y = -7 for k = 0 to y = 5.6 for k = 9.
        paths[k].start = {even ? -12.0f : 12.0f, 1.4f * float(k) - 7.0f, 0.0f};
        paths[k].direction = {even ? 1.0f : -1.0f, 0.0f, 0.0f};
    }
    for (int32_t i = 10; i < kStormStrips; ++i) {
        if (i % 2 != 0) {
            // The sideways part lies in -0.5..0.49 before normalising, so x stays the main axis
            // and the arrival test looks at the right coordinate.
            const Vec3 direction = Normalised({1.0f, 0.0f, RandOffset() * 0.01f});
            paths[i].direction = direction;
            paths[i].start = {-12.0f * direction.x, 0.0f, RandOffset() * 0.1f};
        } else {
            const Vec3 direction = Normalised({RandOffset() * 0.01f, 0.0f, 1.0f});
            paths[i].direction = direction;
            paths[i].start = {RandOffset() * 0.1f, 0.0f, -12.0f * direction.z};
        }
    }
    for (int32_t swap = 0; swap < 50; ++swap) {
        const int32_t a = CrtRand() % kStormStrips;
        int32_t b = CrtRand() % kStormStrips;
        // Moves b to the next index when the parities differ: a = 3 and b = 8 give 9. The wrap
        // from 29 to 0 also changes parity because the count is even.
        if ((a ^ b) & 1)
            b = (b + 1) % kStormStrips;
        const SaveStripPath kept = paths[a];
        paths[a] = paths[b];
        paths[b] = kept;
    }
}

void SaveStorm::Clear()
{
    // Leaves the state word alone; without paths the set ignores steps until the next start.
    set.Reset(kStormStrips, nullptr, kStormSpeed);
}

void SaveStorm::Advance(int32_t variant, int32_t steps)
{
    switch (state) {
    case kStart:
        // The paths must be filled before StartStrip, which copies the first one's start and
        // direction into its strip.
        BuildStormPaths(paths);
        set.Reset(kStormStrips, paths, kStormSpeed);
        set.StartStrip(true, variant);
        state = kRunning;
        break;
    case kRunning:
        // Stopping at done matters when steps is above 1: further forward steps would push the
        // last strip beyond its arrival point.
        for (int32_t i = 0; i < steps && !set.Done(); ++i)
            set.StepForward(variant);
        if (set.Done())
            state = kStanding;
        break;
    case kRollBack:
        // The loop runs only while done is clear, so a set that enters this state with done still
        // raised is cleared without a step.
        for (int32_t i = 0; i < steps && !set.Done(); ++i)
            set.StepBack(variant, false);
        if (set.Done()) {
            Clear();
            state = kFinished;
        }
        break;
    case kFinished:
        // Finished lasts until the next Advance call, which gives the game a chance to see it.
        state = kIdle;
        break;
    default:
        break;
    }
}
