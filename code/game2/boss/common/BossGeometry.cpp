/*
 * Works out ground directions from a yaw, node positions from world matrices, and the spot and
 * facing of a grabbed player.
 */
#include "game2/boss/common/BossGeometry.h"

#include <cmath>

#include "game2/model/Model.h"

Vec3 YawDirection(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

bool NodeWorldPosition(Model* model, const char* name, Vec3* out)
{
    if (model == nullptr)
        return false;
    ModelNode* node = model->FindNodeByName(name);
    if (node == nullptr)
        return false;
    const Mtx34& world = model->GetNodeMatrix(node, true);
    *out = {world.m[0][3], world.m[1][3], world.m[2][3]};
    return true;
}

GrabPlace PlaceGrabbedPlayer(const Vec3& bossPosition, float bossYaw, const Vec3& endOffset)
{
    const float s = std::sin(bossYaw), c = std::cos(bossYaw);
    GrabPlace place;
    // With the boss at the origin, yaw pi/2 and offset (0, 0, 10), the player stands at (10, 0, 0)
    // and atan2(-10, 0) gives yaw -pi/2, back toward the boss.
    place.position = {bossPosition.x + endOffset.x * c + endOffset.z * s, bossPosition.y + endOffset.y,
                      bossPosition.z - endOffset.x * s + endOffset.z * c};
    place.yaw = std::atan2(bossPosition.x - place.position.x, bossPosition.z - place.position.z);
    return place;
}
