#include "kunten-editor/doc/KuntenText.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenTextWriter.h"
#include "model/EditCR.h"
#include "model/FoBlockContainer.h"
#include "model/FoNode.h"
#include "model/NodeTypes.h"
#include "model/XmlElementTable.h"
#include "platform/AnsiCodePage.h"
#include "platform/DomDocument.h"
#include "platform/DomParseError.h"
#include "platform/DomShapeCheck.h"
#include "platform/OleServerChannel.h"
#include "xmlformat/FoDomReader.h"
#include "xmlformat/FoLayoutImport.h"

namespace {

constexpr int kPartChildren = 2000;
constexpr int kPieceChildren = 500;  // a long line's pieces, whose text is measured
// A passage's text is at most what the container keeps of an object, and no element takes fewer
// bytes than "<fo:root/>": no text within that size has more elements than this, so every
// passage the editor hands over reads back.
constexpr long kLeastElementBytes = 10;
constexpr DOM_SHAPE_LIMITS kPassageShape{kXmlShapeLimits.nAttributes, kXmlShapeLimits.nDepth, kXmlShapeLimits.nNodes,
                                         long(kOleMaxNativeBytes / kLeastElementBytes),
                                         kXmlShapeLimits.nDefaultedValues};
static_assert(kPassageShape.nElements <= kXmlShapeLimits.nElements);
constexpr char16_t kFoNamespace[] = u"xmlns:fo='http://www.w3.org/1999/XSL/Format'";

void SetWhy(CStringW* pWhy, const char16_t* why) {
  if (pWhy) *pWhy = CStringW(why);
}

// Formulas, question numbers, points, objects and pictures are not read back.
void DropUnreadNodes(CQVXMLNode* node) {
  std::vector<CQVXMLNode*> dropped;
  for (CQVXMLNode* child : node->m_arrChildren) {
    if (!child) continue;
    if (child->m_nType == XE_FO_INSTREAM_FOREIGN_OBJECT || child->m_nType == XE_FO_EXTERNAL_GRAPHIC)
      dropped.push_back(child);
    else
      DropUnreadNodes(child);
  }
  for (CQVXMLNode* child : dropped) {
    node->RemoveChild(child);
    delete child;
  }
}

BOOL IsConverted(const CDomDocument& doc) {
  try {
    CDomNode id = doc.selectSingleNode(u"//fo:block-container/@id");
    return id && id.nodeValue().find(u"converted") != std::u16string::npos;
  } catch (...) {
    return FALSE;
  }
}

// The empty run that ends a written line carries the line end's format, which the block reader
// leaves out; the passage's own line ends follow its own blocks one to one.
void RestoreLineEndFormats(const CQVXMLNode* container, CEditKanSentence& root) {
  std::vector<const CFoNode*> endRuns;
  for (const CQVXMLNode* child : container->m_arrChildren) {
    if (!child || child->m_nType != XE_FO_BLOCK) continue;
    const CQVXMLNode* last = child->GetChildCount() > 0 ? child->GetChildAt(child->GetChildCount() - 1) : nullptr;
    const bool emptyRun = last && last->m_nType == XE_FO_INLINE && last->m_strText.IsEmpty();
    endRuns.push_back(emptyRun ? dynamic_cast<const CFoNode*>(last) : nullptr);
  }
  size_t k = 0;
  for (int i = 0; i < root.GetChildCount() && k < endRuns.size(); ++i) {
    auto* lineEnd = dynamic_cast<CEditCR*>(root.GetEditChildAt(i));
    if (!lineEnd || lineEnd->m_nType != NTYPE_EDITCR) continue;
    if (endRuns[k]) lineEnd->CopyPropsFromFo(endRuns[k]);
    ++k;
  }
}

// The first block container's size and content go into the passage; other children of the
// root are not part of a kunten text.
void ImportPassage(CQVXMLNode* foRoot, CEditKanSentence& root) {
  CFoLayoutImport importer(nullptr, nullptr, FALSE);
  for (CQVXMLNode* child : foRoot->m_arrChildren) {
    auto* container = dynamic_cast<CFoBlockContainer*>(child);
    if (!container) continue;
    root.m_nWidth = container->m_nWidth;
    root.m_nHeight = container->m_nHeight;
    importer.ImportFoLayout(container, &root);
    RestoreLineEndFormats(container, root);
    return;
  }
}

// A part takes at least kPartChildren of the passage's children and ends after a line end, or
// with the passage.
int PartEnd(const CEditKanSentence& root, int first) {
  const int count = root.GetChildCount();
  int end = std::min(count, first + kPartChildren);
  while (end < count) {
    const CQVXMLNode* last = root.GetChildAt(end - 1);
    if (last && (last->m_nType & NT_CHARACTER) && (last->m_nType & NT_LINEBREAK)) break;
    ++end;
  }
  return end;
}

// The text's FO nodes; its XML document is gone before the passage is built from them.
std::unique_ptr<CQVXMLNode> ReadFoTree(std::string_view bytes, BOOL* pConverted, CStringW* pMessage) {
  const size_t start = bytes.find('<');
  if (start == std::string_view::npos) return nullptr;
  const DOM_SHAPE_ERROR shape = CheckXmlShape(bytes.substr(start), kPassageShape);
  if (!shape.reason.empty()) {
    *pMessage = CStringW(CDomParseError(kXmlShapeErrorCode, shape.nLine, shape.nColumn, shape.reason).Message());
    return nullptr;
  }
  CDomDocument doc;
  if (!doc.loadXML(AnsiToWide(bytes.substr(start)))) {
    *pMessage = CStringW(doc.parseError().Message());
    return nullptr;
  }
  doc.setProperty(u"SelectionLanguage", u"XPath");
  doc.setProperty(u"SelectionNamespaces", kFoNamespace);
  *pConverted = IsConverted(doc);
  return std::unique_ptr<CQVXMLNode>(CreateFoNodeFromDom(doc.documentElement(), true));
}

void EndWithLineEnd(CEditKanSentence& root) {
  const CQVXMLNode* last = root.GetChildCount() > 0 ? root.GetChildAt(root.GetChildCount() - 1) : nullptr;
  if (!last || !(last->m_nType & NT_LINEBREAK)) root.AppendLineEnd();
}

}  // namespace

namespace {

// The limit in the text follows the limit the passage is checked against.
CStringW TooManyBlocks() {
  const std::string limit = std::to_string(CKuntenText::kMaxBlocks);
  return CStringW(u"文章の漢字が多すぎて、シートで表示できません。漢字は " + std::u16string(limit.begin(), limit.end()) +
                  u" 字までです。文章をいくつかに分けてください。");
}

int CountBlocksUnder(const CQVXMLNode& node) {
  int count = 0;
  for (const CQVXMLNode* child : node.m_arrChildren)
    if (child) count += (child->m_nType == NTYPE_EDITKAN ? 1 : 0) + CountBlocksUnder(*child);
  return count;
}

}  // namespace

int CKuntenText::CountBlocks(const CEditKanSentence& root) { return CountBlocksUnder(root); }

BOOL CKuntenText::Store(CEditKanSentence& root, std::string& bytes, CStringW* pWhy, size_t nMaxBytes) {
  bytes.clear();
  const bool bLimited = nMaxBytes != std::string::npos;
  if (bLimited && CountBlocks(root) > kMaxBlocks) {
    if (pWhy) *pWhy = TooManyBlocks();
    return FALSE;
  }
  try {
    CKuntenTextWriter writer(root);
    writer.m_nMaxBytes = nMaxBytes;
    int first = 0;
    do {
      const int end = PartEnd(root, first);
      // A long line is built whole: first found to fit, piece by piece.
      if (bLimited && end - first > kPartChildren && !writer.MayFit(root, first, end, kPieceChildren, pWhy))
        return FALSE;
      if (!writer.AddPart(root, first, end, pWhy)) return FALSE;
      first = end;
    } while (first < root.GetChildCount());
    bytes = writer.TakeText();
    // What goes to the container must read back.
    if (!bLimited || CheckXmlShape(bytes, kPassageShape).reason.empty()) return TRUE;
    SetWhy(pWhy, kKuntenTextTooLarge);
  } catch (const std::bad_alloc&) {
    SetWhy(pWhy, u"メモリーが足りません。ほかのプログラムを閉じてから、もう一度お試しください。");
  } catch (...) {
    SetWhy(pWhy, kKuntenTextNotWritten);
  }
  bytes.clear();
  return FALSE;
}

KUNTEN_TEXT CKuntenText::Load(std::string_view bytes) {
  KUNTEN_TEXT result;
  try {
    BOOL converted = FALSE;
    std::unique_ptr<CQVXMLNode> tree = ReadFoTree(bytes, &converted, &result.message);
    if (!tree || tree->m_nType != XE_FO_ROOT) return result;
    DropUnreadNodes(tree.get());
    auto root = std::make_unique<CEditKanSentence>();
    ImportPassage(tree.get(), *root);
    EndWithLineEnd(*root);
    result.root = std::move(root);
    result.bConverted = converted;
  } catch (...) {
    result.root.reset();
    result.bConverted = FALSE;
  }
  return result;
}
