#pragma once
// A read-only archive held in memory for tests that go through the file system: paths are looked up
// without regard to case or separator. It records the paths opened (as asked) and every read made on the
// files it handed out (offset and count); the reads of a file named to FailReads fail (until it is named to
// MendReads), a file named to FailOpens is found but never opens, and a hook given to OnRead runs at the
// start of every read.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/MountedArchive.h"

class MemoryArchive : public MountedArchive {
public:
    struct ReadCall {
        uint64_t offset;
        uint32_t count;
    };

    void Add(const std::string& path, std::vector<uint8_t> bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        files[Key(path)] = std::move(bytes);
    }
    void Add(const std::string& path, const std::string& text) { Add(path, std::vector<uint8_t>(text.begin(), text.end())); }
    // Every read of the file, from now on, fails as a damaged medium's would (the file still opens).
    void FailReads(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        failing.insert(Key(path));
    }

    // The reads of a file named to FailReads work again, in the files opened from now on.
    void MendReads(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        failing.erase(Key(path));
    }

    // The file is still found, but every open of it fails from now on.
    void FailOpens(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        refused.insert(Key(path));
    }

    // Runs hook on the reading thread at the start of every read of the files handed out, from now on (an
    // empty hook ends it): a test holds or watches the reader there.
    void OnRead(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> lock(mutex);
        readHook = std::move(hook);
    }

    std::vector<std::string> Opened()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return opened;
    }
    std::vector<ReadCall> Reads()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reads;
    }

    RefPtr<File> OpenEntry(const String& path, uint32_t flags) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = files.find(Key(path));
        if (found == files.end() || refused.count(found->first) != 0)
            return RefPtr<File>();
        opened.push_back(path.CStr());
        return RefPtr<File>(new RecordingStream(this, found->second, failing.count(found->first) != 0));
    }
    bool Lookup(const String& path, uint32_t& kind) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!files.count(Key(path)))
            return false;
        kind = 1;
        return true;
    }
    RefPtr<FileEnumerator> CreateEnumerator(const String&) override { return RefPtr<FileEnumerator>(); }

    // Mounts a fresh file system (host driver plus this archive); Shutdown ends it.
    static RefPtr<MemoryArchive> MountNew();

private:
    class RecordingStream : public MemoryStream {
    public:
        RecordingStream(MemoryArchive* owner, const std::vector<uint8_t>& bytes, bool failing)
            : MemoryStream(uint32_t(bytes.size()) + 1), owner(owner), failing(failing)
        {
            Write(bytes.data(), uint32_t(bytes.size()));
            Seek(0, SeekStart);
        }
        uint32_t Read(void* destination, uint32_t count) override
        {
            std::function<void()> hook;
            {
                std::lock_guard<std::mutex> lock(owner->mutex);
                owner->reads.push_back({Tell(), count});
                hook = owner->readHook;
            }
            if (hook)
                hook();
            return failing ? kFileError32 : MemoryStream::Read(destination, count);
        }

    private:
        RefPtr<MemoryArchive> owner;
        bool failing;
    };

    static std::string Key(const String& path) { return Key(std::string(path.CStr())); }
    static std::string Key(const std::string& path)
    {
        std::string key = path;
        for (char& c : key)
            c = c == '\\' ? '/' : char(tolower(static_cast<unsigned char>(c)));
        return key;
    }

    std::mutex mutex;
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> failing;
    std::set<std::string> refused;
    std::vector<std::string> opened;
    std::vector<ReadCall> reads;
    std::function<void()> readHook;
};
