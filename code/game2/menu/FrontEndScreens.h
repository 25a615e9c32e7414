#pragma once
// The front-end screens the event tracks and movie playback start: title, difficulty choice and staff
// roll. GetFrontEndScreens answers the installed maker, or one that makes nothing while the front end has
// installed none. Main thread only.
class Task;

class FrontEndScreens {
public:
    // Each null when the screen cannot be made.
    virtual Task* CreateFirstTitle() = 0;
    virtual Task* CreateDifficulty() = 0;
    virtual Task* CreateStaffRoll() = 0;

protected:
    ~FrontEndScreens() = default;
};

FrontEndScreens& GetFrontEndScreens();
// Null puts back the maker that makes nothing.
void SetFrontEndScreens(FrontEndScreens* screens);
