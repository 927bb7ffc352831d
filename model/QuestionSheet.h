#pragma once
// What a question part asks of the sheet root it stands under: the answer layout, and the
// parts that belong to the same question. The sheet root implements it.

#include <vector>

class CEditNode;
class CEditSentence;

class CQuestionSheet {
 public:
  virtual ~CQuestionSheet() = default;

  // 0 to 3; in 0 every question is followed by its other parts, without page breaks.
  virtual int GetFieldSequence() const = 0;
  // Empties the list, then adds every part with the sentence's major and minor numbers, in
  // order; returns their number.
  virtual int GetQuestionParts(CEditSentence* pSentence, std::vector<CEditSentence*>& parts) = 0;
  // As FindEmptyFloat under the root, which the deletions ask after each one.
  virtual CEditNode* FindEmptyFloatNode() const = 0;
  // What the part's layout reads of it changed: its numbers, kind, area width, shared indent
  // or whether it is hidden.
  virtual void PartFlowInputChanged(const CEditSentence* /*pPart*/) {}
};
