/*
 * Loads the mathematics toolbar from its resource with a size of 24 by 23.
 */
#include "ui/MathToolBar.h"

#include "resources/Resource.h"

CMathToolBar::CMathToolBar(QWidget* pParent, ACTION_SOURCE source)
    : CCommandToolBar(pParent, IDR_MATHBAR, QStringLiteral("数式"), std::move(source), 0) {
  LoadToolBar(IDR_MATHBAR, IDR_MATHBAR, QSize(24, 23));
}
