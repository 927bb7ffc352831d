/*
 * Lists the installed fonts in a combo box and finds a face among them. Items are added in font
 * list order from an empty list, so an item's index is also the index to ask the font list for.
 */
#include "ui/FaceListFill.h"

#include <QComboBox>
#include <QIcon>

#include <cstring>
#include <string>

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "platform/FontEnumeration.h"
#include "resources/Resource.h"

namespace {

QIcon MarkIcon(RESOURCE_ID nID) { return QIcon(QStringLiteral(":/bitmaps/%1.png").arg(nID)); }

}  // namespace

QString FaceText(const char* face) {
  // strnlen stops at LF_FACESIZE, so a name that fills the whole array needs no terminator.
  return QString::fromStdU16String(AnsiToWide(std::string(face, strnlen(face, LF_FACESIZE))));
}

void FillFaceList(QComboBox* pList) {
  const QIcon trueType = MarkIcon(IDI_TRUETYPE);
  const QIcon openType = MarkIcon(IDI_OPENTYPE);
  pList->clear();
  pList->setIconSize(QSize(16, 16));
  const int count = GetFontCount();
  for (int i = 0; i < count; ++i) {
    LOGFONTA lf{};
    NEWTEXTMETRICA tm{};
    GetFontLogFont(i, &lf);
    GetFontTextMetric(i, &tm);
    // A font without the OpenType flag gets the TrueType mark.
    pList->addItem((tm.ntmFlags & NTM_TT_OPENTYPE) ? openType : trueType, FaceText(lf.lfFaceName));
  }
}

int FindFaceItem(const QComboBox* pList, const char* face) {
  return pList->findText(FaceText(face), Qt::MatchExactly | Qt::MatchCaseSensitive);
}
