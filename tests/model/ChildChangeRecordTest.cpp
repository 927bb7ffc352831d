#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ChildChangeRecord.h"
#include "model/QVXMLNode.h"

namespace {

struct REPLACED {
  int nIndex;
  int nRemoved;
  int nAdded;
};

struct RECORD_CASE {
  const char* what;
  std::vector<REPLACED> edits;
  const char* runs;  // from, to and delta of each run
};

std::string Text(const std::vector<CChildChangeRecord::RUN>& runs) {
  std::string text;
  for (const CChildChangeRecord::RUN& run : runs)
    text += (text.empty() ? "" : " ") + std::to_string(run.nFrom) + "," + std::to_string(run.nTo) + "," +
            std::to_string(run.nDelta);
  return text;
}

// The runs stand in today's indices after each edit: children coming or going before a run move
// the whole run on, its end with its start.
TEST(ChildChangeRecordTest, RunsFollowTheChildrenReplacedBeforeThem) {
  const RECORD_CASE cases[] = {
      {"inserted before", {{10, 1, 1}, {2, 0, 3}}, "2,5,3 13,14,0"},
      {"removed before", {{10, 1, 1}, {2, 2, 0}}, "2,2,-2 8,9,0"},
      {"inserted before two runs", {{20, 2, 2}, {10, 1, 1}, {0, 0, 1}}, "0,1,1 11,12,0 21,23,0"},
      {"inserted at a run's end", {{5, 1, 1}, {6, 0, 2}}, "5,8,2"},
      {"replaced across a run", {{5, 1, 3}, {4, 3, 1}}, "4,6,0"},
  };
  CQVXMLNode parent;
  for (const RECORD_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CChildChangeRecord record;
    record.Clear();
    for (const REPLACED& edit : c.edits) record.NoteReplaced(parent, edit.nIndex, edit.nRemoved, edit.nAdded);
    EXPECT_EQ(Text(record.Runs()), c.runs);
  }
}

}  // namespace
