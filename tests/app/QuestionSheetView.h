#pragma once
// The view's fixture on a sheet of question parts described by tokens: "Q2" a question part
// of major 2, "F2.1" the answer field of its minor 1 (kinds Q F A E), "|" a page break, "T" a
// text box. Each part holds a paragraph of text and its line end; Names() gives the tokens the
// parts were built from ("new" for parts made since), Numbers() the kinds and numbers they
// carry now.

#include <QPrinter>
#include <QTest>
#include <QTemporaryDir>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "elements/EditGai.h"
#include "elements/EditKaiPage.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutLines.h"

// Each edit of an enumeration from the first to last, in both writing directions: the cases of
// a parameterized test, each with its edit and direction.
template <typename CASE, typename EDIT>
std::vector<CASE> EachEditInBothDirections(EDIT last) {
  std::vector<CASE> cases;
  for (int edit = 0; edit <= int(last); ++edit)
    for (bool vertical : {false, true}) cases.push_back({EDIT(edit), vertical});
  return cases;
}

class QuestionSheetView : public ViewFixture {
 protected:
  void Build(const std::string& layout, int nSequence, bool bVertical = true) {
    MakeSheet(bVertical);
    Root().DeleteAllChildren();
    m_names.clear();
    Root().m_nFieldSequence = nSequence;
    std::istringstream in(layout);
    for (std::string token; in >> token;) Root().AppendChild(MakeChild(token));
    // The caret stood in the template's parts, which are gone.
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(Root().GetEditChildAt(0)->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
  }

  CEditSentence* PartNamed(const std::string& name) {
    for (const auto& [part, token] : m_names)
      if (token == name) return const_cast<CEditSentence*>(part);
    return nullptr;
  }
  void PutCaretIn(const std::string& name) {
    m_view.SetCaretNode(PartNamed(name)->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  // The token of the part that holds the caret, "" outside any part.
  std::string CaretPart() {
    CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    CQVXMLNode* part = caret ? caret->FindAncestor(NTYPE_EDITSENTENCE, TRUE) : nullptr;
    return part ? Name(part) : "";
  }

  std::string Names() { return Describe(true); }
  std::string Numbers() { return Describe(false); }

  // The changed flags of the parts are archived: every part is flagged first, so that the
  // bytes compare the content. As saving does, the layout of pages past those in sight that
  // waits for the idle editor is made first.
  Bytes Snapshot() {
    m_view.CompleteLayout();
    for (CQVXMLNode* child : Root().m_arrChildren)
      if (auto* part = dynamic_cast<CEditNode*>(child)) part->m_bModified = 1;
    return TreeBytes();
  }

  // The view's layout as it stands, then its layout of every child from scratch, completed.
  std::string DifferenceFromScratch() {
    const std::vector<std::string> kept = layout_lines::LayoutLines(Root());
    Root().SetNeedsMeasure(TRUE);
    m_view.RecalcLayout();
    m_view.CompleteLayout();
    return layout_lines::FirstDifference(kept, layout_lines::LayoutLines(Root()));
  }

  void ClickAt(QPoint point) {
    QTest::mousePress(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
  }
  bool SaveIntoTemporaryFolder() {
    QTemporaryDir dir;
    return m_doc.WritePrintFile(dir.filePath(QStringLiteral("sheet.qvp")).toStdString());
  }

  // The caret put on a far child of the part by code, then the key: the child's line is laid
  // out before the key reads it, and stays as completing the layout leaves it. Answers where
  // the caret went, on that line.
  CEditNode* CaretKeyFrom(CEditSentence& part, CEditNode* far, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    EXPECT_TRUE(Root().IsInLeftOver(far));
    m_view.SetCaretNode(far);
    Key(key, modifiers);
    EXPECT_FALSE(Root().IsInLeftOver(far));
    CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    if (!caret) return nullptr;
    EXPECT_EQ(caret->m_nBox, far->m_nBox);
    EXPECT_EQ(caret->m_nLine, far->m_nLine);
    const std::vector<std::string> laidOut = PartLinesUpToPage(part, far->m_nPage);
    m_view.CompleteLayout();
    EXPECT_EQ(layout_lines::FirstDifference(laidOut, PartLinesUpToPage(part, far->m_nPage)), "");
    return caret;
  }

  // The idle editor's slices run until nothing waits.
  void SettleIdleLayout() {
    for (int i = 0; i < 10000 && m_view.HasPendingLayout(); ++i) QCoreApplication::processEvents();
  }

  // The lines of the part's children and boxes that stand on pages up to nLastPage.
  std::vector<std::string> PartLinesUpToPage(const CEditSentence& part, int nLastPage) {
    std::vector<std::string> lines;
    const std::string path = std::to_string(Root().IndexOfChild(&part));
    for (int i = 0; i < part.GetChildCount(); ++i) {
      const CEditNode* child = part.GetEditChildAt(i);
      if (child && child->m_nPage <= nLastPage) layout_lines::AddNode(*child, path + "/" + std::to_string(i), lines);
    }
    std::vector<std::string> boxes;
    layout_lines::AddBoxes(part, path, boxes);
    for (int b = 0; b < part.GetBoxCount(); ++b)
      if (part.GetBox(b)->m_props.m_nPage <= nLastPage) lines.push_back(boxes[size_t(b)]);
    return lines;
  }

  // The session holds what its file reopens to before the command, after it, its undo and its
  // redo.
  template <typename Command>
  void ExpectReopensAsItStandsThroughUndoAndRedo(Command run) {
    ASSERT_EQ(DifferenceWhenReopened(QStringLiteral("before")), "");
    run();
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("command")), "") << Numbers();
    m_view.OnEditUndo();
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("undo")), "") << Numbers();
    m_view.OnEditRedo();
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("redo")), "") << Numbers();
  }

  // The sheet's last page printed into a PDF, as the print command prints.
  bool PrintLastPageToPdf() {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    const int pages = Root().m_nPageCount;
    return m_view.PrintPages(&printer, pages, pages);
  }

 private:
  static constexpr char kKindLetters[] = "?QFAE";

  CQVXMLNode* MakeChild(const std::string& token) {
    if (token == "T") {
      auto* box = new CEditGai;
      box->AppendLineEnd();
      return box;
    }
    if (token == "|") {
      auto* pageBreak = new CEditKaiPage;
      pageBreak->Init();
      return pageBreak;
    }
    auto* part = new CEditSentence;
    part->m_nKind = int(std::string(kKindLetters).find(token[0]));
    part->m_nMajor = std::atoi(token.c_str() + 1);
    const size_t dot = token.find('.');
    part->m_nMinor = dot == std::string::npos ? 0 : std::atoi(token.c_str() + dot + 1);
    part->AppendLineBreak();
    AddParagraphsTo(part, 1);
    m_names[part] = token;
    return part;
  }

  std::string Name(const CQVXMLNode* part) const {
    auto it = m_names.find(static_cast<const CEditSentence*>(part));
    return it == m_names.end() ? "new" : it->second;
  }

  std::string Describe(bool bNames) {
    std::string out;
    for (CQVXMLNode* child : Root().m_arrChildren) {
      if (!out.empty()) out += ' ';
      const auto* part = child->m_nType == NTYPE_EDITSENTENCE ? static_cast<const CEditSentence*>(child) : nullptr;
      if (!part) {
        out += child->m_nType == NTYPE_EDITGAI ? 'T' : '|';
      } else if (bNames) {
        out += Name(part);
      } else {
        out += kKindLetters[part->m_nKind >= 1 && part->m_nKind <= 4 ? part->m_nKind : 0];
        out += std::to_string(part->m_nMajor);
        if (part->m_nMinor != 0) out += "." + std::to_string(part->m_nMinor);
      }
    }
    return out;
  }

  std::map<const CEditSentence*, std::string> m_names;
};
