/*
 * Both ways of creating the task end in the same set_ pointer, which stepping and drawing use
 * without regard to who keeps the set. Only a set built here also fills owned_, and that alone
 * decides what a kill does to it.
 */
#include "game2/effect/hPerticle.h"

#include "game2/effect/EffectTask.h"

hPerticle* hPerticle::CreateFromTable(const Vec3* translation, const Vec3* rotation, RslTable* table,
                                      const char** refusal)
{
    std::unique_ptr<ParticleEffectSet> set = ParticleEffect::CreateFromImage(table, refusal);
    if (set == nullptr)
        return nullptr;
    auto* task = new hPerticle();
    task->translation = translation;
    task->rotation = rotation;
    task->owned_ = std::move(set);
    task->set_ = task->owned_.get();
    return task;
}

hPerticle* hPerticle::CreateShared(const Vec3* translation, const Vec3* rotation, ParticleEffectSet* set)
{
    if (set == nullptr)
        return nullptr;
    auto* task = new hPerticle();
    task->translation = translation;
    task->rotation = rotation;
    task->set_ = set;
    set->Start();
    return task;
}

void hPerticle::Update()
{
    if (set_ != nullptr) {
        // Passed again on each step, so a change to the task's public pointers counts from the
        // next one.
        set_->emitterPos = translation;
        set_->emitterRot = rotation;
        set_->Step();
    }
    EffectKillIfRequested(*this);
}

void hPerticle::Draw()
{
    if (set_ != nullptr)
        set_->Draw();
}

void hPerticle::OnKill()
{
    if (owned_ != nullptr)
        owned_.reset();
    else if (set_ != nullptr)
        set_->Stop();
    set_ = nullptr;
}
