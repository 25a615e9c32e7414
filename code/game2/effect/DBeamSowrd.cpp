/*
 * Runs a group of SwordLaser blades as one task. Create spawns the blades, looks up their nodes by
 * name and attaches them; later calls pass colour, nodes and after-image changes on to the filled
 * slots. The task draws nothing itself: its update only answers a kill request, and its end is
 * passed on to the blades.
 */
#include "game2/effect/DBeamSowrd.h"

#include <cstdio>
#include <cstring>

#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"

const SwordLaserParams CutsceneBladeGreenParams = {{60, 52, 1, 40, 255, 1, 500, 1000, 128, 255, 128, 0}};

namespace {

// The rows are told apart by what the blades read of them: the first twelve elements.
bool IsPurpleRow(const SwordLaserParams& params)
{
    // Compares contents, not addresses, so a copy of the purple row counts as purple too.
    return std::memcmp(params.values, CutsceneBladePurpleParams.values, 12 * sizeof(int32_t)) == 0;
}

} // namespace

void DBeamSowrd::NodeNames(int32_t slot, char tip[16], char base[16])
{
    if (slot < 0 || slot >= kSlots) {
        // A slot out of range yields two empty names instead of leaving the buffers unset.
        tip[0] = base[0] = '\0';
        return;
    }
    if (slot == 0) {
        std::snprintf(tip, 16, "LASERT");
        std::snprintf(base, 16, "LASERB");
        return;
    }
    // Names count from 1 while slots count from 0: slot 1 gives "LASER2T" and slot 8 "LASER9T".
    std::snprintf(tip, 16, "LASER%dT", int(slot + 1));
    std::snprintf(base, 16, "LASER%dB", int(slot + 1));
}

DBeamSowrd* DBeamSowrd::Create(Model* model, int32_t count, uint32_t colour, const SwordLaserParams& params)
{
    auto* task = new DBeamSowrd();
    const bool purple = IsPurpleRow(params);
    for (int32_t i = 0; i < count && i < kSlots; ++i) {
        SwordLaser* blade = SwordLaser::Spawn(&params);
        blade->SetAfterImages(0);
        blade->SetColor(colour);
        char tip[16], base[16];
        NodeNames(i, tip, base);
        blade->Attach(model != nullptr ? model->FindNode(tip, 0) : nullptr,
                      model != nullptr ? model->FindNode(base, 0) : nullptr);
        // The name has no number, so all purple blades of a model share this one node.
        if (purple && model != nullptr)
            blade->SetBladeModel(model->FindNode("LASER", 0));
        task->blades[i] = blade;
    }
    return task;
}

void DBeamSowrd::SetColor(uint32_t colour)
{
    for (SwordLaser* blade : blades)
        if (blade != nullptr)
            blade->SetColor(colour);
}

void DBeamSowrd::Attach(ModelNode* tip, ModelNode* base, int32_t slot)
{
    if (slot >= 0 && slot < kSlots && blades[slot] != nullptr)
        blades[slot]->Attach(tip, base);
}

void DBeamSowrd::ClearAfterImages()
{
    for (SwordLaser* blade : blades) {
        if (blade != nullptr) {
            blade->SetAfterImages(0);
            blade->ClearAfterImages();
        }
    }
}

void DBeamSowrd::Update()
{
    EffectKillIfRequested(*this);
}

void DBeamSowrd::OnKill()
{
    for (SwordLaser*& blade : blades) {
        // The blades are asked to end through their request flag rather than killed here, and the
        // pointers are dropped at once.
        if (blade != nullptr)
            blade->killRequest = 1;
        blade = nullptr;
    }
}
