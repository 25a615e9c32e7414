#pragma once
// What a few bosses tell the player beyond the actor's own operations. A boss class implements the reports
// it has; the player asks the actor list for them and goes without when no actor answers. Main thread only.

// A boss whose camera motions bring the camera right up to the player: whether it does so now. Meanwhile
// the player fades out when the eye comes near it (Player::UpdateCameraFade).
class NearCameraReport {
public:
    virtual bool IsNearCamera() const = 0;

protected:
    ~NearCameraReport() = default;
};

// The partners of the stage where the player talks while out of control: one holds the talk back while it
// is busy, the other asks to be talked to (Player::IsTalkInput).
class TalkPartnerReport {
public:
    virtual bool HoldsTalk() const = 0;
    virtual bool WantsTalk() const = 0;

protected:
    ~TalkPartnerReport() = default;
};
