#pragma once
// What the cut-scene task needs of the model objects (kind 3), the player's costume object (kind 2) and the
// event tracks: the task reads the list and the first part and hands their pieces over here; the classes
// behind it make the objects and run the tracks. Installed once (Demo::SetCast); without one a cut-scene
// plays with its camera, effects, sound and captions only. Main thread only.
#include <cstdint>

class DemoObject;
class Model;
class Motion;
class RslTable;
struct MotionDataNode;

// The keyword entries of a model's "MODEL" sub-table, as read by the task.
struct DemoModelKeywords {
    uint8_t hasShadowY = 0;      // "SHADOWY": shadow plane at shadowY on both model instances
    float shadowY = 0.0f;
    uint8_t noShadow = 0;        // "NSHADOW"
    const char* texShadowNode = nullptr; // "TEXSHADOW": only with a stage model and without "NSHADOW"
    uint8_t hasTexShadowParams = 0;      // "TEXSHADOWPARAM": the first two as floats, the last two as ints
    int32_t texShadowParams[4] = {-1, -1, -1, -1};
    const char* linkModel = nullptr;     // "LINKTEXSHADOW": the model and node it is linked under
    const char* linkNode = nullptr;
};

// One model object to build: the sub-table of "MODEL" named after the part's node.
struct DemoModelSource {
    const char* name;     // the node's first 8 characters
    void* modelImage;     // the sub-table's first entry (a model image)
    uint32_t modelSize;
    const char* paramText; // the second entry's data, or null
    uint32_t paramSize;
    Motion* motion;       // the first part's motion (null when it did not convert)
    MotionDataNode* node;  // the part's node for this model
    Model* stageModel;     // the cut-scene's own stage model, or null
    DemoModelKeywords keywords;
};

// The event tracks of one cut-scene (the "KEYEVENT" node of its parts) and the key events they raise.
class DemoTracks {
public:
    virtual ~DemoTracks() = default;
    // Binds the tracks to a part's motion in cut-scene mode.
    virtual void Bind(Motion* motion) = 0;
    // The animation's step for the next Evaluate, in frames.
    virtual void SetStep(float step) = 0;
    virtual void Evaluate() = 0;
    virtual bool IsPlaying() = 0;
    // Hundredths of a frame.
    virtual void SetTime(float time) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Destroys the animation and stops the two input sounds.
    virtual void Destroy() = 0;
    // The key-event handling at the end of each task update.
    virtual void UpdateKeyEvent() = 0;
};

class DemoCast {
public:
    // A model object (kind 3) linked into the object list with its parameter text read and its keywords
    // applied; null when it cannot be built.
    virtual DemoObject* CreateModel(const DemoModelSource& source) = 0;
    // The costume object (kind 2) on the first part with the seven costume numbers.
    virtual DemoObject* CreateCostume(Motion* motion, const int32_t (&costume)[7]) = 0;
    // Writes the fog override of one model object.
    virtual void SetModelFog(DemoObject* model, int32_t type, float start, float end, uint32_t colour) = 0;
    // Links the texture shadows of the model objects once every object is ready.
    virtual void LinkTextureShadows() = 0;
    virtual DemoTracks* CreateTracks() = 0;

protected:
    ~DemoCast() = default;
};
