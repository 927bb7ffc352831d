// The Ichitaro writer's question numbers, points, labels of numbered underlines and ruby.

#include <cstring>
#include <string_view>

#include "convert/TaroCalls.h"
#include "convert/TaroFont.h"
#include "convert/TaroWalk.h"
#include "elements/EditHaiten.h"
#include "elements/EditQuestionNumber.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"

namespace {

constexpr char kWriter[] = "Ichitaro writer:";

// A boxed number is written with a box of its own; the number gets its border back however
// the writing ends.
class CNumberBorder {
 public:
  // Every node's border style and width are saved, but they are changed only for a question number
  // whose m_nFormat is 2: both become 1. For other nodes the destructor writes back the values
  // they already had.
  explicit CNumberBorder(CEditNode* pNumber) : m_pNumber(pNumber), m_nStyle(pNumber->m_nBorderStyle),
                                               m_nWidth(pNumber->m_nBorderWidth) {
    auto* number = dynamic_cast<CEditQuestionNumber*>(pNumber);
    if (number && number->m_nFormat == 2) m_pNumber->m_nBorderStyle = m_pNumber->m_nBorderWidth = 1;
  }
  // Runs when a call throws as well, so an automation error halfway does not leave the box on the
  // sheet's own node. The node must outlive this object.
  ~CNumberBorder() {
    m_pNumber->m_nBorderStyle = m_nStyle;
    m_pNumber->m_nBorderWidth = m_nWidth;
  }
  CNumberBorder(const CNumberBorder&) = delete;
  CNumberBorder& operator=(const CNumberBorder&) = delete;

 private:
  CEditNode* m_pNumber;
  LONG m_nStyle;
  LONG m_nWidth;
};

// A full-width space beside a number, in the default format, in black.
void InsertNumberSpace(COleDispatchDriver& lib, const TARO_WRITE_CONTEXT* pContext) {
  // This character only supplies the format for SetTaroFont and is never inserted itself; the text
  // sent below is U+3000.
  const CEditChar blank(u' ');
  SetTaroFont(lib, &blank, pContext, TRUE);
  TaroCall(lib, "Insert", {COleVariant(u"\u3000")});
}

COleVariant Text(const CStringW& text) { return COleVariant(text.str()); }

}  // namespace

void CTaroWriter::WriteQuestionNumber(WALK& walk, CEditNode* pNumber) {
  {
    // The inner scope ends before the indent is set, so the border is back in place by then.
    // SplitQuestionNumber and SetTaroFont both see the node with the changed border.
    CNumberBorder border(pNumber);
    const QUESTION_NUMBER_TEXT parts = SplitQuestionNumber(*pNumber);
    if (parts.bWrite) {
      if (parts.bLeadingSpace) InsertNumberSpace(walk.lib, walk.pContext);
      SetTaroFont(walk.lib, pNumber, walk.pContext, TRUE);
      TaroCall(walk.lib, "Insert", {Text(parts.strNumber)});
      if (parts.bTrailingSpace) InsertNumberSpace(walk.lib, walk.pContext);
    }
  }
  // Reached even when bWrite is false: a number that puts no text on the line still sets the
  // indent. Indent is sent only on a text line, whereas walk.nIndent takes the number's width in
  // either case.
  if (TaroIsTextLine(walk.lib))
    TaroCall(walk.lib, "Indent", {TaroLong(0), TaroLong(0), TaroLong(0), TaroLong(0), TaroLong(0), TaroLong(1)});
  walk.nIndent = pNumber->m_nWidth;
}

void CTaroWriter::WritePoints(WALK& walk, CEditNode* pPoints) {
  auto* points = dynamic_cast<CEditHaiten*>(pPoints);
  // One positive value is enough: 0 each with 20 in total is written, while 0 and 0 writes nothing
  // and leaves the format untouched.
  if (!points || (points->m_haiten.m_nEach <= 0 && points->m_haiten.m_nTotal <= 0)) return;
  SetTaroFont(walk.lib, pPoints, walk.pContext, FALSE);
  TaroCall(walk.lib, "Insert", {Text(pPoints->m_strText)});
}

// The label goes in small and plain, and is then shrunk as a selection.
void CTaroWriter::WriteKasenLabel(WALK& walk, const CEditNode& child) {
  COleDispatchDriver& lib = walk.lib;
  const CStringW label = KasenLabelText(child);
  // The node must have its m_kasen: it is read here, before the try block begins.
  const char* pszFace = child.m_kasen->szNumberFace;
  try {
    // A face name may fill its array with no terminating zero, so strnlen stops at LF_FACESIZE.
    TaroCall(lib, "InputFont", {COleVariant(AnsiToWide(std::string_view(pszFace, strnlen(pszFace, LF_FACESIZE)))),
                                TaroMissing()});
    TaroCall(lib, "InputBold", {TaroLong(0)});
    TaroCall(lib, "InputItalic", {TaroLong(0)});
    TaroCall(lib, "InputDecoration", {COleVariant(u"R0G0B0"), TaroMissing(), TaroLong(0), TaroLong(0), TaroMissing(),
                                      TaroLong(0), TaroMissing()});
    TaroCall(lib, "Insert", {Text(label)});
    // Insert leaves the cursor behind the label. For a label of length 3 it goes 3 back, starts
    // the selection and goes 3 forward, which selects just the label and ends where it began.
    TaroCall(lib, "CursorLeft", {TaroLong(label.GetLength())});
    TaroCall(lib, "SelectRangeStart", {TaroLong(1)});
    TaroCall(lib, "CursorRight", {TaroLong(label.GetLength())});
    // The size applies to the selection, so it must be set before CancelSelectRange: 9 in vertical
    // writing, 8 in horizontal.
    TaroCall(lib, "CharacterSize", {TaroLong(g_bVerticalWriting ? 9 : 8), TaroMissing(), TaroMissing(), TaroMissing()});
    TaroCall(lib, "CancelSelectRange");
    TaroCall(lib, "InputCharacterSize", {TaroLong(1), TaroMissing(), TaroMissing()});
  } catch (...) {
    // The exception stops here, so the caller goes on with the text that follows. Steps already
    // carried out are not undone.
    LogLeftOut(kWriter, QString("label \"%1\" of a numbered underline (%2)")
                            .arg(QString::fromStdU16String(label.str()), WriterFailureText()));
  }
}

void CTaroWriter::WriteTaroRuby(CEditNode* pRuby, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                                TARO_WRITE_CONTEXT* pContext) {
  if (!pRuby || !pContext) return;
  try {
    CEditNode* base = pRuby->GetEditChildAt(0);
    CEditNode* reading = pRuby->GetEditChildAt(1);
    // Caught by this function's own handler, so a ruby lacking one of its two children is logged
    // like a failed call.
    if (!base || !reading) throw 0;
    // The base is written with a copy, so changes made to the context on the way do not reach the
    // caller's.
    TARO_WRITE_CONTEXT copy = *pContext;
    WriteTaroNode(base, lib, pIds, &copy);
    // The last child is not counted: a reading with 4 children gives 3. With none left the base
    // stays as ordinary text without ruby.
    const int nReading = reading->GetChildCount() - 1;
    if (nReading < 1) return;
    const CStringW text = RubyString(*reading, nReading, pContext->bHideText);
    const int nBase = base->GetChildCount() - 1;
    if (nBase < 1) return;
    // The base has just been written, so the cursor stands behind it. A base with 3 children gives
    // nBase 2: 2 steps back, then 2 forward under selection, one step for each counted child.
    TaroCall(lib, "CursorLeft", {TaroLong(nBase)});
    TaroCall(lib, "SelectRangeStart", {TaroLong(1)});
    TaroCall(lib, "CursorRight", {TaroLong(nBase)});
    TaroCall(lib, "Ruby", {TaroLong(1), Text(text), TaroLong(1), TaroMissing(), TaroMissing(), TaroMissing(), TaroMissing(),
                           TaroMissing(), TaroMissing(), TaroLong(1)});
    TaroCall(lib, "CancelSelectRange");
  } catch (...) {
    LogLeftOut(kWriter, QString("ruby (%1)").arg(WriterFailureText()));
  }
}
