#include "WallCameraAreas.h"

#include <string>

#include "support/game2/SampleGameNames.h"

namespace sample_wall_camera {
namespace {

// The bands by their depth in from the wall and the look down they give, in degrees. The outer one looks as
// far down as the camera turns, which with the eye held off the wall behind a player backed against it still
// shows the figure's head and trunk. The inner one starts about where the eye behind a player walking
// backward meets the wall (the camera's distance out), so that the look has turned well down by the time the
// player nears the wall, at 30 frames a second as at 60. Each band reaches a little way out past the wall; the
// inner ones take in the first stage's exit and door and the edge of its job's area, where the look down
// changes nothing of what those places do.
struct Band {
    float from, to, lookDown;
};
constexpr Band kBands[] = {{0.0f, 30.0f, 60.0f}, {30.0f, 55.0f, 45.0f}};
constexpr float kBandOutside = 3.0f;
constexpr float kBandBottom = -10.0f, kBandHeight = 80.0f;
// The area node's parameters: the box's full size along its axes, and the pitch.
constexpr int kSizeX = 0, kSizeY = 1, kSizeZ = 2, kPitch = 5;

} // namespace

std::vector<Gm2Writer::Node> WallCameraAreas()
{
    const float w = sample_game::kFloorHalfWidth;
    std::vector<Gm2Writer::Node> areas;
    for (const Band& band : kBands) {
        const float outer = band.from == 0.0f ? w + kBandOutside : w - band.from, inner = w - band.to;
        const float across = outer - inner, middle = (outer + inner) / 2.0f;
        // The band along each wall: its centre, and whether it runs along x.
        const struct {
            float x, z;
            bool alongX;
        } sides[4] = {{0.0f, -middle, true}, {0.0f, middle, true}, {-middle, 0.0f, false}, {middle, 0.0f, false}};
        for (const auto& side : sides) {
            Gm2Writer::Node area;
            area.name = "CAMAREA" + std::to_string(areas.size() + 1);
            area.translation[0] = side.x;
            area.translation[1] = kBandBottom + kBandHeight / 2.0f;
            area.translation[2] = side.z;
            area.params[kSizeX] = side.alongX ? 2.0f * (w + kBandOutside) : across;
            area.params[kSizeY] = kBandHeight;
            area.params[kSizeZ] = side.alongX ? across : 2.0f * (w + kBandOutside);
            area.params[kPitch] = band.lookDown;
            areas.push_back(area);
        }
    }
    return areas;
}

} // namespace sample_wall_camera
