#pragma once
// The screens a screen transition covers with besides the black plane: the loading screen, the second
// loading screen and the disc-access icon. The interface and effects code stands behind it; without one
// installed there are no loading screens and the icon does nothing.
#include <cstdint>

struct LoadingScreenArgs {
    uint8_t loadingFlag;
    uint8_t callerFlag;
    uint8_t thirdFlag;
    int32_t argA;
    float argB;
    int32_t time;
    int32_t argC;
    uint8_t extraFlag;
};

class TransitionScreensPort {
public:
    virtual bool LoadingExists() = 0;
    // 14 once covered; 19 and 20 in its ending.
    virtual int32_t LoadingState() = 0;
    // Bit 3 of its flags: it keeps the disc-access icon.
    virtual bool LoadingKeepsIcon() = 0;
    virtual bool CreateLoading(const LoadingScreenArgs& args) = 0;
    virtual void EndLoading(int32_t stageMusic) = 0;

    virtual bool CreateSecondLoading(int32_t variant, int32_t duration) = 0;
    virtual bool SecondLoadingExists() = 0;
    virtual bool SecondLoadingActive() = 0;
    virtual void FinishSecondLoading() = 0;

    virtual void ShowAccessIcon() = 0;
    virtual void FadeOutAccessIcon() = 0;
    virtual void SetAccessIconDimmed(bool dimmed) = 0;

protected:
    ~TransitionScreensPort() = default;
};
