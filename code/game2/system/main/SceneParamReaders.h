#pragma once
// The readers that take their settings from a scene's parameter text besides the stage's draw parameters:
// the shadow colour and the film-noise filter. Their subsystems stand behind it.
class SceneParamReaders {
public:
    virtual void ReadShadowColorParams(const char* text) = 0;
    virtual void ReadFilterParams(const char* text) = 0;

protected:
    ~SceneParamReaders() = default;
};
