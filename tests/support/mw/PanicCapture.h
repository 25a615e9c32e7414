#pragma once
// Collects the middleware's panic reports for as long as it lives (one capture at a time), so that tests
// can see which checks failed; the reports' own sink has no output.
#include <mutex>
#include <string>
#include <vector>

#include "mw/db/DbReport.h"

class PanicCapture {
public:
    PanicCapture() { mw::db::SetPanicObserver(this, &PanicCapture::Record); }
    ~PanicCapture() { mw::db::SetPanicObserver(nullptr, nullptr); }
    PanicCapture(const PanicCapture&) = delete;
    PanicCapture& operator=(const PanicCapture&) = delete;

    std::vector<std::string> Reports()
    {
        std::lock_guard<std::mutex> hold(lock);
        return reports;
    }
    // Whether some report so far contains text.
    bool Saw(const std::string& text)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const std::string& report : reports)
            if (report.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> hold(lock);
        reports.clear();
    }

private:
    static void Record(void* context, const char* report)
    {
        auto* self = static_cast<PanicCapture*>(context);
        std::lock_guard<std::mutex> hold(self->lock);
        self->reports.emplace_back(report);
    }

    std::mutex lock;
    std::vector<std::string> reports;
};
