#pragma once
// The installed faces as items of a list, in the font list's order, each with the TrueType or
// the OpenType mark.

#include <QString>

class QComboBox;

// Replaces the list's items with one per installed face.
void FillFaceList(QComboBox* pList);
// The index of the item whose text is the face (CP932 bytes), -1 when none is.
int FindFaceItem(const QComboBox* pList, const char* face);
QString FaceText(const char* face);
