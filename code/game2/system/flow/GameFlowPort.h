#pragma once
// The game flow's step machine, which the MAIN task runs once per tick in its boot, front-end and play
// modes.
class YbGameTask;

class GameFlowPort {
public:
    virtual void RunStep(YbGameTask& main) = 0;

protected:
    ~GameFlowPort() = default;
};
