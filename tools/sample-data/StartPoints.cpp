#include "StartPoints.h"

#include <cstdint>

#include "support/game2/SampleGameNames.h"

namespace sample_start_points {

void AddStartPoints(ScriptAssembler& program, ScriptCode& setUp)
{
    constexpr uint16_t I = 2, F = 4;
    // The script machine's operation that pops two values and pushes whether they are equal.
    constexpr uint16_t kEqual = 13;
    // The set-up's first argument, the start point: the first of the frame's locals.
    constexpr uint8_t kLocals = 3;
    const uint16_t place = program.ImportCount();
    program.AddImport("SetPcPosRot", I, {F, F, F, F, F, F});
    // Only the retry's start point moves the player: Skip passes over the jump past the placement while the
    // start point is the retry's.
    setUp.Var(I, kLocals, 0).Int32(sample_game::kRetryStartPoint).Op(kEqual).Skip();
    const uint32_t jump = setUp.JumpAhead();
    setUp.Float(sample_game::kPlayerStart.x).Float(0.0f).Float(sample_game::kPlayerStart.z).Float(0.0f)
        .Float(sample_game::kPlayerStartYaw).Float(0.0f).CallImport(place).EndStatement();
    setUp.LandJump(jump);
}

} // namespace sample_start_points
