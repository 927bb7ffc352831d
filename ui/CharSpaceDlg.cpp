/*
 * Supplies only a title and two numbers; CPointSpacingDlg does the rest.
 */
#include "ui/CharSpaceDlg.h"

CCharSpaceDlg::CCharSpaceDlg(QWidget* pParent, CMessageService* pMessages)
    : CPointSpacingDlg(pParent, pMessages, POINT_SPACING_IDS{u"文字間", 1025, 1026}) {}
