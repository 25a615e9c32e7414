#pragma once
// The reader that takes its settings from a scene's parameter text besides the stage's draw parameters and
// the shadow colour: the film-noise filter. Its subsystem stands behind it.
class SceneParamReaders {
public:
    virtual void ReadFilterParams(const char* text) = 0;

protected:
    ~SceneParamReaders() = default;
};
