#pragma once
// The player camera: the third-person camera of normal play, one global object. The game camera steps it
// once per frame in its player mode and takes the view it hands out; other game code raises its snap
// requests and its scripted views (side view, far view, tilt). Its working body is a FollowCamera. The view
// is kept in the world's coordinates negated on all three axes. Main thread only.
#include <cstdint>

#include "game2/camera/FollowCamera.h"
#include "game2/camera/PlayerCameraView.h"

class PlayerCamera final : public PlayerCameraView {
public:
    // The one player camera, built on first use.
    static PlayerCamera& Instance();

    PlayerCamera();
    PlayerCamera(const PlayerCamera&) = delete;
    PlayerCamera& operator=(const PlayerCamera&) = delete;

    // The body's tables from pack and its shakes; then the camera follows (control mode 0), and a body that
    // had already run snaps on its next update.
    void Load(GdPack* pack);
    void Release();

    // A new followed model is stored, and while the camera runs a snap is requested with no given yaw.
    void SetTarget(ModelBase* model);

    // The requests of the game camera, transitions, stage start, events and player actions. Each is taken
    // only while the camera runs (IsRunning): one arriving while the body snaps under follow control is
    // dropped. A snap outranks a hand-over, which outranks a snap behind a given yaw.
    void RequestSnap();
    void RequestHandOver();
    void RequestSnapBehind(float yaw);
    // The actor manager's view of the camera's control: a changed control mode makes a camera that follows
    // a model start over from a snap; the same mode changes nothing. Before the tables are loaded the load
    // decides the first mode, so a change is refused then.
    void SetMode(int32_t mode);
    // With a followed model, a hand-over request (so a snap already pending wins): the camera continues
    // from its view rather than jumping when the player is moved under it.
    void RestartTargetBlend();

    // Scripted views: the side view of an event (kind 32 the wide one; ratio 0 to 1 narrows the angle), the
    // far view and the tilt effect; each holds until its end.
    void StartSideView(int32_t kind, float ratio);
    void EndSideView();
    void StartFarView();
    void StartTiltEffect();
    void EndScriptedView();
    // The angle from the followed model's horizontal forward axis to the direction of yaw, negative on one
    // side; 0 without a followed model.
    float SignedAngleToView(float yaw) const;

    // --- PlayerCameraView ---
    void SetTargetModel(Model* model) override;
    int32_t ResetRequest() override { return resetRequest; }
    void RequestReset(int32_t request, float givenYaw, bool givenYawSet) override;
    bool IsRunning() override { return follow.mode != kFollowSnap || controlMode != 0; }
    float Yaw() override { return view.yaw; }
    // One step: the view's lens, then the body (under follow control); the request is consumed.
    void Update(float fieldOfView, float seconds, float rate) override;
    const CameraLookAt& View() override { return view; }

    CameraLookAt view;
    uint8_t updated;
    int32_t resetRequest;
    int32_t controlMode; // 0 the body follows; 1 held still, without shakes; -1 until the first load
    ModelBase* followed;
    FollowCamera follow;
    uint8_t sideViewActive;
    int32_t sideViewKind;
    float sideViewRatio;
    uint8_t sideViewRight; // 0 mirrors the side view's offsets and angles
    int32_t sideViewShake; // the side view's shake slot, -1 none

    // The last frame time the camera stepped with.
    static float lastStep;

private:
    void SetScriptedView(float xOffset, float yOffset, float distance, float yawOffset, float pitchOffset);
};

// Installs the player camera as the game camera's player view.
void InstallPlayerCamera();
