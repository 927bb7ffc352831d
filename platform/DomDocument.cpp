/*
 * Implements the document handle on top of a shared CDomOwner, which holds the libxml2 tree, its
 * encoding and the last parse error. Loading parses first and then hands the whole result to the
 * owner; the create calls check their text, make a detached node and register it with the owner.
 * Nodes handed out carry the owner with them, so they share its state with the document.
 */
#include "platform/DomDocument.h"

#include <libxml/tree.h>

#include <QFile>
#include <QString>
#include <new>

#include "platform/DomEncoding.h"
#include "platform/DomException.h"
#include "platform/DomOwner.h"
#include "platform/DomParser.h"
#include "platform/DomSelect.h"
#include "platform/DomSerializer.h"
#include "platform/FileErrorText.h"
#include "platform/WholeFile.h"

namespace {

// Rejects empty names, characters XML forbids and anything but a qualified name; the 0 tells
// libxml2 not to allow surrounding spaces.
std::string CheckedName(std::u16string_view name) {
  std::string utf8 = Utf16ToUtf8(name);
  if (name.empty() || !IsXmlText(name) || xmlValidateQName(BAD_CAST utf8.c_str(), 0) != 0)
    throw CDomException(DOM_E_INVALIDARG, u"Not a valid XML name: \"" + std::u16string(name) + u"\"");
  return utf8;
}

std::string CheckedText(std::u16string_view text) {
  if (!IsXmlText(text)) throw CDomException(DOM_E_INVALIDARG, u"The text holds a character that XML does not allow.");
  return Utf16ToUtf8(text);
}

// Replaces the document after a failed parse as well, so old content does not survive a failed
// load.
bool Apply(CDomOwner& owner, DomParseResult result) {
  bool loaded = result.doc != nullptr;
  owner.ReplaceDocument(result.doc, std::move(result.encoding), result.declared);
  owner.SetParseError(std::move(result.error));
  return loaded;
}

}  // namespace

CDomDocument::CDomDocument() : m_owner(std::make_shared<CDomOwner>()) {}

bool CDomDocument::load(std::u16string_view path) { return Apply(*m_owner, ParseXmlFile(path)); }

bool CDomDocument::loadXML(std::u16string_view xml) { return Apply(*m_owner, ParseXmlText(xml)); }

CDomParseError CDomDocument::parseError() const { return m_owner->ParseError(); }

void CDomDocument::setProperty(std::u16string_view name, std::u16string_view value) {
  if (name == u"SelectionLanguage") {
    if (value != u"XPath") throw CDomException(DOM_E_INVALIDARG, u"Only XPath selections are supported.");
  } else if (name == u"SelectionNamespaces") {
    m_owner->SetSelectionNamespaces(ParseSelectionNamespaces(value));
  } else {
    throw CDomException(DOM_E_INVALIDARG, u"Unknown property: " + std::u16string(name));
  }
}

std::string CDomDocument::xmlBytes() const {
  bool declared = m_owner->Declared();
  // An encoding counts only if the document had a declaration; otherwise UTF-8 is used.
  std::string encoding = declared && !m_owner->Encoding().empty() ? m_owner->Encoding() : "UTF-8";
  return SerializeDom(m_owner->Document(), encoding, declared);
}

void CDomDocument::save(std::u16string_view path) const {
  // Serialised in full before the file is touched, so an exception there leaves an existing file
  // as it was.
  const std::string bytes = xmlBytes();
  const QString name = QString::fromUtf16(path.data(), qsizetype(path.size()));
  // What the user reads after the file's own name.
  if (const int failure = WriteWholeFile(QFile::encodeName(name).toStdString(), bytes))
    throw CDomException(DOM_E_FAIL, FileErrorText(failure));
}

CDomNode CDomDocument::documentElement() const {
  return CDomNode(m_owner, xmlDocGetRootElement(m_owner->Document()));
}

CDomNode CDomDocument::createElement(std::u16string_view tagName) {
  std::string name = CheckedName(tagName);
  return Adopted(xmlNewDocNode(m_owner->Document(), nullptr, BAD_CAST name.c_str(), nullptr));
}

CDomNode CDomDocument::createAttribute(std::u16string_view name) {
  std::string checked = CheckedName(name);
  return Adopted(reinterpret_cast<xmlNode*>(xmlNewDocProp(m_owner->Document(), BAD_CAST checked.c_str(), nullptr)));
}

CDomNode CDomDocument::createTextNode(std::u16string_view data) {
  // The temporary string lives until the call ends, and libxml2 makes its own copy of the text.
  return Adopted(xmlNewDocText(m_owner->Document(), BAD_CAST CheckedText(data).c_str()));
}

CDomNode CDomDocument::createCDATASection(std::u16string_view data) {
  std::string text = CheckedText(data);
  // The length is in UTF-8 bytes, not UTF-16 units.
  return Adopted(xmlNewCDataBlock(m_owner->Document(), BAD_CAST text.c_str(), int(text.size())));
}

// The cast works because libxml2's document and node structs begin with the same fields.
CDomDocument::operator CDomNode() const { return CDomNode(m_owner, reinterpret_cast<xmlNode*>(m_owner->Document())); }

// A null node means libxml2 could not allocate it. The new node has no parent yet, so it is
// recorded with the owner before a handle goes out.
CDomNode CDomDocument::Adopted(xmlNode* node) {
  if (!node) throw std::bad_alloc();
  m_owner->AddOrphan(node);
  return CDomNode(m_owner, node);
}
