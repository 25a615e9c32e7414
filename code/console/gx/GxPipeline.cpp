/*
 * Creates the input layout a vertex program draws with, and keeps finished pipelines in a hash
 * table of linked chains. Insert is for a key that Find has missed: it does not look for
 * duplicates, and a second entry would hide the older one yet still be counted.
 */
#include "console/gx/GxPipeline.h"

GxVertexProgram::~GxVertexProgram()
{
    if (inputLayout != nullptr)
        inputLayout->Release();
}

void GxVertexProgram::BuildLayout(const GxVertexShaderKey& key, ID3D11Device* device)
{
    // Compile comes first because CreateInputLayout below takes the elements it produces.
    layout.Compile(key);
    if (inputLayout != nullptr) {
        inputLayout->Release();
        inputLayout = nullptr;
    }
    const GxShaderCacheEntry* entry = vertexCache != nullptr ? vertexCache->Entry(vertexIndex) : nullptr;
    if (device != nullptr && entry != nullptr && entry->code != nullptr) {
        ID3D11InputLayout* made = nullptr;
        if (SUCCEEDED(device->CreateInputLayout(layout.elements.items, layout.elements.Count(),
                                                entry->code->GetBufferPointer(), entry->code->GetBufferSize(), &made)))
            inputLayout = made;
        else if (made != nullptr)
            made->Release();
    }
    usable = layout.HasConverters() && inputLayout != nullptr;
}

const GxPipelineTable::Entry* GxPipelineTable::Find(const GxPipelineKey& key) const
{
    // Different keys can share a bucket, so the full key comparison decides.
    for (const Entry* entry = heads[Bucket(GxHashPipelineKey(key))]; entry != nullptr; entry = entry->next)
        if (GxPipelineKeysEqual(entry->key, key))
            return entry;
    return nullptr;
}

const GxPipelineTable::Entry* GxPipelineTable::Insert(const GxPipelineKey& key, const GxPipeline& pipeline)
{
    Entry*& head = heads[Bucket(GxHashPipelineKey(key))];
    // The old head becomes the new entry's next before head is overwritten.
    head = new Entry{key, pipeline, head};
    ++count;
    return head;
}

void GxPipelineTable::Clear()
{
    for (Entry*& head : heads) {
        while (head != nullptr) {
            Entry* next = head->next;
            delete head;
            head = next;
        }
    }
    count = 0;
}
