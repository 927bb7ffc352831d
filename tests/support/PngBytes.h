#pragma once
// A picture's bytes as a PNG file holds them, for tests that hand pictures over as data.

#include <QImage>

#include "tests/support/Bytes.h"

Bytes PngBytesOf(const QImage& image);
