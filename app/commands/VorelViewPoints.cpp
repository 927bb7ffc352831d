#include <memory>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"
#include "model/HiddenPointsNode.h"
#include "model/NodeTypes.h"
#include "ui/HaitenDialogRunner.h"

namespace {

constexpr int kDefaultTotal = 10;
const char16_t kSquareBracket[] = u"［";
const char16_t kRoundBracket[] = u"（";

struct POINTS_PART {
  CEditSentence* part;
  CEditSentence* major;  // the part itself on a major row
};

HAITEN_ROW MajorRow(int nMajor, const HAITEN_INFO& info, int nMinors) {
  HAITEN_ROW row{nMajor, 0, info.m_nForm, info.m_bVisible, 0, 0, 0, nMinors};
  row.nEach = info.m_nEach > 0 ? info.m_nEach : (nMinors > 0 ? kDefaultTotal / nMinors : kDefaultTotal);
  row.nCount = info.m_nCount > 0 ? info.m_nCount : (nMinors > 0 ? nMinors : 1);
  row.nTotal = info.m_nTotal > 0 ? info.m_nTotal : kDefaultTotal;
  return row;
}

// The major's total as stored, without the major row's default.
HAITEN_ROW MinorRow(int nMajor, int nMinor, const HAITEN_INFO& info, const HAITEN_INFO& major, int nMinors) {
  HAITEN_ROW row{nMajor, nMinor, info.m_nForm, info.m_bVisible, 0, 1, 0, 0};
  row.nTotal = info.m_nTotal > 0 ? info.m_nTotal : major.m_nTotal / nMinors;
  return row;
}

void TakeRow(HAITEN_INFO& info, const POINTS_PART& target, const HAITEN_ROW& row) {
  if (row.nMinor == 0) {
    info.m_nSpare = 0;
    info.m_bVisible = row.bShow;
    info.m_nEach = row.nEach;
    info.m_nCount = row.nCount;
    info.m_nTotal = row.nTotal;
    return;
  }
  info.m_nSpare = row.nMinor;
  info.m_bVisible = row.nForm == HAITEN_INFO::FormSum ? row.bShow : 0;
  info.m_nCount = 1;
  const int points = target.major->m_haiten.m_nTotal > 0 ? row.nTotal : 0;
  info.m_nEach = points;
  info.m_nTotal = points;
}

// The record keeps only the counts the sheet's file keeps for its form, and a record without
// points is not kept at all: the session shows what reopening the sheet shows.
void ApplyRow(const POINTS_PART& target, const HAITEN_ROW& row, const CStringW& bracket) {
  HAITEN_INFO& info = target.part->m_haiten;
  info.m_nForm = row.nForm;
  info.m_strFence = bracket;
  TakeRow(info, target, row);
  info.DropUnkeptCounts();
  if (!info.IsWritten()) info.Reset();
}

// The parts in the order of the rows: each major question, then its minors; empty when one
// of them is missing.
std::vector<POINTS_PART> PointsParts(const CEditPrint& root) {
  std::vector<POINTS_PART> parts;
  for (int b = 1; b <= root.GetMajorQuestionCount(); ++b) {
    CEditSentence* major = root.FindMajorPart(b, 0);
    if (!major) return {};
    parts.push_back({major, major});
    for (int m = 1; m <= root.GetMinorQuestionCount(b); ++m) {
      CEditSentence* minor = root.FindMinorPart(b, m, 0);
      if (!minor) return {};
      parts.push_back({minor, major});
    }
  }
  return parts;
}

}  // namespace

void CVorelView::SetHaitenDialogRunner(CHaitenDialogRunner* pRunner) { m_pHaitenDialog = pRunner; }

void CVorelView::OnSetPoints() {
  CEditPrint* root = GetSheetRoot();
  if (!root || !m_pHaitenDialog) return;
  const std::vector<POINTS_PART> parts = PointsParts(*root);
  if (parts.empty()) return;
  std::vector<HAITEN_ROW> rows;
  BOOL bSquare = FALSE;
  BOOL bShow = FALSE;
  for (const POINTS_PART& target : parts) {
    const HAITEN_INFO& info = target.part->m_haiten;
    const int b = target.major->m_nMajor;
    const int minors = root->GetMinorQuestionCount(b);
    if (target.part == target.major) {
      rows.push_back(MajorRow(b, info, minors));
      bSquare = bSquare || info.m_strFence == CStringW(kSquareBracket);
      bShow = bShow || info.m_bVisible != 0;
    } else {
      rows.push_back(MinorRow(b, target.part->m_nMinor, info, target.major->m_haiten, minors));
    }
  }
  int nBracket = 0;
  if (!m_pHaitenDialog->Run(bSquare, bShow, &rows, &nBracket) || rows.size() != parts.size()) return;
  const CStringW bracket(nBracket == 1 ? kSquareBracket : kRoundBracket);
  CWritingDirection direction(m_mapper.m_bVertical);
  try {
    for (size_t i = 0; i < parts.size(); ++i) {
      ApplyRow(parts[i], rows[i], bracket);
      if (!ShowPoints(parts[i].part)) break;
    }
  } catch (...) {
  }
  // Nothing of the command is recorded, and the new points nodes shift the children that
  // earlier records name by index: the history before it could no longer be replayed.
  m_pDoc->ClearHistory();
  m_pDoc->SetModifiedFlag();
  OnUpdate(nullptr, 0, nullptr);
}

// A part without a points node gets one before its first line end; FALSE for a part without
// a line end. A node found takes the font a new one has, whatever the sheet gave it.
BOOL CVorelView::ShowPoints(CEditSentence* pPart) {
  auto* points = dynamic_cast<CEditHaiten*>(pPart->FindDescendant(NTYPE_EDITHAITEN));
  if (!points) {
    CEditNode* lineEnd = pPart->GetFirstLineBreak();
    if (!lineEnd) return FALSE;
    auto made = std::make_unique<CEditHaiten>();
    lineEnd->InsertBefore(made.get());
    points = made.release();
  }
  points->ResetFont();
  points->m_haiten = pPart->m_haiten;
  const bool bShown = pPart->m_haiten.m_bVisible != 0;
  points->m_bHidden = bShown ? 0 : 2;
  points->m_bCaretStop = bShown ? 1 : 0;
  points->RequestMeasure();
  // Hidden, it stands where reading the sheet puts it: before the part's first line end.
  if (!bShown) KeepHiddenPointsBeforeFirstLineEnd(points->GetParent(), nullptr, nullptr);
  return TRUE;
}
