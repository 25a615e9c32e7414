#pragma once
// Full-screen movies as the game flow and the video menu play them: a movie is opened by the name the
// game data uses, and while it plays a skip prompt lets the player stop it. Callers open a movie, then
// call Update once per frame until it answers false. The movie itself is the MAIN task's movie port
// (nothing plays while none is installed). Main thread only.
class SkipPrompt;

class GameMovie {
public:
    // Creates the skip prompt, then opens the movie under its engine file name (every ".thp" becomes the
    // platform's movie extension). True when the movie was opened; when it was not, the prompt stays until
    // the next Update, which then answers false.
    static bool Open(const char* name);
    // One frame of the movie: a playing movie runs its skip prompt, and a confirmed skip asks the movie
    // to stop; a movie that no longer plays releases the prompt. True while the movie plays, which a
    // pending stop does not end: the movie's own state decides.
    static bool Update();

    // The prompt of the running movie; null while none runs.
    static SkipPrompt* skipPrompt;
};
