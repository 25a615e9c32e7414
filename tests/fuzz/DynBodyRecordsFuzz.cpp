// Fuzz target of the parameter tables of the limb, look-at, turn, tilt and aim bodies and of the hit sway
// manager: the first byte picks the body (limb, look-at, turn, tilt, sway, aim), the second the record it
// names, the rest is the table as the data pack stores it. The body is set up on a small leg, head, skirt
// and chest tree with fixed chain tables, switched on over a ground plane with a target (the sway manager
// takes two hits), stepped, switched off and stepped again; no node may end up with a non-finite matrix.
#include <cmath>
#include <cstdint>
#include <string>

#include "game2/dynamics/DynAimBody.h"
#include "game2/dynamics/DynLimbIkBody.h"
#include "game2/dynamics/DynLookAtBody.h"
#include "game2/dynamics/DynSwayManager.h"
#include "game2/dynamics/DynTiltBody.h"
#include "game2/dynamics/DynTurnBody.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/DynBodyFields.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/FakeGroundProbe.h"
#include "support/game2/FakeNodeTreeModel.h"

namespace {

Matrix44 At(float x, float y, float z)
{
    Matrix44 m = kMatrix44Identity;
    m.SetRow(3, {x, y, z, 1.0f});
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static constexpr int32_t kKinds[] = {1, 2, 3, 4, 8, 6};
    const int32_t kind = kKinds[data[0] % 6];
    GdPackWriter writer;
    writer.Add("bodyF.gd", Bytes(data + 2, data + size));
    writer.Add("legChain.gd", DynChainTable({{"FOOT"}, {"null"}, {"null"}}));
    writer.Add("chainTEST.gd", DynChainTable({{"HEAD"}, {"null"}}));
    writer.Add("skirtChain.gd", DynChainTable({{"SKIRT"}, {"FLAP"}, {"CHEST"}}));
    Bytes image = writer.Build();
    GdPack pack;
    if (!pack.Index(image.data(), uint32_t(image.size())))
        return 0;

    FakeNodeTreeModel model;
    const int32_t root = model.Add("ROOT", -1);
    const int32_t pelvis = model.Add("PELVIS", root, At(0.0f, 10.0f, 0.0f));
    const int32_t hip = model.Add("HIP", pelvis, At(0.5f, 0.0f, 0.0f));
    const int32_t knee = model.Add("KNEE", hip, At(0.0f, -3.2f, 2.4f));
    model.Add("FOOT", knee, At(0.0f, -2.4f, -1.8f));
    const int32_t neck = model.Add("NECK", pelvis, At(0.0f, 4.0f, 0.0f));
    model.Add("HEAD", neck, At(0.0f, 1.0f, 0.0f));
    model.Add("FOLLOW", neck, At(1.0f, 0.5f, 0.0f));
    const int32_t skirt = model.Add("SKIRT", pelvis, At(0.0f, -0.5f, 0.0f));
    model.Add("FLAP", skirt, At(0.0f, -2.0f, 0.0f));
    model.Add("CHEST", pelvis, At(0.0f, 2.0f, 0.0f));
    model.logWrites = false;
    model.KeepPose();
    SetDynamicsStep(1.0f / 60.0f);

    const GameDataKind& tableKind = kind == 1   ? kControllerData1
                                    : kind == 2 ? kControllerData2
                                    : kind == 3 ? kControllerData3
                                    : kind == 4 ? kControllerData4
                                    : kind == 6 ? kControllerData6
                                                : kControllerData8;
    GameDataRef ref;
    ref.Open(&pack, tableKind, DynParamField("bodyF", data[1]).c_str());
    FakeGroundProbe ground;
    ground.plane = {0.0f, 1.0f, 0.0f, -4.0f};
    DynLimbIkBody limb;
    limb.probe = &ground;
    DynLookAtBody look;
    DynTurnBody turn;
    // The leg from the hip to the knee crosses this ground.
    FakeGroundProbe hipGround;
    hipGround.plane = {0.0f, 1.0f, 0.0f, -8.0f};
    DynTiltBody tilt;
    tilt.probe = &hipGround;
    DynSwayManager sway;
    DynAimBody aim;
    DynChain* bodies[] = {&limb, &look, &turn, &tilt, &sway, &aim};
    DynChain* body = bodies[data[0] % 6];
    body->Setup(model, ref);
    body->enabled = 1;
    body->driveDirection = {3.0f, 12.0f, 6.0f, 1.0f};
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 20) {
            body->enabled = 0;
            hipGround.hasGround = false;
        }
        if ((frame == 2 || frame == 3) && sway.reactionPointCount > 0) {
            DynHitRecord hit;
            hit.pointId = sway.reactionPoints[frame - 2 < sway.reactionPointCount ? frame - 2 : 0].id;
            hit.contact = {0.5f, 12.0f, 0.0f, 0.0f};
            hit.weight = 1.0f;
            hit.direction = {0.0f, 0.0f, -1.0f, 0.0f};
            hit.secondPoint = {0.5f, 12.0f, float(frame - 2), 0.0f};
            hit.contactAgain = hit.contact;
            hit.strength = 1.0f;
            hit.falloff = 0.25f;
            sway.pendingHit = hit;
            sway.hitPending = 1;
        }
        model.RestorePose();
        // The aim line follows the head as the manager would have it follow an arm.
        if (frame % 2 == 0)
            body->TrackLimb("HEAD", "NECK", model);
        body->PreStep(model);
        body->Step(model);
        body->PostStep(model);
    }
    if (!model.AllFinite())
        __builtin_trap();
    return 0;
}
