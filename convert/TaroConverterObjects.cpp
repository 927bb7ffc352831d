// The Ichitaro conversion's formulas and kanbun groups (fragment files embedded as objects),
// pictures (JPEG files sized on the sheet) and embedded objects (through the clipboard).

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

#include "convert/ClipboardKeeper.h"
#include "convert/TaroCalls.h"
#include "convert/TaroConverter.h"
#include "convert/WriterRun.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "model/Units.h"
#include "model/DibFunctions.h"
#include "model/EditContainer.h"
#include "platform/OleDispatchException.h"

namespace {

constexpr char kWriter[] = "Ichitaro writer:";
constexpr int kDefaultResolution = 96;

void LeftOut(const TARO_CHILD& child, const QString& why) {
  LogLeftOut(kWriter, QString("%1 %2 of a %3 (%4)")
                          .arg(WriterNodeName(child.pChild->m_nType))
                          .arg(child.nIndex + 1)
                          .arg(WriterNodeName(child.pParent ? child.pParent->m_nType : 0))
                          .arg(why));
}

// A formula (fifth argument 2) or kunten passage (0) embedded from its fragment file.
void InsertFragment(COleDispatchDriver& lib, const std::string& path, int nKind) {
  TaroCall(lib, "InsertOLEObject", {TaroLong(2), COleVariant::FromUtf8(path), TaroLong(3), TaroLong(0), TaroLong(nKind),
                                    TaroLong(1), TaroLong(0), TaroMissing(), TaroMissing(), TaroMissing()});
}

// The percentage that gives the pixels their laid-out length (0.01 mm) at the resolution; -1
// when the picture gives no pixels or the result is no whole number of percent.
int ZoomPercent(LONG nLaidOut, int nPixels, int nResolution) {
  if (nPixels <= 0 || nResolution <= 0) return -1;
  const double zoom = 100.0 * (double(nLaidOut) / 2540.0) / (double(nPixels) / double(nResolution));
  if (!(zoom >= 0 && zoom < double(std::numeric_limits<int>::max()))) return -1;
  return int(zoom);
}

// The frame id as a 4-byte integer; 0 when it is none.
LONG FrameId(const COleVariant& frame) {
  try {
    return frame.ToLong();
  } catch (const COleDispatchException&) {
    return 0;
  }
}

}  // namespace

void CTaroConverter::WriteTaroMath(const TARO_CHILD& child) {
  if (!child.pParent) throw 0;
  CFragmentFile file = m_pBuilder->BuildMathFragment(child.pParent, child.pChild, child.nIndent);
  if (!file.IsValid()) {
    LeftOut(child, "its fragment was not written");
    return;
  }
  InsertFragment(*child.pLib, file.GetPath(), 2);
}

// The group's children stay consumed whatever fails; a group that ended its paragraph ends
// it in Ichitaro too.
int CTaroConverter::WriteTaroKanbun(const TARO_CHILD& child) {
  if (!child.pParent) throw 0;
  KANBUN_FRAGMENT fragment = m_pBuilder->BuildKanbunFragment(child.pParent, child.nIndex, child.nIndent);
  try {
    if (fragment.file.IsValid()) InsertFragment(*child.pLib, fragment.file.GetPath(), 0);
    else LeftOut(child, "its fragment was not written");
  } catch (...) {
    LeftOut(child, WriterFailureText());
  }
  fragment.file.Remove();
  if (fragment.bEndsWithLineEnd) {
    try {
      TaroCall(*child.pLib, "InsertReturn", {TaroLong(1), TaroLong(1)});
    } catch (...) {
      LeftOut(child, "the paragraph end after it: " + WriterFailureText());
    }
  }
  return fragment.nNext;
}

// The picture goes in at the cursor, and the cursor comes back to where it stood, or to the
// start of the page the picture pushed it onto.
void CTaroConverter::WriteTaroGraphic(const TARO_CHILD& child) {
  auto* picture = dynamic_cast<CEditGraphic*>(child.pChild);
  if (!picture) throw 0;
  COleDispatchDriver& lib = *child.pLib;
  LONG nPage = 0, nRow = 0, nColumn = 0;
  try {
    nPage = TaroGetLong(lib, "GetPage");
    nRow = TaroGetLong(lib, "GetRow");
    const int nIndent = child.pContext->nHangingIndent;
    nColumn = nIndent > 0 ? MulDiv(nIndent, 2, PointsToHimetric(10, 5)) : TaroGetLong(lib, "GetColumn");
  } catch (const COleDispatchException&) {
  }
  COleVariant frame;
  {
    CFragmentFile file = WriteJpeg(*picture);
    if (!file.IsValid()) LeftOut(child, "it could not be written as a JPEG file");
    try {
      if (file.IsValid())
        frame = TaroCall(lib, "InsertPicture", {COleVariant::FromUtf8(file.GetPath()), TaroLong(0), TaroLong(1),
                                                TaroLong(1), TaroLong(3), TaroLong(0), TaroLong(0), TaroLong(1)});
    } catch (const COleDispatchException&) {
      LeftOut(child, WriterFailureText());
    }
  }
  LONG nNewPage = 0;
  try {
    nNewPage = TaroGetLong(lib, "GetPage");
  } catch (const COleDispatchException&) {
  }
  if (const LONG nFrame = FrameId(frame); nFrame > 0) ZoomPicture(lib, nFrame, *picture);
  try {
    if (nNewPage > 0 && nNewPage != nPage) TaroCall(lib, "Jump", {TaroLong(nNewPage), TaroLong(1), TaroLong(1)});
    else TaroCall(lib, "Jump", {TaroLong(nNewPage), TaroLong(nRow), TaroLong(nColumn)});
  } catch (const COleDispatchException&) {
  }
}

void CTaroConverter::WriteTaroObject(const TARO_CHILD& child) {
  auto* object = dynamic_cast<CEditObject*>(child.pChild);
  if (!object || !object->m_pItem || object->m_pItem->IsBlank()) return;
  CClipboardKeeper clipboard;
  clipboard.PutItem(*object->m_pItem);
  TaroCall(*child.pLib, "PasteOLEObject", {TaroLong(1), TaroLong(0), TaroLong(3), TaroLong(0), TaroLong(0), TaroLong(1),
                                           TaroLong(0), TaroMissing(), TaroMissing(), TaroMissing()});
}

void CTaroConverter::GetScreenResolution(int* pX, int* pY) const {
  *pX = *pY = kDefaultResolution;
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                       : nullptr;
  if (!screen) return;
  if (const int x = qRound(screen->logicalDotsPerInchX()); x > 0) *pX = x;
  if (const int y = qRound(screen->logicalDotsPerInchY()); y > 0) *pY = y;
}

CFragmentFile CTaroConverter::WriteJpeg(const CEditGraphic& picture) {
  CFragmentFile file;
  try {
    file = CFragmentFile(m_folder.NewName("IMG", ".JPG"));
  } catch (int) {
    return file;
  }
  HGLOBAL copy = DuplicateGlobal(picture.GetDib());
  CImageBitmap bitmap;
  const BOOL bWritten = copy && bitmap.CreateFromDib(copy) &&
                        bitmap.SaveFile(file.GetPath().c_str(), IMAGE_FORMAT_JPEG, 24, 2);
  GlobalFree(copy);
  if (!bWritten) file.Remove();
  return file;
}

// Ichitaro shows the picture at its pixel size; the zoom gives it its size on the sheet. A
// picture whose node gives no pixels keeps Ichitaro's size.
void CTaroConverter::ZoomPicture(COleDispatchDriver& lib, LONG nFrame, const CEditGraphic& picture) {
  int nResolutionX = 0, nResolutionY = 0;
  GetScreenResolution(&nResolutionX, &nResolutionY);
  const int nZoomX = ZoomPercent(picture.m_nWidth, picture.m_nDibWidth, nResolutionX);
  const int nZoomY = ZoomPercent(picture.m_nHeight, picture.m_nDibHeight, nResolutionY);
  if (nZoomX < 0 || nZoomY < 0) return;
  try {
    TaroCall(lib, "SelectFrameID", {TaroLong(nFrame)});
    TaroCall(lib, "ZoomFrameMode", {TaroLong(1)});
    TaroCall(lib, "ZoomFrame", {TaroLong(nZoomX), TaroLong(nZoomY), TaroLong(0)});
    TaroCall(lib, "CancelMode");
  } catch (const COleDispatchException&) {
    LogLeftOut(kWriter, QString("the size of a picture (%1)").arg(WriterFailureText()));
  }
  try {
    TaroCall(lib, "CancelSelectFrame");
  } catch (const COleDispatchException&) {
  }
}
