#pragma once
// The engine movie as the MAIN task's draw and tear-down see it. The movie player stands behind it.
class MainMoviePort {
public:
    // The movie is in its playing state (3).
    virtual bool IsPlaying() = 0;
    virtual void Draw() = 0;
    virtual void Stop() = 0;

protected:
    ~MainMoviePort() = default;
};
