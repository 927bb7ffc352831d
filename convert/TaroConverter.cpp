/*
 * Writes a sheet into Ichitaro by sending macro commands through a dispatch driver. Convert sets
 * the document style, then writes the parts in order, then the name fields, which need the pages
 * to be there already because they are reached by page number. The steps record their progress in
 * a shared STAGE; an exception that leaves a step ends the conversion, and Convert logs what was
 * left out instead of passing it on.
 */
#include "convert/TaroConverter.h"

#include <vector>

#include "convert/ConvertProgress.h"
#include "convert/TaroCalls.h"
#include "convert/WriterRun.h"
#include "elements/EditPrint.h"
#include "model/EditContainer.h"
#include "model/FoIdCounters.h"
#include "model/NodeTypes.h"
#include "platform/OleDispatchException.h"

namespace {

constexpr char kConversion[] = "Ichitaro conversion:";

constexpr long M = -1;  // an omitted argument among whole numbers that are never negative

// Longs({0, M, 1}) gives 0, an omitted argument and 1, keeping the positions of the command's
// parameters.
std::vector<COleVariant> Longs(std::initializer_list<long> values) {
  std::vector<COleVariant> args;
  for (long value : values) args.push_back(value == M ? TaroMissing() : TaroLong(value));
  return args;
}

void Call(COleDispatchDriver& lib, const char* pszCommand, const std::vector<COleVariant>& args) {
  lib.InvokeMethod(pszCommand, args);
}

// The paper of the bands, or null for a page that fits none. A vertical sheet's portrait page
// goes out with the landscape name.
const char16_t* PaperName(BOOL bVertical, LONG nWidth, LONG nHeight) {
  // Sides are in hundredths of a millimetre. A vertical sheet 21000 wide and 29700 high has nLong
  // 29700 and nShort 21000, so it falls in the A4 band and takes the landscape name; the same page
  // on a horizontal sheet takes the portrait name.
  const BOOL bLongWidth = bVertical ? !(nHeight > nWidth) : nWidth > nHeight;
  const BOOL bLandscapeName = bVertical ? nHeight > nWidth : bLongWidth;
  const LONG nLong = bLongWidth ? nWidth : nHeight;
  const LONG nShort = bLongWidth ? nHeight : nWidth;
  if (nLong > 29700 && nShort > 21000) return bLandscapeName ? u"B4 単票・横方向" : u"B4 単票・縦方向";
  if (nLong > 25700 && nLong <= 29700 && nShort > 18200 && nShort <= 21000)
    return bLandscapeName ? u"A4 単票・横方向" : u"A4 単票・縦方向";
  // Reached with a long side over 25700 whose short side fits neither band above, such as 36400 by
  // 20000.
  if (nLong > 25700) return nullptr;
  // There is no lower limit: pages smaller than B5 go out as B5 too.
  if (nShort <= 18200) return bLandscapeName ? u"B5 単票・横方向" : u"B5 単票・縦方向";
  return nullptr;
}

}  // namespace

// How far the conversion came, for the log of what a failure left out.
struct CTaroConverter::STAGE {
  // nIndex counts from 0, over parts in the Parts stage and over pages in the NameFields stage;
  // the Style stage does not use it.
  enum { Style, Parts, NameFields } nStage = Style;
  int nIndex = 0;
};

// A null sheet is allowed: the builder is then made for a horizontal one and Convert returns at
// once.
CTaroConverter::CTaroConverter(CEditPrint* pSheet, const std::string& tempParent)
    : m_folder(tempParent),
      m_pBuilder(std::make_unique<CFragmentBuilder>(m_folder, pSheet, pSheet && pSheet->m_nReserved0 != 0)),
      m_pSheet(pSheet) {}

CTaroConverter::~CTaroConverter() = default;

void CTaroConverter::Convert(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress) {
  if (!m_pSheet) return;
  STAGE stage;
  try {
    WriteDocumentStyle(lib);
    stage.nStage = STAGE::Parts;
    WriteParts(lib, ids, pProgress, stage);
    stage.nStage = STAGE::NameFields;
    WriteNameFields(lib, ids, stage);
  } catch (...) {
    // Nothing is thrown on from here. The index becomes a number from 1, so a failure at index 2
    // of 7 parts is logged as "parts 3 to 7"; the part that failed counts as left out.
    const int nParts = m_pSheet->GetChildCount();
    BOOL bNameFields = FALSE;
    // The column test matches WriteNameFields, which writes no name fields on a sheet of two or
    // more columns, so none are reported missing there.
    for (int page = 1; page <= m_pSheet->m_nPageCount && m_pSheet->m_page.m_nColumnCount < 2; ++page)
      bNameFields = bNameFields || m_pSheet->IsNameFieldPage(page);
    QString what;
    if (stage.nStage == STAGE::Style) what = QString("the document style and parts 1 to %1").arg(nParts);
    else if (stage.nStage == STAGE::Parts) what = QString("parts %1 to %2").arg(stage.nIndex + 1).arg(nParts);
    else what = QString("the name fields from page %1").arg(stage.nIndex + 1);
    if (stage.nStage != STAGE::NameFields && bNameFields) what += " and the name fields";
    LogLeftOut(kConversion, what + QString(" (%1)").arg(WriterFailureText()));
  }
}

void CTaroConverter::WriteDocumentStyle(COleDispatchDriver& lib) {
  const BOOL bVertical = m_pSheet->m_nReserved0 != 0;
  TaroCall(lib, "DocumentStyleFont", {COleVariant(u"ＭＳ 明朝"), COleVariant(u"標準"), COleVariant(u"Times New Roman"),
                                      COleVariant(u"標準"), TaroLong(11), COleVariant(10.5), TaroLong(3), TaroLong(100),
                                      TaroLong(100)});
  // Spacings are held in hundredths: a letter spacing of 100 goes out as 1.0, while a line spacing
  // of 100 is doubled to 2.0.
  TaroCall(lib, "DocumentStyleLayout", {TaroLong(40), TaroLong(40), COleVariant(m_pSheet->m_nLetterSpacing * 0.01),
                                        COleVariant(m_pSheet->m_nLineSpacing * 2 * 0.01), TaroLong(1),
                                        TaroLong(bVertical ? 2 : 1), TaroLong(0)});
  const CPageProperties& page = m_pSheet->m_page;
  // For a page outside the bands no paper command is sent.
  if (const char16_t* paper = PaperName(bVertical, page.m_nPageWidth, page.m_nPageHeight))
    TaroCall(lib, "DocumentStylePaper", {COleVariant(paper)});
  Call(lib, "DocumentStyleDoubleLeaf", Longs({0, M, 1, 1, 0}));
  RECT margins;
  m_pSheet->GetMargins(&margins);
  // Whole division turns hundredths of a millimetre into millimetres and drops the rest: 1550
  // becomes 15.
  TaroCall(lib, "DocumentStyleMargin", {TaroLong(margins.top / 100), TaroLong(margins.bottom / 100),
                                        TaroLong(margins.left / 100), TaroLong(margins.right / 100), TaroLong(1)});
  Call(lib, "DocumentStyleRoman", Longs({0, 0, 0, 0, 1, 0, 0, 0, 1, M, M, 0, 1, 1, 2, 0, 1}));
  // Built in pieces because a text argument stands among the numbers, which Longs cannot hold.
  std::vector<COleVariant> pageNumber = Longs({0, 0, 1});
  pageNumber.push_back(COleVariant(u"- ? -"));
  for (const COleVariant& arg : Longs({0, 0, 1, M, M, M, M, M, M, M, M, M, M, M})) pageNumber.push_back(arg);
  Call(lib, "DocumentStylePage", pageNumber);
  Call(lib, "DocumentStylePageDecoration", Longs({0, M, 1, 0, M, 1, 0, M, 1, 0, M, 1, 0, 0, 1}));
  TaroCall(lib, "SetDocumentStyle");
  if (page.m_nColumnCount > 1) TaroCall(lib, "Columns", {TaroLong(page.m_nColumnCount)});
  TaroCall(lib, "Jump", {TaroLong(1), TaroLong(1), TaroLong(1)});
  // A refused indent is not worth the document: a dispatch exception is swallowed here, where it
  // would otherwise end the conversion before the first part.
  try {
    if (TaroIsTextLine(lib)) Call(lib, "Indent", Longs({0, 0, 0, 0, 0, 1}));
  } catch (const COleDispatchException&) {
  }
}

void CTaroConverter::WriteParts(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress,
                                STAGE& stage) {
  const int nCount = m_pSheet->GetChildCount();
  if (pProgress) pProgress->SetRange32(0, nCount);
  for (stage.nIndex = 0; stage.nIndex < nCount; ++stage.nIndex) {
    if (pProgress) {
      pProgress->SetPos(stage.nIndex);
      pProgress->Repaint();
    }
    CEditNode* part = m_pSheet->GetEditChildAt(stage.nIndex);
    // The thrown number only serves to reach the catch in Convert, which reads the position from
    // stage.
    if (!part) throw stage.nIndex;
    if (!part->IsVisible()) continue;
    // Each part starts from a fresh copy of the caller's counters and an empty context, so
    // numbering and indent do not carry over from one part to the next.
    FO_ID_COUNTERS counters = ids;
    TARO_WRITE_CONTEXT context;
    switch (part->m_nType) {
      case NTYPE_EDITSENTENCE:
        WriteParagraphFormat(lib, part);
        if (auto* sentence = dynamic_cast<CEditSentence*>(part)) context.nHangingIndent = sentence->m_nSharedIndent;
        WriteTaroNode(part, lib, &counters, &context);
        break;
      case NTYPE_EDITGAI:
        WriteTaroNode(part, lib, &counters, &context);
        TaroCall(lib, "InsertReturn", {TaroLong(1), TaroLong(1)});
        break;
      case NTYPE_EDITKAIPAGE: TaroCall(lib, "InsertPage", {TaroLong(1)}); break;
      default: break;
    }
  }
}

// Left, centred and right paragraphs are set on a space typed for them; justified and
// distributed ones keep Ichitaro's own.
void CTaroConverter::WriteParagraphFormat(COleDispatchDriver& lib, CEditNode* pSentence) {
  auto* container = dynamic_cast<CEditContainer*>(pSentence);
  CEditNode* lineEnd = container ? container->GetFirstLineBreak() : nullptr;
  const CBlockLineRelatedProperties* line = lineEnd ? lineEnd->GetLineProperties() : nullptr;
  // Alignment is read from the sentence's first line break; without one, or without its line
  // properties, no format is sent.
  if (!line) return;
  const char* pszFormat = nullptr;
  switch (line->m_nTextAlign) {
    case CBlockLineRelatedProperties::AlignLeft: pszFormat = "FormatLeft"; break;
    case CBlockLineRelatedProperties::AlignCenter: pszFormat = "FormatCenter"; break;
    case CBlockLineRelatedProperties::AlignRight: pszFormat = "FormatRight"; break;
    default: return;
  }
  try {
    // The order matters: the space has to be typed before the selection starts, and the cursor
    // moves back over it so that the format command has a character selected.
    TaroCall(lib, "Insert", {COleVariant(u" ")});
    TaroCall(lib, "SelectRangeStart", {TaroLong(1)});
    TaroCall(lib, "CursorLeft", {TaroLong(1)});
    // FormatLeft is called without arguments, the other two with one omitted argument.
    if (line->m_nTextAlign == CBlockLineRelatedProperties::AlignLeft) TaroCall(lib, pszFormat);
    else TaroCall(lib, pszFormat, {TaroMissing()});
    TaroCall(lib, "CancelSelectRange");
  } catch (const COleDispatchException&) {
  }
}

void CTaroConverter::WriteNameFields(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, STAGE& stage) {
  if (m_pSheet->m_page.m_nColumnCount >= 2) return;
  // nIndex starts at 0 but pages are numbered from 1, hence the + 1 in the test and in the jump.
  for (stage.nIndex = 0; stage.nIndex < m_pSheet->m_nPageCount; ++stage.nIndex) {
    if (!m_pSheet->IsNameFieldPage(stage.nIndex + 1)) continue;
    TaroCall(lib, "Jump", {TaroLong(stage.nIndex + 1), TaroLong(1), TaroLong(1)});
    FO_ID_COUNTERS counters = ids;
    TARO_WRITE_CONTEXT context;
    // The same m_kimeiran node is written on each page that takes name fields, after the jump has
    // put the cursor there.
    WriteTaroNode(&m_pSheet->m_kimeiran, lib, &counters, &context);
  }
}
