#pragma once
// Small sheet XML files for the converters: question data under "print" and a stylesheet whose
// flow calls one template per part, each template giving the part's XSL-FO.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "convert/XmlConverter.h"
#include "platform/AnsiCodePage.h"
#include "platform/DomEncoding.h"

namespace sheet_xml {

struct PART {
  std::string select;  // also the template's match pattern; "" adds no template
  std::string body;    // the XSL-FO the template gives
};

// Two majors with a body, answer field, answer and explanation each, three minors of the
// second, and four text boxes: every select path of the tests finds its node.
inline const char kQuestionData[] =
    "<dmon><mon><dai/><ran/><kai/><setsu/></mon></dmon>"
    "<dmon><mon><dai/><ran/><kai/><setsu/></mon><smon><dai/><kai/></smon><smon><dai/><kai/></smon>"
    "<smon><dai/><kai/></smon></dmon><gai/><gai/><gai/><gai/>";

inline std::string PageMasters(bool vertical) {
  const std::string mode = vertical ? " writing-mode=\"tb-rl\"" : "";
  return "<fo:layout-master-set><fo:simple-page-master master-name=\"BodyPage\" page-width=\"210mm\"" + mode +
         "/></fo:layout-master-set>";
}

// flowExtra goes at the end of the flow, staticContent before it.
inline std::string SheetXml(const std::vector<PART>& parts, const std::string& masters,
                            const std::string& flowExtra = std::string(),
                            const std::string& staticContent = std::string()) {
  std::string flow;
  std::string templates;
  for (const PART& part : parts) {
    flow += "<xsl:apply-templates select=\"" + part.select + "\"/>";
    if (part.body.empty()) continue;
    std::string match = part.select;
    if (!match.empty() && match.front() == '{') match = match.substr(1, match.size() - 2);
    templates += "<xsl:template match=\"" + match + "\">" + part.body + "</xsl:template>";
  }
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><print>") + kQuestionData +
         "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
         "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\">"
         "<xsl:template match=\"/\"><fo:root>" +
         masters + "<fo:page-sequence master-reference=\"BodyPage\">" + staticContent +
         "<fo:flow flow-name=\"xsl-region-body\">" + flow +
         flowExtra + "</fo:flow></fo:page-sequence></fo:root></xsl:template>" + templates +
         "</xsl:stylesheet></print>";
}

inline std::string SheetXml(const std::vector<PART>& parts, bool vertical = false) {
  return SheetXml(parts, PageMasters(vertical));
}

// One part's block container around its XSL-FO.
inline std::string Part(const std::string& content, const std::string& attributes = std::string()) {
  return "<fo:block-container" + attributes + ">" + content + "</fo:block-container>";
}

inline std::string Block(const std::string& content) { return "<fo:block>" + content + "</fo:block>"; }

// A name field as the sheet writer puts it before the flow: a block container of its own.
inline const char kNameField[] =
    "<fo:static-content flow-name=\"kimei-region\"><fo:block-container><fo:block>名前</fo:block>"
    "</fo:block-container></fo:static-content>";

inline std::string Foreign(const std::string& content) {
  return "<fo:instream-foreign-object>" + content + "</fo:instream-foreign-object>";
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A converter's messages, in order.
inline void RecordMessages(CXmlConverter& converter, std::vector<std::u16string>* messages) {
  converter.SetMessageSink([messages](const CStringW& text) { messages->push_back(text.str()); });
}

}  // namespace sheet_xml
