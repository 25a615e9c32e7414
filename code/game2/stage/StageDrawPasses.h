#pragma once
// The world passes the stage draw runs between its own: the actors, the model shadow pass and the deferred
// model lists, and the job mini-game of the flower-field stage. The game's own passes serve unless another
// set is installed (a recorder in tests). Main thread only.

class StageDrawPasses {
public:
    // Every actor's draw (the actor list's draw walk).
    virtual void DrawActors() = 0;
    virtual void ShadowPass() = 0;
    // Both deferred model lists, drawn and emptied.
    virtual void FlushModelLists() = 0;

protected:
    ~StageDrawPasses() = default;
};

// The stage's job mini-game, while its gimmick exists: its field is shown in the gimmick's state 8 until the
// game has finished, drawn in two passes, the tiles under the grid.
class StageJobGame {
public:
    virtual bool FieldShown() = 0;
    virtual void DrawTiles() = 0;
    virtual void DrawGrid() = 0;

protected:
    ~StageJobGame() = default;
};

// The installed passes, or the game's own.
StageDrawPasses& StagePasses();
// Null restores the game's own.
void SetStagePasses(StageDrawPasses* passes);
// The job mini-game's gimmick registers itself while it lives; null without one.
StageJobGame* StageJob();
void SetStageJob(StageJobGame* game);
