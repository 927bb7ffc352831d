/*
 * Appends an img element for each graphic, embedded object and formula of the sheet XML and puts
 * the picture behind it into the staged folder m_pPictures. The img comes first, its src is made
 * by PictureSource, and then the file is copied or drawn; drawn pictures pass through
 * WritePicture, which encodes them as PNG. The writers share m_nWriteError: once it is set no more
 * pictures are stored, though img elements are still appended.
 */
#include <QImage>

#include <cerrno>
#include <cstdio>

#include "convert/HtmlConverter.h"
#include "convert/PngPicture.h"
#include "model/Units.h"
#include "math/EditEditMath.h"
#include "math/FormulaBitmap.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/DomNamedNodeMap.h"
#include "platform/File.h"
#include "platform/OleClientItem.h"
#include "platform/OleItemRecord.h"
#include "platform/PainterBackend.h"
#include "platform/RegularFile.h"

namespace {

// The stem of D: up to its last ".", unless there is none or it is the first character.
std::u16string Stem(const std::u16string& data) {
  // "a.b.ole" gives "a.b", while ".ole" and "abc" come back whole.
  const size_t dot = data.find_last_of(u'.');
  return dot == std::u16string::npos || dot == 0 ? data : data.substr(0, dot);
}

// What the user reads when an object's file cannot be opened; at most 256 characters.
CStringW OpenFailureText(const CFileException& error) {
  const std::u16string path = WideFromPath(error.m_strFileName);
  std::u16string text;
  switch (error.m_cause) {
    case CFileException::fileNotFound: text = path + u" が見つかりませんでした。"; break;
    case CFileException::accessDenied: text = path + u" にアクセスできません。"; break;
    default: text = path + u" を開けませんでした。"; break;
  }
  return CStringW(text.substr(0, 256));
}

// The result is dropped: a source file that cannot be deleted fails nothing.
void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

}  // namespace

// Zero, the result of a success, changes nothing, so callers pass results straight in without
// testing them.
void CHtmlConverter::KeepPictureFailure(int nErrno) {
  if (!m_nWriteError) m_nWriteError = nErrno;
}

// The folder comes with the first picture that is meant for it, even one that is not drawn.
void CHtmlConverter::MakePicturesFolder() {
  if (!m_nWriteError) KeepPictureFailure(m_pPictures->Make());
}

void CHtmlConverter::WritePicture(const std::string& name, const QImage& image) {
  if (m_nWriteError) return;
  const QByteArray png = EncodePng8(image);
  // Empty bytes are the one sign of failure EncodePng8 gives, so ENOMEM stands for whatever went
  // wrong in it.
  if (png.isEmpty()) return KeepPictureFailure(ENOMEM);
  KeepPictureFailure(m_pPictures->Write(name, std::string_view(png.constData(), size_t(png.size()))));
}

std::u16string CHtmlConverter::PictureSource(const std::string& name) const {
  return WideFromPath(m_target.fname + ".files/" + name);
}

void CHtmlConverter::WriteGraphic(const CDomNode& graphic, CDomNode& dest) {
  CDomNode img = AppendElement(dest, u"img");
  std::u16string style;
  const CDomNamedNodeMap attributes = graphic.attributes();
  // The map is tested before length() is asked, so a null map just ends the loop.
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    const std::u16string name = attribute.nodeName();
    const std::u16string value = attribute.nodeValue();
    if (name == u"src") {
      // Only a file of the sheet's own folder is taken.
      if (!IsPlainFileName(value)) continue;
      const std::string file = PathFromWide(value);
      SetAttribute(img, u"src", PictureSource(file));
      const std::string source = m_xml.drive + m_xml.dir + file;
      MakePicturesFolder();
      if (!m_nWriteError) KeepPictureFailure(m_pPictures->Copy(source, file));
      // The source goes only while no picture has failed, and not when its path is that of the
      // file in m_strPicturesFolder: deleting it then would delete the picture itself.
      if (!m_nWriteError && m_bDelete && source != m_strPicturesFolder + "/" + file) RemoveFile(source);
    } else if (m_bVertical) {
      // On a vertical sheet the sides change places and other attributes are dropped: width 30mm
      // and height 20mm give "height:30mm; width:20mm; ".
      if (name == u"width") style += u"height:" + value + u"; ";
      if (name == u"height") style += u"width:" + value + u"; ";
    } else {
      style += name + u":" + value + u"; ";
    }
  }
  if (!style.empty()) SetAttribute(img, u"style", style);
}

BOOL CHtmlConverter::WriteObject(const CDomNode& object, CDomNode& dest) {
  CDomNode img = AppendElement(dest, u"img");
  std::u16string style;
  std::string source;
  std::string picture;
  bool bHasData = false;
  SIZE size{0, 0};
  const CDomNamedNodeMap attributes = object.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    const std::u16string name = attribute.nodeName();
    const std::u16string value = attribute.nodeValue();
    if (name == u"data") {
      // Only a file of the sheet's own folder is taken.
      if (!IsPlainFileName(value)) continue;
      bHasData = true;
      source = m_xml.drive + m_xml.dir + PathFromWide(value);
      MakePicturesFolder();
      // "fig.ole" gets the picture "figo.png", so the picture never takes the name of the object's
      // own file.
      picture = PathFromWide(Stem(value)) + "o.png";
      SetAttribute(img, u"src", PictureSource(picture));
      continue;
    }
    // Both sides are kept as numbers for drawing and also go into the style below, here without
    // the exchange that WriteGraphic makes on a vertical sheet.
    if (name == u"width") size.cx = ParseLength(CStringW(value));
    if (name == u"height") size.cy = ParseLength(CStringW(value));
    style += name + u":" + value + u"; ";
  }
  if (!style.empty()) SetAttribute(img, u"style", style);
  // Without an accepted data attribute the img keeps its style but has no src, and the caller goes
  // on.
  if (!bHasData) return TRUE;
  std::string record;
  if (const int failure = ReadRegularFile(source, kOleMaxRecordBytes, &record)) {
    ShowMessage(OpenFailureText(CFileException(CFileException::ErrnoToException(failure), source)));
    return FALSE;
  }
  // Converts the size in place from logical units to the pixels that DrawObjectPicture gives its
  // image.
  m_mapper.LPtoDPSize(&size);
  // A record that raises an archive or file exception yields no picture, but does not fail the
  // page; other exceptions pass through to the caller.
  try {
    CMemFile file(reinterpret_cast<const BYTE*>(record.data()), UINT(record.size()));
    COleClientItem item;
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar);
    DrawObjectPicture(item, picture, size);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  if (m_bDelete) RemoveFile(source);
  return TRUE;
}

// An object without width or height gets no picture.
void CHtmlConverter::DrawObjectPicture(COleClientItem& item, const std::string& name, SIZE size) {
  if (size.cx <= 0 || size.cy <= 0) return;
  QImage image(int(size.cx), int(size.cy), QImage::Format_RGB32);
  if (image.isNull()) return KeepPictureFailure(ENOMEM);
  // A new QImage has undefined pixels, so parts the object does not paint would show garbage
  // without this.
  image.fill(Qt::white);
  {
    // The inner block ends the drawing context before WritePicture reads the image.
    CDC dc(MakeImageBackend(&image));
    const RECT bounds{0, 0, size.cx, size.cy};
    item.Draw(&dc, &bounds, item.GetDrawAspect());
  }
  WritePicture(name, image);
}

// A formula that gives no picture leaves its img pointing at a missing file.
void CHtmlConverter::WriteMath(const CDomNode& math, CDomNode& dest) {
  CDomNode img = AppendElement(dest, u"img");
  MakePicturesFolder();
  char number[16];
  // With fname "test" and a count of 3 the picture is "test03m.png"; from 100 on the number simply
  // grows wider. The count moves on even if the formula gives no picture, so names are not used
  // twice.
  std::snprintf(number, sizeof number, "%02dm.png", m_nMathImageCount++);
  const std::string picture = m_target.fname + number;
  SetAttribute(img, u"src", PictureSource(picture));
  SetAttribute(img, u"style", u"vertical-align:middle;");
  CEditEditMath root;
  root.ImportMathML(math);
  const QImage image = RenderToBitmap(&root);
  if (!image.isNull()) WritePicture(picture, image);
}
