// Model type codes from type names, and destruction models: a first root whose children "B_LEVEL0",
// "B_LEVEL1", ... hold the model's states of damage, one shown at a time.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "console/os/OsReport.h"
#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"

namespace {

bool Contains(const char* name, const char* part)
{
    return strstr(name, part) != nullptr;
}

bool Begins(const char* name, const char* prefix)
{
    return strncmp(name, prefix, strlen(prefix)) == 0;
}

bool NameBegins(const ModelNode* node, const char* prefix)
{
    return strncmp(node->record->name, prefix, strlen(prefix)) == 0;
}

// The node's own mark is set by hand and the call goes to its first child, so the levels beside
// the node in the sibling chain are not named by this change and keep their marks.
void SetSubtreeVisible(ModelNode* node, bool visible)
{
    node->visible = visible ? 1 : 0;
    if (node->firstChild != nullptr)
        ModelNode::SetVisible(node->firstChild, visible, true, true);
}

} // namespace

// Rules are tried in order and the first match wins, so position in the table matters: "POP_EAA"
// gives 3, because the "EAA" rule stands before the "POP" rule. A null name and a name that
// matches nothing both give 0.
int32_t Model::ModelTypeCode(const char* name)
{
    struct Rule {
        bool begins; // else contains
        const char* text;
        int32_t code;
    };
    static constexpr Rule kBefore[] = {
        {false, "EAA", 3},  {false, "EBA", 7},  {false, "EDA", 11}, {true, "EAC", 5},   {true, "EAD", 6},
        {true, "GLB", 35},  {false, "SKE", 18}, {false, "DSL", 20}, {false, "DSR", 21}, {false, "SPU", 19},
        {false, "GSR", 22}, {false, "CEW", 29}, {true, "POP", 23},  {true, "MOE", 27},  {true, "JPY", 24},
        {true, "GYN", 25},  {true, "MGN", 26},  {true, "AST", 33},  {true, "RKT", 34},  {true, "LEZ", 28},
    };
    if (name == nullptr)
        return 0;
    for (const Rule& rule : kBefore)
        if (rule.begins ? Begins(name, rule.text) : Contains(name, rule.text))
            return rule.code;
    // These are exact matches, so "JBJ05" gives 30 but "JBJ03" ends here with 0. The table above
    // runs first, and a name such as "JBJ05_SKE" has already left with 18.
    if (Begins(name, "JBJ")) {
        for (const char* n : {"JBJ05", "JBJ10", "JBJ15"})
            if (strcmp(name, n) == 0)
                return 30;
        for (const char* n : {"JBJ01", "JBJ11"})
            if (strcmp(name, n) == 0)
                return 31;
        for (const char* n : {"JBJ02", "JBJ12"})
            if (strcmp(name, n) == 0)
                return 32;
        return 0;
    }
    if (strcmp(name, "SHG00") == 0 || Begins(name, "NOM") || Begins(name, "RYZ") || Begins(name, "MDU"))
        return 44;
    if (strcmp(name, "OBJ1199") == 0)
        return 1001;
    if (Begins(name, "BREAK"))
        return 1000;
    return 0;
}

void Model::SetModelType(const char* name)
{
    SetModelType(name, ModelTypeCode(name));
}

void Model::SetModelType(const char* name, int32_t code)
{
    // The pointer is kept, not the text, so the string must outlive its use by the model;
    // FindCoreNode still prints it later.
    typeName = name;
    typeCode = code;
    // A model typed again gets a fresh manager; the old one would otherwise be lost with its controllers.
    DestroyBoneEffectManager();
    // The hooks receive the model itself, so name and code have to be stored before this call.
    if (ModelHooks* hooks = GetModelHooks())
        boneEffects = hooks->CreateBoneEffects(*this);
}

// Starts from the answer for a plain model, one level that is the first root itself, and replaces
// it when level nodes are found.
void Model::SetupDestructionLevels()
{
    levelCount = 1;
    currentLevel = 0;
    levelNode = levelRootNode = firstRoot;
    if (firstRoot == nullptr)
        return;
    bool destruction = false;
    int32_t looked = 0;
    // Detection stops after six children: a model whose first "B_LEVEL" child is the seventh stays
    // a plain one. The counting loop below has no such limit.
    for (ModelNode* child = firstRoot->firstChild; child != nullptr && looked < 6; child = child->nextSibling, ++looked)
        if (NameBegins(child, "B_LEVEL"))
            destruction = true;
    if (!destruction)
        return;
    int32_t count = 0;
    for (ModelNode* child = firstRoot->firstChild; child != nullptr; child = child->nextSibling) {
        if (!NameBegins(child, "B_LEVEL"))
            continue;
        ++count;
        // Index 7 is the character right after "B_LEVEL". Level 0 becomes the shown node with its
        // visibility left as it was, while the other levels are hidden.
        if (child->record->name[7] == '0')
            levelNode = child;
        else
            SetSubtreeVisible(child, false);
    }
    levelCount = count;
    currentLevel = 0;
    // Levels must be numbered from 0 without gaps. With levels 0, 1 and 2 the count is 3 and level
    // 2 is found; with 0 and 2 the count is 2, level 1 is sought and levelRootNode becomes null.
    ModelNode* last = FindLevelNode(levelCount - 1);
    levelRootNode = last != nullptr ? last->firstChild : nullptr;
}

// Eight characters are compared, the prefix and one digit, so a node "B_LEVEL1_A" answers to level
// 1. Level 10 or -1 makes a nine-character name and gives null.
ModelNode* Model::FindLevelNode(int32_t level)
{
    if (firstRoot == nullptr)
        return nullptr;
    char name[16];
    snprintf(name, sizeof(name), "B_LEVEL%d", int(level));
    for (ModelNode* child = firstRoot->firstChild; child != nullptr; child = child->nextSibling)
        if (strncmp(child->record->name, name, 8) == 0 && strlen(name) <= 8)
            return child;
    return nullptr;
}

bool Model::SetDestructionLevel(int32_t level)
{
    if (levelCount < 2 || level < 0 || level >= levelCount)
        return false;
    if (level == currentLevel)
        return true;
    // The new node is looked up before the old one is hidden, so a failed change leaves the model
    // as it was.
    ModelNode* next = FindLevelNode(level);
    if (next == nullptr)
        return false;
    if (levelNode != nullptr)
        SetSubtreeVisible(levelNode, false);
    SetSubtreeVisible(next, true);
    levelNode = next;
    currentLevel = level;
    // The new level's caches are built afresh; the old level keeps its own.
    builtCacheKinds = updatedCacheKinds = 0;
    return true;
}

// A null result also covers a model without a root; both cases write the log line.
ModelNode* Model::FindCoreNode()
{
    if (firstRoot != nullptr)
        for (ModelNode* child = firstRoot->firstChild; child != nullptr; child = child->nextSibling)
            if (NameBegins(child, "B_CORE"))
                return child;
    OsLogFormat("%s does not have the core node (B CORE) of the destruction model.\n",
                typeName != nullptr ? typeName : "");
    return nullptr;
}
