#pragma once
// A picture as PNG for the files of a running session, which the other side reads at once and
// drops: the same pixels as a stored PNG, written fast (no row filters, the lowest compression
// level), for about three times the bytes of a stored one.

#include <QImage>

#include <string>

// FALSE for a null image or when libpng fails; *pBytes is then left as it was.
bool EncodeTransientPng(const QImage& image, std::string* pBytes);
