#pragma once
// The actors of the shooting mini-game's playfield and the list that owns them. The playfield is the plane
// y = 0 seen from above: negative z is the top of the screen, x runs left to right. Collisions are circles
// in the x-z plane: two actors touch when dx^2 + dz^2 <= (radius1 + radius2)^2.
//
// The list owns its actors. Actors added while the list is being updated join its end and are updated in
// the same pass; actors marked for removal stay linked until RemoveMarked, so pointers held during a pass
// stay good.
#include <cstdint>
#include <memory>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/jobmission/berry/BerryModel.h"

class BerryActorList;
class GcTexture;

class BerryActor {
public:
    enum Type : int32_t { kShip = 1, kEnemy = 2, kBoss = 3, kShot = 4, kShield = 8 };
    static constexpr int32_t kRemove = 1, kShipFlag = 2, kInvulnerable = 4;

    virtual ~BerryActor() = default;
    virtual void Reset() {}
    virtual void Release() {}
    virtual void Update() {}
    virtual void Draw() {}
    // The 2D overlay of enemies and bosses, drawn after the playfield.
    virtual void DrawOverlay() {}

    bool Removed() const { return (flags & kRemove) != 0; }
    void MarkRemoved() { flags |= kRemove; }
    bool Touches(const BerryActor& other) const;

    BerryActor* previous = nullptr;
    BerryActor* next = nullptr;
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 rotation = {0.0f, 0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    int32_t score = 0;
    float speed = 1.0f;
    int32_t hitPoints = 100; // for shots, the damage they deal
    int32_t frame = 0;
    float radius = 1.0f;
    BerryActorList* list = nullptr;
    int32_t type = 0;
    int32_t flags = 0;
};

// An actor with a model and its motions. A motion switch plays motion n with blend 0.2 from frame 0 and
// does nothing while n is the current motion.
class BerryModelActor : public BerryActor {
public:
    // The speed of every motion switch during play.
    static constexpr float kPlayMotionSpeed = 0.5f;

    void SwitchMotion(int32_t n, bool loop, float motionSpeed = kPlayMotionSpeed);
    // Copies position and rotation into the model and advances it.
    void StepModel();

    std::unique_ptr<BerryModel> model;
    int32_t currentMotion = -1;
};

class BerryActorList {
public:
    BerryActorList() = default;
    ~BerryActorList() { Clear(); }
    BerryActorList(const BerryActorList&) = delete;
    BerryActorList& operator=(const BerryActorList&) = delete;

    // Links the actor at the end; the list owns it from now on.
    BerryActor* Add(std::unique_ptr<BerryActor> actor);
    // Updates every actor in list order, those added meanwhile included.
    void UpdateAll();
    // Unlinks and deletes every actor marked for removal.
    void RemoveMarked();
    // Deletes every actor.
    void Clear();
    BerryActor* First() const { return first; }
    int32_t Count() const;

    // Texture n of the game's "TEXTURE" items, null when there is none.
    GcTexture* Texture(int32_t n) const { return n >= 0 && size_t(n) < textures.size() ? textures[size_t(n)] : nullptr; }

    // The loaded textures the actors draw with, by "TEXTURE" item index; the game owns them.
    std::vector<GcTexture*> textures;

private:
    void Unlink(BerryActor* actor);
    BerryActor* first = nullptr;
    BerryActor* last = nullptr;
};
