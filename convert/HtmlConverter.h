#pragma once
// The HTML export: the XSL-FO document that Convert leaves becomes one html element, saved as
// XML in UTF-16, with divisions, spans, ruby, sub- and superscripts and, on a horizontal
// sheet, tables. Pictures are copied, and embedded objects and formulas drawn as PNG files,
// into the folder "<name>.files" beside the HTML file. The page and its pictures are put in
// place together: a picture that cannot be written fails the page, and a failed export leaves
// the previous page and pictures folder as they were.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/XmlConverter.h"
#include "model/CoordMapper.h"
#include "platform/DomNodeList.h"
#include "platform/StagedFolder.h"

class COleClientItem;
class QImage;

class CHtmlConverter : public CXmlConverter {
 public:
  CHtmlConverter();
  ~CHtmlConverter() override;

  // Writes the HTML file at target (UTF-8) and its pictures; with bDelete the sheet XML and
  // the side files it names are deleted as they are used. Only after a good Convert.
  BOOL Write(const std::string& target, BOOL bDelete);

 private:
  BOOL WritePage(const std::filesystem::path& page);
  // FALSE when the visit failed: what it appended stays, the rest of its subtree is left out.
  BOOL WriteElement(const CDomNode& element, CDomNode& dest);
  BOOL WriteChildren(const CDomNode& source, CDomNode& dest);
  BOOL WriteChildren(const CDomNodeList& children, LONG nFrom, CDomNode& dest);
  void WriteByCode(int code, const CDomNode& element, CDomNode& dest, const std::u16string& id,
                   const std::u16string& style, int shift);
  void WriteInlineContainer(const CDomNode& element, CDomNode& dest, const std::u16string& id);
  void WriteTableCell(const CDomNode& element, CDomNode& dest, const std::u16string& style);
  void WriteFloat(const CDomNode& element, CDomNode& dest);
  void WriteBlock(const CDomNode& element, CDomNode& dest);
  BOOL WriteForeignObject(const CDomNode& element, CDomNode& dest);
  CDomNode AppendElement(CDomNode& dest, const char16_t* name);
  CDomNode AppendNumberSpan(CDomNode& dest, const CStringW& text, BOOL bMincho);
  void SetAttribute(CDomNode& element, const char16_t* name, const std::u16string& value);

  // Pictures, objects and formulas.
  void WriteGraphic(const CDomNode& graphic, CDomNode& dest);
  // FALSE when the object's file could not be opened: the rest of the instream object is left.
  BOOL WriteObject(const CDomNode& object, CDomNode& dest);
  void DrawObjectPicture(COleClientItem& item, const std::string& name, SIZE size);
  void WriteMath(const CDomNode& math, CDomNode& dest);
  void MakePicturesFolder();
  void WritePicture(const std::string& name, const QImage& image);
  // The first failure of a picture fails the page; the pictures after it are not written.
  void KeepPictureFailure(int nErrno);
  std::u16string PictureSource(const std::string& name) const;

  CONVERT_PATH m_target;
  std::string m_strPicturesFolder;
  std::unique_ptr<CStagedFolder> m_pPictures;  // while Write runs
  CDomDocument m_domHtml;
  CCoordMapper m_mapper;
  // The floats before a block that opens with a question number, written after the number.
  std::vector<CDomNode> m_heldFloats;
  // Set while the number they follow is written: it floats ahead of them.
  bool m_bFloatingNumber = false;
};
