#pragma once
// The mathematics toolbar's template popups; this product only asks which of their tables a
// command belongs to.

#include "platform/WinTypes.h"

class CMathTemplateMenu {
 public:
  static constexpr int kTableCount = 15;

  // The id's index in the first template table that holds it; -1 otherwise.
  static int FindCommand(UINT nID);
};
