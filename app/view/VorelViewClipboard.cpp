#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>

#include <memory>

#include "app/view/NodeListPaste.h"
#include "app/commands/InsertPlace.h"
#include "app/doc/VorelCntrItem.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/DibFunctions.h"
#include "model/EditNode.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/Archive.h"
#include "platform/ClipboardFormats.h"
#include "platform/DibImage.h"
#include "platform/File.h"
#include "platform/OleItemRecord.h"
#include "platform/Utf16.h"
#include "ui/CmdUI.h"
#include "ui/MessageService.h"
#include "xmlformat/PartFileNodes.h"

namespace {

constexpr char16_t kPastePastTheBound[] =
    u"貼り付けると、シートが大きくなりすぎて保存できなくなります。貼り付けは取り消しました。";
constexpr char16_t kPasteNotRead[] =
    u"クリップボードのデータを読み込めませんでした。データが壊れているか、途中で途切れています。貼り付けは取り消しました。";
// An offered list that arrives empty did not come through: X hands a large offer over in
// pieces within a time limit, and a list too large or a program too slow for it arrives empty.
constexpr char16_t kPasteNotReceived[] =
    u"クリップボードのデータを受け取れませんでした。データが大きすぎるか、コピー元のプログラムが応答しません。貼り付けは取り消しました。";
constexpr char16_t kPasteFindsNoPlace[] =
    u"図・オブジェクト・枠は、この位置には貼り付けられません。貼り付けは取り消しました。";
constexpr LONG kPastedPictureFormat = 75;  // written as PNG
constexpr LONG kPastedPictureDepth = 8;

QByteArray ToBytes(const std::vector<BYTE>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void Offer(QMimeData* pData) { QGuiApplication::clipboard()->setMimeData(pData); }

// Plain text of an HTML-only offer.
QString PlainOf(const QMimeData& data) {
  if (data.hasText()) return data.text();
  if (data.hasHtml()) return QTextDocumentFragment::fromHtml(data.html()).toPlainText();
  return QString();
}

// Any picture Qt reads, whether offered as an image or as encoded bytes.
QImage ImageOf(const QMimeData& data) {
  if (data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) return image;
  }
  for (const QString& format : data.formats()) {
    if (!format.startsWith(QLatin1String("image/"))) continue;
    QImage image;
    if (image.loadFromData(data.data(format))) return image;
  }
  return QImage();
}

// Pasted objects get container items of the view's document, as objects of a read sheet have.
void AdoptObjects(CQVXMLNode* pNode, COleDocument* pDoc) {
  auto* object = dynamic_cast<CEditObject*>(pNode);
  if (object && object->m_pItem && !object->m_pItem->GetDocument()) {
    const std::vector<BYTE> record = StoreItemRecord(object->m_pItem);
    auto item = std::make_unique<CVorelCntrItem>(pDoc);
    CMemFile file(record.data(), UINT(record.size()));
    CArchive ar(&file, CArchive::load);
    item->Serialize(ar);
    object->SetItem(item.release());
  }
  for (CQVXMLNode* child : pNode->m_arrChildren) AdoptObjects(child, pDoc);
}

// Text lies as the writing direction lays it, as typed text does and as reading the sheet gives
// it back; a formula's characters keep the turn of the formula's font.
BOOL InsertLaidCharacter(CEditCaret& caret, BOOL bVertical, const std::u16string& one, CUndoGroup* pUndo) {
  const LOGFONTA typing = caret.m_lfNew;
  const CQVXMLNode* parent = caret.m_pCaretNode->GetParent();
  if (!parent || !(parent->m_nType & NT_MATH)) LayAsText(&caret.m_lfNew, bVertical);
  const BOOL inserted = caret.m_pCaretNode->InsertNode(&caret, CStringW(one), pUndo);
  caret.m_lfNew = typing;
  return inserted;
}

void TellPasteRefused(CVorelDoc* pDoc, const char16_t* pszWhy) {
  if (CMessageService* messages = pDoc->GetMessageService())
    messages->ShowMessage(CStringW(pszWhy), CStringW(kLibraryCaption), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

// An edit that surely takes the sheet past what its file reads back is not made.
bool RefusedBeforeMade(CVorelDoc* pDoc, const CSheetFileBound::SIZE_BOUND& least) {
  const CSheetFileBound::LIMITS limits{pDoc->MaxSheetCharacters(), pDoc->MaxSheetLayoutNodes()};
  if (!pDoc->FileBound().SurelyRefuses(*pDoc->GetPrint(), least, limits)) return false;
  TellPasteRefused(pDoc, kPastePastTheBound);
  return true;
}

bool IsLineEnd(char32_t c) { return c == u'\r' || c == u'\n'; }

// Control characters but tab, and halves of surrogate pairs standing alone, never enter the sheet.
bool IsDropped(char32_t c) { return (c < 0x20 && c != u'\t') || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c); }

// Pasted text as the paste takes it: each line end (CR LF as one), and each character that
// enters the sheet as its units; the dropped ones are skipped.
template <class LineEnd, class Character>
void WalkPastedText(const std::u16string& units, LineEnd onLineEnd, Character onCharacter) {
  for (size_t i = 0; i < units.size();) {
    size_t length = 1;
    const char32_t c = CodePointAt(units, i, &length);
    const size_t at = i;
    i += length;
    if (IsLineEnd(c)) {
      if (c == u'\r' && i < units.size() && units[i] == u'\n') ++i;
      onLineEnd();
    } else if (!IsDropped(c)) {
      onCharacter(units.substr(at, length));
    }
  }
}

// The least the text adds pasted into a question's running text, where each of its characters
// and line ends goes in.
CSheetFileBound::SIZE_BOUND LeastOfText(const std::u16string& units) {
  const PART_FILE_NODES perLine = LeastAddedToText(CEditCR());
  CSheetFileBound::SIZE_BOUND least{0, 0, 0};
  WalkPastedText(
      units,
      [&] {
        least.nFileNodes += perLine.nFile;
        least.nLayoutNodes += perLine.nLayout;
      },
      [&](const std::u16string&) { ++least.nCharacters; });
  return least;
}

QMimeData* ObjectOffer(CEditObject& object) {
  if (!object.m_pItem) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kClipboardObjectFormat), ToBytes(StoreItemRecord(object.m_pItem)));
  QImage picture;
  const std::vector<BYTE>& png = object.m_pItem->GetPicture();
  if (!png.empty() && picture.loadFromData(png.data(), int(png.size()))) data->setImageData(picture);
  return data.release();
}

QMimeData* PictureOffer(CEditGraphic& graphic) {
  HGLOBAL block = graphic.GetDib();
  const size_t size = GlobalSize(block);
  const auto* dib = static_cast<const BYTE*>(GlobalLock(block));
  if (!dib) return nullptr;
  DIB_LAYOUT layout;
  QImage image;
  if (ReadDibLayout(dib, size, &layout) && layout.OffsetOfBits() + layout.bitsSize <= size)
    image = DibToImage(dib, size, dib + layout.OffsetOfBits(), size - layout.OffsetOfBits());
  GlobalUnlock(block);
  if (image.isNull()) return nullptr;
  auto* data = new QMimeData;
  data->setImageData(image);
  return data;
}

}  // namespace

std::vector<CEditNode*> CVorelView::SelectedNodes() {
  std::vector<CEditNode*> nodes;
  int first = 0;
  int last = 0;
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!m_caret.m_pAnchor || !caret || !caret->GetSelectionRange(&m_caret, &first, &last)) return nodes;
  for (int i = first; i <= last; ++i)
    if (auto* node = dynamic_cast<CEditNode*>(caret->GetParent()->GetChildAt(i))) nodes.push_back(node);
  return nodes;
}

void CVorelView::OnEditCopy() {
  const std::vector<CEditNode*> nodes = SelectedNodes();
  if (nodes.empty()) return;
  try {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kClipboardNodeListFormat), ToBytes(CNodeListArchive::Store(nodes)));
    Offer(data.release());
  } catch (...) {
  }
}

void CVorelView::OnEditCut() {
  if (SelectedNodes().empty()) return;
  OnEditCopy();
  // As Delete takes a selection: a frame the cut empties goes with it, as the sheet drops one.
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    const BOOL deleted = m_caret.m_pCaretNode->DeleteForward(&m_caret, pUndo);
    m_caret.ClearSelection();
    return deleted;
  });
}

// Line ends read "\n", as other programs of the system expect.
void CVorelView::OnCopyText() {
  const std::vector<CEditNode*> nodes = SelectedNodes();
  if (nodes.empty()) return;
  CStringW text;
  for (CEditNode* node : nodes) {
    if (!(node->m_nType & NT_EDITNODE) || !node->IsCaretStop()) continue;
    CStringW part;
    node->GetText(part);
    text += part;
  }
  QString plain = QString::fromStdU16String(text.str());
  plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  auto* data = new QMimeData;
  data->setText(plain);
  Offer(data);
}

// The first selected object, or the first picture, goes to the clipboard.
void CVorelView::OnCopyObject() {
  for (CEditNode* node : SelectedNodes()) {
    QMimeData* data = nullptr;
    if (auto* object = dynamic_cast<CEditObject*>(node->FindDescendant(NTYPE_EDITOBJECT)))
      data = ObjectOffer(*object);
    else if (auto* graphic = dynamic_cast<CEditGraphic*>(node->FindDescendant(NTYPE_EDITGRAPHIC)))
      data = PictureOffer(*graphic);
    else
      continue;
    if (data) Offer(data);
    return;
  }
}

void CVorelView::OnEditSelectAll() {
  if (!m_caret.m_pCaretNode) return;
  auto* sentence = dynamic_cast<CEditNode*>(m_caret.m_pCaretNode->FindAncestor(NTYPE_EDITSENTENCE, TRUE));
  if (!sentence) return;
  CEditNode* first = sentence->GetFirstCaretChild();
  CEditNode* last = sentence->GetLastCaretChild();
  if (!first || !last) return;
  m_caret.m_pCaretNode = last;
  m_caret.m_pAnchor = first;
  Invalidate();
}

void CVorelView::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pCaretNode != nullptr); }

void CVorelView::OnEditPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !m_caret.m_pCaretNode) return;
  const QString listFormat = QString::fromLatin1(kClipboardNodeListFormat);
  if (data->hasFormat(listFormat)) {
    PasteNodeList(data->data(listFormat));
    return;
  }
  const QString text = PlainOf(*data);
  if (!text.isEmpty()) {
    PasteText(text);
    return;
  }
  const QImage image = ImageOf(*data);
  if (!image.isNull()) PastePicture(image);
}

// Nodes that do not read (damaged, or cut short on their way) are refused with a word: the
// user would otherwise wait for a paste that never comes.
BOOL CVorelView::PasteNodeList(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    TellPasteRefused(m_pDoc, kPasteNotReceived);
    return FALSE;
  }
  std::vector<std::unique_ptr<CEditNode>> nodes;
  const std::vector<BYTE> data(bytes.begin(), bytes.end());
  BOOL bRead = CNodeListArchive::Load(data, &nodes);
  try {
    for (auto& node : nodes) AdoptObjects(node.get(), m_pDoc);
  } catch (...) {
    bRead = FALSE;
  }
  if (!bRead) {
    TellPasteRefused(m_pDoc, kPasteNotRead);
    return FALSE;
  }
  if (!CNodeListPaste::FramesFindAPlace(nodes, m_caret.m_pCaretNode)) {
    TellPasteRefused(m_pDoc, kPasteFindsNoPlace);
    return FALSE;
  }
  if (!m_caret.m_pAnchor &&
      RefusedBeforeMade(m_pDoc, CNodeListPaste::LeastAdded(nodes, m_caret.m_pCaretNode)))
    return FALSE;
  // A paste that placed nothing leaves the sheet unchanged, and unmarked.
  return RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    DeleteSelectionInto(pUndo);
    if (CNodeListPaste::IsInAnswer(m_caret.m_pCaretNode)) CNodeListPaste::FilterForAnswer(&nodes);
    CNodeListPaste paste(&m_caret, pUndo, [this, pUndo] { return FloatForPaste(pUndo); });
    for (auto& node : nodes) paste.Place(std::move(node));
    // A float whose content the selection took and which took nothing pasted goes, as Delete
    // takes it.
    RemoveEmptiedFloat(&m_caret, pUndo, true);
    return pUndo->GetCount() > 0 ? TRUE : FALSE;
  }, nullptr, kPastePastTheBound);
}

// A floating frame laid out before the pasted node goes into it, in the paste's undo step: an
// undo takes the frame with its content, so that no empty frame stays, which the sheet would
// not keep. That layout takes in what the paste changed so far, which the part then no longer
// tells from what it kept: it forgets its changed children, so that the floats and points kept
// in place after the paste are looked for in the whole part.
bool CVorelView::FloatForPaste(CUndoGroup* pUndo) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !caret->GetParent() || caret->GetParent()->m_nType != NTYPE_EDITSENTENCE) return false;
  CQVXMLNode* part = caret->GetParent();
  const bool made = MakeFloatAtCaret(pUndo);
  if (!made) return false;
  RecalcLayout();
  part->NoteLayoutChange();
  return true;
}

// "\r\n", "\r" and "\n" each end a line; other control characters but tab, and halves of
// surrogate pairs standing alone, never enter the sheet.
BOOL CVorelView::PasteText(const QString& text) {
  const std::u16string units = text.toStdU16String();
  const CQVXMLNode* parent = m_caret.m_pCaretNode->GetParent();
  if (!m_caret.m_pAnchor && parent && parent->m_nType == NTYPE_EDITSENTENCE &&
      RefusedBeforeMade(m_pDoc, LeastOfText(units)))
    return FALSE;
  return RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    // Only a selection taken away can leave a float empty: text alone fills none and empties
    // none, so the sheet is not searched for one after it.
    const bool bSelected = m_caret.m_pAnchor != nullptr;
    DeleteSelectionInto(pUndo);
    BOOL inserted = FALSE;
    WalkPastedText(
        units,
        [&] {
          if (m_caret.m_pCaretNode && m_caret.m_pCaretNode->InsertLineBreak(&m_caret, pUndo)) inserted = TRUE;
        },
        [&](const std::u16string& one) {
          if (m_caret.m_pCaretNode && InsertLaidCharacter(m_caret, m_mapper.m_bVertical, one, pUndo)) inserted = TRUE;
        });
    if (bSelected) RemoveEmptiedFloat(&m_caret, pUndo, true);
    return inserted;
  }, nullptr, kPastePastTheBound);
}

// A picture from another program floats beside the text, as a picture of a file would; inside
// an element of the text it stands in the line, as the insert command puts it there.
BOOL CVorelView::PastePicture(const QImage& image) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !caret->GetParent()) return FALSE;
  if (!CInsertPlace::BeforeNode(caret).CanHold(INSERTED::Picture)) {
    TellPasteRefused(m_pDoc, kPasteFindsNoPlace);
    return FALSE;
  }
  const std::vector<BYTE> dib = ImageToDib(image);
  if (dib.empty()) return FALSE;
  auto graphic = std::make_unique<CEditGraphic>();
  graphic->m_hDib = GlobalAlloc(GHND, dib.size());
  if (!graphic->m_hDib) return FALSE;
  std::copy(dib.begin(), dib.end(), graphic->m_hDib->m_bytes.begin());
  const CSize pixels = GetDibSize(graphic->m_hDib);
  graphic->m_nDibWidth = pixels.cx;
  graphic->m_nDibHeight = pixels.cy;
  SIZE size{pixels.cx, pixels.cy};
  m_mapper.DPtoLPSize(&size);
  graphic->m_nWidth = size.cx;
  graphic->m_nHeight = size.cy;
  graphic->TakeKeptSize();
  graphic->m_hPalette = CreateDibPalette(graphic->m_hDib);
  graphic->m_fileInfo = IMAGE_FILE_INFO{};
  graphic->m_fileInfo.nFormat = kPastedPictureFormat;
  graphic->m_fileInfo.nWidth = pixels.cx;
  graphic->m_fileInfo.nHeight = pixels.cy;
  graphic->m_fileInfo.nBitsPerPixel = kPastedPictureDepth;
  graphic->m_bNeedsMeasure = 1;
  return RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    DeleteSelectionInto(pUndo);
    if (!m_caret.m_pCaretNode) return FALSE;
    if (m_caret.m_pCaretNode->GetParent()->m_nType == NTYPE_EDITSENTENCE && !MakeFloatAtCaret(pUndo)) return FALSE;
    return InsertAtCaret(std::move(graphic), pUndo);
  }, nullptr, kPastePastTheBound);
}
