#pragma once
// What one child of a sheet's root adds to the sheet XML and to the layout that the sheet's
// stylesheet makes of it when it is read, in elements and attributes: its template and its data,
// written as the writer writes them. Pictures and objects count without their side files.

#include <unordered_set>

class CEditNode;
class CEditPrint;
class CQVXMLNode;

struct PART_FILE_NODES {
  long nFile = -1;    // in the sheet XML; -1 when the part cannot be written
  long nLayout = -1;  // in the layout its template makes: its output elements and the data it copies
};

PART_FILE_NODES CountPartFileNodes(CEditPrint& sheet, CEditNode& part);

// The least the node, put into a question's running text, adds to either wherever it stands:
// a line end starts the block of a line; a kanbun block writes its container, the blocks of its
// kana and its marks and a run for each mark box; a character may join a run and adds nothing.
PART_FILE_NODES LeastAddedToText(const CQVXMLNode& node);

// Whether the plain character, beside a character of its own format that is not among the nodes
// just put in, adds nothing to either but its text: the writer writes the two as one run.
bool JoinsAWrittenRun(const CQVXMLNode& character, const std::unordered_set<const CQVXMLNode*>& putIn);
