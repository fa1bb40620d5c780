// The picture object's construction, for the loaders.
#pragma once

#include "tabrix/automation/picture.h"

#include <cstdint>
#include <vector>

namespace tabrix::picture {

struct PictureData {
    short Type = PICTYPE_NONE;
    OLE_HANDLE Handle = 0; // owned by the object from now on: deleted or destroyed with it
    int WidthPixels = 0;
    int HeightPixels = 0;
    std::vector<std::uint8_t> Bytes; // the original file
};

ComPtr<IPicture> CreatePictureObject(PictureData data);

} // namespace tabrix::picture
