#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elements/EditFloat.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/LineStartFloats.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

// part > [box > [a, frame, line end], line end]: the frame stands inside the box's line.
class LineStartFloatsTest : public ::testing::Test {
 public:
  void SetUp() override {
    root->AppendChild(part);
    part->AppendChild(box);
    part->AppendChild(new CEditCR);
    box->AppendChild(a);
    box->AppendChild(frame);
    box->AppendChild(new CEditCR);
  }
  std::vector<DWORD> BoxTypes() {
    std::vector<DWORD> types;
    for (CQVXMLNode* child : box->m_arrChildren) types.push_back(child->m_nType);
    return types;
  }

  std::unique_ptr<CEditNode> root = std::make_unique<CEditNode>(NTYPE_EDITPRINT);
  CEditContainer* part = new CEditContainer(NTYPE_EDITSENTENCE);
  CEditContainer* box = new CEditContainer(NTYPE_EDITCYUKAI);
  CEditChar* a = new CEditChar(u'a');
  CEditFloat* frame = new CEditFloat;
  std::unique_ptr<CEditCR> removed = std::make_unique<CEditCR>();  // a line end the edit took out
};

// Each way an edit's record names the box: the box itself came, a node came into it, a line end
// went out of it.
struct RECORD_CASE {
  const char* name;
  void (*record)(LineStartFloatsTest&, CUndoGroup&);
};

class LineStartFloatsRecordTest : public LineStartFloatsTest, public ::testing::WithParamInterface<RECORD_CASE> {};

// The frame goes to the line's start, the move recorded in the edit's group.
TEST_P(LineStartFloatsRecordTest, TheNamedBoxKeepsItsFloatAtTheLineStart) {
  CUndoGroup group;
  GetParam().record(*this, group);
  KeepFloatsAtLineStarts(group);
  EXPECT_EQ(BoxTypes(), (std::vector<DWORD>{NTYPE_EDITFLOAT, NTYPE_EDITCHAR, NTYPE_EDITCR}));
  EXPECT_EQ(group.GetCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineStartFloatsRecordTest,
    ::testing::Values(
        RECORD_CASE{"BoxCame",
                    [](LineStartFloatsTest& t, CUndoGroup& g) {
                      g.AddIndexAction(UNDO_INSERT_AT, t.box, nullptr, 0, t.part, 0, 0);
                    }},
        RECORD_CASE{"NodeCameIntoIt",
                    [](LineStartFloatsTest& t, CUndoGroup& g) {
                      g.AddIndexAction(UNDO_INSERT_AT, t.a, nullptr, 0, nullptr, 0, 0);
                    }},
        RECORD_CASE{"LineEndWentOutOfIt",
                    [](LineStartFloatsTest& t, CUndoGroup& g) {
                      g.AddIndexAction(UNDO_REMOVE_AT, t.removed.get(), nullptr, 1, t.box, 0, 0);
                    }}),
    [](const ::testing::TestParamInfo<RECORD_CASE>& info) { return std::string(info.param.name); });

}  // namespace
