#pragma once
// Included by a test program, every layout pass of its tests checks each measurement it keeps
// by the layout generation against the fingerprint of the sentence's subtree: a write that
// changed layout without noting the change fails the test that made it.

#include <gtest/gtest.h>

#include "model/EditNode.h"
#include "model/MeasureRecord.h"

namespace layout_check {

inline void FailOnMissedChange(const CEditNode& node) {
  ADD_FAILURE() << "a layout change below a sentence (type " << std::hex << node.m_nType
                << ") was not noted: its kept measurement would be stale";
}

class CMissedLayoutChanges : public ::testing::Environment {
 public:
  void SetUp() override { CMeasureRecord::CheckGenerations(&FailOnMissedChange); }
  void TearDown() override { CMeasureRecord::CheckGenerations(nullptr); }
};

inline ::testing::Environment* const g_pMissedLayoutChanges =
    ::testing::AddGlobalTestEnvironment(new CMissedLayoutChanges);

}  // namespace layout_check
