#pragma once
// Starts a program of the build in place of the calling (forked) process through the host's runner: the
// words of `runner` (the emulator and its options, or nothing where the host runs 32-bit programs), then
// the program and its arguments. Never returns; the process ends with 121 when the start fails.
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

[[noreturn]] inline void ExecThroughRunner(const std::string& runner, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words;
    std::istringstream split(runner);
    for (std::string word; split >> word;)
        words.push_back(word);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(121);
}
