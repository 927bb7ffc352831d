/*
 * Turns a sheet XML file into an XSL-FO document held in m_domFo, and formats the question numbers
 * and points for a walk over that document. Convert runs its stages in a fixed order: load, part
 * list, removal of the stylesheet, transformation, writing mode. The same DOM holds first the
 * sheet and then the result, so whatever is needed from the stylesheet must be read before
 * Transform. The part list lives on in m_pPrint, where m_nPartIndex selects the current part.
 */
#include "convert/XmlConverter.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "convert/DomAttributes.h"
#include "elements/EditPrint.h"
#include "model/NumberFormat.h"
#include "model/FoPageElements.h"
#include "model/XslElements.h"
#include "platform/DomException.h"
#include "platform/DomNamedNodeMap.h"
#include "xmlformat/FoDomReader.h"

namespace {

constexpr char16_t kXslNamespace[] = u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'";
constexpr char16_t kFoNamespace[] = u"xmlns:fo='http://www.w3.org/1999/XSL/Format'";

// A path step's kind, tested in this order as substrings.
int PartKindOfStep(const CStringW& step) {
  static constexpr struct {
    const char16_t* name;
    int kind;
  } kKinds[] = {{u"dai", CXslApplyTemplates::PartDai},
                {u"ran", CXslApplyTemplates::PartRan},
                {u"kai", CXslApplyTemplates::PartKai},
                {u"setsu", CXslApplyTemplates::PartSetsu},
                {u"gai", CXslApplyTemplates::PartGai}};
  // The first match wins, so a step containing both dai and kai gives PartDai; no match gives 0.
  for (const auto& kind : kKinds)
    if (step.Find(kind.name) >= 0) return kind.kind;
  return 0;
}

CStringW Formatted(const char16_t* format, int a, int b = 0, int c = 0) {
  CStringW text;
  text.Format(format, a, b, c);
  return text;
}

CStringW FullWidth(int n) {
  CStringW digits;
  FormatFullWidthNumber(n, digits, 1);
  return digits;
}

}  // namespace

// Synchronous loading makes load return after parsing, so LoadSheet can use its result and
// parseError at once.
CXmlConverter::CXmlConverter() { m_domFo.put_async(false); }

CXmlConverter::~CXmlConverter() = default;

const CQVXMLNode* CXmlConverter::GetPartList() const { return m_pPrint ? m_pPrint->m_pBodyFlow.get() : nullptr; }

BOOL CXmlConverter::Convert(const std::string& xmlPath) {
  try {
    if (xmlPath.empty()) return FALSE;
    // State left by an earlier run is cleared here; FindWritingMode only sets m_bVertical to TRUE
    // and relies on this reset.
    m_bVertical = FALSE;
    m_nPartIndex = 0;
    m_nFlowDepth = 0;
    m_bSheetXmlDeleted = false;
    m_xml = SplitConvertPath(xmlPath);
    if (!LoadSheet()) return FALSE;
    m_domFo.setProperty(u"SelectionLanguage", u"XPath");
    m_domFo.setProperty(u"SelectionNamespaces", kXslNamespace);
    const CDomNode stylesheet = m_domFo.selectSingleNode(u"//xsl:stylesheet");
    if (!stylesheet || !BuildPartList(stylesheet)) return FALSE;
    // Detaching the stylesheet leaves the rest of the document as the transformation's input,
    // while the returned node keeps the stylesheet usable.
    const CDomNode removed = m_domFo.documentElement().removeChild(stylesheet);
    if (!removed || !Transform(removed)) return FALSE;
    FindWritingMode();
    m_bDelete = FALSE;
    return TRUE;
  } catch (const std::exception&) {
    return FALSE;
  }
}

BOOL CXmlConverter::LoadSheet() {
  if (m_domFo.load(WideFromPath(m_xml.path))) return TRUE;
  ShowMessage(CStringW(m_domFo.parseError().Message()));
  return FALSE;
}

BOOL CXmlConverter::BuildPartList(const CDomNode& stylesheet) {
  if (!m_pPrint) return FALSE;
  m_domFo.setProperty(u"SelectionNamespaces", kFoNamespace);
  const CDomNode flow = stylesheet.selectSingleNode(u"//fo:flow");
  // A stylesheet without fo:flow is no failure; it has no parts to read.
  if (!flow) return TRUE;
  std::unique_ptr<CQVXMLNode> tree(CreateFoNodeFromDom(flow));
  auto* list = dynamic_cast<CFoFlow*>(tree.get());
  if (!list || list->GetChildCount() == 0) return FALSE;
  // Ownership moves only after the cast has succeeded; until then tree frees a node of another
  // type.
  tree.release();
  m_pPrint->m_pBodyFlow.reset(list);
  for (int i = 0; i < list->GetChildCount(); ++i) {
    CQVXMLNode* child = list->GetChildAt(i);
    if (!child) return FALSE;
    // Other children stay in the list, because CurrentPart looks parts up by child position.
    if (child->m_nType != XE_XSL_APPLY_TEMPLATES) continue;
    auto* part = dynamic_cast<CXslApplyTemplates*>(child);
    if (!part || !ReadPartPath(part)) return FALSE;
  }
  return TRUE;
}

BOOL CXmlConverter::ReadPartPath(CXslApplyTemplates* pPart) {
  CStringW path = pPart->m_strSelect;
  std::vector<CStringW> steps;
  SplitXPath(steps, path);
  // In a long path the second step holds the major index, the third the minor index if it contains
  // smon, and the fourth the kind. Without smon the minor number is 0, which PointsText treats as
  // a total.
  if (steps.size() >= 4) {
    pPart->m_nMajor = ParsePathIndex(steps[1]);
    pPart->m_nMinor = steps[2].Find(u"smon") >= 0 ? ParsePathIndex(steps[2]) : 0;
    pPart->m_nPartKind = PartKindOfStep(steps[3]);
    return TRUE;
  }
  // A shorter path is accepted only for a text box, and only its kind is set.
  if (steps.size() < 2 || steps[1].Find(u"gai") < 0) return FALSE;
  pPart->m_nPartKind = CXslApplyTemplates::PartGai;
  return TRUE;
}

// A stylesheet that fails to run counts as one that gave nothing: both show the XSLT message.
BOOL CXmlConverter::Transform(const CDomNode& stylesheet) {
  std::u16string result;
  CDomParseError error;
  try {
    result = m_domFo.transformNode(stylesheet);
    error = m_domFo.parseError();
  } catch (const CDomException& e) {
    error = CDomParseError(e.Error(), 0, 0, e.Description());
  }
  if (result.empty()) {
    ShowMessage(u"XSLTでのエラー");
    ShowMessage(CStringW(error.Message(u"XSLT Error")));
    return FALSE;
  }
  if (m_domFo.loadXML(result)) return TRUE;
  ShowMessage(CStringW(m_domFo.parseError().Message(u"FO Parsing Error")));
  return FALSE;
}

void CXmlConverter::FindWritingMode() {
  m_domFo.setProperty(u"SelectionNamespaces", kFoNamespace);
  const CDomNode master = m_domFo.selectSingleNode(u"//fo:simple-page-master");
  if (!master) return;
  const CDomNamedNodeMap attributes = master.attributes();
  // Only the first page master decides; a null attribute map ends the loop before its length is
  // read.
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    if (attribute.nodeName() == u"writing-mode" && attribute.nodeValue() == u"tb-rl") {
      m_bVertical = TRUE;
      return;
    }
  }
}

CXslApplyTemplates* CXmlConverter::CurrentPart() const {
  const CQVXMLNode* list = GetPartList();
  // The index advances with the block containers of the result, not with this list, so it is
  // checked against the list's end; a child that is no part also gives null.
  if (!list || m_nPartIndex < 0 || m_nPartIndex >= list->GetChildCount()) return nullptr;
  return dynamic_cast<CXslApplyTemplates*>(list->GetChildAt(m_nPartIndex));
}

CStringW CXmlConverter::MajorNumberText(const CXslApplyTemplates* pPart) const {
  if (!pPart) return CStringW();
  if (!m_bVertical) return Formatted(u"[%d]", pPart->m_nMajor);
  CStringW text;
  FormatKanjiNumber(pPart->m_nMajor, text, 1);
  return text;
}

CStringW CXmlConverter::MinorNumberText(const CXslApplyTemplates* pPart) const {
  if (!pPart) return CStringW();
  if (!m_bVertical) return Formatted(u"　(%d)", pPart->m_nMinor);
  return FullWidth(pPart->m_nMinor);
}

CStringW CXmlConverter::PointsText(const CDomNode& hai, const CXslApplyTemplates* pPart) const {
  if (!pPart) return CStringW();
  const int type = IntAttributeValue(hai, u"type");
  const int p1 = IntAttributeValue(hai, u"p1");
  const int p2 = IntAttributeValue(hai, u"p2");
  const int p3 = IntAttributeValue(hai, u"p3");
  if (m_bVertical) {
    switch (type) {
      case 1: return CStringW(u"(") + FullWidth(p3) + u"点)";
      case 2: return CStringW(u"(各") + FullWidth(p1) + u"点×" + FullWidth(p2) + u"=" + FullWidth(p3) + u"点)";
      case 3: return CStringW(u"(各") + FullWidth(p1) + u"点:計" + FullWidth(p3) + u"点)";
      case 4: return CStringW(pPart->m_nMinor > 0 ? u"(" : u"(計") + FullWidth(p3) + u"点)";
      default: return CStringW();
    }
  }
  // With p1 5, p2 4 and p3 20, type 2 gives (各5点×4=20点) and type 3 gives (各5点:計20点). Type 4 gives
  // (20点) for a part with a minor number and (計20点) for one without.
  switch (type) {
    case 1: return Formatted(u"(%d点)", p3);
    case 2: return Formatted(u"(各%d点×%d=%d点)", p1, p2, p3);
    case 3: return Formatted(u"(各%d点:計%d点)", p1, p3);
    case 4: return Formatted(pPart->m_nMinor > 0 ? u"(%d点)" : u"(計%d点)", p3);
    default: return CStringW();
  }
}

void CXmlConverter::DeleteSheetXmlIfAsked() {
  if (!m_bDelete || m_bSheetXmlDeleted || m_xml.path.empty()) return;
  std::remove(m_xml.path.c_str());
  // The flag is set whether or not the removal worked, so the file is tried once per Convert.
  m_bSheetXmlDeleted = true;
}

void CXmlConverter::ShowMessage(const CStringW& text) const {
  if (m_showMessage) m_showMessage(text);
}
