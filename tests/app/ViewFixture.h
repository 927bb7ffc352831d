#pragma once
// A document and its view on a new sheet in either writing direction, with paragraphs of
// Japanese text when asked, shown at a given size; the view's tests share it.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/desktop/VorelAppSettings.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/GdiCache.h"
#include "model/HiddenPointsNode.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

class ViewFixture : public ::testing::Test {
 protected:
  static constexpr char16_t kText[] = u"次の文章を読んで、後の問いに答えなさい。春はあけぼの。やうやう白くなりゆく山ぎは。";

  // A horizontal sheet comes from its template through a file, as a user's sheet would.
  void MakeSheet(bool bVertical, int nParagraphs = 0, QSize size = QSize(800, 600)) {
    m_view.SetAppSettings(&m_settings);
    if (bVertical) {
      ASSERT_TRUE(m_doc.OnNewDocument());
    } else {
      CEditPrint print;
      ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&print, FALSE));
      const std::string path = (m_dir.path() + QStringLiteral("/horizontal.qvp")).toStdString();
      ASSERT_TRUE(WriteSheetXml(&print, path.c_str()));
      ASSERT_TRUE(m_doc.OpenDocument(path));
    }
    m_view.resize(size);
    m_view.show();
    QApplication::setActiveWindow(&m_view);
    m_view.setFocus();
    m_view.OnInitialUpdate();
    if (nParagraphs > 0) {
      AddParagraphs(nParagraphs);
      // As a sheet opens: the caret at the start of its text.
      m_view.SetCaretNode(FirstPart()->GetFirstCaretChild());
    }
  }

  // Puts the node at the end of the part's text: before its last line end and the hidden points
  // node before it, where reading the sheet places that node.
  static void AtPartEnd(CEditNode* part, CEditNode* node) {
    int at = part->GetChildCount() - 1;
    if (at > 0 && IsHiddenPointsNode(part->GetChildAt(at - 1))) --at;
    part->InsertChild(at, node);
  }

  // What stands before the node for the user: a hidden points node is passed over.
  static CEditNode* ShownBefore(CEditNode* node) { return node ? BeforeHiddenPoints(node->GetPrevSibling()) : nullptr; }

  // The sheet saved under name in the test's folder and opened in a second document and view
  // of the same size; null when either failed.
  struct REOPENED {
    CScriptedMessages messages;
    CVorelDoc doc{&messages};
    CVorelView view{&doc};
  };
  std::unique_ptr<REOPENED> SaveAndReopen(const QString& name) {
    const std::string path = (m_dir.path() + u'/' + name).toStdString();
    auto reopened = std::make_unique<REOPENED>();
    reopened->view.SetAppSettings(&m_settings);
    if (!m_doc.OnSaveDocument(path) || !reopened->doc.OpenDocument(path)) return nullptr;
    reopened->view.resize(m_view.size());
    reopened->view.OnInitialUpdate();
    return reopened;
  }

  // The rich sample sheet written into a folder of its own and opened, as a user opens one.
  void OpenRichSample(bool bVertical) {
    CEditPrint sample;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sample, bVertical));
    rich_sheet::FillRichSheet(sample, m_dir.path());
    QDir().mkpath(m_dir.path() + QStringLiteral("/sample"));
    const std::string path = (m_dir.path() + QStringLiteral("/sample/sample.qvp")).toStdString();
    ASSERT_TRUE(WriteSheetXml(&sample, path.c_str()));
    m_view.SetAppSettings(&m_settings);
    ASSERT_TRUE(m_doc.OpenDocument(path));
  }

  // The rich sample in the other writing direction, a line end after its first five characters,
  // open in a view of its own: the children of its first part that pick chooses are copied there,
  // after what prepare does in that view.
  using PICK = std::function<std::pair<CEditNode*, CEditNode*>(CEditNode* part)>;
  void CopyFromTheOtherDirection(const PICK& pick, const std::function<void(CVorelView&)>& prepare = {}) {
    const int bVertical = g_bVerticalWriting;
    {
      CEditPrint sample;
      ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sample, !bVertical));
      rich_sheet::FillRichSheet(sample, m_dir.path());
      sample.GetEditChildAt(0)->InsertChild(5, new CEditCR);
      QDir().mkpath(m_dir.path() + QStringLiteral("/other"));
      const std::string path = (m_dir.path() + QStringLiteral("/other/sheet.qvp")).toStdString();
      ASSERT_TRUE(WriteSheetXml(&sample, path.c_str()));
      REOPENED other;
      other.view.SetAppSettings(&m_settings);
      ASSERT_TRUE(other.doc.OpenDocument(path));
      other.view.resize(m_view.size());
      other.view.OnInitialUpdate();
      if (prepare) prepare(other.view);
      const auto [first, last] = pick(other.doc.GetPrint()->GetEditChildAt(0));
      ASSERT_TRUE(first && last);
      other.view.GetCaret().ClearSelection();
      other.view.SetCaretNode(dynamic_cast<CEditNode*>(last->GetNextSibling()));
      other.view.GetCaret().m_pAnchor = first;
      other.view.OnEditCopy();
    }
    g_bVerticalWriting = bVertical;
  }

  CEditNode* FirstPart() { return m_doc.GetPrint()->GetEditChildAt(0); }
  CEditNode* Part(int index) { return Root().GetEditChildAt(index); }
  template <class T = CEditNode>
  static T* FirstOfType(CQVXMLNode* node, DWORD type) {
    return dynamic_cast<T*>(node->FindDescendant(type));
  }
  // The children from first to last of their parent, selected.
  void Select(CEditNode* first, CEditNode* last) {
    ASSERT_TRUE(first && last);
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(dynamic_cast<CEditNode*>(last->GetNextSibling()));
    m_view.GetCaret().m_pAnchor = first;
  }
  // The sheet as shown now against its file saved into the folder name and opened again: the
  // first of tree, layout and printed pages that differs, empty when none does.
  std::string DifferenceWhenReopened(const QString& name) {
    QDir().mkpath(m_dir.filePath(name));
    CReopenedSheet reopened;
    if (!reopened.Open(m_doc, m_view, &m_settings, m_dir.filePath(name + QStringLiteral("/sheet.qvp")).toStdString()))
      return reopened.Failure();
    return reopened.AnyDifference(m_doc, m_view);
  }
  CEditPrint& Root() { return *m_doc.GetPrint(); }
  // Every page of the sheet printed as the view prints it, to a PDF in the fixture's folder.
  QString PrintToPdf() {
    const QString pdf = m_dir.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m_view.PreparePrinter(&printer);
    EXPECT_TRUE(m_view.PrintPages(&printer, 1, Root().m_nPageCount));
    return pdf;
  }

  // Paragraphs of 30 characters before the first part's line end, in the sheet's text font.
  void AddParagraphs(int nParagraphs) {
    AddParagraphsTo(FirstPart(), nParagraphs);
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  void AddParagraphsTo(CEditNode* part, int nParagraphs) {
    for (int p = 0; p < nParagraphs; ++p) AddParagraph(part, 30, p * 7);
    // Where reading the sheet puts the part's hidden points node.
    KeepHiddenPointsBeforeFirstLineEnd(part, nullptr, nullptr);
  }
  // A paragraph of nChars characters of the text from nOffset on, and its line end.
  void AddParagraph(CEditNode* part, int nChars, int nOffset = 0, const std::u16string& text = kText) {
    LOGFONTA lf{};
    GetDefaultFont(&lf, m_doc.GetPrint()->m_nReserved0 != 0);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    for (int i = 0; i < nChars; ++i) Insert(part, new CEditChar(text[size_t(nOffset + i) % text.size()]), lf);
    Insert(part, new CEditCR, lf);
  }

  // Question parts of paragraphs, appended to the sheet.
  void AddParts(int nParts, int nParagraphs) {
    for (int q = 0; q < nParts; ++q) {
      auto* part = new CEditSentence;
      part->m_nKind = CEditSentence::KindQuestion;
      part->m_nMajor = q + 2;
      part->AppendChild(new CEditCR);
      Root().AppendChild(part);
      AddParagraphsTo(part, nParagraphs);
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
  }

  std::u16string PartText() {
    CStringW text;
    FirstPart()->GetText(text);
    return text.str();
  }
  Bytes TreeBytes() { return StoreBytes([&](CArchive& ar) { ar.WriteObject(m_doc.GetPrint()); }); }
  QImage Grab() { return m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&m_view, key, modifiers); }
  // Each character as the key event a keyboard layout delivers for it.
  void TypeKeys(const QString& text) {
    for (QChar c : text) {
      QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(&m_view, &event);
    }
  }
  void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&m_view, &event);
  }
  // 0.01 mm to pixels at zoom 100 and 96 dots per inch.
  static int Px(int units) { return MulDiv(96, units, 2540); }

  // What outlives a test in the process does not reach the next one: formatting a whole
  // sentence changes the program's default fonts, and a copy fills the shared clipboard.
  struct PROCESS_STATE_KEPT {
    DEFAULT_FONTS fonts = g_DefaultFonts;
    PROCESS_STATE_KEPT() { QGuiApplication::clipboard()->clear(); }
    ~PROCESS_STATE_KEPT() { g_DefaultFonts = fonts; }
  } m_processState;
  CVorelAppSettings m_settings;
  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};

 private:
  static void Insert(CEditNode* part, CEditNode* node, const LOGFONTA& lf) {
    node->SetLogFont(lf, nullptr);
    part->InsertChild(part->GetChildCount() - 1, node);
  }
};
