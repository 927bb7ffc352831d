#pragma once
// Numbered underline runs, as sentences of the sheet and kanbun passages lay them out.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CEditNode;

// The number styles and the side lines (style, width) a run may be numbered with.
inline constexpr int kKasenNumberStyles = 6;
inline constexpr std::array<std::pair<int, int>, 8> kKasenLines{
    {{1, 1}, {1, 3}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}};

// The side line a numbered run is drawn with: a kanbun block's border-before, else the underline.
std::pair<int, int> KasenLineOf(const CEditNode& node);

// Flag 1 starts a numbered run, flag 2 ends one: a run goes on while style and side line stay.
void SetKasenRunFlags(const std::vector<CEditNode*>& children);

// Bit (style - 1) * 8 + line of each numbering that the nodes or nodes below them use: only
// those need numbering.
uint64_t KasenKindsUsed(const std::vector<CEditNode*>& nodes);
uint64_t KasenKindsBelow(const CEditNode& node);
