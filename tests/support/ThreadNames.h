#pragma once
// The host names of this process's threads, as the system lists them (at most 15 characters each).
#include <dirent.h>

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ProcessThreadNames()
{
    std::vector<std::string> names;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return names;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    closedir(tasks);
    return names;
}
