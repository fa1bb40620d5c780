// A picture box's persistent image: a memory device context with a bitmap of the box's size.
// Resizing keeps the old image at the top left and fills new area with the background colour;
// clearing fills it all and draws the box's picture at the top left. Shared by the containers,
// which show the bitmap their own way.
#pragma once

#include "tabrix/automation/picture.h"
#include "tabrix/platform/gdi_types.h"

namespace tabrix {

class PersistentImage {
public:
    PersistentImage();
    ~PersistentImage();
    PersistentImage(const PersistentImage&) = delete;
    PersistentImage& operator=(const PersistentImage&) = delete;

    HDC Dc() const { return dc_; }
    // False, with the image as it was, when no bitmap of that size can be made.
    bool Resize(int width, int height, OLE_COLOR backColor);
    void Clear(int width, int height, OLE_COLOR backColor, IPicture* picture);

private:
    HDC dc_ = 0;           // the persistent image
    HBITMAP bitmap_ = 0;   // selected into dc_
    HGDIOBJ original_ = 0; // what dc_ held before bitmap_
};

} // namespace tabrix
