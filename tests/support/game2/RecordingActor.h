#pragma once
// A concrete Actor for the tests of the actor base and its passes: the operations the base leaves to the
// actor classes answer from fields, and the pass and draw calls are written to a trace as "<name>:<call>"
// (pre, think, timers, move, collide, late, draw, unload, cue, stage-event, select, deselect). Constructed
// loaded (load state 4) unless asked otherwise; it joins the actor list on construction and leaves it when
// deleted.
#include <string>

#include "game2/actor/Actor.h"
#include "game2/actor/BossReports.h"
#include "support/CallTrace.h"

class RecordingActor : public Actor, public NearCameraReport, public TalkPartnerReport {
public:
    RecordingActor(const char* actorName, int32_t actorKind, CallTrace* calls = nullptr, bool loaded = true)
        : trace(calls), label(actorName)
    {
        kind = actorKind;
        SetName(actorName);
        loadState = loaded ? kLoaded : 0;
    }

    // --- traced base operations ---
    bool PreUpdate() override
    {
        Add("pre");
        return Actor::PreUpdate();
    }
    bool Think() override
    {
        Add("think");
        return Actor::Think();
    }
    bool UpdateTimers() override
    {
        Add("timers");
        return Actor::UpdateTimers();
    }
    bool UpdateLate() override
    {
        Add("late");
        return Actor::UpdateLate();
    }
    void OnCue() override { Add("cue"); }
    void OnDebugSelect() override { Add("select"); }
    void OnDebugDeselect() override { Add("deselect"); }
    // Counted, not traced: the drawing tests trace the foot-shadow draws themselves.
    bool DrawFootShadows() override
    {
        ++ankleSteps;
        return Actor::DrawFootShadows();
    }
    void ClearContacts() override
    {
        ++hitRecordResets;
        Actor::ClearContacts();
    }

    // --- what the actor classes give ---
    bool MarkedForRemoval() const override { return removalMark; }
    void SetRemovalMark(bool marked) override { removalMark = marked; }
    bool LoadResources() override { return true; }
    bool Unload() override
    {
        Add("unload");
        return baseUnload ? Actor::Unload() : unloadAgrees;
    }
    bool CanBeRemoved() override { return true; }
    bool Move() override
    {
        Add("move");
        return baseMove ? Actor::Move() : true;
    }
    bool UpdateCollisionAndTransform() override
    {
        Add("collide");
        return baseCollide ? Actor::UpdateCollisionAndTransform() : true;
    }
    bool Draw() override
    {
        Add("draw");
        return baseDraw ? Actor::Draw() : true;
    }
    bool IsBoundToPlayer() override { return boundToPlayer; }
    bool QueryB() override { return queryB; }
    void HookC() override { Add("hook-c"); }
    bool QueryL() override
    {
        Add("query-l");
        return false;
    }
    void HookE() override { Add("hook-e"); }
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override
    {
        Add("damage " + std::to_string(reactionMotion) + " " + std::to_string(guardType) + " " +
            std::to_string(attackerMotion) + " " + std::to_string(kindBits));
        return Actor::ReceiveDamage(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction,
                                    charged, attacker);
    }
    bool HookD() override
    {
        Add("hook-d");
        return true;
    }
    bool ReactsToVehicles() override { return reactsToVehicles; }
    bool QueryJ() override { return queryJ; }
    void OnReactionStart() override { Add("reaction-on"); }
    void OnReactionEnd() override { Add("reaction-off"); }
    void OnStageEvent() override
    {
        Add("stage-event");
        Actor::OnStageEvent();
    }

    void Add(const std::string& call)
    {
        if (trace != nullptr)
            trace->Add(label + ":" + call);
    }

    CallTrace* trace;
    std::string label;
    bool removalMark = false;
    bool unloadAgrees = true;
    bool baseUnload = false;
    bool baseDraw = false;
    bool baseCollide = false;
    bool baseMove = false; // Unload runs the base body instead of answering unloadAgrees
    bool boundToPlayer = false;
    bool reactsToVehicles = false;
    bool queryJ = false; // operation 120's answer
    bool queryB = false; // operation 41's answer (the actor attacks)
    int ankleSteps = 0;
    int hitRecordResets = 0;
    // The boss reports, answered from fields.
    bool IsNearCamera() const override { return nearCamera; }
    bool HoldsTalk() const override { return holdsTalk; }
    bool WantsTalk() const override { return wantsTalk; }
    bool nearCamera = false;
    bool holdsTalk = false;
    bool wantsTalk = false;
};
