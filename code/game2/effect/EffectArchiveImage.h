#pragma once
// Effects that bind images to textures of their own (rather than class textures) take them from the
// global archive here. Main thread only.
class GcTexture;

// Binds the archive's image of that backslash path to texture (wrap mode 0, filtered); a missing image,
// or one whose texels would run past its file, leaves the texture empty.
void BindEffectArchiveImage(const char* name, GcTexture* texture);
