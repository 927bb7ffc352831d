/*
 * Base for the view tests: SetUp makes a new document and ties it to the container, Show fills the
 * root and brings up the view, and the helpers then drive it. Keys and input-method events are
 * delivered by Qt to the view itself, while results are read back from the node tree, the caret,
 * the undo history or the grabbed pixels. A test or derived fixture has to call Show, because
 * SetUp displays nothing.
 */
#pragma once
// A kunten document with a scripted container and its view shown in a test frame: a passage of
// kanbun blocks in three columns (8, 8 and 4 blocks, each column closed by a line end).

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DefaultFonts.h"
#include "model/EditChar.h"
#include "model/KanbunParts.h"
#include "tests/kunten-editor/ScriptedContainer.h"

class OrvikViewFixture : public ::testing::Test {
 protected:
  static constexpr int kKanjiHeight = 1000;

  void SetUp() override {
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_doc.SetSite(&m_container);
    m_doc.m_nLineLengthLimit = COrvikDoc::kA4Height;  // columns end at their line ends
  }
  // Runs queued events while the document and view still exist; the members are destroyed only
  // after TearDown.
  void TearDown() override { QCoreApplication::processEvents(); }

  // The view in its frame at the size, with the three-column passage when asked.
  void Show(QSize size = QSize(300, 200), bool bPassage = true) {
    // Filled before OnInitialUpdate, so that the first update already finds the passage. {8, 8, 4}
    // gives 23 children, with the line ends at 8, 17 and 22.
    if (bPassage) FillPassage({8, 8, 4});
    m_frame.resize(size);
    m_view.setParent(&m_frame);
    m_view.setGeometry(QRect(QPoint(0, 0), size));
    m_view.setFrameShape(QFrame::NoFrame);
    m_frame.show();
    QApplication::setActiveWindow(&m_frame);
    m_view.setFocus();
    m_view.OnInitialUpdate();
    QCoreApplication::processEvents();
  }
  void FillPassage(std::initializer_list<int> columns) {
    CEditKanSentence& root = Root();
    root.DeleteAllChildren();
    for (int count : columns) {
      for (int i = 0; i < count; ++i) root.AppendChild(Block(u"之"));
      root.AppendChild(LineEnd());
    }
  }
  static CEditNode* Block(const char16_t* kanji) {
    return CreateKanbunBlock(CStringW(kanji), PassageFont());
  }
  // Reads the default font at each call, so a test that changes that font also changes passages
  // built later. A negative lfHeight asks for character height, not cell height.
  static LOGFONTA PassageFont() {
    LOGFONTA lf{};
    GetDefaultFont(&lf, TRUE);
    lf.lfHeight = -kKanjiHeight;
    return lf;
  }
  static CEditKanCR* LineEnd() {
    auto* cr = new CEditKanCR;
    cr->m_lf = PassageFont();
    return cr;
  }
  // The kanji of a block.
  static CEditChar* Kanji(CEditNode* block) {
    // A node that is no kanbun block, such as a line end, gives null, and so does a block without
    // a kanji.
    auto* kan = dynamic_cast<CEditKan*>(block);
    CEditNode* box = kan ? kan->GetKanjiBox() : nullptr;
    return box ? dynamic_cast<CEditChar*>(box->GetFirstCaretChild()) : nullptr;
  }
  static std::u16string Text(const CEditNode* node) {
    CStringW text;
    const_cast<CEditNode*>(node)->GetText(text);
    return text.str();
  }

  CEditKanSentence& Root() { return *m_doc.GetKanSentence(); }
  CEditNode* Child(int index) { return Root().GetEditChildAt(index); }
  int ChildCount() { return Root().GetChildCount(); }
  int Groups() { return m_doc.GetHistory().GetGroupCount(); }
  CEditCaret& Caret() { return m_view.GetCaret(); }
  // Leaves no selection, so a test that wants one sets m_pAnchor after this call.
  void PutCaret(int index) {
    m_view.SetCaretNode(Child(index));
    Caret().ClearSelection();
    m_view.UpdateCaret(TRUE);
  }
  // The middle of a node's box in client pixels.
  POINT ClientCentre(CEditNode* node) {
    POINT point{(node->m_rcInk.left + node->m_rcInk.right) / 2, (node->m_rcInk.top + node->m_rcInk.bottom) / 2};
    m_view.ModelToClient(&point);
    return point;
  }
  QImage Grab() { return m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&m_view, &event);
  }
  // Carries composing text without a commit string, where Commit sends the reverse.
  void Preedit(const QString& text) {
    QInputMethodEvent event(text, {});
    QCoreApplication::sendEvent(&m_view, &event);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&m_view, key, modifiers);
  }

  // Destruction runs in reverse: the view goes before the frame that is its Qt parent, so the
  // frame never deletes a member, and before the document it points to. The container outlives the
  // document that was given its address.
  CScriptedContainer m_container;
  COrvikDoc m_doc;
  QWidget m_frame;
  COrvikView m_view{&m_doc};
};
