#include "PlaceMarks.h"

#include <string>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/game2/SampleGameNames.h"

namespace sample_place_marks {
namespace {

struct PlaceMark {
    const char* name;
    sample_game::Point at;
    float radius;
    uint8_t colour[3];
    float postHeight;
};

// Posts of different heights, so that two seen in a line stand apart.
constexpr PlaceMark kMarks[] = {
    {"JOB", sample_game::kJobArea, sample_game::kJobAreaRadius, {220, 60, 200}, 24.0f},
    {"EXIT", sample_game::kExitArea, sample_game::kExitAreaRadius, {40, 70, 230}, 28.0f},
    {"FIGHT", sample_game::kFightArea, sample_game::kFightAreaRadius, {210, 40, 40}, 16.0f},
    {"WOUND", sample_game::kWoundArea, sample_game::kWoundAreaRadius, {50, 20, 30}, 12.0f},
};
constexpr float kPostHalfWidth = 1.0f;
constexpr float kPadHeight = 0.15f;

} // namespace

void AddPlaceMarks(Gm2Writer& model)
{
    for (const PlaceMark& mark : kMarks) {
        const std::string name = mark.name;
        model.textures.push_back(SolidTexture(("M" + name).c_str(), mark.colour));
        model.materials.push_back(model.materials[0]);
        model.materials.back().name = "M" + name;
        model.materials.back().layers[0].texture = int(model.textures.size() - 1);
        const int material = int(model.materials.size() - 1);
        Gm2Writer::Node pad, post;
        pad.name = "PAD" + name;
        post.name = "POST" + name;
        pad.translation[0] = post.translation[0] = mark.at.x;
        pad.translation[2] = post.translation[2] = mark.at.z;
        // A square pad inside the round area: a player standing anywhere on it is in the area.
        MakeBox(pad, 0.7f * mark.radius, kPadHeight);
        MakeBox(post, kPostHalfWidth, mark.postHeight);
        pad.meshes[0].material = post.meshes[0].material = material;
        model.roots.push_back(pad);
        model.roots.push_back(post);
    }
}

} // namespace sample_place_marks
