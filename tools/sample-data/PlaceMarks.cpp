/*
 * Gives each place mark a one-colour texture, a material and two root nodes, a pad and a post, all
 * appended to a model that must already hold at least one material.
 */
#include "PlaceMarks.h"

#include <string>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/game2/SampleGameNames.h"

namespace sample_place_marks {
namespace {

constexpr float kPostHalfWidth = 1.0f;
constexpr float kPadHeight = 0.15f;

} // namespace

void AddPlaceMarks(Gm2Writer& model)
{
    for (const PlaceMark& mark : kPlaceMarks) {
        const std::string name = mark.name;
        const uint8_t colour[3] = {mark.colour[0], mark.colour[1], mark.colour[2]};
        model.textures.push_back(SolidTexture(("M" + name).c_str(), colour));
        // Copying the first material keeps its other settings; only the name and the first layer's
        // texture, the one just pushed, are replaced.
        model.materials.push_back(model.materials[0]);
        model.materials.back().name = "M" + name;
        model.materials.back().layers[0].texture = int(model.textures.size() - 1);
        const int material = int(model.materials.size() - 1);
        Gm2Writer::Node pad, post;
        pad.name = "PAD" + name;
        post.name = "POST" + name;
        pad.translation[0] = post.translation[0] = mark.at.x;
        pad.translation[2] = post.translation[2] = mark.at.z;
        // With a share of 0.7 the square's corners lie 0.7 x 1.414 = 0.99 radii from the centre,
        // just inside the round area.
        MakeBox(pad, kPadShare * mark.radius, kPadHeight);
        MakeBox(post, kPostHalfWidth, mark.postHeight);
        pad.meshes[0].material = post.meshes[0].material = material;
        model.roots.push_back(pad);
        model.roots.push_back(post);
    }
}

} // namespace sample_place_marks
