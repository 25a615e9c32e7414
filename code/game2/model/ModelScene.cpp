#include "game2/model/ModelScene.h"

#include <cmath>

#include "game2/camera/CameraLookAt.h"
#include "game2/model/Lighting.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ViewFrustum.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/ModelScenePort.h"

namespace {

Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

class ModelScene final : public ModelScenePort {
public:
    void ResetLighting() override { Lighting::ResetLightSet(); }

    void EmptyDeferredLists() override { ModelDrawList::EmptyAll(); }

    // The game camera record holds the world's coordinates negated (the game step negates the render
    // layer's camera into it), while node bounds are tested in the world's: the frame is built from the
    // record's vectors negated back. Negating eye, target and up alike keeps the side axis, so the
    // symmetric frustum does not depend on which way it points.
    void BuildView(const CameraLookAt& camera, float fieldOfView, float aspect, float nearZ, float farZ) override
    {
        const Vec3 eye = {-camera.eye.x, -camera.eye.y, -camera.eye.z};
        const Vec3 target = {-camera.target.x, -camera.target.y, -camera.target.z};
        const Vec3 up = {-camera.up.x, -camera.up.y, -camera.up.z};
        const Vec3 view = Normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
        const Vec3 side = Normalised({up.y * view.z - up.z * view.y, up.z * view.x - up.x * view.z,
                                      up.x * view.y - up.y * view.x});
        const Vec3 trueUp = {view.y * side.z - view.z * side.y, view.z * side.x - view.x * side.z,
                             view.x * side.y - view.y * side.x};
        const Matrix44 frame = {side.x, side.y, side.z, 0.0f, trueUp.x, trueUp.y, trueUp.z, 0.0f,
                                view.x, view.y, view.z, 0.0f, eye.x,    eye.y,    eye.z,    1.0f};
        ViewFrustum::Build(ViewFrustum::Current(), fieldOfView, aspect, frame, nearZ, farZ);
        Lighting::UpdateLightTable();
    }

    Vec3 MainLightDirection() override { return Lighting::GetStageShadowDirection(); }
};

} // namespace

ModelScenePort& GameModelScene()
{
    static ModelScene scene;
    return scene;
}

void InstallModelScene()
{
    GamePortSet.scene = &GameModelScene();
}
