/*
 * Each asynchronous request builds a log line and a closure holding the file work, and hands both
 * to Take, which refuses it, queues it or runs it at once. Contents are memory streams in a map
 * keyed by lower-cased path; an open links the caller's NANDFileInfo to its stream, and read,
 * write and close go through that link. The work is done when the request runs and not when it is
 * issued, so the buffers and the NANDFileInfo passed in must stay alive until the completion.
 */
#pragma once
// A flash storage in memory for the save system's storage requests. Taken requests queue up and run, in
// order, when the test calls RunAll (the resource loop's turn), or at once with runInline set. The test
// can refuse requests, make the next request of a kind complete with an error code, and read the
// requests back as a log of lines such as "open savedata.bin", "read 131712", "write 131712", "close",
// "create savedata.bin 48", "check 13 2", "move savedata.bin -> ''".
#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "game2/save/FlashStorage.h"

class FakeFlashStorage final : public FlashStorage {
public:
    bool runInline = false;
    int32_t refusals = 0;                    // the next this many requests are refused (answer -1)
    std::map<std::string, int32_t> failNext; // by request word ("open", "write"...): the next one's result
    std::vector<std::string> log;
    int32_t starts = 0;

    void Put(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // One is added to the size, so the stream is not asked for zero bytes when the content is
        // empty.
        RefPtr<MemoryStream> stream(new MemoryStream(uint32_t(bytes.size() + 1)));
        stream->Write(bytes.data(), uint32_t(bytes.size()));
        files[Key(path)] = stream;
    }
    bool Has(const std::string& path) const { return files.count(Key(path)) != 0; }
    // A missing file and an empty one both give an empty vector; Has tells them apart.
    std::vector<uint8_t> Content(const std::string& path) const
    {
        auto it = files.find(Key(path));
        if (it == files.end())
            return {};
        const MemoryStream& s = *it->second;
        return std::vector<uint8_t>(s.buffer, s.buffer + s.length);
    }
    size_t Pending() const { return queue.size(); }
    // Runs every queued request, and those their completions issue, in order.
    void RunAll()
    {
        while (!queue.empty()) {
            // The request is moved out and popped before it runs, because its completion may push
            // further requests onto the same queue. The loop picks those up too, so a completion
            // that keeps issuing requests keeps RunAll going.
            std::function<void()> run = std::move(queue.front());
            queue.pop_front();
            run();
        }
    }

    int32_t Start() override
    {
        ++starts;
        return 0;
    }
    int32_t Open(const char* path, NANDFileInfo* file, NANDAsyncCallback completion, void* context) override
    {
        std::string key = Key(path);
        // The key is captured by value, as the caller's path may be gone by the time the request
        // runs. The lookup waits until then as well, so an open queued behind a create finds the
        // new file.
        return Take("open " + std::string(path), completion, context, [this, key, file] {
            auto it = files.find(key);
            if (it == files.end())
                return NAND_RESULT_NOEXISTS;
            // The position belongs to the stream and outlasts a close, so without this seek a
            // reopened file would go on where the last use stopped.
            it->second->Seek(0, SeekStart);
            file->file = it->second.Get();
            return 0;
        });
    }
    int32_t Read(NANDFileInfo* file, void* buffer, uint32_t size, NANDAsyncCallback completion, void* context) override
    {
        return Take("read " + std::to_string(size), completion, context, [file, buffer, size] {
            // An info that no open has linked, or that a close has cleared, gives -128 in place of
            // the stream's own result.
            return file->file != nullptr ? int32_t(file->file->Read(buffer, size)) : -128;
        });
    }
    int32_t Write(NANDFileInfo* file, const void* data, uint32_t size, NANDAsyncCallback completion,
                  void* context) override
    {
        return Take("write " + std::to_string(size), completion, context, [file, data, size] {
            return file->file != nullptr ? int32_t(file->file->Write(data, size)) : -128;
        });
    }
    int32_t Close(NANDFileInfo* file, NANDAsyncCallback completion, void* context) override
    {
        return Take("close", completion, context, [file] {
            file->file = nullptr;
            return 0;
        });
    }
    int32_t Create(const char* path, uint16_t permissions, NANDAsyncCallback completion, void* context) override
    {
        std::string key = Key(path);
        return Take("create " + std::string(path) + " " + std::to_string(permissions), completion, context,
                    [this, key] {
                        // An existing file of that name is replaced by a fresh stream and the
                        // request still succeeds; the permissions reach only the log.
                        files[key] = RefPtr<MemoryStream>(new MemoryStream(1));
                        return 0;
                    });
    }
    int32_t Check(uint32_t blocks, uint32_t entries, uint32_t* answer, NANDAsyncCallback completion,
                  void* context) override
    {
        return Take("check " + std::to_string(blocks) + " " + std::to_string(entries), completion, context,
                    [answer] {
                        *answer = 0;
                        return 0;
                    });
    }
    int32_t Move(const char* path, const char* destination, NANDAsyncCallback completion, void* context) override
    {
        // Only the log shows a move: the map is unchanged, so the file is still found under its
        // old path.
        return Take("move " + std::string(path) + " -> '" + destination + "'", completion, context, [] { return 0; });
    }

private:
    static std::string Key(const std::string& path)
    {
        std::string key = path;
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return key;
    }
    int32_t Take(const std::string& line, NANDAsyncCallback completion, void* context, std::function<int32_t()> run)
    {
        // Refusal comes before the failNext lookup, so a refused request does not use up a planned
        // failure, and its completion is not called. With refusals 1 and failNext["open"] at -5,
        // the first open returns -1 and the second is taken and completes with -5.
        if (refusals > 0) {
            --refusals;
            log.push_back("refused " + line);
            return -1;
        }
        log.push_back(line);
        // "close" has no space, so find gives npos and substr keeps the whole line.
        const std::string word = line.substr(0, line.find(' '));
        int32_t forced = 0;
        bool fail = false;
        if (auto it = failNext.find(word); it != failNext.end()) {
            // The planned result is bound to this request as it is taken and then erased, so it
            // hits one request only, however late the queue runs.
            forced = it->second;
            fail = true;
            failNext.erase(it);
        }
        auto request = [run = std::move(run), completion, context, forced, fail] {
            // A forced failure skips the work entirely: a failed open leaves the info as it was,
            // and a failed write changes no content.
            const int32_t result = fail ? forced : run();
            if (completion != nullptr)
                completion(result, context);
        };
        // Run inline, the completion is called before the request method has returned 0, so the
        // caller's state must be ready for it before the call.
        if (runInline)
            request();
        else
            queue.push_back(std::move(request));
        return 0;
    }

    std::map<std::string, RefPtr<MemoryStream>> files;
    std::deque<std::function<void()>> queue;
};
