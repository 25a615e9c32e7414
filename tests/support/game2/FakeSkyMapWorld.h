/*
 * Answers the sky map from tables in memory: a node handle is an index into one list, a sound
 * handle comes from a rising counter, and setters overwrite fields the test reads back. Node calls
 * share one range check, so a failed lookup can be passed on without harm. The game camera's pose
 * is kept apart from the fixed view, so moving the fixed view doesn't alter the pose that was
 * handed out. Area counts and playing sounds don't change with time, only through calls or the
 * test.
 */
#pragma once
// The sky map's world kept by the test, installed while it lives: a town model of named nodes the test
// places (with an optional "CAM" child offset), a game camera, the stage's sky mode, fog and area loading,
// sounds with handles, the speed blur and the event bits. What the sky map changes is kept for the test.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game2/ui/screens/SkyMapWorld.h"

class FakeSkyMapWorld final : public SkyMapWorld {
public:
    struct Node {
        std::string name;
        Vec3 position{};
        bool hasCamera = false;
        Vec3 camera{};
        uint32_t colour = 0xFFFFFFFFu;
        bool visible = false;
        int32_t alpha = 255;
        float scale = 1.0f;
    };
    struct Sound {
        int32_t id;
        int32_t category;
        uint32_t handle;
    };

    FakeSkyMapWorld() { SetSkyMapWorld(this); }
    ~FakeSkyMapWorld() { SetSkyMapWorld(nullptr); }

    // A node of the town model; its handle.
    int32_t AddNode(const std::string& name, const Vec3& position)
    {
        // Only name and position are given; the other members take their defaults, so a new node
        // is hidden, at alpha 255 and scale 1.
        nodes.push_back({name, position});
        return int32_t(nodes.size()) - 1;
    }
    // The pointer goes into the vector, so adding another node can leave it dangling; look the
    // node up again afterwards. With duplicate names the first one added is found.
    Node* Named(const std::string& name)
    {
        for (Node& node : nodes)
            if (node.name == name)
                return &node;
        return nullptr;
    }
    // Counts each start of the sound in any category, stopped ones included.
    int32_t Played(int32_t id) const
    {
        int32_t n = 0;
        for (const Sound& s : sounds)
            n += s.id == id ? 1 : 0;
        return n;
    }

    void SetTownModel(Model* model) override { town = model; }
    int32_t FindNode(const char* name) override
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name)
                return int32_t(i);
        // The range check refuses -1, so setters given this result do nothing.
        return -1;
    }
    Vec3 NodePosition(int32_t node) override { return Valid(node) ? nodes[size_t(node)].position : Vec3{}; }
    bool CameraChildPosition(int32_t node, Vec3* position) override
    {
        // On failure the caller's position is left unwritten. On success the stored camera value
        // is returned as it is, without adding the node's own position.
        if (!Valid(node) || !nodes[size_t(node)].hasCamera)
            return false;
        *position = nodes[size_t(node)].camera;
        return true;
    }
    void SetNodeColour(int32_t node, uint32_t rgba) override
    {
        if (Valid(node))
            nodes[size_t(node)].colour = rgba;
    }
    void SetNodeVisible(int32_t node, bool visible) override
    {
        if (Valid(node))
            nodes[size_t(node)].visible = visible;
    }
    void SetNodeAlpha(int32_t node, int32_t alpha) override
    {
        if (Valid(node))
            nodes[size_t(node)].alpha = alpha;
    }
    void SetNodeScale(int32_t node, float scale) override
    {
        if (Valid(node))
            nodes[size_t(node)].scale = scale;
    }

    void CameraToFixed(Vec3* eye, Vec3* target) override
    {
        *eye = cameraEye;
        *target = cameraTarget;
        fixedMode = true;
    }
    void SetCameraFixedView(const Vec3& eye, const Vec3& target) override
    {
        // Leaves the fixed-mode flag alone; only the call that hands out the game camera's pose
        // raises it.
        fixedEye = eye;
        fixedTarget = target;
    }

    void SetSkyMode(bool on) override { skyMode = on; }
    void GetFog(int32_t (&values)[7]) override
    {
        for (int i = 0; i < 7; ++i)
            values[i] = fog[i];
    }
    void SetFog(const int32_t (&values)[7]) override
    {
        // Overwrites the same seven values that are read out, so fog saved earlier can be put back
        // and compared.
        for (int i = 0; i < 7; ++i)
            fog[i] = values[i];
    }
    void RequestAreas(const Vec3& eye, const Vec3&) override
    {
        areaRequested = true;
        // Only the eye is kept. Clearing the request later leaves it in place, so the last
        // requested spot can still be read.
        areaEye = eye;
    }
    int32_t LoadedAreaCount() override { return loadedAreas; }
    void ClearAreaRequest() override { areaRequested = false; }
    void ClearActorHitRecords() override { ++hitClears; }
    void CloseDisplay() override { ++displayCloses; }

    uint32_t PlaySound(int32_t sound, int32_t category) override
    {
        // The counter is raised before use, so the first handle is 1 and 0 can mean no sound.
        sounds.push_back({sound, category, ++lastHandle});
        playing[lastHandle] = true;
        return lastHandle;
    }
    void StopSound(uint32_t handle) override
    {
        // Handle 0 is skipped without a record; any other handle is recorded, even when it is
        // stopped twice.
        if (handle != 0) {
            stopped.push_back(handle);
            playing[handle] = false;
        }
    }
    // An unknown handle gets a false entry in the map and so reads as not playing.
    bool SoundPlaying(uint32_t handle) override { return handle != 0 && playing[handle]; }
    void SetSoundVolume(uint32_t handle, float volume) override { volumes[handle] = volume; }
    void StopStageMusic() override { ++musicStops; }

    void CreateBlur() override { ++blurCreated; }
    void StartBlur(float intensity, float fade) override
    {
        // The list keeps the fade of each start, while the intensity is one shared field that
        // later changes overwrite.
        blurStarts.push_back(fade);
        blurIntensity = intensity;
    }
    void SetBlurIntensity(float intensity) override { blurIntensity = intensity; }
    void KillBlur() override { ++blurKilled; }

    bool EventBit(int32_t bit) override { return allBits || bits.count(bit) != 0; }

    std::vector<Node> nodes;
    Model* town = nullptr;
    Vec3 cameraEye{};
    Vec3 cameraTarget{};
    bool fixedMode = false;
    Vec3 fixedEye{};
    Vec3 fixedTarget{};
    bool skyMode = false;
    int32_t fog[7] = {1, 2, 3, 4, 5, 6, 7};
    bool areaRequested = false;
    Vec3 areaEye{};
    int32_t loadedAreas = 0;
    int32_t hitClears = 0;
    int32_t displayCloses = 0;
    std::vector<Sound> sounds;
    std::vector<uint32_t> stopped;
    std::map<uint32_t, bool> playing;
    std::map<uint32_t, float> volumes;
    uint32_t lastHandle = 0;
    int32_t musicStops = 0;
    int32_t blurCreated = 0;
    std::vector<float> blurStarts;
    // Stays at -1 until a blur is started or its intensity is set.
    float blurIntensity = -1.0f;
    int32_t blurKilled = 0;
    bool allBits = false;
    std::map<int32_t, bool> bits;

private:
    // Negatives are refused before the cast to an unsigned type. With three nodes, 0 to 2 pass
    // while -1 and 3 fail.
    bool Valid(int32_t node) const { return node >= 0 && size_t(node) < nodes.size(); }
};
