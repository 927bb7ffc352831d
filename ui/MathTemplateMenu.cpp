/*
 * Keeps the template tables as lists of command ids and looks up an id's position in its table.
 */
#include "ui/MathTemplateMenu.h"

#include <initializer_list>
#include <vector>

namespace {

// Both ends are included: Range(180, 182) gives 180, 181 and 182.
std::vector<UINT> Range(UINT first, UINT last) {
  std::vector<UINT> ids;
  for (UINT nID = first; nID <= last; ++nID) ids.push_back(nID);
  return ids;
}

std::vector<UINT> Join(std::initializer_list<std::vector<UINT>> parts) {
  std::vector<UINT> ids;
  for (const std::vector<UINT>& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

const std::vector<std::vector<UINT>>& Tables() {
  // The order inside a table matters, as FindCommand returns it: 184 gives 0 and 183 gives 1. In
  // the joined table 191 gives 3 and 197 gives 6.
  static const std::vector<std::vector<UINT>> tables = {
      {250, 251},
      Range(159, 179),
      Range(180, 182),
      {184, 183},
      Range(185, 187),
      Join({{194, 195, 196, 191, 192, 193}, Range(197, 200)}),
      Range(201, 207),
      Range(208, 213),
      Range(214, 218),
      {219, 220},
      Range(221, 228),
      Range(229, 236),
      Range(237, 249),
      {431, 432},
      Range(391, 393),
  };
  return tables;
}

}  // namespace

// The result does not say which table matched: 250 and 159 both give 0. An id in no table, such as
// 188, gives -1.
int CMathTemplateMenu::FindCommand(UINT nID) {
  for (const std::vector<UINT>& table : Tables()) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i] == nID) return int(i);
    }
  }
  return -1;
}
