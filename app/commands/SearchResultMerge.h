#pragma once
// How the sheet a question search answers joins the open sheet: replaced except for the
// user's own parts and points, or merged into it.

#include <memory>
#include <vector>

#include "app/commands/HaitenBackup.h"

class CEditPrint;

using HAITEN_BACKUPS = std::vector<std::unique_ptr<CHaitenBackup>>;

// The points node of every question part that holds one.
HAITEN_BACKUPS BackUpPoints(CEditPrint& root);
// Each part of the result takes the points of the first backup of its kind and ids, as a node
// at the backup's index when the part has children beyond it; the node the reader gave the
// part gives way.
void RestorePoints(CEditPrint& result, const HAITEN_BACKUPS& backups);
// A part of the result that the old sheet also holds gives way to the old one when the user
// changed that question or the result's part is unregistered.
void KeepUserParts(CEditPrint& result, CEditPrint& old);

// Whether merging the result into the old sheet leaves it a major question.
bool MergeKeepsMajorQuestion(CEditPrint& old, CEditPrint& result);
// Unchanged parts that the result dropped go; parts of the result that the old sheet lacks come
// in before the last part found in both, in their order.
void MergeResult(CEditPrint& old, CEditPrint& result);
