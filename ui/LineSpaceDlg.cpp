/*
 * Hands the shared point-spacing dialog the title and numbers it needs.
 */
#include "ui/LineSpaceDlg.h"

CLineSpaceDlg::CLineSpaceDlg(QWidget* pParent, CMessageService* pMessages)
    : CPointSpacingDlg(pParent, pMessages, POINT_SPACING_IDS{u"行間", 1278, 1280}) {}
