// The decoder's pieces, shared between its translation units.
#pragma once

#include "automation/picture/byte_reader.h"
#include "automation/picture/dib.h"
#include "automation/picture/picture_decoder.h"

namespace tabrix::picture {

// Walks a file's structure to its end (PNG: to IEND; JPEG: to EOI; GIF: to the end of its
// first image) without decoding it, so that a truncated file is reported as such: the image
// library fills missing bytes with zeros and would hand back a partly black picture.
DecodeStatus CheckPngStructure(Bytes file);
DecodeStatus CheckJpegStructure(Bytes file);
DecodeStatus CheckGifStructure(Bytes file);

// A PNG, JPEG or GIF file: structure, size limits, then the image library.
DecodeStatus DecodeCompressed(Bytes file, ImageFormat format, DecodedImage& out);

// The pixels of a DIB whose layout was checked against `source`.
DecodeStatus DecodeDibPixels(Bytes source, const DibLayout& layout, DecodedImage& out);

// An icon (or cursor) file: its best image with the transparency mask.
DecodeStatus DecodeIcon(Bytes file, DecodedImage& out);

} // namespace tabrix::picture
