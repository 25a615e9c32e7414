// Process entry of the game program. The application frame that opens the window and runs the game
// comes with its own work; until then the program checks for the data archives the game mounts and says
// plainly what it finds.
#include <cstdio>
#include <unistd.h>

#include "engine/core/String.h"

namespace {

const char* const kArchives[] = {"data.vfs", "world.vfs"};

} // namespace

int main()
{
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr)
        folder[0] = 0;
    int missing = 0;
    for (const char* name : kArchives) {
        String path = String(folder) + '/' + name;
        if (access(path.CStr(), R_OK) != 0) {
            fprintf(stderr, "kvz2: missing data archive \"%s\" (looked for %s)\n", name, path.CStr());
            ++missing;
        }
    }
    if (missing != 0) {
        fprintf(stderr, "kvz2: run the game from the folder that holds data.vfs and world.vfs\n");
        return 1;
    }
    fprintf(stderr, "kvz2: archives found in %s; the game's start-up is not part of this build yet\n", folder);
    return 2;
}
