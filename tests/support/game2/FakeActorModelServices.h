#pragma once
// The model code's services to the actors as tests set them: each model's manager is set up once it has
// been asked to, the wide mode and the redraw answer come from fields, and every call is written to a trace
// ("bone-setup <name> <kind>", "bone-mode <m>", "bone-switch <a> <b>", "bone-aim <x> <y> <z>",
// "bone-legs <on>", "motion-name <name>", "ground <type>", "shade <value>"). Installs itself while it lives.
#include <cstdio>
#include <set>
#include <string>

#include "game2/actor/ActorModelServices.h"
#include "support/CallTrace.h"

class FakeActorModelServices final : public ActorModelServices {
public:
    explicit FakeActorModelServices(CallTrace& calls) : trace(calls) { SetActorModelServices(this); }
    ~FakeActorModelServices() { SetActorModelServices(nullptr); }
    FakeActorModelServices(const FakeActorModelServices&) = delete;
    FakeActorModelServices& operator=(const FakeActorModelServices&) = delete;

    bool BoneEffectsReady(Model& model) override { return ready.count(&model) != 0; }
    bool SetUpBoneEffects(Model& model, const char* name, int32_t kind) override
    {
        ready.insert(&model);
        trace.Add("bone-setup " + std::string(name) + " " + std::to_string(kind));
        return asksRedraw;
    }
    void SetBoneEffectMode(Model&, int32_t mode) override { trace.Add("bone-mode " + std::to_string(mode)); }
    void SwitchBoneEffects(Model&, bool first, bool second) override
    {
        trace.Add("bone-switch " + std::to_string(first) + " " + std::to_string(second));
    }
    int32_t BoneEffectState(Model&) override { return state; }
    bool BoneEffectsWide(Model&) override { return wide; }
    void AimBoneEffects(Model&, const Vec3& point) override { trace.Add("bone-aim " + Text(point)); }
    void SetLegBoneEffects(Model&, bool on) override { trace.Add("bone-legs " + std::to_string(on)); }
    void SetMotionName(Model&, const char* name) override
    {
        trace.Add(std::string("motion-name ") + (name != nullptr ? name : "-"));
    }
    void SetGroundType(Model&, int32_t type) override { trace.Add("ground " + std::to_string(type)); }
    void ApplySurfaceShade(Model&, float shade) override { trace.Add("shade " + Number(shade)); }

    static std::string Number(float value)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", value);
        return text;
    }
    static std::string Text(const Vec3& v) { return Number(v.x) + " " + Number(v.y) + " " + Number(v.z); }

    CallTrace& trace;
    std::set<const Model*> ready;
    bool asksRedraw = false;
    bool wide = false;
    int32_t state = 0;
};
