#pragma once
// The steps of a model's build and release that work on its node tree.
#include "game2/model/Model.h"

// Builds a node from its record and then its children (ModelNode initialisation), linked under parent
// after previous; null when the model's arrays are used up.
ModelNode* BuildModelNode(Model& model, ModelNodeRecord* record, ModelNode* parent, ModelNode* previous);
// "OBJ" and four characters that read as a decimal number no greater than 999.
bool IsNumberedObjectName(const char name[8]);
// Takes the model out of its owner's child array, lets its own child models go, leaves the shadow sharing
// of its shadow owner and of its sharers, and leaves the frame's shadow receiver list.
void DetachModelLinks(Model& model);
// Updates the models attached to the nodes of the root's children's subtrees, then the root's own.
void UpdateAttachedModels(ModelNode* root);
