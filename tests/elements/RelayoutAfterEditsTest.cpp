#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "elements/EditDmonno.h"
#include "elements/EditKaiPage.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditContainer.h"
#include "model/EditSentence.h"
#include "tests/support/MissedLayoutChanges.h"
#include "tests/support/RecordingBackend.h"

// Random edits of a sheet of several pages, each laid out as the editing view does: one sheet
// keeps whatever layout it can from pass to pass, a twin built and edited alike is measured
// and placed from scratch every time, and the two must agree on every node.

namespace {

enum EditKind {
  TypeCharacter, DeleteChild, InsertLineEnd, TypeInCell, DeleteInCell, DetachChild, ReinsertDetached,
  InsertPageBreak, RemovePageBreak, ToggleNameFieldPage, AlignParagraph, ResizeCharacter, Renumber,
  ToggleHidden, SetAreaWidth, ToggleFieldSequence, PrintPage, MoveChild, InsertMajor, DeleteMajor, EditKindCount
};

// One edit, drawn once and made on both sheets: the numbers pick the nodes.
struct EDIT {
  int kind;
  int a;
  int b;
  int c;
};

constexpr char16_t kLetters[] = u"あいう漢字。、」 Word sel　";
constexpr int kPages = 8;

CEditChar* NewCharacter(int pick) { return new CEditChar(kLetters[size_t(pick) % (std::size(kLetters) - 1)]); }

class CEditedSheet {
 public:
  CEditedSheet(int nColumns, BOOL bFromScratch) : m_bFromScratch(bFromScratch) {
    const SIZE a5{14800, 21000};
    m_sheet.SetPageSize(&a5);
    const RECT margins{1500, 1500, 1500, 1500};
    m_sheet.SetMargins(&margins);
    m_sheet.m_page.m_nColumnCount = nColumns;
    m_sheet.m_kimeiran.BuildDefaultNameField();
    for (int q = 0; q < 18; ++q) AddQuestion(q);
    AddNameField(1);
    AddNameField(3);
  }

  void LayOut() {
    Measure();
    EDIT_LAYOUT_PARAM arrange{};
    m_sheet.Arrange(&arrange, 0);
  }

  // As the editing view after an edit: the pages up to nLastPage at once, the rest left over.
  void LayOutNear(int nLastPage) {
    m_sheet.MeasureNear(&m_dc, &m_mapper, nLastPage);
    EDIT_LAYOUT_PARAM arrange{};
    m_sheet.Arrange(&arrange, 0);
  }

  // As the view when idle: what is left over, a child at a time, each placed.
  void LayOutLeftOver() {
    for (int slice = 0; slice < 10000 && m_sheet.HasLeftOverLayout(); ++slice) {
      m_sheet.MeasureLeftOver(&m_dc, &m_mapper, 1);
      EDIT_LAYOUT_PARAM arrange{};
      m_sheet.Arrange(&arrange, 0);
    }
  }

  // One idle slice of nMilliseconds; TRUE when some is still left over.
  BOOL MeasureLeftOverOnce(int nMilliseconds) { return m_sheet.MeasureLeftOver(&m_dc, &m_mapper, nMilliseconds); }

  void Apply(const EDIT& e) {
    CEditSentence* s = Sentence(e.a);
    switch (e.kind) {
      case TypeCharacter: s->InsertChild(e.b % s->GetChildCount(), NewCharacter(e.c)); break;
      case DeleteChild: DeleteFrom(*s, e.b); break;
      case InsertLineEnd: s->InsertChild(e.b % s->GetChildCount(), new CEditCR); break;
      case TypeInCell: if (CEditNode* cell = Cell(e.a, e.b)) cell->InsertChild(e.c % cell->GetChildCount(), NewCharacter(e.c)); break;
      case DeleteInCell: if (CEditNode* cell = Cell(e.a, e.b)) DeleteFrom(*cell, e.c); break;
      case DetachChild: Detach(*s, e.b); break;
      case ReinsertDetached: Reinsert(*s, e.b, e.c); break;
      case InsertPageBreak: InsertBreak(e.b); break;
      case RemovePageBreak: RemoveBreak(e.b); break;
      case ToggleNameFieldPage: ToggleNameField(1 + e.b % kPages); break;
      case AlignParagraph: Align(*s, e.b, e.c); break;
      case ResizeCharacter: Resize(*s, e.b, e.c); break;
      case Renumber: s->SetMajor(1 + e.c % 20); break;
      case ToggleHidden: s->SetHidden(s->m_bHidden ? 0 : 2); break;
      case SetAreaWidth: s->SetAreaWidth(e.c % 3 == 0 ? 0 : 4000 + e.c % 9000); break;
      case ToggleFieldSequence: m_sheet.m_nFieldSequence = m_sheet.m_nFieldSequence ? 0 : 1; break;
      case PrintPage: Print(1 + e.b % kPages); break;
      case MoveChild: Move(*s, e.b, e.c); break;
      case InsertMajor: m_sheet.InsertMajorQuestion(nullptr, nullptr); break;
      case DeleteMajor: DeleteQuestion(e.b); break;
      default: break;
    }
  }

  // An answer part of the question numbered major, standing before the question part.
  CEditSentence* AddAnswerBefore(int major) {
    for (int i = 0; i < m_sheet.GetChildCount(); ++i) {
      auto* question = dynamic_cast<CEditSentence*>(m_sheet.GetChildAt(i));
      if (!question || question->m_nKind != CEditSentence::KindQuestion || question->m_nMajor != major) continue;
      auto* answer = new CEditSentence;
      answer->m_nKind = CEditSentence::KindAnswer;
      answer->m_nMajor = major;
      FillParagraphs(*answer, major);
      m_sheet.InsertChild(i, answer);
      return question;
    }
    return nullptr;
  }

  CEditPrint m_sheet;

 private:
  void Measure() {
    if (m_bFromScratch) m_sheet.SetNeedsMeasure(TRUE);
    EDIT_LAYOUT_PARAM measure{};
    m_sheet.Measure(&m_dc, &m_mapper, &measure);
  }

  void AddQuestion(int q) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = q + 1;
    part->AppendChild(new CEditDmonno(0));
    FillParagraphs(*part, q);
    m_sheet.AppendChild(part);
    if (q % 3 == 1) {
      auto* answer = new CEditSentence;
      answer->m_nKind = CEditSentence::KindAnswer;
      answer->m_nMajor = q + 1;
      FillParagraphs(*answer, q + 1);
      m_sheet.AppendChild(answer);
    }
  }

  static void FillParagraphs(CEditSentence& part, int seed) {
    for (int p = 0; p < 2 + seed % 3; ++p) {
      for (int i = 0; i < 30 + (seed * 7 + p * 13) % 50; ++i) part.AppendChild(NewCharacter(seed + i * (p + 1)));
      part.AppendChild(new CEditCR);
    }
    if (seed % 4 == 2) {
      auto* table = new CEditTable;
      table->CreateCells(2, 3);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
          for (int i = 0; i < 8 + r + c; ++i) table->GetCell(r, c)->InsertChild(0, NewCharacter(i + c));
      part.AppendChild(table);
      part.AppendChild(new CEditCR);
    }
  }

  void AddNameField(int page) {
    auto* field = new CEditKimeiran;
    field->BuildDefaultNameField();
    m_sheet.m_nodePageKimeiran.AppendChild(field);
    m_sheet.SetNameFieldPage(page, 1);
  }

  std::vector<CEditSentence*> Sentences() const {
    std::vector<CEditSentence*> found;
    for (CQVXMLNode* child : m_sheet.m_arrChildren)
      if (child->m_nType == NTYPE_EDITSENTENCE) found.push_back(dynamic_cast<CEditSentence*>(child));
    return found;
  }

  CEditSentence* Sentence(int pick) const {
    const std::vector<CEditSentence*> found = Sentences();
    return found[size_t(pick) % found.size()];
  }

  CEditNode* Cell(int pick, int cellPick) const {
    std::vector<CEditTable*> tables;
    for (CEditSentence* s : Sentences())
      for (CQVXMLNode* child : s->m_arrChildren)
        if (auto* table = dynamic_cast<CEditTable*>(child)) tables.push_back(table);
    if (tables.empty()) return nullptr;
    CEditTable* table = tables[size_t(pick) % tables.size()];
    return table->GetEditChildAt(cellPick % table->GetChildCount());
  }

  // The closing line end stays.
  static void DeleteFrom(CEditNode& parent, int pick) {
    if (parent.GetChildCount() > 1) parent.DeleteChildAt(pick % (parent.GetChildCount() - 1));
  }

  // Kept aside without a needs-measure mark, as undo keeps what it removed.
  void Detach(CEditSentence& s, int pick) {
    if (s.GetChildCount() < 2) return;
    CQVXMLNode* child = s.GetChildAt(pick % (s.GetChildCount() - 1));
    child->Detach();
    m_detached.emplace_back(child);
  }

  void Reinsert(CEditSentence& s, int pick, int where) {
    if (m_detached.empty()) return;
    const auto it = m_detached.begin() + pick % int(m_detached.size());
    s.InsertChild(where % s.GetChildCount(), it->release());
    m_detached.erase(it);
  }

  // Cut and pasted in one go, as undo and redo move nodes: the count stays.
  static void Move(CEditSentence& s, int from, int to) {
    if (s.GetChildCount() < 3) return;
    CQVXMLNode* child = s.GetChildAt(from % (s.GetChildCount() - 1));
    child->Detach();
    s.InsertChild(to % s.GetChildCount(), child);
  }

  // As the command and the undo of an insertion do: every major after it is renumbered.
  void DeleteQuestion(int pick) {
    const int majors = m_sheet.GetMajorQuestionCount();
    if (majors < 4) return;
    m_sheet.DeleteMajorQuestion(1 + pick % majors, nullptr, nullptr);
    m_sheet.RenumberQuestions();
  }

  void InsertBreak(int pick) {
    auto* page = new CEditKaiPage;
    page->Init();
    m_sheet.InsertChild(pick % (m_sheet.GetChildCount() + 1), page);
  }

  void RemoveBreak(int pick) {
    std::vector<int> breaks;
    for (int i = 0; i < m_sheet.GetChildCount(); ++i)
      if (m_sheet.GetChildAt(i)->m_nType == NTYPE_EDITKAIPAGE) breaks.push_back(i);
    if (!breaks.empty()) m_sheet.DeleteChildAt(breaks[size_t(pick) % breaks.size()]);
  }

  // The copies follow the flagged pages, one each.
  void ToggleNameField(int page) {
    m_sheet.SetNameFieldPage(page, m_sheet.IsNameFieldPage(page) ? 0 : 1);
    int flagged = 0;
    for (int p = 1; p <= kPages; ++p) flagged += m_sheet.IsNameFieldPage(p) ? 1 : 0;
    CEditNode& holder = m_sheet.m_nodePageKimeiran;
    while (holder.GetChildCount() > flagged) holder.DeleteChildAt(holder.GetChildCount() - 1);
    while (holder.GetChildCount() < flagged) {
      auto* field = new CEditKimeiran;
      field->BuildDefaultNameField();
      holder.AppendChild(field);
    }
  }

  // As undo restores an alignment: without a needs-measure mark, the change only noted.
  static void Align(CEditSentence& s, int pick, int align) {
    std::vector<CEditCR*> ends;
    for (CQVXMLNode* child : s.m_arrChildren)
      if (auto* end = dynamic_cast<CEditCR*>(child)) ends.push_back(end);
    if (ends.empty()) return;
    CEditCR* end = ends[size_t(pick) % ends.size()];
    end->m_nTextAlign = align % 5;
    end->NoteLayoutChange();
  }

  static void Resize(CEditSentence& s, int pick, int size) {
    CEditNode* node = s.GetEditChildAt(pick % s.GetChildCount());
    if (!node || node->m_nType != NTYPE_EDITCHAR) return;
    node->SetLogFontHeight(-(200 + size % 400));
    node->RequestMeasure();
  }

  // Measured again first, as the printing view does: from scratch the page is then placed on
  // boxes that were never placed before.
  void Print(int page) {
    Measure();
    EDIT_LAYOUT_PARAM print{};
    print.nPage = page;
    m_sheet.ArrangePage(&print, 0);
  }

  const BOOL m_bFromScratch;
  CRecordingDC m_dc;
  CCoordMapper m_mapper;
  std::vector<std::unique_ptr<CQVXMLNode>> m_detached;
};

// The first difference between the layouts of two trees of the same shape, empty when none.
// With a page, only what printing that page placed: the boxes of the sheet's parts stamped
// with it and the characters on it (a container's own placement stays from the screen).
class CLayoutComparer {
 public:
  explicit CLayoutComparer(int nPage = 0) : m_nPage(nPage) {}

  std::string Compare(const CEditPrint& a, const CEditPrint& b) {
    m_pSheet = &a;
    Field("pages", a.m_nPageCount, b.m_nPageCount);
    Field("sheet width", a.m_nWidth, b.m_nWidth);
    Field("sheet height", a.m_nHeight, b.m_nHeight);
    Node(a, b, "sheet");
    Node(a.m_nodePageKimeiran, b.m_nodePageKimeiran, "name fields");
    return m_out.str();
  }

 private:
  void Field(const char* name, long x, long y) {
    if (m_out.tellp() == 0 && x != y) m_out << m_path << ": " << name << " " << x << " != " << y;
  }

  void Rect(const char* name, const RECT& x, const RECT& y) {
    Field(name, x.left, y.left);
    Field(name, x.top, y.top);
    Field(name, x.right, y.right);
    Field(name, x.bottom, y.bottom);
  }

  void Node(const CEditNode& a, const CEditNode& b, const std::string& path) {
    m_path = path;
    Field("type", long(a.m_nType), long(b.m_nType));
    Field("children", a.GetChildCount(), b.GetChildCount());
    Field("hidden", a.m_bHidden, b.m_bHidden);
    // A hidden part or name field keeps the layout of the last pass that measured it, which
    // need not be the last pass: it is not shown, and is measured again when shown. A part
    // other than a question holds the indent handed to it.
    const bool unit = a.GetParent() == m_pSheet || a.GetParent() == &m_pSheet->m_nodePageKimeiran;
    const auto* part = dynamic_cast<const CEditSentence*>(&a);
    if (a.m_bHidden && unit && part && part->m_nKind != CEditSentence::KindQuestion) return SharedIndent(a, b);
    if (a.m_bHidden && unit) return;
    Field("width", a.m_nWidth, b.m_nWidth);
    Field("height", a.m_nHeight, b.m_nHeight);
    Field("ascent", a.m_nAscent, b.m_nAscent);
    Field("text", long(a.m_strText.GetLength()), long(b.m_strText.GetLength()));
    const bool placedOnPage = a.GetChildCount() == 0 && (a.m_nPage == m_nPage || b.m_nPage == m_nPage);
    if (m_nPage == 0 || placedOnPage) {
      Rect("ink", a.m_rcInk, b.m_rcInk);
      Rect("hit", a.m_rcHit, b.m_rcHit);
      Field("page", a.m_nPage, b.m_nPage);
      Field("box", a.m_nBox, b.m_nBox);
      Field("line", a.m_nLine, b.m_nLine);
      Field("position", a.m_nInLine, b.m_nInLine);
    }
    Containers(a, b);
    if (m_out.tellp() != 0 || a.GetChildCount() != b.GetChildCount()) return;
    for (int i = 0; i < a.GetChildCount(); ++i) {
      const CEditNode* x = a.GetEditChildAt(i);
      const CEditNode* y = b.GetEditChildAt(i);
      if (x && y) Node(*x, *y, path + "/" + std::to_string(i));
    }
  }

  void Containers(const CEditNode& a, const CEditNode& b) {
    const auto* x = dynamic_cast<const CEditContainer*>(&a);
    const auto* y = dynamic_cast<const CEditContainer*>(&b);
    if (!x || !y) return;
    Field("boxes", x->GetBoxCount(), y->GetBoxCount());
    const bool unit = a.GetParent() == m_pSheet || a.GetParent() == &m_pSheet->m_nodePageKimeiran;
    if (m_nPage != 0 && !unit) return;
    for (int i = 0; m_out.tellp() == 0 && i < x->GetBoxCount(); ++i) Box(*x->GetBox(i), *y->GetBox(i));
    if (m_nPage != 0) return;
    Field("indent", x->m_nMarginLeft, y->m_nMarginLeft);
    SharedIndent(a, b);
    const auto* s = dynamic_cast<const CEditSentence*>(x);
    const auto* t = dynamic_cast<const CEditSentence*>(y);
    if (s && t) Rect("label", s->m_label.m_rcInk, t->m_label.m_rcInk);
  }

  void SharedIndent(const CEditNode& a, const CEditNode& b) {
    const auto* s = dynamic_cast<const CEditSentence*>(&a);
    const auto* t = dynamic_cast<const CEditSentence*>(&b);
    if (s && t) Field("shared indent", s->m_nSharedIndent, t->m_nSharedIndent);
  }

  void Box(const CEditBox& a, const CEditBox& b) {
    Field("box height", a.m_props.m_nHeight, b.m_props.m_nHeight);
    Field("box page", a.m_props.m_nPage, b.m_props.m_nPage);
    if (m_nPage != 0 && a.m_props.m_nPage != m_nPage) return;
    Rect("box ink", a.m_props.m_rcInk, b.m_props.m_rcInk);
    Field("lines", a.GetLineCount(), b.GetLineCount());
    for (int i = 0; m_out.tellp() == 0 && i < a.GetLineCount(); ++i) {
      EDIT_LINE_INFO x, y;
      a.GetLine(i, x);
      b.GetLine(i, y);
      Field("line first", x.nFirst, y.nFirst);
      Field("line count", x.nCount, y.nCount);
      Field("line indent", x.nIndent, y.nIndent);
      Field("line height", x.props.m_nHeight, y.props.m_nHeight);
      Rect("line ink", x.props.m_rcInk, y.props.m_rcInk);
    }
  }

  const int m_nPage;
  const CEditPrint* m_pSheet = nullptr;
  std::ostringstream m_out;
  std::string m_path;
};

class RelayoutAfterEditsTest : public ::testing::TestWithParam<int> {};

TEST_P(RelayoutAfterEditsTest, KeptLayoutEqualsLayoutFromScratchAfterEveryEdit) {
  CEditedSheet kept(GetParam(), FALSE);
  CEditedSheet scratch(GetParam(), TRUE);
  kept.LayOut();
  scratch.LayOut();
  ASSERT_GE(kept.m_sheet.m_nPageCount, 4);
  std::mt19937 random(20260611 + GetParam());
  for (int step = 0; step < 400; ++step) {
    const EDIT edit{int(random() % EditKindCount), int(random() % 1000), int(random() % 1000), int(random() % 1000)};
    kept.Apply(edit);
    scratch.Apply(edit);
    if (edit.kind == PrintPage) {
      const std::string printed = CLayoutComparer(1 + edit.b % kPages).Compare(kept.m_sheet, scratch.m_sheet);
      ASSERT_EQ(printed, "") << "printing after edit " << step;
    }
    kept.LayOut();
    scratch.LayOut();
    const std::string difference = CLayoutComparer().Compare(kept.m_sheet, scratch.m_sheet);
    ASSERT_EQ(difference, "") << "after edit " << step << " of kind " << edit.kind;
  }
}

// Passes that stop at a page and leave the rest for later, with further edits made before the
// rest is laid out: once it is, the layout equals one from scratch.
TEST_P(RelayoutAfterEditsTest, LayoutLeftOverEqualsLayoutFromScratchOnceDone) {
  CEditedSheet kept(GetParam(), FALSE);
  CEditedSheet scratch(GetParam(), TRUE);
  // Long parts carry a moved line across many pages before the flow is back in step.
  for (CEditedSheet* sheet : {&kept, &scratch}) {
    for (int c = 2; c < sheet->m_sheet.GetChildCount(); c += 5) {
      CEditNode* part = sheet->m_sheet.GetEditChildAt(c);
      for (int p = 0; p < 12; ++p) {
        for (int i = 0; i < 70; ++i) part->InsertChild(part->GetChildCount() - 1, NewCharacter(i + p));
        part->InsertChild(part->GetChildCount() - 1, new CEditCR);
      }
    }
  }
  kept.LayOut();
  scratch.LayOut();
  std::mt19937 random(20261214 + GetParam());
  int leftOver = 0;
  for (int step = 0; step < 400; ++step) {
    const EDIT edit{int(random() % EditKindCount), int(random() % 1000), int(random() % 1000), int(random() % 1000)};
    kept.Apply(edit);
    scratch.Apply(edit);
    kept.LayOutNear(1 + int(random() % 3));
    // A part before its question reads the indent of the pass before: both sheets make as many.
    scratch.LayOut();
    leftOver += kept.m_sheet.HasLeftOverLayout() ? 1 : 0;
    // Now and then another edit comes before the rest is laid out.
    if (random() % 3 == 0) continue;
    kept.LayOutLeftOver();
    ASSERT_FALSE(kept.m_sheet.HasLeftOverLayout());
    const std::string difference = CLayoutComparer().Compare(kept.m_sheet, scratch.m_sheet);
    ASSERT_EQ(difference, "") << "after edit " << step << " of kind " << edit.kind;
  }
  EXPECT_GT(leftOver, 0);
}

// A question whose number goes hands its parts another indent. A part standing before its
// question is measured before the question hands it: in the pass made again over every child, it
// reads the indent of the pass before, as it does from scratch.
TEST_P(RelayoutAfterEditsTest, APartBeforeItsQuestionReadsTheIndentOfThePassBefore) {
  CEditedSheet kept(GetParam(), FALSE);
  CEditedSheet scratch(GetParam(), TRUE);
  for (CEditedSheet* sheet : {&kept, &scratch}) {
    CEditSentence* question = sheet->AddAnswerBefore(6);
    ASSERT_NE(question, nullptr);
    // The part before reads the indent its question handed in the pass before.
    sheet->LayOut();
    sheet->LayOut();
    ASSERT_GT(question->m_nSharedIndent, 0);
    // The question number goes: the question's indent is none now.
    question->DeleteChildAt(0);
    sheet->LayOut();
  }
  EXPECT_EQ(CLayoutComparer().Compare(kept.m_sheet, scratch.m_sheet), "");
}

// What the view draws and records for a rectangle of the screen comes from the children that
// the sheet finds for it: each box of a shown child must find its child, by its ink and by
// the edges of its ink. Empty when all do.
std::string ChildMissedByItsInk(const CEditPrint& sheet) {
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    auto* part = dynamic_cast<CEditContainer*>(sheet.GetEditChildAt(i));
    if (!part || !part->IsVisible()) continue;
    for (int b = 0; b < part->GetBoxCount(); ++b) {
      const CEditProperties& box = part->GetBox(b)->m_props;
      const RECT ink = box.m_rcInk;
      for (const RECT& rect : {ink, RECT{ink.left, ink.top, ink.right, ink.top + 1},
                               RECT{ink.left, ink.bottom - 1, ink.right, ink.bottom}}) {
        int from = 0;
        int to = 0;
        sheet.ChildrenInRect(rect, &from, &to);
        if (from > i || i >= to)
          return "child " + std::to_string(i) + " box " + std::to_string(b) + " on page " +
                 std::to_string(box.m_nPage) + " is not among children " + std::to_string(from) + " to " +
                 std::to_string(to);
      }
    }
  }
  return "";
}

// Page p spans from p pitches less a page height to p pitches down the stack, and a child's
// labels and marks reach into the gaps beside its pages: a row at any edge of a page or of the
// gaps beside it, and a rectangle from such a row to two pages away, each in either
// orientation, find each child with a box on the page. Empty when all do.
std::string ChildMissedAtItsPageEdges(const CEditPrint& sheet) {
  const int height = sheet.m_page.m_nPageHeight;
  const int pitch = height + sheet.m_nPageGapY;
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    auto* part = dynamic_cast<CEditContainer*>(sheet.GetEditChildAt(i));
    if (!part || !part->IsVisible()) continue;
    for (int b = 0; b < part->GetBoxCount(); ++b) {
      const int page = part->GetBox(b)->m_props.m_nPage;
      const int bottom = page * pitch;
      const int above = bottom - pitch;           // the first row of the gap above the page
      const int below = bottom + pitch - height;  // after the last row of the gap below it
      const std::pair<int, int> spans[] = {
          {above, above + 1}, {bottom - height - 1, bottom - height}, {bottom - height, bottom - height + 1},
          {bottom - 1, bottom}, {bottom, bottom + 1}, {below - 1, below},
          {std::max(0, above - 2 * pitch), above + 1}, {below - 1, below + 2 * pitch}};
      for (const auto& [top, end] : spans) {
        for (const RECT& rect : {RECT{0, top, 1, end}, RECT{0, end, 1, top}}) {
          int from = 0;
          int to = 0;
          sheet.ChildrenInRect(rect, &from, &to);
          if (from > i || i >= to)
            return "child " + std::to_string(i) + " on page " + std::to_string(page) + " is not found in rows " +
                   std::to_string(rect.top) + " to " + std::to_string(rect.bottom) + ": children " +
                   std::to_string(from) + " to " + std::to_string(to);
        }
      }
    }
  }
  return "";
}

TEST_P(RelayoutAfterEditsTest, EachChildIsFoundAtTheEdgesOfItsPages) {
  CEditedSheet sheet(GetParam(), FALSE);
  sheet.LayOut();
  ASSERT_GE(sheet.m_sheet.m_nPageCount, 4);
  EXPECT_EQ(ChildMissedAtItsPageEdges(sheet.m_sheet), "");
}

// A part longer than two pages stands on pages that no other child starts on.
TEST_P(RelayoutAfterEditsTest, EachBoxFindsItsChildAfterEveryEdit) {
  CEditedSheet kept(GetParam(), FALSE);
  CEditNode* part = kept.m_sheet.GetEditChildAt(3);
  for (int p = 0; p < 60; ++p) {
    for (int i = 0; i < 70; ++i) part->InsertChild(part->GetChildCount() - 1, NewCharacter(i + p));
    part->InsertChild(part->GetChildCount() - 1, new CEditCR);
  }
  kept.LayOut();
  ASSERT_EQ(ChildMissedByItsInk(kept.m_sheet), "");
  ASSERT_GT(kept.m_sheet.m_nPageCount, 6);
  std::mt19937 random(20261213 + GetParam());
  for (int step = 0; step < 200; ++step) {
    const EDIT edit{int(random() % EditKindCount), int(random() % 1000), int(random() % 1000), int(random() % 1000)};
    kept.Apply(edit);
    kept.LayOut();
    ASSERT_EQ(ChildMissedByItsInk(kept.m_sheet), "") << "after edit " << step << " of kind " << edit.kind;
  }
}

// The last page any box of a shown child stands on.
int LastPageWithABox(const CEditPrint& sheet) {
  int last = 0;
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    auto* part = dynamic_cast<CEditContainer*>(sheet.GetEditChildAt(i));
    if (!part || !part->IsVisible()) continue;
    for (int b = 0; b < part->GetBoxCount(); ++b) last = std::max(last, part->GetBox(b)->m_props.m_nPage);
  }
  return last;
}

// Two short parts on one page; the first grows by more than a page at a time, each growth laid
// out as the view lays out an edit with page 1 in sight. Once the first part reaches past page
// 2 the second is left over, yet the sheet counts every page the first stands on: a caller
// growing the sheet until it has three pages gets there.
TEST_P(RelayoutAfterEditsTest, APassThatLeavesTheRestOverCountsThePagesItLaidOut) {
  CEditedSheet sheet(GetParam(), FALSE);
  while (sheet.m_sheet.GetChildCount() > 2) sheet.m_sheet.DeleteChildAt(2);
  // Without a name field on page 3, which would lay out the whole sheet once reached.
  sheet.Apply(EDIT{ToggleNameFieldPage, 0, 2, 0});
  sheet.LayOut();
  ASSERT_EQ(sheet.m_sheet.m_nPageCount, 1);
  CEditNode* first = sheet.m_sheet.GetEditChildAt(0);
  for (int grown = 0; grown < 20 && sheet.m_sheet.m_nPageCount < 3; ++grown) {
    for (int p = 0; p < 30; ++p) {
      for (int i = 0; i < 70; ++i) first->InsertChild(first->GetChildCount() - 1, NewCharacter(i + p));
      first->InsertChild(first->GetChildCount() - 1, new CEditCR);
    }
    sheet.LayOutNear(1);
    ASSERT_LE(LastPageWithABox(sheet.m_sheet), sheet.m_sheet.m_nPageCount) << "after growth " << grown;
  }
  EXPECT_GE(sheet.m_sheet.m_nPageCount, 3);
  EXPECT_TRUE(sheet.m_sheet.HasLeftOverLayout());
}

// An idle slice whose time is not up walks on past every child left over, to the end.
TEST_P(RelayoutAfterEditsTest, ASliceWithTimeLeftLaysOutAllThatWasLeftOver) {
  CEditedSheet sheet(GetParam(), FALSE);
  sheet.LayOut();
  CEditNode* first = sheet.m_sheet.GetEditChildAt(0);
  for (int p = 0; p < 60; ++p) {
    for (int i = 0; i < 70; ++i) first->InsertChild(first->GetChildCount() - 1, NewCharacter(i + p));
    first->InsertChild(first->GetChildCount() - 1, new CEditCR);
  }
  sheet.LayOutNear(1);
  ASSERT_TRUE(sheet.m_sheet.HasLeftOverLayout());
  ASSERT_GT(sheet.m_sheet.GetChildCount(), 3);
  EXPECT_FALSE(sheet.MeasureLeftOverOnce(600000));
}

// The passes that walk from a changed child look up the parts of every question they walk in
// one index of the parts, built once and kept until a pass walks every child.
TEST_P(RelayoutAfterEditsTest, WalkedPassesShareOneIndexOfTheParts) {
  CEditedSheet sheet(GetParam(), FALSE);
  sheet.LayOut();
  for (int edit = 0; edit < 4; ++edit) {
    sheet.Apply(EDIT{InsertLineEnd, 0, 1, 0});
    sheet.LayOut();
    EXPECT_EQ(sheet.m_sheet.WalkPartIndexes(), 1) << "after edit " << edit;
  }
  sheet.Apply(EDIT{Renumber, 0, 0, 7});
  sheet.LayOut();
  sheet.Apply(EDIT{InsertLineEnd, 0, 1, 0});
  sheet.LayOut();
  EXPECT_EQ(sheet.m_sheet.WalkPartIndexes(), 2);
}

// A question part that took the numbers of another, and handed their parts its indent, leaves
// them again: the parts take back the indent of the question that stays, though the walk does
// not measure that one.
TEST_P(RelayoutAfterEditsTest, AQuestionLeavingSharedNumbersLeavesThePartsTheIndentOfTheOneThatStays) {
  CEditedSheet kept(GetParam(), FALSE);
  CEditedSheet scratch(GetParam(), TRUE);
  for (CEditedSheet* sheet : {&kept, &scratch}) {
    sheet->LayOut();
    // The second question and its answer, then the third question, without its number.
    auto* third = dynamic_cast<CEditSentence*>(sheet->m_sheet.GetChildAt(3));
    ASSERT_TRUE(third && third->m_nMajor == 3);
    third->DeleteChildAt(0);
    third->SetMajor(2);
    sheet->LayOut();
    third->SetMajor(3);
    sheet->LayOut();
  }
  EXPECT_EQ(CLayoutComparer().Compare(kept.m_sheet, scratch.m_sheet), "");
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoColumns, RelayoutAfterEditsTest, ::testing::Values(1, 2));

}  // namespace
