// Pastes with the caret in a floating frame's text: nothing copied is lost. A frame stands in the
// question's text after the frame holding the caret; an object or a picture stands in the frame's
// line, as the insert commands put one there. What finds no place refuses the whole paste.

#include <QClipboard>
#include <QImage>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelCntrItem.h"
#include "elements/EditFloat.h"
#include "elements/EditGai.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "math/EditMath.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/PngBytes.h"
#include "ui/CmdUI.h"

namespace {

int CountOfType(CQVXMLNode* node, DWORD type) {
  int count = node->m_nType == type ? 1 : 0;
  for (CQVXMLNode* child : node->m_arrChildren) count += CountOfType(child, type);
  return count;
}

constexpr DWORD kKept[] = {NTYPE_EDITFLOAT, NTYPE_EDITGRAPHIC, NTYPE_EDITOBJECT, NTYPE_EDITCHAR};

std::vector<int> Counts(CQVXMLNode* node) {
  std::vector<int> counts;
  for (DWORD type : kKept) counts.push_back(CountOfType(node, type));
  return counts;
}

QImage Picture(QColor color) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

struct COPIED {
  const char* name;
  std::function<std::pair<CEditNode*, CEditNode*>(CEditFloat& frame, CEditObject& object)> pick;
};

class PasteIntoAFrameTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // Two paragraphs, a kunten object at the part's end and a frame of a picture after the
  // fifth character.
  void SetUp() override {
    MakeSheet(GetParam(), 2);
    m_object = new CEditObject;
    m_object->m_rcInk = RECT{0, 0, 3000, 1200};
    auto* item = new CVorelCntrItem(&m_doc);
    item->CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{1200, 3000}, PngBytesOf(Picture(Qt::black)));
    m_object->SetItem(item);
    AtPartEnd(FirstPart(), m_object);
    m_view.OnUpdate(nullptr, 0, nullptr);
    const QString path = m_dir.filePath("red.png");
    ASSERT_TRUE(Picture(Qt::red).save(path));
    m_messages.m_openPath = path.toStdString();
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(5));
    m_view.OnInsertFloatImage();
    m_frame = FirstOfType<CEditFloat>(FirstPart(), NTYPE_EDITFLOAT);
    ASSERT_TRUE(m_frame);
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  Bytes Snapshot() {
    FirstPart()->SetSentenceModified(1);
    return TreeBytes();
  }
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
  // The counts of the children from first to last.
  static std::vector<int> CountsFrom(CEditNode* first, CEditNode* last) {
    std::vector<int> total(std::size(kKept), 0);
    for (CQVXMLNode* node = first;; node = node->GetNextSibling()) {
      const std::vector<int> counts = Counts(node);
      for (size_t i = 0; i < total.size(); ++i) total[i] += counts[i];
      if (node == last) return total;
    }
  }
  // Frames stand straight in the part, none inside another.
  void ExpectFramesInThePartOnly() {
    for (int i = 0; i < FirstPart()->GetChildCount(); ++i) {
      CEditNode* child = FirstPart()->GetEditChildAt(i);
      if (child->m_nType == NTYPE_EDITFLOAT) {
        EXPECT_EQ(CountOfType(child, NTYPE_EDITFLOAT), 1);
      }
    }
  }

  // The copy pasted at the caret is refused with one message and changes nothing.
  void ExpectPasteRefused(const COPIED& copy, CEditNode* caret) {
    const auto [first, last] = copy.pick(*m_frame, *m_object);
    Select(first, last);
    m_view.OnEditCopy();
    m_view.GetCaret().ClearSelection();
    const Bytes before = Snapshot();
    const int steps = Steps();
    const size_t shown = m_messages.m_shown.size();
    m_view.SetCaretNode(caret);
    m_view.OnEditPaste();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(m_messages.m_shown.size(), shown + 1);
  }

  CEditObject* m_object = nullptr;
  CEditFloat* m_frame = nullptr;
};

const COPIED kCopies[] = {
    {"the frame", [](CEditFloat& frame, CEditObject&) { return std::pair<CEditNode*, CEditNode*>{&frame, &frame}; }},
    {"the object", [](CEditFloat&, CEditObject& object) { return std::pair<CEditNode*, CEditNode*>{&object, &object}; }},
    {"the picture",
     [](CEditFloat& frame, CEditObject&) {
       CEditNode* picture = frame.GetEditChildAt(0);
       return std::pair{picture, picture};
     }},
    {"text holding the frame",
     [](CEditFloat& frame, CEditObject&) {
       CEditNode* first = frame.GetPrevSibling()->ToEditNode()->GetPrevSibling()->ToEditNode()->GetPrevSibling()->ToEditNode();
       CEditNode* last = frame.GetNextSibling()->ToEditNode()->GetNextSibling()->ToEditNode()->GetNextSibling()->ToEditNode();
       return std::pair{first, last};
     }},
};

// Each copy pasted at the end of the frame's text keeps every frame, picture, object and
// character, in one undo step that takes all of it back; done again, the sheet saved and
// opened again shows the same.
TEST_P(PasteIntoAFrameTest, EveryCopiedPieceIsKept) {
  for (const COPIED& copy : kCopies) {
    SCOPED_TRACE(copy.name);
    const auto [first, last] = copy.pick(*m_frame, *m_object);
    Select(first, last);
    const std::vector<int> copied = CountsFrom(first, last);
    m_view.OnEditCopy();
    m_view.GetCaret().ClearSelection();
    std::vector<int> expected = Counts(FirstPart());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] += copied[i];
    const Bytes before = Snapshot();
    const int steps = Steps();
    const size_t shown = m_messages.m_shown.size();
    m_view.SetCaretNode(m_frame->GetLastCaretChild());
    m_view.OnEditPaste();
    EXPECT_EQ(Counts(FirstPart()), expected);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(m_messages.m_shown.size(), shown);
    ExpectFramesInThePartOnly();
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before);
    m_view.OnEditRedo();
    EXPECT_EQ(Counts(FirstPart()), expected);
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");
    m_view.OnEditUndo();
  }
}

// A picture from another program stands in the frame's line.
TEST_P(PasteIntoAFrameTest, APictureOfAnotherProgramStandsInTheFrame) {
  QGuiApplication::clipboard()->setImage(Picture(Qt::green));
  const Bytes before = Snapshot();
  m_view.SetCaretNode(m_frame->GetLastCaretChild());
  m_view.OnEditPaste();
  EXPECT_EQ(CountOfType(m_frame, NTYPE_EDITGRAPHIC), 2);
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITFLOAT), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  EXPECT_EQ(CountOfType(m_frame, NTYPE_EDITGRAPHIC), 2);
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");
}

// In a formula, frames, objects and pictures find no place: the paste is refused with a word
// and changes nothing, whether a node list or another program's picture.
TEST_P(PasteIntoAFrameTest, WhatFindsNoPlaceRefusesThePasteWithAWord) {
  auto* formula = new CEditMath;
  formula->InitMath(TRUE);
  AtPartEnd(FirstPart(), formula);
  m_view.OnUpdate(nullptr, 0, nullptr);
  CEditNode* slotEnd = formula->GetEditChildAt(0);
  for (const COPIED& copy : kCopies) {
    SCOPED_TRACE(copy.name);
    ExpectPasteRefused(copy, slotEnd);
  }
  QGuiApplication::clipboard()->setImage(Picture(Qt::green));
  const size_t shown = m_messages.m_shown.size();
  m_view.SetCaretNode(slotEnd);
  m_view.OnEditPaste();
  EXPECT_EQ(m_messages.m_shown.size(), shown + 1);
}

// A kanbun block keeps none of them either, and a text box outside the questions has no text
// for a frame to stand in: a paste of a frame there is refused with a word and changes nothing.
TEST_P(PasteIntoAFrameTest, AFrameFindsNoPlaceInAKanbunBlockNorATextBox) {
  struct PLACE {
    const char* name;
    bool bVerticalOnly;  // kanbun blocks stand in vertical text only
    std::function<CEditNode*()> caret;
    std::vector<std::string> refused;  // the copies that find no place there
  };
  const PLACE places[] = {
      {"a kanbun block", true,
       [this] {
         Select(FirstPart()->GetEditChildAt(0), FirstPart()->GetEditChildAt(0));
         CViewCommands commands(&m_view);
         CCmdUI ui(ID_KUNTEN_FRAME_SETTING);
         ui.DoUpdate(&commands);
         EXPECT_TRUE(ui.m_bEnabled);
         commands.OnCmdMsg(ID_KUNTEN_FRAME_SETTING, CN_COMMAND, nullptr);
         QCoreApplication::removePostedEvents(&m_view, QEvent::MetaCall);
         return m_view.GetCaret().m_pCaretNode;
       },
       {"the frame", "the object", "the picture", "text holding the frame"}},
      {"a text box", false,
       [this] {
         auto* box = new CEditGai;
         box->AppendLineEnd();
         Root().AppendChild(box);
         m_view.OnUpdate(nullptr, 0, nullptr);
         return box->GetFirstCaretChild();
       },
       {"the frame", "text holding the frame"}},
  };
  for (const PLACE& place : places) {
    if (place.bVerticalOnly && !GetParam()) continue;
    SCOPED_TRACE(place.name);
    CEditNode* caret = place.caret();
    ASSERT_TRUE(caret);
    ASSERT_NE(caret->GetParent()->m_nType, NTYPE_EDITSENTENCE);
    for (const COPIED& copy : kCopies) {
      if (std::find(place.refused.begin(), place.refused.end(), copy.name) == place.refused.end()) continue;
      SCOPED_TRACE(copy.name);
      ExpectPasteRefused(copy, caret);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, PasteIntoAFrameTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace
