#pragma once
// Body dynamics that make recording controllers of every kind they are asked for (unless `makes` is
// cleared): each call of a controller goes to the trace as "<op>:<kind>" ("setup:1:<record index>",
// "pre:1", "step:1", "post:1", "track:6:<tip>:<base>", "destroy:1"). Kinds below 100 answer as bodies,
// 100 and 101 as chains; the test fills their values, links and members. Chains take their names from
// `chainNames` in the order they are made. Installs itself while it lives.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game2/model/BoneChain.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/DynBodyFields.h"
#include "game2/system/data/GdPack.h"
#include "support/CallTrace.h"

// Tuning members that keep what the character set-up writes into them (kinds 4, 5, 14, 17 and 18).
struct FakeValueMember final : ChainValueMember {
    explicit FakeValueMember(int32_t kind_) : kind(kind_) {}
    int32_t GetKind() const override { return kind; }
    void SetValue(float v) override { value = v; }
    int32_t kind;
    float value = 0.0f;
};

struct FakeLimitMember final : ChainLimitMember {
    FakeLimitMember(int32_t mode_, int32_t links) : mode(mode_), limitsA(size_t(links), 0.0f), limitsB(size_t(links), 0.0f) {}
    int32_t GetKind() const override { return 14; }
    int32_t GetMode() const override { return mode; }
    void SetLimits(float value) override
    {
        limitsA.assign(limitsA.size(), value);
        limitsB.assign(limitsB.size(), value);
    }
    void SetSecondLimits(float value) override { limitsB.assign(limitsB.size(), value); }
    void SetExtra(float value) override { extra = value; }
    int32_t mode;
    std::vector<float> limitsA;
    std::vector<float> limitsB;
    float extra = 0.0f;
};

struct FakeGravityMember final : ChainGravityMember {
    int32_t GetKind() const override { return 17; }
    void SetGravity(int32_t mode_, float strength_, float angle_) override
    {
        firstFlag = 0;
        mode = mode_;
        strength = strength_;
        angle = angle_;
    }
    void SetExtraGravity(int32_t mode_, float strength_, float angle_) override
    {
        extraMode = mode_;
        extraStrength = strength_;
        extraAngle = angle_;
    }
    void SetOneSided(bool first) override { oneSided = first ? 1 : 2; }
    uint8_t firstFlag = 1;
    int32_t mode = 0;
    float strength = 0.0f;
    float angle = 0.0f;
    int32_t extraMode = 0;
    float extraStrength = 0.0f;
    float extraAngle = 0.0f;
    int32_t oneSided = 0; // 0 never asked, 1 as a pair's first chain, 2 as its second
};

struct FakeClothMember final : ChainClothMember {
    int32_t GetKind() const override { return 18; }
    void SetCloth(float strength_, float angleA_, float angleB_) override
    {
        strength = strength_;
        angleA = angleA_;
        angleB = angleB_;
    }
    float strength = 0.0f;
    float angleA = 0.0f;
    float angleB = 0.0f;
};

class FakeDynController final : public DynObject, public DynBodyFields, public BoneChain {
public:
    FakeDynController(int32_t kind_, std::string name_, CallTrace& trace_) : kind(kind_), name(std::move(name_)), trace(trace_) {}
    ~FakeDynController() override { Add("destroy"); }

    int32_t GetKind() override { return kind; }
    const void* GetNodes() override { return IsChain() ? name.c_str() : nullptr; }
    DynBodyFields* AsBody() override { return IsChain() ? nullptr : this; }
    BoneChain* AsChain() override { return IsChain() ? this : nullptr; }
    void Setup(ModelBase&, const GameDataRef& ref) override
    {
        Add("setup", ":" + std::to_string(ref.recordIndex));
        param = ref; // kept, as a controller that reads its record later does
        references = ref.slot != nullptr ? ref.slot->references : 0;
    }
    void PreStep(ModelBase&) override { Add("pre"); }
    void Step(ModelBase&) override { Add("step"); }
    void PostStep(ModelBase&) override { Add("post"); }
    void TrackLimb(const char* tip, const char* base, ModelBase&) override
    {
        Add("track", std::string(":") + tip + ":" + base);
    }

    const char* GetName() override { return name.c_str(); }
    int32_t GetGroup() override { return group; }
    int32_t GetNameMatchMode() override { return nameMatchMode; }
    ChainMember* FindMember(int32_t memberKind) override
    {
        for (ChainMember* member : members)
            if (member->GetKind() == memberKind)
                return member;
        return nullptr;
    }

    // The two faces, where a name (enabled) belongs to both.
    DynBodyFields& Body() { return *this; }
    BoneChain& Chain() { return *this; }

    // Gives the body node records, or the chain links (named by endNames), of count entries.
    void SetNodeRecords(int32_t count)
    {
        records.assign(size_t(count), DynBodyNodeRecord{});
        nodeRecords = records.data();
        nodeRecordCount = count;
    }
    void SetReactionPoints(std::vector<DynReactionPoint> points)
    {
        pointStore = std::move(points);
        reactionPoints = pointStore.data();
        reactionPointCount = int32_t(pointStore.size());
    }
    void SetLinks(std::vector<std::string> endNames)
    {
        linkNames = std::move(endNames);
        linkStore.assign(linkNames.size(), ChainLink{});
        for (size_t i = 0; i < linkNames.size(); ++i)
            linkStore[i].endName = linkNames[i].c_str();
        links = linkStore.data();
        linkCount = int32_t(linkStore.size());
    }
    // A member the chain holds from now on, found by FindMember after those added earlier of its kind.
    template <typename T, typename... Args>
    T& AddMember(Args... args)
    {
        auto owned = std::make_unique<T>(args...);
        T& member = *owned;
        members.push_back(owned.get());
        memberStore.push_back(std::move(owned));
        return member;
    }

    int32_t kind;
    std::string name;
    CallTrace& trace;
    GameDataRef param;
    int32_t references = 0; // of its parameter slot when set up
    int32_t group = 0;
    int32_t nameMatchMode = 1;

private:
    bool IsChain() const { return kind == 100 || kind == 101; }
    void Add(const char* op, const std::string& more = "") { trace.Add(std::string(op) + ":" + std::to_string(kind) + more); }

    std::vector<DynBodyNodeRecord> records;
    std::vector<DynReactionPoint> pointStore;
    std::vector<std::string> linkNames;
    std::vector<ChainLink> linkStore;
    std::vector<ChainMember*> members;
    std::vector<std::shared_ptr<void>> memberStore;
};

class FakeBodyDynamics final : public BodyDynamics {
public:
    explicit FakeBodyDynamics(CallTrace& calls) : trace(calls) { SetBodyDynamics(this); }
    ~FakeBodyDynamics() { SetBodyDynamics(nullptr); }
    FakeBodyDynamics(const FakeBodyDynamics&) = delete;
    FakeBodyDynamics& operator=(const FakeBodyDynamics&) = delete;

    DynObject* MakeController(int32_t kind) override
    {
        if (!makes)
            return nullptr;
        std::string name;
        if (kind >= 100 && !chainNames.empty()) {
            name = chainNames.front();
            chainNames.pop_front();
        }
        auto* made = new FakeDynController(kind, name, trace);
        if (makeHook)
            makeHook(*made);
        made_.push_back(made);
        return made;
    }
    // The controllers made so far, in order (owned by their sets).
    const std::vector<FakeDynController*>& Made() const { return made_; }

    CallTrace& trace;
    bool makes = true;
    std::deque<std::string> chainNames;
    // Gives each controller its start values as it is made.
    std::function<void(FakeDynController&)> makeHook;

private:
    std::vector<FakeDynController*> made_;
};
