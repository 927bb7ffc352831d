/*
 * Turns a sheet document into a filled CEditPrint. The load methods parse a file or a string and
 * pass the document to ParsePrintXml, which runs Parse and turns what it throws into FALSE and an
 * error text. Parse keeps a fixed order: search texts and ids come from the source document, which
 * ReadLayout then overwrites with the transformation's result; the import makes the parts from
 * that layout, and the question steps work on those parts. Messages, warnings and flags stay in
 * the reader and describe the last read.
 */
#include "xmlformat/SheetReader.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "elements/QuestionPartIndex.h"
#include "elements/QuestionParts.h"
#include "model/AttributeReader.h"
#include "model/FoFlowElements.h"
#include "model/FoPageElements.h"
#include "model/GdiCache.h"
#include "model/XmlElementTable.h"
#include "model/XslElements.h"
#include "platform/DomEncoding.h"
#include "platform/DomException.h"
#include "platform/DomParser.h"
#include "platform/DomNamedNodeMap.h"
#include "xmlformat/FoDomReader.h"
#include "xmlformat/FoLayoutImport.h"
#include "xmlformat/QuestionIdText.h"
#include "xmlformat/XmlResources.h"

namespace {

constexpr char16_t kXslNamespace[] = u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'";
constexpr char16_t kFoNamespace[] = u"xmlns:fo='http://www.w3.org/1999/XSL/Format'";
constexpr char16_t kFallbackPath[] = u"/print/dmon[1]/mon/dai";

// Why the sheet cannot be read, for the user.
class CReadFailure {
 public:
  // Thrown from the steps below Parse and caught in ParsePrintXml, where the text becomes
  // m_strError.
  explicit CReadFailure(std::u16string why) : m_why(std::move(why)) {}
  const std::u16string& Why() const { return m_why; }

 private:
  std::u16string m_why;
};

// Where the parser stopped, in the user's words.
std::u16string PlaceOfError(const char16_t* what, const CDomParseError& error) {
  if (error.line() <= 0) return what + std::u16string(u"が正しくありません");
  return what + std::u16string(u"の") + Utf8ToUtf16(std::to_string(error.line())) + u"行目、" +
         Utf8ToUtf16(std::to_string(error.linepos())) + u"文字目に誤りがあります";
}

// Drops spaces and line ends anywhere in the text, not just at its ends, so "AB C\r\n" gives
// "ABC". Tabs and full-width spaces stay.
std::u16string WithoutBlanks(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u' ' && c != u'\r' && c != u'\n') out += c;
  return out;
}

std::u16string TextOf(const CDomNode& node) { return node ? node.text() : std::u16string(); }

// Null passes through unchanged; LoadXmlString then parses an empty text in its place.
const char16_t* SkipByteOrderMark(const char16_t* xml) { return xml && *xml == 0xFEFF ? xml + 1 : xml; }

// 1 to 4 for exactly those texts, else 0.
int ReadFieldSequence(const CDomDocument& doc) {
  CDomNode root = doc.documentElement();
  CDomNamedNodeMap attributes = root ? root.attributes() : CDomNamedNodeMap();
  int sequence = 0;
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    if (attribute.nodeName() != u"field-sequence") continue;
    std::u16string value = attribute.nodeValue();
    // "3" gives 3, while "5", "03" and an empty value give 0.
    sequence = value.size() == 1 && value[0] >= u'1' && value[0] <= u'4' ? value[0] - u'0' : 0;
  }
  return sequence;
}

// Size and margins are written turned for vertical writing; the model holds them unturned.
void TurnPageBack(CEditPrint* pPrint) {
  SIZE size;
  pPrint->GetPageSize(&size);
  // Width and height change places: 297 wide by 210 high becomes 210 wide by 297 high.
  SIZE turned{size.cy, size.cx};
  pPrint->SetPageSize(&turned);
  RECT m;
  pPrint->GetMargins(&m);
  // RECT is filled in the order left, top, right, bottom, so each margin moves round by one side:
  // left 1, top 2, right 3, bottom 4 become left 4, top 1, right 2, bottom 3.
  RECT margins{m.bottom, m.left, m.top, m.right};
  pPrint->SetMargins(&margins);
}

}  // namespace

CSheetReader::CSheetReader(CFoItemFactory* pItems) : m_pItems(pItems) {}

BOOL CSheetReader::LoadDefaultPrint(CEditPrint* pPrint, BOOL bVerticalMode) {
  std::u16string text;
  if (!LoadXmlResource(bVerticalMode ? IDR_XML_NEW_VERTICAL : IDR_XML_NEW_HORIZONTAL, text)) return FALSE;
  return LoadXmlString(pPrint, text.c_str(), "");
}

BOOL CSheetReader::LoadXmlFile(CEditPrint* pPrint, const char* pszPath) {
  Reset();
  CDomDocument doc;
  BOOL bLoaded = FALSE;
  try {
    // Bad XML comes back as a FALSE result and goes on to LoadParsed, which can tell its place; an
    // exception ends here with a general text.
    bLoaded = doc.load(Utf8ToUtf16(std::string_view(pszPath ? pszPath : "")));
  } catch (...) {
    m_strError = u"ファイルを読み込めません";
    return FALSE;
  }
  return LoadParsed(pPrint, doc, bLoaded, pszPath);
}

BOOL CSheetReader::LoadXmlString(CEditPrint* pPrint, const char16_t* pszXml, const char* pszDocPath) {
  Reset();
  CDomDocument doc;
  BOOL bLoaded = FALSE;
  try {
    const char16_t* xml = SkipByteOrderMark(pszXml);
    bLoaded = doc.loadXML(xml ? xml : u"");
  } catch (...) {
    m_strError = u"シートの文字列を読み込めません";
    return FALSE;
  }
  return LoadParsed(pPrint, doc, bLoaded, pszDocPath);
}

BOOL CSheetReader::LoadParsed(CEditPrint* pPrint, CDomDocument& doc, BOOL bLoaded, const char* pszPath) {
  if (!bLoaded) {
    // A document past the parser's bounds is reported without a line and position; other parse
    // errors carry them. The sheet is not touched in either case.
    m_bTooLarge = IsXmlTooLargeError(doc.parseError());
    m_arrMessages.emplace_back(doc.parseError().Message());
    m_strError = m_bTooLarge ? CStringW(u"シートが大きすぎます") : CStringW(PlaceOfError(u"XML", doc.parseError()));
    return FALSE;
  }
  pPrint->SetPathName(pszPath);
  return ParsePrintXml(pPrint, doc);
}

BOOL CSheetReader::ParsePrintXml(CEditPrint* pPrint, CDomDocument& doc) {
  // Callers may come here directly with a document they parsed themselves, so the state of an
  // earlier read is cleared here too.
  Reset();
  if (!pPrint) return FALSE;
  // Parse changes this global part of the way through, so the old value is kept for the failure
  // path. After success the new sheet's direction stays in force.
  const int bSavedVertical = g_bVerticalWriting;
  try {
    Parse(pPrint, doc);
    return TRUE;
  } catch (const CReadFailure& failure) {
    // m_bTooLarge is left alone here, as Transform may have set it before it threw.
    m_strError = CStringW(failure.Why());
  } catch (const CDomException& error) {
    // Out of memory from the DOM layer stands for a bound that was passed and sets the flag; a
    // plain bad_alloc below is told as lack of memory and does not.
    m_bTooLarge = error.Error() == DOM_E_OUTOFMEMORY;
    m_strError = m_bTooLarge ? u"シートが大きすぎます" : u"スタイルシートを処理できません";
  } catch (const std::bad_alloc&) {
    m_strError = u"メモリが足りません";
  } catch (...) {
    m_strError = u"シートを読み込めません";
  }
  // The sheet that stays open keeps its direction.
  g_bVerticalWriting = bSavedVertical;
  // ReadSearchTexts may have set this before a later step failed. What Parse has already stored in
  // pPrint is not undone.
  m_bHasSearchInfo = FALSE;
  if (m_strError.IsEmpty()) m_strError = u"シートを読み込めません";
  return FALSE;
}

// Each read reports on itself alone.
void CSheetReader::Reset() {
  m_arrMessages.clear();
  m_arrWarnings.clear();
  m_strError.Empty();
  m_bHasSearchInfo = FALSE;
  m_bTooLarge = FALSE;
}

void CSheetReader::Parse(CEditPrint* pPrint, CDomDocument& doc) {
  // Read now, as the attribute sits on the source root, which is gone once ReadLayout has put the
  // layout into doc.
  const int nFieldSequence = ReadFieldSequence(doc);
  doc.setProperty(u"SelectionLanguage", u"XPath");
  ReadSearchTexts(pPrint, doc);
  ReadQuestionIds(pPrint, doc);
  std::unique_ptr<CQVXMLNode> layout(ReadLayout(pPrint, doc));
  // The parse tree goes before the sheet's nodes are made: they take its memory, and none is
  // left free between them once the sheet is open.
  doc = CDomDocument();
  g_bVerticalWriting = pPrint->m_nReserved0;
  pPrint->m_kimeiran.BuildDefaultNameField();
  if (layout->m_nType != XE_FO_ROOT) Fail(u"ページの設定がfo:rootで始まっていません");
  ImportLayout(pPrint, layout.get(), pPrint->m_nReserved0);
  layout.reset();
  if (pPrint->m_nReserved0) TurnPageBack(pPrint);
  pPrint->m_nFieldSequence = nFieldSequence;
  // This and the following steps work on the parts that the import made, so they cannot move above
  // it.
  if (!pPrint->ReadPartPaths()) Fail(u"問題の部分がスタイルシートのパスと合いません");
  if (!pPrint->ApplyQuestionInfos()) Fail(u"問題IDを当てはめられません");
  CheckQuestionNumbers(pPrint);
  pPrint->TakeDefaultFonts();
  // Comes after CheckQuestionNumbers, since it finds the parts by the numbers checked there.
  AddPointsNodes(pPrint);
}

// The page layout from the stylesheet's transformation, with the body template and the
// writing direction.
CQVXMLNode* CSheetReader::ReadLayout(CEditPrint* pPrint, CDomDocument& doc) {
  doc.setProperty(u"SelectionLanguage", u"XPath");
  doc.setProperty(u"SelectionNamespaces", kXslNamespace);
  CDomNode stylesheet = doc.selectSingleNode(u"//xsl:stylesheet");
  if (!stylesheet) Fail(u"スタイルシートがありません");
  // The setting replaces the xsl declaration, so each query needs its own prefix put in force
  // first.
  doc.setProperty(u"SelectionNamespaces", kFoNamespace);
  // The body template must be taken while the stylesheet still stands in doc: Transform removes it
  // and then overwrites doc with the result, from which the writing direction is read.
  ReadBodyTemplate(pPrint, doc, stylesheet);
  std::unique_ptr<CQVXMLNode> layout(Transform(pPrint, doc, stylesheet));
  if (!layout) Fail(u"スタイルシートからページの設定ができません");
  pPrint->m_nReserved0 = ReadWritingDirection(doc);
  return layout.release();
}

// The names in these queries have no prefix, so they work before ReadLayout sets any namespace.
void CSheetReader::ReadSearchTexts(CEditPrint* pPrint, CDomDocument& doc) {
  const std::u16string progId = TextOf(doc.selectSingleNode(u"//SearchProgID"));
  pPrint->m_strSearchProgID = CStringW(WithoutBlanks(progId));
  m_bHasSearchInfo = !progId.empty();
  pPrint->m_strSearchInfo = CStringW(WithoutBlanks(TextOf(doc.selectSingleNode(u"//SearchInfo"))));
}

void CSheetReader::ReadQuestionIds(CEditPrint* pPrint, CDomDocument& doc) {
  // The element's presence decides the form, even when its text is empty. A sheet with neither
  // element reads as form 1 with an empty text.
  if (CDomNode ids2 = doc.selectSingleNode(u"//MondaiID2")) {
    pPrint->m_nMondaiIdForm = 2;
    ParseMondaiId2Text(CStringW(ids2.text()), pPrint->m_listMondaiInfo);
  } else {
    pPrint->m_nMondaiIdForm = 1;
    ParseMondaiIdText(CStringW(TextOf(doc.selectSingleNode(u"//MondaiID"))), pPrint->m_listMondaiInfo);
  }
}

// The stylesheet's flow; an older sheet without one reads as one call of its first template.
void CSheetReader::ReadBodyTemplate(CEditPrint* pPrint, CDomDocument& doc, const CDomNode& stylesheet) {
  // A path that begins with // searches from the document's root, so the first fo:flow of the
  // whole document is taken, not just one below the stylesheet.
  if (CDomNode flow = stylesheet.selectSingleNode(u"//fo:flow")) {
    std::unique_ptr<CQVXMLNode> body(CreateFoNodeFromDom(flow));
    auto* bodyFlow = dynamic_cast<CFoFlow*>(body.get());
    if (!bodyFlow) Fail(u"スタイルシートの本文を読み込めません");
    // body owns the node until its type is known, so that Fail frees it; from here the sheet takes
    // it over.
    body.release();
    pPrint->m_pBodyFlow.reset(bodyFlow);
    return;
  }
  doc.setProperty(u"SelectionNamespaces", kXslNamespace);
  // This path is relative: it finds a template that is a direct child of the stylesheet.
  CDomNode templ = stylesheet.selectSingleNode(u"xsl:template");
  if (!templ) Fail(u"スタイルシートに本文もテンプレートもありません");
  auto body = std::make_unique<CFoFlow>();
  auto* call = new CXslApplyTemplates();
  body->AppendChild(call);
  CDomNamedNodeMap attributes = templ.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    // The template's attributes, such as match, are handed to the call under their own names.
    SetAttribute(call, CStringW(attribute.nodeName()), CStringW(attribute.nodeValue()));
  }
  pPrint->m_pBodyFlow = std::move(body);
}

CQVXMLNode* CSheetReader::Transform(CEditPrint* pPrint, CDomDocument& doc, const CDomNode& stylesheet) {
  CDomNode root = doc.documentElement();
  // Cut out first, so that the transformation's input is the sheet's data without the stylesheet;
  // removed still holds the node.
  CDomNode removed = root ? root.removeChild(stylesheet) : CDomNode();
  if (!removed) Fail(u"スタイルシートを取り出せません");
  std::u16string result = doc.transformNode(removed);
  if (result.empty()) {
    // Two messages are kept for this failure: this heading, then the parser's own text.
    m_arrMessages.emplace_back(u"XSLTでのエラー");
    FailWithMessage(doc.parseError().Message(u"XSLT Error"), u"スタイルシートの実行でエラーが起きました");
  }
  if (!doc.loadXML(result)) {
    m_bTooLarge = IsXmlTooLargeError(doc.parseError());
    FailWithMessage(doc.parseError().Message(u"FO Parsing Error"),
                    m_bTooLarge ? u"シートが大きすぎます" : PlaceOfError(u"スタイルシートの結果", doc.parseError()));
  }
  CDomNode element = doc.documentElement();
  // The name is compared as text, prefix included. Another root, or none, is taken for a fragment
  // and put into the built-in page layout.
  if (element && element.nodeName() == u"fo:root") return CreateFoNodeFromDom(element);
  return ReadIntoPageSet(pPrint, doc);
}

// A transformation that gave a fragment: it becomes the first major question's text inside
// the bare page layout.
CQVXMLNode* CSheetReader::ReadIntoPageSet(CEditPrint* pPrint, CDomDocument& doc) {
  std::u16string text;
  if (!LoadXmlResource(IDR_XML_PAGE_LAYOUT, text)) Fail(u"ページの設定のひな形がありません");
  CDomDocument pageSet;
  if (!pageSet.loadXML(SkipByteOrderMark(text.c_str()))) FailWithMessage(pageSet.parseError().Message(u"XSL Parsing Error"), u"ページの設定のひな形を読み込めません");
  // The setting belongs to one document, so this new one needs it before the fo query.
  pageSet.setProperty(u"SelectionNamespaces", kFoNamespace);
  CDomNode flow = pageSet.selectSingleNode(u"//fo:flow");
  if (!flow) Fail(u"ページの設定のひな形に本文がありません");
  CDomNode fragment = doc.documentElement();
  if (fragment) flow.appendChild(fragment);
  CQVXMLNode* layout = CreateFoNodeFromDom(pageSet.documentElement());
  // ReadBodyTemplate has set the flow on both of its ways out, so it is there to be emptied. Its
  // content gives way to one call that selects the fixed path.
  pPrint->m_pBodyFlow->DeleteAllChildren();
  auto* call = new CXslApplyTemplates();
  call->m_strSelect = kFallbackPath;
  pPrint->m_pBodyFlow->AppendChild(call);
  return layout;
}

// 1 when the first page master writes top to bottom, right to left.
int CSheetReader::ReadWritingDirection(CDomDocument& doc) const {
  // Set again because ReadBodyTemplate leaves the xsl declaration in force when it falls back to a
  // template.
  doc.setProperty(u"SelectionNamespaces", kFoNamespace);
  CDomNode master = doc.selectSingleNode(u"//fo:simple-page-master");
  CDomNamedNodeMap attributes = master ? master.attributes() : CDomNamedNodeMap();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    if (attribute.nodeName() == u"writing-mode" && attribute.nodeValue() == u"tb-rl") return 1;
  }
  // No page master, no writing-mode or another value all count as horizontal.
  return 0;
}

void CSheetReader::ImportLayout(CEditPrint* pPrint, CQVXMLNode* pLayout, BOOL bVertical) {
  CFoLayoutImport import(pPrint, m_pItems, bVertical);
  BOOL ok = import.Import(pLayout, pPrint);
  // Taken before the result is looked at, so a refused layout still hands over its warnings.
  m_arrWarnings.insert(m_arrWarnings.end(), import.GetWarnings().begin(), import.GetWarnings().end());
  if (!ok) throw CReadFailure(import.GetError().str());
}

// Every question shows its points through a points node before its part's first line end.
void CSheetReader::AddPointsNodes(CEditPrint* pPrint) {
  // Points nodes go inside the parts: the root's children and their numbers stay as indexed.
  const CQuestionPartIndex index(*pPrint);
  for (int major = 1; major <= index.MajorCount(); ++major) {
    // Minor number 0 stands for the major question itself; its minor questions count from 1.
    CEditHaiten::GivePart(index.Find(major, 0, 0));
    for (int minor = 1; minor <= index.MinorCount(major); ++minor) {
      CEditSentence* part = index.Find(major, minor, 0);
      if (!part) continue;
      // A minor question of another form than FormSum is given its points too, but marked as not
      // visible before GivePart sees the part.
      if (part->m_haiten.m_nForm != HAITEN_INFO::FormSum) part->m_haiten.m_bVisible = 0;
      CEditHaiten::GivePart(part);
    }
  }
}

// Saving writes each question's data under its number and kind: the numbers must run from 1 to
// the count of questions, and no two parts share a number and kind, or the sheet could not be
// saved again.
void CSheetReader::CheckQuestionNumbers(CEditPrint* pPrint) {
  const CQuestionPartIndex index(*pPrint);
  const int nMajors = index.MajorCount();
  if (nMajors < 1) Fail(u"大問がありません");
  std::set<std::tuple<int, int, int>> numbered;
  // The parts are walked one by one, as a lookup by number returns a single part and could not
  // show that two share it.
  for (const CEditSentence* part : CollectParts(*pPrint)) {
    if (part->m_nKind < CEditSentence::KindQuestion || part->m_nKind > CEditSentence::KindExplanation) continue;
    // With 3 major questions and 4 minor ones in the second, 2-4 and 2-0 pass while 2-5 and 4-1
    // fail. The major number is tested first, so MinorCount is not asked about one out of range.
    if (part->m_nMajor < 1 || part->m_nMajor > nMajors || part->m_nMinor < 0 ||
        part->m_nMinor > index.MinorCount(part->m_nMajor))
      Fail(u"問題の番号が順に並んでいません");
    // second is false when the triple was there already. A question and an explanation may both be
    // numbered 2-1, but not two questions.
    if (!numbered.emplace(part->m_nMajor, part->m_nMinor, part->m_nKind).second)
      Fail(u"同じ番号と種類の部分が二つあります");
  }
}

void CSheetReader::Fail(const char16_t* why) { throw CReadFailure(why); }

void CSheetReader::FailWithMessage(const std::u16string& message, const std::u16string& why) {
  // Kept before the throw, as the exception carries why alone.
  m_arrMessages.emplace_back(message);
  throw CReadFailure(why);
}
