#pragma once
// Whether a PNG file's bytes give the whole picture its header declares, without decoding its
// pixels: a sheet's pictures are decoded only when first drawn, and a file cut short, with a
// damaged image chunk, or whose image data inflates past the picture (a few bytes that unpack
// to gigabytes) is known as damaged when it is read, not when it fails to draw.

#include <string_view>

// TRUE when the chunks are whole up to the end chunk, the header and image chunks pass their
// checksums, and the image data inflates to exactly the rows the header declares.
bool PngDataIsWhole(std::string_view bytes);
