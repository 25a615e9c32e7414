#pragma once
// The engine movie as the MAIN task's draw and tear-down and the game flow see it. The movie player stands
// behind it; names are the engine's movie files.
class MainMoviePort {
public:
    // Opens and starts the movie; false when it cannot be opened.
    virtual bool Open(const char* name) = 0;
    // One tick of the playback (its state moves on to playing and back to stopped at the end).
    virtual void Update() = 0;
    // 0 to 1.
    virtual void SetVolume(float volume) = 0;
    // The movie is in its playing state (3).
    virtual bool IsPlaying() = 0;
    virtual void Draw() = 0;
    // Asks the player to stop the movie.
    virtual void Stop() = 0;
    // A movie is set up and has played to its end.
    virtual bool HasFinished() = 0;
    // Ends the finished movie's display; the movie is no longer set up.
    virtual void Finish() = 0;

protected:
    ~MainMoviePort() = default;
};
