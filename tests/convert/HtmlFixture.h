#pragma once
// Runs the HTML export on a small sheet XML and reads the file back as a tree.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/HtmlConverter.h"
#include "platform/DomDocument.h"
#include "platform/DomNamedNodeMap.h"
#include "tests/convert/SheetXmlFixture.h"

namespace html_export {

// The tree in a compact form: elements with their attributes in order, texts, CDATA marked.
inline std::u16string Dump(const CDomNode& node) {
  if (node.nodeType() == NODE_TEXT) return node.nodeValue();
  if (node.nodeType() == NODE_CDATA_SECTION) return u"<![CDATA[" + node.nodeValue() + u"]]>";
  if (node.nodeType() != NODE_ELEMENT) return std::u16string();
  std::u16string text = u"<" + node.nodeName();
  const CDomNamedNodeMap attributes = node.attributes();
  for (LONG i = 0; i < attributes.length(); ++i)
    text += u" " + attributes.item(i).nodeName() + u"=\"" + attributes.item(i).nodeValue() + u"\"";
  text += u">";
  const CDomNodeList children = node.childNodes();
  for (LONG i = 0; i < children.length(); ++i) text += Dump(children.item(i));
  return text + u"</" + node.nodeName() + u">";
}

class HtmlExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_out.isValid());
    ASSERT_TRUE(m_temp.isValid());
    sheet_xml::RecordMessages(m_converter, &m_messages);
  }

  std::string TempPath(const std::string& name) const { return m_temp.filePath(QString::fromStdString(name)).toStdString(); }
  std::string OutPath(const std::string& name) const { return m_out.filePath(QString::fromStdString(name)).toStdString(); }

  // Converts the sheet XML written into the temporary folder and writes test.htm.
  BOOL Export(const std::string& xml, BOOL bDelete = FALSE) {
    sheet_xml::WriteFile(TempPath("test.tmp"), xml);
    return m_converter.Convert(TempPath("test.tmp")) && m_converter.Write(OutPath("test.htm"), bDelete);
  }

  // The html element of the written file as a compact tree; empty when it does not load.
  std::u16string Tree() const {
    CDomDocument document;
    if (!document.load(WideFromPath(OutPath("test.htm")))) return std::u16string();
    return Dump(document.documentElement());
  }

  QTemporaryDir m_temp;  // the private folder of the sheet XML and its side files
  QTemporaryDir m_out;   // where the user saves
  CHtmlConverter m_converter;
  std::vector<std::u16string> m_messages;
};

}  // namespace html_export
