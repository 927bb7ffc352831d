// A numbered underline copied from the sample of the other writing direction and pasted into
// content of another kind: whatever the paste places is drawn, on the screen and on paper, and
// the file keeps it as the session holds it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "elements/EditPrint.h"
#include "model/NodeTypes.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/RecordingBackend.h"

namespace {

struct PLACE {
  const char* name;
  DWORD nType;           // the content the caret goes into
  bool bKeepsUnderline;  // whether the numbering command numbers there
};

class NestedUnderlinePasteTest : public ViewFixture, public ::testing::WithParamInterface<std::tuple<PLACE, bool>> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(std::get<1>(GetParam())));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.OnInitialUpdate();
  }

  // The first content of the kind in the sheet; a text box is made before the first part.
  CEditNode* Place(DWORD nType) {
    if (nType == NTYPE_EDITGAI) {
      m_view.SetCaretNode(Part(0)->GetFirstCaretDescendant());
      m_view.OnInsertTextBox();
    }
    return FirstOfType(&Root(), nType);
  }

  // Each character as often as the pages print it; the view is laid out for the screen again.
  std::map<char16_t, int> Printed() {
    std::map<char16_t, int> printed;
    for (int page = 1; page <= Root().m_nPageCount; ++page) {
      CRecordingDC printer;
      printer.Recorder().m_bPrinting = true;
      m_view.OnPrint(&printer, page);
      for (const DC_CALL& call : printer.Recorder().Calls())
        if (call.name == "Text")
          for (char16_t c : call.text) ++printed[c];
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    return printed;
  }

  // Each character of the sheet's text that is shown, as often as the sheet holds it; numbers
  // and points build their texts as they are drawn.
  std::map<char16_t, int> Shown() {
    std::map<char16_t, int> shown;
    std::function<void(const CEditNode&)> walk = [&](const CEditNode& node) {
      if (node.m_bHidden || (node.m_nType & NT_QUESTIONNUMBER) || node.m_nType == NTYPE_EDITHAITEN) return;
      if ((node.m_nType & NT_CHARACTER) && !(node.m_nType & NT_LINEBREAK))
        for (char16_t c : node.m_strText.str()) ++shown[c];
      for (int i = 0; i < node.GetChildCount(); ++i)
        if (const CEditNode* child = node.GetEditChildAt(i)) walk(*child);
    };
    walk(Root());
    return shown;
  }

  // A line end among the children breaks the content's line there.
  static int LineEndsIn(const CQVXMLNode& node) {
    int count = 0;
    for (const CQVXMLNode* child : node.m_arrChildren) count += (child->m_nType & NT_LINEBREAK) ? 1 : 0;
    return count;
  }

  static int UnderlinesBelow(const CQVXMLNode& node) {
    int count = 0;
    for (const CQVXMLNode* child : node.m_arrChildren)
      count += (child->m_nType == NTYPE_EDITKASEN ? 1 : 0) + UnderlinesBelow(*child);
    return count;
  }
};

// Where the numbering command numbers nothing, the pasted underline gives up its frame and keeps
// its text, but not its line end; elsewhere it stays whole.
TEST_P(NestedUnderlinePasteTest, PastedWhereTheNumberingCommandWouldNumber) {
  const PLACE& place = std::get<0>(GetParam());
  CopyFromTheOtherDirection([](CEditNode* part) {
    CEditNode* underline = FirstOfType(part, NTYPE_EDITKASEN);
    return std::pair{underline, underline};
  });
  CEditNode* target = Place(place.nType);
  ASSERT_TRUE(target);
  const int underlines = UnderlinesBelow(*target);
  const int lineEnds = LineEndsIn(*target);
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(target->GetEditChildAt(0));
  m_view.OnEditPaste();
  m_view.OnUpdate(nullptr, 0, nullptr);

  EXPECT_EQ(UnderlinesBelow(*target), underlines + (place.bKeepsUnderline ? 1 : 0));
  EXPECT_EQ(LineEndsIn(*target), lineEnds) << "the paste broke the line";
  const std::map<char16_t, int> printed = Printed();
  for (const auto& [c, count] : Shown()) {
    const auto found = printed.find(c);
    EXPECT_GE(found == printed.end() ? 0 : found->second, count) << "U+" << std::hex << int(c);
  }
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("saved")), "");
}

std::string Name(const ::testing::TestParamInfo<std::tuple<PLACE, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vertical" : "Horizontal");
}

INSTANTIATE_TEST_SUITE_P(Places, NestedUnderlinePasteTest,
                         ::testing::Combine(::testing::Values(PLACE{"InANumberedUnderline", NTYPE_EDITKASEN, false},
                                                              PLACE{"InAnAnswer", NTYPE_EDITCYUKAI, false},
                                                              PLACE{"InATextBox", NTYPE_EDITGAI, false},
                                                              PLACE{"InARubyBase", NTYPE_EDITRUBYBASE, true}),
                                            ::testing::Bool()),
                         Name);

}  // namespace
