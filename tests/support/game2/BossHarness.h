#pragma once
// A boss fight on the test bench, for the tests of every boss class. Around the boss under test it puts:
// a published actor manager, the task system, a MAIN task whose progress record holds the difficulty and
// the event bits, the player as the enemies reach it (FakeEnemyPlayer) 50 ahead of the origin, the sound
// slots, the effect maker and the no-guard effect as fakes, a mini-demo scene, and scripted ray contacts
// for lines of fire; time scale 1 and one frame per tick. The runtime's rand() restarts from its unseeded
// state and the game generator from the program's own start seed (0), whatever earlier tests drew, so a
// fight's choices are the same in any order of tests; its seed is put back afterwards. The fight has a
// collision world of its own, so what an earlier test left in the game's world cannot be met, and the
// objects of tasks still alive at the end (a shot asked to explode waits for an update that never comes) go
// with the fight instead of staying in the game's world.
//
// Models: the boss's body and weapon models are made of named nodes at given positions; its motion list
// holds kMotionNumbers motions, each kDefaultFrames long unless the test describes it (length and the
// frame-information channels as steps of values), so states play, wait and read phases as in the game.
// Frame runs the boss's think, steps its model one frame and runs the task passes. Describe motions before
// loading the boss: its motion list is built when it is loaded.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game2/enemy/EnemyBase.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"
#include "support/Ga2Writer.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMiniDemoScene.h"
#include "support/game2/FakeRayContacts.h"
#include "support/game2/FakeZakoServices.h"
#include "support/game2/LoadedMotion.h"
#include "support/ravav/ScopedGcCollWorld.h"

class BossHarness : public ActorManagerFixture {
protected:
    static constexpr int32_t kMotionNumbers = 100;
    static constexpr int32_t kDefaultFrames = 60;

    struct NodeAt {
        const char* name;
        Vec3 at;
    };
    using Step = HeldValue;
    struct MotionShape {
        int32_t frames = kDefaultFrames;
        // Channel -> its steps from frame 0; a channel not listed is absent from the motion.
        std::map<uint16_t, std::vector<Step>> channels = {};
    };

    BossHarness()
    {
        DaRidiziVude::gameTimeScale = 1.0f;
        SetGameSoundSlots(&sounds);
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        main->progress = &record;
        ProgressOptions::SetGameLevel(1);
        savedSeed = GameRandSeed;
        GameRandSeed = 0;
        CrtSrand(1);
        hero.body.maxLife = hero.body.life = 100.0f;
        PutPlayer({0.0f, 0.0f, 50.0f});
    }
    ~BossHarness() override
    {
        MiniDemo::Discard();
        for (std::unique_ptr<EnemyBase>& boss : bosses) {
            boss->motions = nullptr;
            boss->motionCount = 0;
            for (Model** held : {&boss->model, &boss->weaponModel1, &boss->weaponModel2}) {
                if (*held != nullptr)
                    Model::Release(*held);
                *held = nullptr;
            }
            boss->finished = 1;
            boss->Unload();
            boss.reset();
        }
        TaskManager::Flush();
        GameRandSeed = savedSeed;
        CrtSrand(1);
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
        SetGameSoundSlots(nullptr);
        DaRidiziVude::gameTimeScale = 1.0f;
    }

    // The player's position, its sight point 10 above it, and its yaw.
    void PutPlayer(const Vec3& at, float yaw = 0.0f)
    {
        hero.body.position = at;
        hero.body.navelPosition = {at.x, at.y + 10.0f, at.z};
        hero.body.rotation.y = yaw;
    }

    void SetDifficulty(int32_t level) { ProgressOptions::SetGameLevel(level); }
    void SetDeathMatch(bool on) { main->deathMatchMode = on ? 1 : 0; }
    void SetEventBit(int32_t bit, bool on)
    {
        if (on)
            EventBits::Set(bit);
        else
            EventBits::Clear(bit);
    }

    // Describes motion number before Prepare builds the list.
    void DescribeMotion(int32_t number, MotionShape shape) { shapes[number] = std::move(shape); }

    // A model of the listed nodes under one root, its matrices made.
    Model* MakeModel(std::initializer_list<NodeAt> nodes) { return MakeModel(std::vector<NodeAt>(nodes)); }
    Model* MakeModel(const std::vector<NodeAt>& nodes)
    {
        Gm2Writer writer;
        writer.roots.push_back(Gm2Node("ROOT"));
        for (const NodeAt& node : nodes) {
            Gm2Writer::Node made = Gm2Node(node.name);
            made.translation[0] = node.at.x;
            made.translation[1] = node.at.y;
            made.translation[2] = node.at.z;
            writer.roots.push_back(made);
        }
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model =
            Model::CreateFromImage(images.back()->data(), images.back()->size(), 3, true, false, nullptr, 0);
        if (model != nullptr)
            model->UpdateMatrices(nullptr, true);
        return model;
    }

    // A boss of class B at the origin facing +Z, its navel 10 above it: constructed, loaded (with no
    // resource list of its own), then given a body model of one node, the weapon models given (the harness
    // releases them) and the motion list. The harness unloads and deletes it at the end.
    template <class B>
    B& Load(Model* weapon1 = nullptr, Model* weapon2 = nullptr)
    {
        auto made = std::make_unique<B>();
        B& boss = *made;
        bosses.push_back(std::move(made));
        boss.navelPosition = {0.0f, 10.0f, 0.0f};
        boss.LoadResources();
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}});
        boss.weaponModel1 = weapon1;
        boss.weaponModel2 = weapon2;
        boss.motions = MakeMotionList();
        boss.motionCount = kMotionNumbers;
        return boss;
    }

    // A motion list of kMotionNumbers motions as Load gives a boss (the described ones as described), kept
    // by the harness: for an actor of the fight that is not a boss of the enemy base.
    Motion** MakeMotionList()
    {
        auto table = std::make_unique<std::vector<Motion*>>(size_t(kMotionNumbers));
        for (int32_t n = 0; n < kMotionNumbers; ++n)
            (*table)[size_t(n)] = MotionOf(n);
        tables.push_back(std::move(table));
        return tables.back()->data();
    }

    // One frame of the boss: its think, its model one frame on, the task passes.
    void Frame(EnemyBase& boss, int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i) {
            boss.Think();
            if (boss.model != nullptr)
                boss.model->UpdateMotion(-1.0f, nullptr);
            TaskManager::UpdatePass();
            TaskManager::Flush();
        }
    }

    // Frames until the boss's machine leaves state (at most limit); the frames run.
    int32_t FramesWhileIn(EnemyBase& boss, int32_t state, int32_t limit = 1000)
    {
        int32_t n = 0;
        while (boss.machine.currentIndex == state && n < limit) {
            Frame(boss);
            ++n;
        }
        return n;
    }

    // How many times the sound has been started through the sound slots.
    int32_t Plays(int32_t sound) const
    {
        int32_t n = 0;
        const std::string prefix = "play " + std::to_string(sound);
        for (const std::string& call : sounds.calls)
            n += call.rfind(prefix + " ", 0) == 0 ? 1 : 0;
        return n;
    }

    // The motion the boss plays has run to its end (a looped one plays on).
    static void EndMotion(EnemyBase& boss)
    {
        boss.model->SetMotionFrame(0, boss.model->GetMotionEndFrame(0), false);
    }

    // First, so it outlives every other member that may hold an object in it.
    ScopedGcCollWorld fightWorld;
    FakeEnemyPlayer hero;
    FakeGameSoundSlots sounds;
    FakeEffectMaker effects{trace};
    FakeZakoEffects noGuard{trace};
    FakeMiniDemoScene scene;
    FakeRayContacts rays;
    YbGameTask* main = nullptr;
    GameProgressRecord record{};

private:
    Motion* MotionOf(int32_t number)
    {
        const auto found = shapes.find(number);
        const MotionShape shape = found != shapes.end() ? found->second : MotionShape{};
        if (found == shapes.end() && plain != nullptr)
            return plain->motion;
        const uint32_t length = uint32_t(shape.frames) * 100u;
        Ga2Writer w;
        w.length = length;
        w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, length)};
        if (!shape.channels.empty()) {
            std::vector<Ga2Writer::List> lists;
            for (const auto& [channel, steps] : shape.channels)
                lists.push_back(HeldValuesChannel(channel, steps));
            w.roots.push_back(KeyedTrack("FRM_INFO", lists, length));
        }
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        if (found == shapes.end())
            plain = loaded.back().get();
        return loaded.back()->motion;
    }

    uint32_t savedSeed = 0;
    std::map<int32_t, MotionShape> shapes;
    LoadedMotion* plain = nullptr;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
    std::vector<std::unique_ptr<std::vector<Motion*>>> tables;
    std::vector<std::unique_ptr<EnemyBase>> bosses;
};
