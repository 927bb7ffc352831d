#pragma once
// Pictures of the HTML export: 8 bits per pixel, with a palette, as PNG files.

#include <QByteArray>

class QImage;

// The PNG file's bytes; empty when the picture is empty or cannot be encoded.
QByteArray EncodePng8(const QImage& image);
