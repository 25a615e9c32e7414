#pragma once
// The named event tracks of the current mini-demo's motion in mini-demo mode: they address its elements
// by name, drive its speed, slow rate and skip byte, and the stage's blooms. Main thread only.
class Motion;

class MiniDemoEventTracks {
public:
    MiniDemoEventTracks();
    ~MiniDemoEventTracks();
    MiniDemoEventTracks(const MiniDemoEventTracks&) = delete;
    MiniDemoEventTracks& operator=(const MiniDemoEventTracks&) = delete;

    void Bind(Motion* motion);
    void Seek(float time);
    // One frame of step frames.
    void Evaluate(float step);
    void SetPaused(bool paused);
    void Destroy();

private:
    struct Parts;
    Parts* parts;
};
