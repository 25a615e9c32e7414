#pragma once
// What the sky map reads and changes of the game around it: the town model's nodes, the game camera's fixed
// view, the stage's sky mode, fog and high-detail area request, the actors, the display, sounds and the
// stage music, the speed blur and the progress record's event bits. CurrentSkyMapWorld answers the
// program's own view of those objects, or the world a test installed. Without an object its queries answer
// neutral values (no node, false, 0) and changes to it are dropped. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;

class SkyMapWorld {
public:
    // --- the town model: nodes by name, as handles (-1 none) ---
    virtual void SetTownModel(Model* model) = 0;
    virtual int32_t FindNode(const char* name) = 0;
    virtual Vec3 NodePosition(int32_t node) = 0;
    // The position of the node's first child whose name begins with "CAM"; false when it has none.
    virtual bool CameraChildPosition(int32_t node, Vec3* position) = 0;
    virtual void SetNodeColour(int32_t node, uint32_t rgba) = 0;
    virtual void SetNodeVisible(int32_t node, bool visible) = 0;
    virtual void SetNodeAlpha(int32_t node, int32_t alpha) = 0;
    virtual void SetNodeScale(int32_t node, float scale) = 0;

    // --- the game camera ---
    // The fixed mode, keeping the mode it leaves; the view it had.
    virtual void CameraToFixed(Vec3* eye, Vec3* target) = 0;
    virtual void SetCameraFixedView(const Vec3& eye, const Vec3& target) = 0;

    // --- the stage ---
    virtual void SetSkyMode(bool on) = 0;
    virtual void GetFog(int32_t (&values)[7]) = 0;
    virtual void SetFog(const int32_t (&values)[7]) = 0;
    // Loads the high-detail areas around eye facing target; the count loaded around that point so far.
    virtual void RequestAreas(const Vec3& eye, const Vec3& target) = 0;
    virtual int32_t LoadedAreaCount() = 0;
    virtual void ClearAreaRequest() = 0;
    // Every actor forgets what it hit.
    virtual void ClearActorHitRecords() = 0;
    // Every heads-up-display element closed.
    virtual void CloseDisplay() = 0;

    // --- sounds (handles, 0 none) and the stage music ---
    virtual uint32_t PlaySound(int32_t sound, int32_t category) = 0;
    virtual void StopSound(uint32_t handle) = 0;
    virtual bool SoundPlaying(uint32_t handle) = 0;
    virtual void SetSoundVolume(uint32_t handle, float volume) = 0;
    virtual void StopStageMusic() = 0;

    // --- the speed blur ---
    virtual void CreateBlur() = 0;
    virtual void StartBlur(float intensity, float fade) = 0;
    virtual void SetBlurIntensity(float intensity) = 0;
    virtual void KillBlur() = 0;

    // --- progress ---
    virtual bool EventBit(int32_t bit) = 0;

protected:
    ~SkyMapWorld() = default;
};

SkyMapWorld& CurrentSkyMapWorld();
// A test's world in place of the program's; null puts the program's back.
void SetSkyMapWorld(SkyMapWorld* world);
