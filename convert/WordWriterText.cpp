// The Word writer's question numbers, points, labels of numbered underlines and ruby, and the
// objects it embeds or pastes: formulas, kanbun groups, pictures and embedded objects.

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "convert/ClipboardKeeper.h"
#include "convert/FragmentBuilder.h"
#include "convert/KanbunPrefetch.h"
#include "convert/WordWalk.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKasen.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "elements/EditPrint.h"
#include "elements/EditQuestionNumber.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/NumberFormat.h"
#include "platform/AnsiCodePage.h"
#include "platform/DC.h"
#include "platform/DibImage.h"
#include "platform/GlobalMemory.h"
#include "platform/PainterBackend.h"

namespace {

// Writes the items that need more than a plain run of text, each at the insertion point of the
// walk that calls it. Typed items set a font and then send their text. Embedded items are first
// built as fragment files and then inserted, while pictures and objects are turned into an image
// that passes through the clipboard. The walk's indent ties them together: a question number sets
// it, and the objects after it are indented by it. Many items log their own failure and let the
// walk go on, but a failing paste is passed to the caller.
constexpr char kWriter[] = "Word writer:";

// A boxed number is written with a border of its own; the number gets its border back however
// the writing ends.
class CNumberBorder {
 public:
  // The initializers save the old style and width before the body overwrites them, and the
  // destructor relies on that.
  explicit CNumberBorder(CEditNode* pNumber) : m_pNumber(pNumber), m_nStyle(pNumber->m_nBorderStyle),
                                               m_nWidth(pNumber->m_nBorderWidth) {
    auto* number = dynamic_cast<CEditQuestionNumber*>(pNumber);
    if (number && number->m_nFormat == 2) m_pNumber->m_nBorderStyle = m_pNumber->m_nBorderWidth = 1;
  }
  ~CNumberBorder() {
    m_pNumber->m_nBorderStyle = m_nStyle;
    m_pNumber->m_nBorderWidth = m_nWidth;
  }
  // A copy would put the border back a second time, possibly after someone else had changed it.
  CNumberBorder(const CNumberBorder&) = delete;
  CNumberBorder& operator=(const CNumberBorder&) = delete;

 private:
  CEditNode* m_pNumber;
  LONG m_nStyle;
  LONG m_nWidth;
};

// The format of a blank in the default font: what an inserted object or a number's space takes.
void SetBlankFont(COleDispatchDriver& selection, const WORD_WRITE_CONTEXT* pContext) {
  const CEditChar blank(u' ');
  SetWordFont(selection, &blank, pContext, FALSE);
}

// The space is typed apart in the blank's format, so a boxed number's border does not extend over
// it.
void TypeNumberSpace(COleDispatchDriver& selection, const WORD_WRITE_CONTEXT* pContext) {
  SetBlankFont(selection, pContext);
  WordTypeText(selection, CStringW(u'\u3000'));
}

void AddOleObject(COleDispatchDriver& selection, const char16_t* pszClass, const std::string& path) {
  // The two FALSE values ask for an embedded object instead of a link to the file, and for its
  // content instead of an icon.
  std::vector<COleVariant> args{COleVariant(pszClass), COleVariant::FromUtf8(path), COleVariant::Bool(FALSE),
                                COleVariant::Bool(FALSE)};
  // The call takes eight arguments; the last four are passed as missing, which leaves them to
  // Word's defaults.
  args.resize(8, COleVariant::Missing());
  selection.InvokeMethod("InlineShapes.AddOLEObject", args);
}

QString ChildName(const CEditNode& parent, const CEditNode& child, int nIndex) {
  // Indexes count from 0 and the log from 1, so index 2 in a question sentence reads "picture 3 of
  // a question sentence".
  return QString("%1 %2 of a %3").arg(WriterNodeName(child.m_nType)).arg(nIndex + 1).arg(WriterNodeName(parent.m_nType));
}

// Gives a null image when there is no bitmap, the memory cannot be locked, or the header and
// pixels do not fit into the block. WriteGraphic logs that case.
QImage GraphicImage(const CEditGraphic& graphic) {
  HGLOBAL dib = graphic.GetDib();
  if (!dib) return QImage();
  const size_t size = GlobalSize(dib);
  const auto* data = static_cast<const BYTE*>(GlobalLock(dib));
  if (!data) return QImage();
  QImage image;
  DIB_LAYOUT layout;
  // The pixels have to end inside the block before they are read. The copy gives the image memory
  // of its own, so it stays valid after the unlock below.
  if (ReadDibLayout(data, size, &layout) && layout.OffsetOfBits() + layout.bitsSize <= size)
    image = DibToImage(data, size, data + layout.OffsetOfBits(), size - layout.OffsetOfBits()).copy();
  GlobalUnlock(dib);
  return image;
}

// The object as it shows on the sheet, at its printed size in pixels of 96 per inch.
QImage ObjectImage(CEditObjectItem& item, int nWidth, int nHeight) {
  // 2540 units of 0.01 mm give 96 pixels. A size of 20 would come to 0, so at least one pixel is
  // kept.
  const int cx = std::max(1, nWidth * 96 / 2540);
  const int cy = std::max(1, nHeight * 96 / 2540);
  QImage image(cx, cy, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // A new QImage holds undefined pixels, and the object need not paint all of them.
  image.fill(Qt::white);
  CDC dc(MakeImageBackend(&image));
  const RECT bounds{0, 0, cx, cy};
  item.Draw(&dc, &bounds, item.GetDrawAspect());
  return image;
}

}  // namespace

void CWordWriter::WriteQuestionNumber(WALK& walk, CEditNode* pNumber) {
  {
    // Lives only in this inner block, so the number has its own border back before the indent is
    // set, also when a call in between throws.
    CNumberBorder border(pNumber);
    const QUESTION_NUMBER_TEXT parts = SplitQuestionNumber(*pNumber);
    if (parts.bWrite) {
      if (parts.bLeadingSpace) TypeNumberSpace(walk.selection, walk.pContext);
      SetWordFont(walk.selection, pNumber, walk.pContext, TRUE);
      WordTypeText(walk.selection, parts.strNumber);
      if (parts.bTrailingSpace) TypeNumberSpace(walk.selection, walk.pContext);
    }
  }
  WordLeftIndent(walk.selection, 0);
  // Objects that follow in this walk are indented by the number's width. This happens even when
  // the number itself had no text to write.
  walk.nIndent = pNumber->m_nWidth;
}

void CWordWriter::WritePoints(WALK& walk, CEditNode* pPoints) {
  auto* points = dynamic_cast<CEditHaiten*>(pPoints);
  // Points are written if either value is above zero: 0 each with a total of 10 is written, 0 and
  // 0 is not.
  if (!points || (points->m_haiten.m_nEach <= 0 && points->m_haiten.m_nTotal <= 0)) return;
  SetWordFont(walk.selection, pPoints, walk.pContext, FALSE);
  WordTypeText(walk.selection, pPoints->m_strText);
}

void CWordWriter::WriteKasenLabel(WALK& walk, const CEditNode& child) {
  const char* pszFace = child.m_kasen->szNumberFace;
  // The length is limited to the size of the face field, as a name that fills it may have no
  // terminating zero.
  TypeLabel(walk, KasenLabelText(child), AnsiToWide(std::string_view(pszFace, strnlen(pszFace, LF_FACESIZE))));
}

// The element draws its own label beside its content, with a rule between the two: the label
// goes in before the content as a run's label does, and the content is underlined.
void CWordWriter::WriteKasenElement(WALK& walk, CEditNode* pKasen) {
  auto* kasen = dynamic_cast<CEditKasen*>(pKasen);
  if (kasen) {
    CStringW label;
    if (m_bVertical)
      FormatCircledIdeograph(kasen->m_nNumber, label);
    else
      FormatCircledNumber(kasen->m_nNumber, label);
    TypeLabel(walk, label, u"ＭＳ Ｐ明朝");
  }
  // The underline is set in a copy, so it ends with this element and does not reach the text after
  // it. The content is written even when no label was.
  WORD_WRITE_CONTEXT copy = walk.Copy();
  copy.bUnderline = TRUE;
  WriteWordNode(pKasen, walk.document, walk.pIds, &copy);
}

// The label goes in small and plain, below the line in horizontal writing and beside it in
// vertical writing.
void CWordWriter::TypeLabel(WALK& walk, const CStringW& label, const std::u16string& face) {
  const char* pszShift = m_bVertical ? "Superscript" : "Subscript";
  // A failure stays in here, so the underlined text that the label belongs to is still written.
  try {
    COleDispatchDriver font = walk.selection.GetDispatch("Font");
    font.SetProperty("Name", COleVariant(face));
    font.SetProperty("Size", COleVariant(10.5f));
    font.SetProperty("ColorIndex", WordLong(1));
    // The insertion point carries on the format of the text before it, so these are switched off
    // explicitly.
    for (const char* name : {"Bold", "Italic", "Underline", "StrikeThrough"}) font.SetProperty(name, WordLong(0));
    font.SetProperty("Scaling", WordLong(100));
    font.SetProperty(pszShift, WordLong(1));
    WordTypeText(walk.selection, label);
    // The shift is taken back after typing, otherwise the text that follows could stay lowered or
    // raised.
    font.SetProperty(pszShift, WordLong(0));
    font.Flush();
  } catch (...) {
    LogLeftOut(kWriter, QString("label \"%1\" of a numbered underline (%2)")
                            .arg(QString::fromStdU16String(label.str()), WriterFailureText()));
  }
}

void CWordWriter::WriteWordRuby(CEditNode* pRuby, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                                WORD_WRITE_CONTEXT* pContext) {
  if (!pRuby || !pContext) return;
  try {
    CEditNode* base = pRuby->GetEditChildAt(0);
    CEditNode* reading = pRuby->GetEditChildAt(1);
    if (!base || !reading) throw 0;
    WORD_WRITE_CONTEXT copy = *pContext;
    // The base is written first as ordinary text, so it stays in the document even if the reading
    // fails later.
    WriteWordNode(base, document, pIds, &copy);
    // The last child of each part is not counted: a base with 3 children has 2 characters to
    // cover.
    const int nBase = base->GetChildCount() - 1;
    if (nBase < 1) return;
    // A base with a character in such a face keeps its plain text and gets no reading. With hidden
    // text the loop does not run, so the face makes no difference.
    for (int i = 0; i < nBase && !pContext->bHideText; ++i) {
      const CEditNode* c = base->GetEditChildAt(i);
      if (c && (c->m_nType & NT_CHARACTER) && std::strstr(c->m_lf->lfFaceName, "Halvern")) return;
    }
    const int nReading = reading->GetChildCount() - 1;
    if (nReading < 1) return;
    const CStringW text = RubyString(*reading, nReading, pContext->bHideText);
    const CEditNode* first = reading->GetEditChildAt(0);
    if (!first) throw 0;
    std::u16string face = AnsiToWide(std::string_view(first->m_lf->lfFaceName, strnlen(first->m_lf->lfFaceName, LF_FACESIZE)));
    // Every "@" is removed here, whereas WriterFaceName drops only a leading one.
    std::erase(face, u'@');
    // The height is in 0.01 mm and may be negative: -353 gives -10 after rounding, hence 10
    // points.
    const LONG nSize = std::abs(MulDiv(first->m_lf->lfHeight, 72, 2540));
    COleDispatchDriver selection = WordSelection(document);
    // The point stands right behind the base, so going back nBase characters selects it. This
    // holds only while each counted child was typed as one character.
    selection.InvokeMethod("MoveStart", {WordLong(1), WordLong(-nBase)});
    selection.InvokeMethod("Range.PhoneticGuide", {COleVariant(text.str()), WordLong(2), WordLong(0), WordLong(nSize),
                                                   COleVariant(face)});
    // Move also collapses the selection, so the text typed next does not replace the base.
    selection.InvokeMethod("Move", {WordLong(1), WordLong(2)});
  } catch (...) {
    LogLeftOut(kWriter, QString("ruby (%1)").arg(WriterFailureText()));
  }
}

void CWordWriter::BeginObject(WALK& walk) {
  SetBlankFont(walk.selection, walk.pContext);
  WordLeftIndent(walk.selection, walk.nIndent);
}

void CWordWriter::WriteMath(WALK& walk, CEditNode* pFormula) {
  try {
    BeginObject(walk);
    CFragmentBuilder builder(Folder(), m_pRoot, m_bVertical);
    const CFragmentFile file =
        builder.BuildMathFragment(dynamic_cast<CEditContainer*>(walk.pNode), pFormula, walk.nIndent);
    // The throw leads to the log line below, and the walk continues after the formula.
    if (!file.IsValid()) throw std::runtime_error("no fragment file");
    AddOleObject(walk.selection, u"Mirel.Document", file.GetPath());
  } catch (...) {
    LogLeftOut(kWriter, QString("%1 (%2)").arg(ChildName(*walk.pNode, *pFormula, walk.nIndex), WriterFailureText()));
  }
}

// The index of the child the walk goes on with: the group takes the blocks after the first.
int CWordWriter::WriteKanbun(WALK& walk, CEditNode* pFirst) {
  KANBUN_FRAGMENT fragment;
  // Set before anything can fail, so that the walk moves on even if no fragment is built.
  fragment.nNext = walk.nIndex + 1;
  // Counted for each group, whether it succeeds or not, so the numbers in m_kanbunLeftOut match
  // the order of the sheet.
  ++m_nKanbunGroups;
  try {
    BeginObject(walk);
    auto* container = dynamic_cast<CEditContainer*>(walk.pNode);
    // A fragment prepared beforehand is used if there is one for this position and indent;
    // otherwise it is built now.
    if (!m_pKanbun || !m_pKanbun->Take(container, walk.nIndex, walk.nIndent, &fragment)) {
      CFragmentBuilder builder(Folder(), m_pRoot, m_bVertical);
      fragment = builder.BuildKanbunFragment(container, walk.nIndex, walk.nIndent);
    }
    if (!fragment.file.IsValid()) throw std::runtime_error("no fragment file");
    AddOleObject(walk.selection, u"Orvik.Document", fragment.file.GetPath());
  } catch (...) {
    LogLeftOut(kWriter, QString("%1 (%2)").arg(ChildName(*walk.pNode, *pFirst, walk.nIndex), WriterFailureText()));
    m_kanbunLeftOut.push_back(m_nKanbunGroups);
  }
  // The group may have taken the line end along, which then has to be typed here. A group from
  // index 4 with nNext 7 covers 4 to 6, so child 6 is tested; where it ends a cell, a paragraph
  // would add an empty line. A failed insertion does not skip this step.
  if (fragment.bEndsWithLineEnd && !walk.EndsCell(fragment.nNext - 1)) walk.selection.InvokeMethod("TypeParagraph");
  return fragment.nNext;
}

void CWordWriter::WriteGraphic(WALK& walk, CEditNode* pGraphic) {
  auto* graphic = dynamic_cast<CEditGraphic*>(pGraphic);
  const QImage image = graphic ? GraphicImage(*graphic) : QImage();
  if (image.isNull()) {
    LogLeftOut(kWriter, ChildName(*walk.pNode, *pGraphic, walk.nIndex) + " (no picture to copy)");
    return;
  }
  PasteImage(walk, "picture", image, PrintedSize(*pGraphic));
}

void CWordWriter::WriteObjectItem(WALK& walk, CEditNode* pObject) {
  auto* object = dynamic_cast<CEditObject*>(pObject);
  // An object without an item or with a blank one shows nothing, so it is passed over without a
  // log line.
  if (!object || !object->m_pItem || object->m_pItem->IsBlank()) return;
  const SIZE printed = PrintedSize(*pObject);
  PasteImage(walk, "embedded object", ObjectImage(*object->m_pItem, printed.cx, printed.cy), printed);
}

// The layout is unrotated: a vertical sheet prints a node's laid-out width downwards.
SIZE CWordWriter::PrintedSize(const CEditNode& node) const {
  // A node laid out 3000 wide and 1000 high is printed 1000 wide and 3000 high.
  if (m_bVertical) return SIZE{node.m_nHeight, node.m_nWidth};
  return SIZE{node.m_nWidth, node.m_nHeight};
}

// A failing paste ends the walk's call, as any other failing insertion at the point does.
void CWordWriter::PasteImage(WALK& walk, const char* pszWhat, const QImage& image, SIZE printed) {
  SetBlankFont(walk.selection, walk.pContext);
  try {
    WordLeftIndent(walk.selection, walk.nIndent);
  } catch (...) {
  }
  // Created at the first paste and kept in the member, so later pictures share one keeper.
  if (!m_pClipboard) m_pClipboard = std::make_unique<CClipboardKeeper>();
  if (!m_pClipboard->PutImage(image)) {
    LogLeftOut(kWriter, QString("%1 %2 (no clipboard)").arg(pszWhat).arg(walk.nIndex + 1));
    return;
  }
  walk.selection.InvokeMethod("Paste");
  try {
    COleDispatchDriver shapes = walk.document.GetDispatch("InlineShapes");
    const LONG nCount = shapes.GetLong("Count");
    // The picture just pasted is taken to be the last inline shape of the document.
    COleDispatchDriver shape(shapes.GetProperty("Item", {WordLong(nCount)}).ToDispatch());
    // The size is set explicitly, since the pixel size of the image need not match the printed
    // one. If this fails, the picture stays in as pasted.
    shape.SetProperty("Width", COleVariant(WordPoints(printed.cx)));
    shape.SetProperty("Height", COleVariant(WordPoints(printed.cy)));
  } catch (...) {
  }
  try {
    walk.selection.SetProperty("ParagraphFormat.BaseLineAlignment", WordLong(1));
  } catch (...) {
  }
}
