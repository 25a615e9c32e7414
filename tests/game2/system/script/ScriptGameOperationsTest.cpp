// The game-side operations beside the script runtime: proximity objects and the battle-event bit.
#include <string>
#include <vector>

#include "ScriptRuntimeFixture.h"
#include "game2/system/script/ProximityObjects.h"
#include "game2/system/task/TaskManager.h"

namespace {

std::vector<std::string> g_visits;

class Marker final : public ProximityObject {
public:
    // Construction links the object into the shared list, so a bare new is enough and the test
    // keeps no pointer.
    Marker(const char* name, bool done) : name(name), done(done) { LinkSorted(&ProximityObjectList(), 0); }
    bool Update(const Vec3& player) override
    {
        g_visits.push_back(name + " " + std::to_string(int(player.x)));
        // True reports the object as finished, which makes the walk take it off the list.
        return done;
    }
    std::string name;
    bool done;
};

std::vector<std::string> Remaining()
{
    std::vector<std::string> names;
    // The cast below holds only while the list contains nothing but Markers.
    for (GcNode* n = ProximityObjectList().Next(); n != nullptr; n = n->Next())
        names.push_back(static_cast<Marker*>(n)->name);
    return names;
}

} // namespace

using ScriptGameOperations = ScriptRuntimeTest;

TEST_F(ScriptGameOperations, FinishedProximityObjectsGoInTheWalkThatFindsThemDone)
{
    g_visits.clear();
    UpdateProximityObjects();
    EXPECT_TRUE(g_visits.empty()) << "an empty list";
    // Linked at one priority: the newest comes first.
    new Marker("C", false);
    new Marker("B", true);
    new Marker("A", true);
    world.hasPlayer = false;
    UpdateProximityObjects();
    EXPECT_TRUE(g_visits.empty()) << "no player, no walk";
    world.hasPlayer = true;
    world.player = Vec3{7, 0, 0};
    UpdateProximityObjects();
    // A and B finish one after the other, so the walk has to carry on past a node it has just
    // removed to reach C.
    EXPECT_EQ(g_visits, (std::vector<std::string>{"A 7", "B 7", "C 7"}));
    EXPECT_EQ(Remaining(), std::vector<std::string>{"C"});
    // C never reports done, so no walk would remove it and the test deletes it.
    delete ProximityObjectList().Next();
}

