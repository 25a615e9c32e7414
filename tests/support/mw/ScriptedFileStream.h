#pragma once
// A FileStream that claims a size and answers its reads from a script (a count, 0 or a negative
// result; once the script ends, each read brings what it asked for), recording every read's length and
// every cancel into a log the test keeps. A hook may run inside each read, as another thread's call
// would meanwhile. ScriptedStreamArchive is a memory sound archive whose archive streams are scripted
// ones while a script is set.
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "mw/snd/MemorySoundArchive.h"

struct StreamScript {
    uint32_t size = 0;
    std::vector<int32_t> results;
    bool canAsync = false;
    void (*onRead)(void* arg) = nullptr;
    void* arg = nullptr;
    std::vector<std::string> log; // "read <n>", "cancel", "cancel async", "close"
};

class ScriptedFileStream : public mw::ut::FileStream {
public:
    explicit ScriptedFileStream(StreamScript* script) : script(script) {}

    void Close() override { script->log.push_back("close"); }
    int32_t Read(void*, uint32_t length) override
    {
        script->log.push_back("read " + std::to_string(length));
        if (script->onRead != nullptr)
            script->onRead(script->arg);
        return next < script->results.size() ? script->results[next++] : int32_t(length);
    }
    bool CanAsync() const override { return script->canAsync; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    uint32_t GetSize() const override { return script->size; }
    void Seek(int32_t, uint32_t) override {}
    void Cancel() override { script->log.push_back("cancel"); }
    bool CancelAsync(CancelCallback, void*) override
    {
        script->log.push_back("cancel async");
        return true;
    }
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return true; }
    uint32_t Tell() const override { return 0; }

private:
    StreamScript* script;
    size_t next = 0;
};

class ScriptedStreamArchive : public mw::snd::MemorySoundArchive {
public:
    mw::ut::FileStream* OpenStream(void* buffer, uint32_t size, uint32_t begin, uint32_t length) const override
    {
        if (script == nullptr)
            return MemorySoundArchive::OpenStream(buffer, size, begin, length);
        static_assert(sizeof(ScriptedFileStream) <= mw::snd::SoundArchive::kGroupStreamBufferSize);
        return new (buffer) ScriptedFileStream(script);
    }

    StreamScript* script = nullptr;
};
