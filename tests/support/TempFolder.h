#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it at the end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] != 0 ? base : "/tmp") + "/kvz-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            root = pattern;
    }
    ~TempFolder()
    {
        if (!root.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Ok() const { return !root.empty(); }
    // The host path of name inside the folder ('/'-separated).
    std::string Path(const std::string& name = "") const { return name.empty() ? root : root + "/" + name; }
    // The same in the engine's Windows form ('\'-separated).
    std::string WinPath(const std::string& name = "") const
    {
        std::string path = Path(name);
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::string root;
};
