#pragma once
// The subtitles of a movie, built from a movie's subtitle list (the language's message item) and shown in
// step with it. The message-window code stands behind it; without one installed movies have no subtitles.
class MessageSet;
class RslTable;

class MovieSubtitlesPort {
public:
    // The subtitles of the list's message item for the game language; null when the list has none.
    virtual MessageSet* Build(RslTable* list) = 0;
    // Starts the named group of the subtitles.
    virtual void Start(MessageSet* subtitles, const char* group) = 0;
    virtual void Stop(MessageSet* subtitles) = 0;
    virtual void Free(MessageSet* subtitles) = 0;

protected:
    ~MovieSubtitlesPort() = default;
};
