#pragma once
// The tracks of a motion that pose nothing, as a model's motion slots drive them: "MOV" root motion per
// sub-slot, "FRM_INFO" frame information and "EFF_INFO" effect information for slot 0, the motion sound
// timing per slot and the camera shakes tied to frames of slot 0's motion.
#include <cstdint>

class Model;
class Motion;

// At binding: the sub-slot's root-motion instance, and slot 0's frame-information instance; motion is null
// when it cannot be read.
void BindMotionTracks(Model& model, Motion* motion, int32_t slot, int32_t subSlot);
// After the slot's frame advanced by step x 100: the deltas of the current sub-slot's root motion.
void StepRootMotion(Model& model, int32_t slot, float step);
void SetRootMotionFrame(Model& model, int32_t slot, float frame, bool keepDeltas);
void DestroyRootMotion(Model& model, int32_t slot, int32_t subSlot);
// After all slots stepped: the frame-information instance at the given step, looping with slot 0.
void StepFrameInfo(Model& model, float step);
void SetFrameInfoFrame(Model& model, float frame);
// Clears the six integers and the channel-3 angle (the channel-4 angle keeps its value).
void ClearFrameInfoValues(Model& model);
void DestroyFrameInfo(Model& model);
void DestroyEffectInfo(Model& model);
// The motion sound timing of the slot's current sub-slot: restarted at a frame, fed each step, ended.
void RestartMotionSound(Model& model, int32_t slot, float frame);
void StepMotionSound(Model& model, int32_t slot);
void EndMotionSound(Model& model, int32_t slot, int32_t subSlot);
// After the node step: starts the camera shake whose window slot 0's frame entered.
void StepCameraShakes(Model& model);
