#pragma once
// Pictures of the HTML export: 8 bits per pixel, with a palette, as PNG files.

#include <string>

class QImage;

// FALSE when the picture is empty or the file cannot be written.
bool SavePng8(const QImage& image, const std::string& path);
