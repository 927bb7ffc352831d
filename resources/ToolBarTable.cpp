#include "resources/ToolBarTable.h"

namespace {

// The standard toolbar; 33006 and 32779 stand where the drop-down button and the zoom box go.
constexpr RESOURCE_ID kStandard[] = {57600, 57601, 57603, 0,     33006, 0,     57607, 57609, 0,     57635,
                                     57634, 57637, 0,     57643, 57644, 57640, 0,     32774, 32779, 57666};
// The format toolbar; 32777 and 32778 stand where the font-name list and the size box go.
constexpr RESOURCE_ID kFormat[] = {32777, 32778, 0,     32787, 32788, 32789, 32855, 0,   32853, 32854, 32860, 32861, 0,
                                   32858, 32859, 32790, 32862, 0,     377,   382,   378, 383,   387,   381,   0,     32970,
                                   32935};
// The question toolbar; 32884 stands where the search button goes.
constexpr RESOURCE_ID kMondai[] = {32884, 0, 32893, 32894, 0, 32895, 32896, 0, 32875,
                                   32876, 32899, 0, 32880, 32991, 0, 32882, 32877};
constexpr RESOURCE_ID kMath[] = {252,   32839, 32999, 32835, 32838, 32840, 32841, 32998,
                                 32842, 32843, 32844, 32845, 32846, 32847, 32848};

}  // namespace

std::span<const RESOURCE_ID> FindToolBar(RESOURCE_ID nIDToolBar) {
  switch (nIDToolBar) {
    case IDR_MAINFRAME:
      return kStandard;
    case IDR_FORMATBAR:
      return kFormat;
    case IDR_MONDAIBAR:
      return kMondai;
    case IDR_MATHBAR:
      return kMath;
    default:
      return {};
  }
}
