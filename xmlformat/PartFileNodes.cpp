#include "xmlformat/PartFileNodes.h"

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditPrint.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "model/FoBlockContainer.h"
#include "model/FoPageElements.h"
#include "platform/DomDocument.h"
#include "platform/DomNodeList.h"
#include "xmlformat/FoBlockWriters.h"
#include "xmlformat/FoTreeBuilder.h"
#include "xmlformat/FoWriteContext.h"
#include "xmlformat/FoWriterSupport.h"

namespace {

constexpr char kXslNamespace[] = "http://www.w3.org/1999/XSL/Transform";

// The part's own template and data element stand in for the sheet's, which each part has one of.
constexpr char16_t kScratch[] =
    u"<s xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:fo='http://www.w3.org/1999/XSL/Format'>"
    u"<xsl:template match='/print/dmon[1]/mon/dai'/><dai/></s>";

// The data the template copies whole into the layout: formulas, objects, numbers and points;
// the texts ("sp") only give their text.
long CopiedDataNodes(const CDomNode& data) {
  long count = 0;
  CDomNodeList children = data.childNodes();
  for (LONG i = 0; i < children.length(); ++i) {
    CDomNode child = children.item(i);
    if (child.nodeType() == NODE_ELEMENT && child.nodeName() != u"sp") count += child.CountElementsAndAttributes();
  }
  return count;
}

// The containers whose characters the writer gathers into runs, each of one format, line by line.
bool WritesRuns(const CQVXMLNode* container) {
  if (!container) return false;
  switch (container->m_nType) {
    case NTYPE_EDITSENTENCE:
    case NTYPE_EDITGAI:
    case NTYPE_EDITFLOAT:
    case NTYPE_EDITCELL:
    case NTYPE_EDITRUBYTEXT:
    case NTYPE_EDITRUBYBASE:
    case NTYPE_EDITCYUKAI:
    case NTYPE_EDITKASEN:
      return true;
    default:
      return false;
  }
}

bool IsPlainCharacter(const CQVXMLNode* node) { return node && node->m_nType == NTYPE_EDITCHAR; }

// A line's block; a kanbun block's inline container, its three blocks and its five mark runs.
constexpr long kLeastOfALineEnd = 1;
constexpr long kLeastOfAKanbunBlock = 9;

// A return mark's run writes its box's width as spacing, which a block not measured yet does not
// have: an edit is weighed before the sheet is laid out, and each such mark counts as written.
long ReturnMarksNotMeasured(const CQVXMLNode& node) {
  long count = 0;
  if (node.m_nType == NTYPE_EDITKAN) {
    const CEditKunten* box = static_cast<const CEditKan&>(node).GetKaeritenBox();
    if (box && box->m_nWidth == 0 && box->m_bNeedsMeasure) ++count;
  }
  for (const CQVXMLNode* child : node.m_arrChildren)
    if (child) count += ReturnMarksNotMeasured(*child);
  return count;
}

}  // namespace

bool JoinsAWrittenRun(const CQVXMLNode& character, const std::unordered_set<const CQVXMLNode*>& putIn) {
  if (!IsPlainCharacter(&character) || !WritesRuns(character.GetParent())) return false;
  const auto& self = static_cast<const CEditChar&>(character);
  for (const CQVXMLNode* beside : {character.GetPrevSibling(), character.GetNextSibling()})
    if (IsPlainCharacter(beside) && !putIn.count(beside) && self.IsSameFormat(*static_cast<const CEditNode*>(beside)))
      return true;
  return false;
}

PART_FILE_NODES LeastAddedToText(const CQVXMLNode& node) {
  long least = 0;
  if (node.m_nType == NTYPE_EDITKAN)
    least = kLeastOfAKanbunBlock;
  else if ((node.m_nType & NT_LINEBREAK) && !(node.m_nType & NT_MATH))
    least = kLeastOfALineEnd;
  return {least, least};
}

PART_FILE_NODES CountPartFileNodes(CEditPrint& sheet, CEditNode& part) {
  try {
    CFoFlow body;
    CFoTreeBuilder builder(&sheet);
    builder.SkipSideFiles();
    if (!builder.BuildFoPage(&sheet, &part, &body)) return {};
    // Only a child the writer cannot write builds no block container.
    auto* container = dynamic_cast<CFoBlockContainer*>(body.GetChildAt(0));
    if (!container) return {0, 0};
    CDomDocument doc;
    if (!doc.loadXML(kScratch)) return {};
    CDomNode root = doc.documentElement();
    CDomNode templ = root.childNodes().item(0);
    CDomNode data = root.childNodes().item(1);
    FO_ID_COUNTERS counters;
    FO_WRITE_CONTEXT c;
    c.document = doc;
    c.bVertical = sheet.m_nReserved0 != 0;
    c.node = container;
    c.dataParent = data;
    c.element = FoAppendDomElement(doc, templ, u"fo:block-container");
    c.counters = &counters;
    if (!FoWriteBlockContainer(c)) return {};
    const long unmeasured = ReturnMarksNotMeasured(part);
    return {templ.CountElementsAndAttributes() + data.CountElementsAndAttributes() + unmeasured,
            templ.CountElementsAndAttributes(kXslNamespace) + CopiedDataNodes(data) + unmeasured};
  } catch (...) {
    return {};
  }
}
