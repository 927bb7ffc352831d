/*
 * Draws kanbun fragments by handing them, with vertical font faces, to the OLE server of
 * kKanbunClass. Add starts a run and files its number under the fragment's path; the static Draw
 * looks that path up in the living instance and collects the run through Take, or falls back to
 * DrawAlone. Both ways end in PictureOf. The path is the key, so Add and Draw need the same
 * spelling of it.
 */
#include "convert/KanbunPictures.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <vector>

#include "platform/DomDocument.h"
#include "platform/DomNode.h"
#include "platform/DomNodeList.h"
#include "platform/OleClientItem.h"
#include "platform/OleDispatchException.h"
#include "platform/OleHiddenRuns.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerChannel.h"

namespace {

constexpr char kKanbunClass[] = "Orvik.Document";

// The innermost living instance. Each one keeps its predecessor in m_pOuter and restores it when
// destroyed, so instances must end in the reverse order of their making. Draw searches this one
// only, not the outer ones.
CKanbunPictures* g_pLiving = nullptr;

// The kunten editor writes top to bottom, which draws glyphs upright only in the vertical "@"
// faces; a horizontal sheet's kanbun comes in its horizontal faces, which would lie on their side.
std::string InVerticalFaces(const std::u16string& path) {
  CDomDocument fragment;
  if (!fragment.load(path)) throw COleDispatchException(E_FAIL, u"the kanbun fragment cannot be read");
  const CDomNodeList faces = fragment.selectNodes(u"//@font-family");
  for (LONG i = 0; i < faces.length(); ++i) {
    CDomNode face = faces.item(i);
    const std::u16string name = face.nodeValue();
    // An empty name stays empty and a face that already has its "@" does not get a second one.
    if (!name.empty() && name[0] != u'@') face.put_nodeValue(u"@" + name);
  }
  return fragment.xmlBytes();
}

// The native data the server gets.
std::string KanbunNative(const std::u16string& path) {
  // The size is checked before the file is parsed, so an oversized fragment is never loaded.
  if (QFileInfo(QString::fromStdU16String(path)).size() > kOleMaxNativeBytes)
    throw COleDispatchException(E_FAIL, u"the kanbun fragment cannot be read");
  return InVerticalFaces(path);
}

// The server's picture with the size in 96-dpi pixels that its extent gives.
KANBUN_PICTURE PictureOf(SIZE extent, const std::string_view png) {
  KANBUN_PICTURE picture;
  if (extent.cx <= 0 || extent.cy <= 0 ||
      !picture.image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
    throw COleDispatchException(E_FAIL, u"the kunten editor drew no picture");
  // The extent counts 2540 units to the inch: 2540 gives 96 pixels and 1270 gives 48. An extent of
  // 10 would round to 0 and is raised to 1.
  picture.size = QSize(std::max(1, MulDiv(extent.cx, 96, 2540)), std::max(1, MulDiv(extent.cy, 96, 2540)));
  return picture;
}

// A hidden run of the server registered for the class, for this fragment alone.
KANBUN_PICTURE DrawAlone(const std::u16string& path) {
  const std::string bytes = KanbunNative(path);
  if (!FindOleServer(kKanbunClass)) throw COleDispatchException(CO_E_CLASSSTRING, u"class not served");
  COleClientItem item;
  item.CreateFromData(kKanbunClass, std::vector<BYTE>(bytes.begin(), bytes.end()), SIZE{}, {});
  if (!item.DoVerb(OLEIVERB_HIDE, nullptr)) throw COleDispatchException(E_FAIL, u"the kunten editor drew no picture");
  SIZE extent{};
  item.GetExtent(&extent);
  // A reference into item, which must live until PictureOf has decoded the bytes.
  const std::vector<BYTE>& png = item.GetPicture();
  return PictureOf(extent, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace

CKanbunPictures::CKanbunPictures() : m_pOuter(g_pLiving) {
  g_pLiving = this;
  // The cast gives null for a missing server as well as for one of another kind; m_pRuns then
  // stays null, Add does nothing and Draw uses DrawAlone.
  if (auto* server = dynamic_cast<COleLocalServer*>(FindOleServer(kKanbunClass)))
    m_pRuns = server->NewHiddenRuns(COleHiddenRuns::DefaultParallel());
}

CKanbunPictures::~CKanbunPictures() { g_pLiving = m_pOuter; }

void CKanbunPictures::Add(const std::string& path) {
  if (!m_pRuns) return;
  const std::u16string name = QString::fromStdString(path).toStdU16String();
  try {
    // The right side is evaluated first, so an exception leaves no entry with a false run number
    // behind. Adding a path again replaces its earlier number.
    m_named[name] = m_pRuns->Add(KanbunNative(name));
  } catch (...) {
  }
}

KANBUN_PICTURE CKanbunPictures::Draw(const std::u16string& path) {
  if (g_pLiving) {
    const auto named = g_pLiving->m_named.find(path);
    if (named != g_pLiving->m_named.end()) {
      // The number is copied out before erase makes the iterator invalid. The entry is gone even
      // if Take raises, so a second Draw of the path runs alone.
      const int nRun = named->second;
      g_pLiving->m_named.erase(named);
      return g_pLiving->Take(nRun);
    }
  }
  return DrawAlone(path);
}

KANBUN_PICTURE CKanbunPictures::Take(int nRun) {
  if (!FindOleServer(kKanbunClass)) throw COleDispatchException(CO_E_CLASSSTRING, u"class not served");
  OLE_SERVER_DATA data;
  std::string why;
  if (!m_pRuns->Take(nRun, &data, &why)) throw COleDispatchException(E_FAIL, u"the kunten editor drew no picture");
  return PictureOf(data.extent, data.pictureBytes);
}
