// The document's sheet-wide commands: page setup, spacing, answer display, name-field pages
// and the reset of fixed field widths.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "model/UndoAction.h"
#include "model/UndoGroup.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "resources/Resource.h"
#include "ui/AnswerDisplayDlg.h"
#include "ui/CharSpaceDlg.h"
#include "ui/KimeiranDlg.h"
#include "ui/LineSpaceDlg.h"
#include "ui/MessageService.h"
#include "ui/PageFieldPage.h"
#include "ui/PageMarginPage.h"
#include "ui/PageSetupSheet.h"
#include "ui/PageSizePage.h"

namespace {

constexpr char16_t kWideTable[] = u"はみ出す表組みがあります。よろしいですか？";
constexpr char16_t kConfirm[] = u"確認";

// The sheet shows the paper's own margins: a vertical sheet stores them turned.
RECT ShownMargins(const RECT& stored, BOOL bVertical) {
  // RECT fields run left, top, right, bottom, so for a vertical sheet each shown side comes from
  // its neighbour: stored 1, 2, 3, 4 is shown as 4, 1, 2, 3.
  if (!bVertical) return stored;
  return RECT{stored.bottom, stored.left, stored.top, stored.right};
}

// Exact inverse of ShownMargins: shown 4, 1, 2, 3 goes back to 1, 2, 3, 4. Change the two
// together, or a vertical sheet's margins turn further each time the setup is confirmed.
RECT StoredMargins(const RECT& shown, BOOL bVertical) {
  if (!bVertical) return shown;
  return RECT{shown.top, shown.right, shown.bottom, shown.left};
}

// Loads the sheet in the units ApplyPageSetup reads back, so each conversion here has its opposite
// there. Sizes and margins are divided by 100 in whole numbers: a stored 21000 shows as 210.
void FillSheet(CPageSetupSheet& sheet, const CEditPrint& root, CPageFieldDocument* pDocument) {
  const BOOL bVertical = root.m_nReserved0 != 0;
  SIZE size{};
  root.GetPageSize(&size);
  if (bVertical) std::swap(size.cx, size.cy);
  RECT margins{};
  root.GetMargins(&margins);
  margins = ShownMargins(margins, bVertical);
  sheet.m_marginPage.m_nLeft = UINT(margins.left / 100);
  sheet.m_marginPage.m_nTop = UINT(margins.top / 100);
  sheet.m_marginPage.m_nRight = UINT(margins.right / 100);
  sheet.m_marginPage.m_nBottom = UINT(margins.bottom / 100);
  CPageSizePage& page = sheet.m_sizePage;
  page.m_nPaperWidth = size.cx / 100;
  page.m_nPaperHeight = size.cy / 100;
  page.m_bVertical = bVertical;
  // The page holds a zero-based choice: two columns are passed as 1, and ApplyPageSetup adds the 1
  // again.
  page.m_nColumns = root.m_page.m_nColumnCount - 1;
  page.m_nLineSpacing = root.m_nLineSpacing * 2;
  page.m_nCharSpacing = root.m_nLetterSpacing;
  sheet.m_fieldPage.m_bVertical = bVertical;
  sheet.m_fieldPage.m_nPattern = root.m_nFieldSequence;
  sheet.m_fieldPage.m_pDocument = pDocument;
}

// The display value of a question's part, 0 where it has none.
int PartDisplay(CEditSentence* pPart) { return pPart ? pPart->m_bHidden : 0; }

void SetPartDisplay(CEditSentence* pPart, int nValue) {
  if (pPart) pPart->SetHidden(nValue);
}

// Minor number 0 stands for the major question itself. The result may be null, which PartDisplay
// and SetPartDisplay accept.
CEditSentence* FindPart(const CEditPrint& root, const ANSWER_DISPLAY_ROW& row, int nKind) {
  return row.minor == 0 ? root.FindMajorPart(row.major, nKind) : root.FindMinorPart(row.major, row.minor, nKind);
}

// Questions count from 1, and each major question's own row comes before those of its minors. Two
// majors with one and no minor questions give (1,0), (1,1), (2,0).
std::vector<ANSWER_DISPLAY_ROW> AnswerDisplayRows(const CEditPrint& root) {
  std::vector<ANSWER_DISPLAY_ROW> rows;
  const int nMajors = root.GetMajorQuestionCount();
  for (int major = 1; major <= nMajors; ++major) {
    const int nMinors = root.GetMinorQuestionCount(major);
    for (int minor = 0; minor <= nMinors; ++minor) {
      ANSWER_DISPLAY_ROW row{major, minor, 0, 0, 0};
      row.answerField = PartDisplay(FindPart(root, row, CEditSentence::KindAnswerField));
      row.answer = PartDisplay(FindPart(root, row, CEditSentence::KindAnswer));
      row.explanation = PartDisplay(FindPart(root, row, CEditSentence::KindExplanation));
      rows.push_back(row);
    }
  }
  return rows;
}

// Looks the parts up again by question number, as the rows hold no pointers. A value given for a
// part the question lacks is dropped.
void ApplyAnswerDisplayRows(const CEditPrint& root, const std::vector<ANSWER_DISPLAY_ROW>& rows) {
  for (const ANSWER_DISPLAY_ROW& row : rows) {
    SetPartDisplay(FindPart(root, row, CEditSentence::KindAnswerField), row.answerField);
    SetPartDisplay(FindPart(root, row, CEditSentence::KindAnswer), row.answer);
    SetPartDisplay(FindPart(root, row, CEditSentence::KindExplanation), row.explanation);
  }
}

std::vector<BYTE> StoreTemplate(CEditKimeiran& templ) {
  CMemFile file(4096);
  {
    // The inner block ends the archive before Detach takes the bytes, so whatever the archive
    // writes out on closing is still included.
    CArchive ar(&file, CArchive::store);
    templ.Serialize(ar);
  }
  return file.Detach();
}

// Builds a separate node on each call, so one stored template can serve many pages. The caller
// owns the result.
std::unique_ptr<CEditKimeiran> LoadTemplate(const std::vector<BYTE>& bytes) {
  auto node = std::make_unique<CEditKimeiran>();
  CMemFile file(bytes.data(), UINT(bytes.size()));
  CArchive ar(&file, CArchive::load);
  node->Serialize(ar);
  return node;
}

}  // namespace

CVorelView* CVorelDoc::GetVorelView() const { return dynamic_cast<CVorelView*>(GetView()); }

void CVorelDoc::OnPageSetup() { DoPageSetup(0, nullptr); }

// Opens the same sheet at another start page; confirming it applies the settings of all the pages,
// not just the one shown.
void CVorelDoc::OnAnswerSheet() { DoPageSetup(2, nullptr); }

int CVorelDoc::DoPageSetup(UINT nStartPage, QWidget* pParent) {
  CEditPrint* root = m_pPrint.get();
  if (!root) return IDCANCEL;
  try {
    CPageSetupSheet sheet(pParent, nStartPage, m_pMessages);
    FillSheet(sheet, *root, this);
    const int result = sheet.DoModal();
    // Any result but IDCANCEL applies the settings, the two print buttons included. The print
    // commands are posted after that, so they find the new setup in place.
    if (result == IDCANCEL) return IDCANCEL;
    ApplyPageSetup(sheet);
    if (CVorelView* view = GetVorelView()) {
      if (result == int(IDC_PRINT)) view->PostCommand(ID_FILE_PRINT);
      if (result == int(IDC_PRINT_PREVIEW)) view->PostCommand(ID_FILE_PRINT_PREVIEW);
    }
    return 1;
  } catch (...) {
    return IDCANCEL;
  }
}

void CVorelDoc::ApplyPageSetup(CPageSetupSheet& sheet) {
  CEditPrint* root = m_pPrint.get();
  const BOOL bVertical = root->m_nReserved0 != 0;
  const CPageMarginPage& marginPage = sheet.m_marginPage;
  const RECT shown{LONG(marginPage.m_nLeft * 100), LONG(marginPage.m_nTop * 100), LONG(marginPage.m_nRight * 100),
                   LONG(marginPage.m_nBottom * 100)};
  const CPageSizePage& page = sheet.m_sizePage;
  SIZE size{page.m_nPaperWidth * 100, page.m_nPaperHeight * 100};
  // Undoes the swap made in FillSheet: paper entered as 210 by 297 on a vertical sheet is stored
  // as 29700 by 21000.
  if (bVertical) std::swap(size.cx, size.cy);
  const int nColumns = page.m_nColumns + 1;
  // The new column count is taken when no table is too wide for it, or when the user agrees. A
  // refusal, or having no message service to ask, keeps the old count, while the rest of the setup
  // still applies.
  if (!root->HasTableWiderThanColumn(nColumns) ||
      (m_pMessages && m_pMessages->ShowMessage(kWideTable, kConfirm, MB_BUTTONS_YESNO | MB_DEFBUTTON2,
                                               MB_ICON_INFORMATION) == ANSWER_YES))
    root->m_page.m_nColumnCount = nColumns;
  const RECT margins = StoredMargins(shown, bVertical);
  root->SetMargins(&margins);
  root->SetPageSize(&size);
  root->m_nLineSpacing = page.m_nLineSpacing / 2;
  root->m_nLetterSpacing = page.m_nCharSpacing;
  // The history is cleared here just for a changed pattern, so confirming the sheet with the same
  // pattern keeps the undo steps.
  if (sheet.m_fieldPage.m_nPattern != root->m_nFieldSequence) {
    // Regrouping moves parts and deletes page breaks that earlier undo steps point at.
    ClearHistory();
    root->SetFieldSequence(sheet.m_fieldPage.m_nPattern, TRUE);
  }
  root->SetNeedsMeasure(TRUE);
  SetModifiedFlag();
  UpdateAllViews(nullptr, 3);
}

void CVorelDoc::OnCharSpacing() {
  if (!m_pPrint) return;
  CCharSpaceDlg dlg(nullptr, m_pMessages);
  dlg.m_nSpacing = m_pPrint->m_nLetterSpacing;
  if (dlg.DoModal() != IDOK) return;
  m_pPrint->m_nLetterSpacing = dlg.m_nSpacing;
  SpacingChanged();
}

void CVorelDoc::OnLineSpacing() {
  if (!m_pPrint) return;
  CLineSpaceDlg dlg(nullptr, m_pMessages);
  // The dialog works in half units of the stored spacing: a stored 3 is shown as 6 and halved
  // again on OK. FillSheet and ApplyPageSetup use the same scale.
  dlg.m_nSpacing = m_pPrint->m_nLineSpacing * 2;
  if (dlg.DoModal() != IDOK) return;
  m_pPrint->m_nLineSpacing = dlg.m_nSpacing / 2;
  SpacingChanged();
}

// Shared end of both spacing commands. The sheet is marked for measuring before the views are
// told, so that they don't redraw from the old measurements.
void CVorelDoc::SpacingChanged() {
  m_pPrint->SetNeedsMeasure(TRUE);
  SetModifiedFlag();
  UpdateAllViews(nullptr, 0);
}

void CVorelDoc::OnAnswerDisplay() { EditAnswerDisplay(nullptr); }

void CVorelDoc::EditAnswerDisplay(QWidget* pParent) {
  CEditPrint* root = m_pPrint.get();
  if (!root || root->m_nType != NTYPE_EDITPRINT) return;
  std::vector<ANSWER_DISPLAY_ROW> rows = AnswerDisplayRows(*root);
  // Taken before the dialog, because the new layout below overwrites the page count and
  // DropVanishedNameFields needs both values.
  const int nOldPages = root->m_nPageCount;
  CAnswerDisplayDlg dlg(pParent);
  dlg.SetRows(rows.data(), int(rows.size()));
  if (dlg.DoModal() == IDOK && dlg.GetRows(rows.data(), int(rows.size()))) {
    ApplyAnswerDisplayRows(*root, rows);
    root->SetNeedsMeasure(TRUE);
    SetModifiedFlag();
    if (CVorelView* view = GetVorelView()) {
      // Hidden or shown parts can change the number of pages. The layout must run before the next
      // call, which compares the new count with the old; the sheet is then marked again, since
      // removing copies changes it once more.
      view->RecalcLayout();
      DropVanishedNameFields(nOldPages);
      root->SetNeedsMeasure(TRUE);
    }
  }
  UpdateAllViews(nullptr, 0);
}

// Copies of vanished pages may still be held by undo steps: they are parked, never deleted.
void CVorelDoc::DropVanishedNameFields(int nOldPages) {
  CEditPrint* root = m_pPrint.get();
  CEditNode& holder = root->m_nodePageKimeiran;
  // Goes from the last page down because the copies lie in page order and the last child is the
  // one taken. With fields on pages 2, 4 and 5 and a drop from 5 pages to 3, page 5 takes the
  // third copy, page 4 the second, and page 2 keeps its own.
  for (int page = nOldPages; page > root->m_nPageCount; --page) {
    if (!root->IsNameFieldPage(page)) continue;
    root->SetNameFieldPage(page, 0);
    const int count = holder.GetChildCount();
    if (count == 0) continue;
    if (auto* copy = dynamic_cast<CEditNode*>(holder.GetChildAt(count - 1))) {
      copy->Detach();
      AddPendingDelete(copy);
    }
  }
}

void CVorelDoc::OnKimeiranPages() { EditKimeiranPages(nullptr); }

void CVorelDoc::EditKimeiranPages(QWidget* pParent) {
  CEditPrint* root = m_pPrint.get();
  CVorelView* view = GetVorelView();
  if (!view || !root || root->m_nType != NTYPE_EDITPRINT) return;
  CKimeiranDlg dlg(pParent);
  // The page table has a fixed size, so pages beyond it are not offered. Entry 0 of the flags is
  // page 1.
  const int nPages = std::clamp(root->m_nPageCount, 0, CEditPrint::kPageTableSize);
  for (int page = 1; page <= nPages; ++page) dlg.m_grid.m_flags.push_back(root->IsNameFieldPage(page) ? 1 : 0);
  if (dlg.DoModal() == IDOK) {
    auto group = std::make_unique<CUndoGroup>();
    try {
      ReplaceNameFieldCopies(dlg.m_grid.m_flags, view->GetCaret().m_pCaretNode, *group);
    } catch (...) {
    }
    // Steps recorded before an exception are pushed too, so a replacement that stopped halfway can
    // still be undone. An empty group is simply freed.
    if (group->GetCount() > 0) PushUndo(group.release());
    root->SetNeedsMeasure(TRUE);
    SetModifiedFlag();
  }
  UpdateAllViews(nullptr, 0);
}

// Every copy is removed and one made from the template for each page that gets the field;
// each step recorded with the page it belongs to, so that undo restores the page table too.
void CVorelDoc::ReplaceNameFieldCopies(const std::vector<int>& flags, CEditNode* pCaretNode, CUndoGroup& group) {
  CEditPrint* root = m_pPrint.get();
  const std::vector<BYTE> templ = StoreTemplate(root->m_kimeiran);
  // Read before the new flags overwrite the table: the copies don't carry their page here, so the
  // j-th child is matched to the j-th page that had the field.
  std::vector<int> oldPages;
  for (int page = 1; page <= CEditPrint::kPageTableSize; ++page)
    if (root->IsNameFieldPage(page)) oldPages.push_back(page);
  const int nPages = int(flags.size());
  for (int page = 1; page <= nPages; ++page) root->SetNameFieldPage(page, flags[size_t(page - 1)]);
  CEditNode& holder = root->m_nodePageKimeiran;
  for (size_t j = 0; holder.GetChildCount() > 0; ++j) {
    auto* copy = dynamic_cast<CEditNode*>(holder.GetChildAt(0));
    if (!copy) {
      holder.DeleteChildAt(0);
      continue;
    }
    // A copy with no matching page is recorded as page 0 and leaves the page table alone. A page
    // past the end of the flags was not reset by the loop above, so its entry is cleared here.
    const int page = j < oldPages.size() ? oldPages[j] : 0;
    if (page > nPages) root->SetNameFieldPage(page, 0);
    // Detaching shrinks the holder, which is why the loop reads child 0 each time. The copy is not
    // deleted, because the undo step refers to it.
    copy->Detach();
    group.AddIndexAction(UNDO_REMOVE_NAME_FIELD, copy, pCaretNode, 0, &holder, page,
                         page >= 1 ? int(root->IsNameFieldPage(page)) : 0);
  }
  for (int page = 1; page <= nPages; ++page) {
    if (!root->IsNameFieldPage(page)) continue;
    std::unique_ptr<CEditKimeiran> copy = LoadTemplate(templ);
    copy->SetNeedsMeasureRecursive(1);
    const int index = holder.AppendChild(copy.get());
    // The refused copy is still held by the unique_ptr and is freed on the way out;
    // EditKimeiranPages catches the throw. Ownership is released only after a successful append.
    if (index < 0) throw 0;
    group.AddIndexAction(UNDO_INSERT_NAME_FIELD, copy.release(), pCaretNode, index, &holder, page, 1);
  }
}

void CVorelDoc::ResetFieldSizes() {
  CEditPrint* root = m_pPrint.get();
  if (!root) return;
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = 0; i < root->GetChildCount(); ++i) {
      CEditNode* part = root->GetEditChildAt(i);
      // A width of 0 means none is fixed. Skipping those parts means a second call in a row
      // records nothing and returns before marking the document modified.
      if (!part || part->m_nType != NTYPE_EDITSENTENCE || part->m_nAreaWidth == 0) continue;
      // Recorded before the width is cleared, while the old value can still be read.
      group->AddValueAction(UNDO_SENTENCE_WIDTH, part, part->m_nAreaWidth, 0);
      if (auto* sentence = dynamic_cast<CEditSentence*>(part))
        sentence->SetAreaWidth(0);
      else
        part->m_nAreaWidth = 0;
    }
  } catch (...) {
  }
  if (group->GetCount() == 0) return;
  PushUndo(group.release());
  root->SetNeedsMeasure(TRUE);
  SetModifiedFlag();
  UpdateAllViews(nullptr, 0);
}
