/*
 * Keeps two kinds of record: commands are appended to one ordered list of strings, while the
 * values pushed by SetValues overwrite plain fields and leave no line in that list. The marks are
 * shared state, since callers get a reference to the stored object and can change it directly.
 */
#pragma once
// A lock-on icon that records its calls as text ("on <mode>", "off <mode>", "appear <kind>", ...).
#include <string>
#include <vector>

#include "game2/ui/BattleIcon.h"

class FakeBattleIcon final : public BattleIcon {
public:
    BattleIconMarks& Marks() override { return marks; }
    void Attach(Actor* actor, int32_t value) override
    {
        // The log line holds only the number; the actor is kept apart as a pointer that is not
        // owned, and a later attach replaces it.
        attached = actor;
        calls.push_back("attach " + std::to_string(value));
    }
    void Appear(int32_t kind) override { calls.push_back("appear " + std::to_string(kind)); }
    void EndPrompt() override { calls.push_back("end-prompt"); }
    void FadeOut(bool force) override { calls.push_back(force ? "fade-out forced" : "fade-out"); }
    void ShowButtonPrompt() override { calls.push_back("button"); }
    void ShowInputPair(int32_t first, int32_t second, bool immediately) override
    {
        // For example 3, 4 and true give "pair 3 4 now"; with false the line ends after the 4.
        calls.push_back("pair " + std::to_string(first) + " " + std::to_string(second) + (immediately ? " now" : ""));
    }
    void SetActive(bool on, int32_t mode) override
    {
        calls.push_back(std::string(on ? "on " : "off ") + std::to_string(mode));
    }
    void ShowCount(int32_t value) override { calls.push_back("count " + std::to_string(value)); }
    void Kill() override { calls.push_back("kill"); }
    void SetValues(float gaugeValue, float lifeValue, float maxLifeValue, int32_t countValue) override
    {
        // Only the latest values survive, so a test can't tell from here how often they were set.
        gauge = gaugeValue;
        life = lifeValue;
        maxLife = maxLifeValue;
        count = countValue;
    }

    std::vector<std::string> calls;
    BattleIconMarks marks;
    Actor* attached = nullptr;
    float gauge = 0.0f, life = 0.0f, maxLife = 0.0f;
    int32_t count = 0;
};
