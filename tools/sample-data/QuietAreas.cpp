#include "QuietAreas.h"

#include <cstdint>

#include "support/game2/SampleGameNames.h"

namespace sample_quiet {

void AddQuietAreas(ScriptAssembler& program, ScriptCode& setUp)
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    const uint16_t area = program.ImportCount();
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    const uint16_t statusShown = program.ImportCount();
    program.AddImport("SetVisiblePcStatus", I, {I});
    const uint16_t mapShown = program.ImportCount();
    program.AddImport("VisibleMiniMap", I, {I});
    const uint16_t quiet = program.AddString("PutStatusAway");
    // Areas of kind 1 run their function as soon as the player stands in them, again at each visit (the
    // display may have come up again since the last). Each is a little wider than the place it surrounds,
    // so that the display is away before the button is pressed there.
    constexpr int32_t kOnEntry = 1, kEveryVisit = 0;
    constexpr float kMargin = 6.0f;
    const struct {
        sample_game::Point centre;
        float radius;
    } places[] = {{sample_game::kEventArea, sample_game::kEventAreaRadius},
                  {sample_game::kSavePoint, sample_game::kSavePointRadius}};
    for (const auto& place : places)
        setUp.Float(place.centre.x).Float(0.0f).Float(place.centre.z).Float(place.radius + kMargin).Int32(kOnEntry)
            .Int32(kEveryVisit).String(quiet).CallImport(area).EndStatement();
    // The status display closes with its fade: every element shown goes but the map, which keeps showing
    // where things are (it never holds the action button back).
    program.AddFunction("PutStatusAway", I, {I}).code.Int32(0).CallImport(statusShown).EndStatement()
        .Int32(1).CallImport(mapShown).EndStatement().Return();
}

} // namespace sample_quiet
