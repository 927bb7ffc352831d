#include <QImage>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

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
#include "platform/PainterBackend.h"

namespace fs = std::filesystem;

namespace {

// The stem of D: up to its last ".", unless there is none or it is the first character.
std::u16string Stem(const std::u16string& data) {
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

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

}  // namespace

// The folder beside the HTML file, made before the first file goes into it.
void CHtmlConverter::EnsurePicturesFolder() const {
  std::error_code error;
  if (fs::is_directory(m_strPicturesFolder, error)) return;
  if (!fs::create_directory(m_strPicturesFolder, error))
    throw std::runtime_error("the pictures folder cannot be made");
}

std::u16string CHtmlConverter::PictureSource(const std::string& name) const {
  return WideFromPath(m_target.fname + ".files/" + name);
}

void CHtmlConverter::WriteGraphic(const CDomNode& graphic, CDomNode& dest) {
  CDomNode img = AppendElement(dest, u"img");
  std::u16string style;
  const CDomNamedNodeMap attributes = graphic.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    const std::u16string name = attribute.nodeName();
    const std::u16string value = attribute.nodeValue();
    if (name == u"src") {
      // Only a file of the sheet's own folder is taken.
      if (!IsPlainFileName(value)) continue;
      const std::string file = PathFromWide(value);
      SetAttribute(img, u"src", PictureSource(file));
      EnsurePicturesFolder();
      const std::string source = m_xml.drive + m_xml.dir + file;
      const std::string target = m_strPicturesFolder + "/" + file;
      std::error_code error;
      if (source != target && fs::copy_file(source, target, fs::copy_options::overwrite_existing, error) && m_bDelete)
        RemoveFile(source);
    } else if (m_bVertical) {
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
  std::string target;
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
      EnsurePicturesFolder();
      const std::string picture = PathFromWide(Stem(value)) + "o.png";
      target = m_strPicturesFolder + "/" + picture;
      SetAttribute(img, u"src", PictureSource(picture));
      continue;
    }
    if (name == u"width") size.cx = ParseLength(CStringW(value));
    if (name == u"height") size.cy = ParseLength(CStringW(value));
    style += name + u":" + value + u"; ";
  }
  if (!style.empty()) SetAttribute(img, u"style", style);
  if (!bHasData) return TRUE;
  CFileException error(CFileException::none, source);
  CFile file;
  if (!file.Open(source.c_str(), CFile::modeRead, &error)) {
    ShowMessage(OpenFailureText(error));
    return FALSE;
  }
  m_mapper.LPtoDPSize(&size);
  try {
    COleClientItem item;
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar);
    DrawObjectPicture(item, target, size);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  file.Close();
  if (m_bDelete) RemoveFile(source);
  return TRUE;
}

// An object without width or height gets no picture.
void CHtmlConverter::DrawObjectPicture(COleClientItem& item, const std::string& target, SIZE size) const {
  if (size.cx <= 0 || size.cy <= 0) return;
  QImage image(int(size.cx), int(size.cy), QImage::Format_RGB32);
  if (image.isNull()) return;
  image.fill(Qt::white);
  {
    CDC dc(MakeImageBackend(&image));
    const RECT bounds{0, 0, size.cx, size.cy};
    item.Draw(&dc, &bounds, item.GetDrawAspect());
  }
  SavePng8(image, target);
}

void CHtmlConverter::WriteMath(const CDomNode& math, CDomNode& dest) {
  CDomNode img = AppendElement(dest, u"img");
  EnsurePicturesFolder();
  char number[16];
  std::snprintf(number, sizeof number, "%02dm.png", m_nMathImageCount++);
  const std::string picture = m_target.fname + number;
  SetAttribute(img, u"src", PictureSource(picture));
  SetAttribute(img, u"style", u"vertical-align:middle;");
  CEditEditMath root;
  root.ImportMathML(math);
  const QImage image = RenderToBitmap(&root);
  if (!image.isNull()) SavePng8(image, m_strPicturesFolder + "/" + picture);
}
