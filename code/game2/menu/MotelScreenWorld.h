#pragma once
// What the motel room's television changes of the running game: the main task's screen fade, the movie it
// plays, the shooting mini-game's task, the stage's and the room's visibility and the player's blade hum.
// The program installs its own at start-up; until then no movie opens, no game starts and the screen is
// always clear and done. Main thread only.
#include <cstdint>

class MotelScreenWorld {
public:
    // The screen fades toward black by rate a frame.
    virtual void FadeToBlack(float rate) = 0;
    // The screen black at once, then fading in by rate a frame (rate 0: it stays black).
    virtual void SetBlack(float fadeInRate) = 0;
    // The screen clear and done at once (a movie shows through).
    virtual void SetClear() = 0;
    // Fully black, the fade done.
    virtual bool ScreenBlack() = 0;
    // The fade has finished, whichever way it went.
    virtual bool FadeDone() = 0;

    // Opens and starts the movie of that name; false when it cannot be opened.
    virtual bool OpenMovie(const char* name) = 0;
    // One frame of the movie; true while it plays.
    virtual bool UpdateMovie() = 0;
    // A movie is set up and has not stopped yet.
    virtual bool MoviePlaying() = 0;
    virtual void StopMovie() = 0;
    // 0 to 1.
    virtual void SetMovieVolume(float volume) = 0;
    // The game's step asks playing movies to stop and start again.
    virtual bool MovieInterrupted() = 0;
    // The music option volume, 0 to 127.
    virtual int32_t MusicOptionVolume() = 0;

    // Makes the shooting mini-game's task; false when none could be made.
    virtual bool StartShootingGame() = 0;
    virtual bool ShootingGameRunning() = 0;

    // The stage drawn or not.
    virtual void SetStageVisible(bool visible) = 0;
    // The player and the room's other characters (actors of type 44) shown or hidden.
    virtual void SetRoomActorsVisible(bool visible) = 0;
    // The player's blade hum stopped and kept from starting.
    virtual void MuteBladeHum() = 0;

protected:
    ~MotelScreenWorld() = default;
};

MotelScreenWorld& GetMotelScreenWorld();
// Null puts the default back.
void SetMotelScreenWorld(MotelScreenWorld* world);
// The running game's world.
MotelScreenWorld& MotelScreenWorldOfPlay();
