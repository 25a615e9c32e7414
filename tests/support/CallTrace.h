#pragma once
// An ordered list of calls that several fakes write into, so a test sees the order across services.
#include <string>
#include <vector>

struct CallTrace {
    std::vector<std::string> calls;

    void Add(const std::string& call) { calls.push_back(call); }
    // The calls joined by single spaces.
    std::string Text() const
    {
        std::string text;
        for (const std::string& call : calls)
            text += (text.empty() ? "" : " ") + call;
        return text;
    }
    // The calls joined by single spaces, leaving out those that begin with prefix: for a test about other
    // services than the one writing them.
    std::string TextWithout(const std::string& prefix) const
    {
        std::string text;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) != 0)
                text += (text.empty() ? "" : " ") + call;
        return text;
    }
    // How many calls equal call.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
};
