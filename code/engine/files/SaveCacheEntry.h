#pragma once
// One file of a save folder held in memory. The key is the path relative to the save folder with '/'
// separators and no leading or trailing '/'; directory and name are its parts before and after the
// last '/'.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/MemoryStream.h"

enum SaveCacheState : int32_t {
    SaveCacheUnchanged = 0,
    SaveCacheChanged = 1, // compared with saved and written out when it differs
    SaveCacheDeleted = 2, // removed from the host and the cache at the next write-out
};

struct SaveCacheEntry {
    String directory;
    String name;
    String key;
    RefPtr<MemoryStream> current; // the content as the game sees it; never null
    RefPtr<MemoryStream> saved;   // a copy of the content last loaded or written; null if never
    int32_t state = SaveCacheUnchanged;
};
