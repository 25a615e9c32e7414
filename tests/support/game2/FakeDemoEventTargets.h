/*
 * Event tracks reach objects through a list that is searched by name or walked by index, and reach
 * global effects through the services. Most changes become text lines in one CallTrace that the
 * test passes in, so the order between objects and services can be checked. Speed, slow rate and
 * mirroring are also or only kept as fields. The trace is held by reference and must outlive these
 * objects.
 */
#pragma once
// Event-track targets that record what the tracks switch: objects with a name, a kind and a model flag,
// each change a line in the shared trace; services with a speed the test can read back.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoEventTargets.h"
#include "support/CallTrace.h"

class FakeDemoEventObject final : public DemoEventObject {
public:
    FakeDemoEventObject(CallTrace& trace, std::string name, int32_t kind, bool hasModel)
        : trace(trace), name(std::move(name)), kind(kind), hasModel(hasModel)
    {
    }
    const char* Name() const override { return name.c_str(); }
    int32_t Kind() const override { return kind; }
    bool HasModel() const override { return hasModel; }
    void RequestBoneReset() override { trace.Add(name + " bone-reset"); }
    void SetBoneEffects(int32_t effectKind, bool on) override
    {
        trace.Add(name + " bones " + std::to_string(effectKind) + (on ? " on" : " off"));
    }
    void SetShadowFlag(bool on) override { trace.Add(name + " shadow " + (on ? "1" : "0")); }
    void SetModelCulling(bool on) override { trace.Add(name + " culling " + (on ? "1" : "0")); }
    void SetMirrored(bool on) override
    {
        mirrored = on;
        trace.Add(name + " mirror " + (on ? "1" : "0"));
    }
    void UpdateWeaponRack(int32_t type) override { trace.Add(name + " rack " + std::to_string(type)); }
    void SetFog(int32_t type, uint32_t colour, float start, float end) override
    {
        char line[96];
        // Colour is eight hex digits and %g drops trailing zeros: type 1, colour 0xFF102030, start
        // 10 and end 200.5 on an object "a" give "a fog 1 FF102030 10 200.5".
        std::snprintf(line, sizeof line, " fog %d %08X %g %g", type, colour, double(start), double(end));
        trace.Add(name + line);
    }

    CallTrace& trace;
    std::string name;
    int32_t kind;
    bool hasModel;
    bool mirrored = false;
};

class FakeDemoEventObjects final : public DemoEventObjects {
public:
    explicit FakeDemoEventObjects(CallTrace& trace) : trace(trace) {}
    // The returned reference stays valid when more objects are added, because the vector moves
    // only the owning pointers and not the objects.
    FakeDemoEventObject& Add(const std::string& name, int32_t kind = 3, bool hasModel = true)
    {
        objects.push_back(std::make_unique<FakeDemoEventObject>(trace, name, kind, hasModel));
        return *objects.back();
    }
    int32_t Count() override { return int32_t(objects.size()); }
    // The index must lie from 0 to Count() - 1; it is not checked.
    DemoEventObject* At(int32_t index) override { return objects[size_t(index)].get(); }
    DemoEventObject* Find(const char* name) override
    {
        // Compares the text of the names, and the earliest added object wins when two share a
        // name. An unknown name gives null.
        for (auto& object : objects)
            if (object->name == name)
                return object.get();
        return nullptr;
    }

    CallTrace& trace;
    std::vector<std::unique_ptr<FakeDemoEventObject>> objects;
};

class FakeDemoEventServices final : public DemoEventServices {
public:
    explicit FakeDemoEventServices(CallTrace& trace) : trace(trace) {}
    bool HasSpeedOwner() override { return hasOwner; }
    float Speed() override { return speed; }
    void SetSpeed(float value) override
    {
        // Without an owner the request is dropped and Speed() keeps giving the old value, so a
        // test can see that nothing changed.
        if (hasOwner)
            speed = value;
    }
    void SetSlowRate(float rate) override { slowRate = rate; }
    void SetSkipDisabled(bool disabled) override { trace.Add(std::string("skip-disabled ") + (disabled ? "1" : "0")); }
    void SetThresholdBloom(bool on, uint32_t colour) override { trace.Add(Bloom("threshold", on, colour)); }
    void SetFarBloom(bool on, uint32_t colour) override { trace.Add(Bloom("far", on, colour)); }
    void SetNoiseFilter(bool on, const int32_t (&parameters)[7]) override
    {
        // The seven parameters are written even when the filter is switched off, as in "noise off
        // 0 0 0 0 0 0 0".
        std::string line = std::string("noise ") + (on ? "on" : "off");
        for (int32_t p : parameters)
            line += " " + std::to_string(p);
        trace.Add(line);
    }
    void RaiseNoiseFilterFlag() override { trace.Add("noise-flag"); }
    void CreateFirstTitle() override { trace.Add("title"); }
    void CreateDifficultySelect() override { trace.Add("difficulty"); }
    void CreateStaffRoll() override { trace.Add("staff-roll"); }
    // The fraction is cut, so 2.9 is traced as "damage 2".
    void DamageNearbyBreakables(float value) override { trace.Add("damage " + std::to_string(int(value))); }

    static std::string Bloom(const char* which, bool on, uint32_t colour)
    {
        // The longest line the two callers produce, "threshold-bloom off FFFFFFFF", has 28
        // characters and fits with its terminator; a longer name would be cut by snprintf.
        char line[64];
        std::snprintf(line, sizeof line, "%s-bloom %s %08X", which, on ? "on" : "off", colour);
        return line;
    }

    CallTrace& trace;
    bool hasOwner = true;
    float speed = 1.0f;
    float slowRate = 1.0f;
};
