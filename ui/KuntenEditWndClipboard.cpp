/*
 * Copies, cuts and pastes inside the pane. Copy stores the selected siblings as one node list on
 * the clipboard, and paste prefers that list over plain text. Cut and both kinds of paste run
 * through RunEdit, so each becomes one undo step that also holds the deletion of the selection. A
 * pasted list is placed node by node, while pasted text is split into characters that are inserted
 * at the caret, each with a font of its own.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "elements/KanbunPlace.h"
#include "model/DefaultFonts.h"
#include "model/EditChar.h"
#include "model/EditNode.h"
#include "model/FontList.h"
#include "model/GaijiCode.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/ClipboardFormats.h"
#include "platform/Utf16.h"
#include "ui/KuntenEditWnd.h"

namespace {

// Tab, CR and LF fall below 0x20, so pasted text loses them: of "A\r\nB" only A and B are
// inserted.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The face and italic flag of a pasted character, by its class.
void ChooseFace(char16_t c, BOOL bVertical, LOGFONTA* pFont) {
  LOGFONTA lf{};
  int bItalic = 0;
  // Digits are tested first because they also lie below 0x80: "7" takes the numeric face, "A" the
  // hankaku face and U+3042 the default one.
  if (c >= u'0' && c <= u'9') {
    GetNumericFont(&lf, bVertical);
    bItalic = GetNumericItalic(bVertical);
  } else if (c < 0x80) {
    GetHankakuFont(&lf, bVertical);
    bItalic = GetHankakuItalic(bVertical);
  } else {
    GetDefaultFont(&lf, bVertical);
    bItalic = GetDefaultItalic(bVertical);
  }
  // Only face and italic are taken over, so the size and weight of the caret's font stay.
  SetLogFontFace(pFont, lf.lfFaceName);
  pFont->lfItalic = BYTE(bItalic);
}

}  // namespace

void CKuntenEditWnd::OnEditCopy() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = -1;
  // The range is inclusive and counts children of the caret's parent, so a copy is a run of
  // siblings.
  if (!m_caret.m_pAnchor || !caret || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  std::vector<CEditNode*> nodes;
  for (int i = first; i <= last; ++i)
    if (auto* node = dynamic_cast<CEditNode*>(caret->GetParent()->GetChildAt(i))) nodes.push_back(node);
  if (nodes.empty()) return;
  try {
    const std::vector<BYTE> bytes = CNodeListArchive::Store(nodes);
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kClipboardNodeListFormat),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // The clipboard takes ownership of the data, hence the release. If storing the nodes throws,
    // this line is not reached and the clipboard keeps its contents.
    QGuiApplication::clipboard()->setMimeData(data.release());
  } catch (...) {
  }
}

void CKuntenEditWnd::OnEditCut() {
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode) return;
  // The copy has to come first, since it reads the nodes that the deletion takes out of the block.
  OnEditCopy();
  RunEdit([&](CUndoGroup* pUndo) {
    const BOOL deleted = m_caret.m_pCaretNode->DeleteSelection(&m_caret, pUndo);
    m_caret.ClearSelection();
    if (deleted && m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
    return deleted;
  });
}

void CKuntenEditWnd::OnEditPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !m_caret.m_pCaretNode) return;
  const QString listFormat = QString::fromLatin1(kClipboardNodeListFormat);
  // A node list that turns out to be damaged ends the paste here; the text format is not tried
  // after it.
  if (data->hasFormat(listFormat)) return PasteNodeList(data->data(listFormat));
  if (!data->hasText()) return;
  std::u16string text = data->text().toStdU16String();
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  PasteText(text, TRUE);
}

// Damaged bytes paste nothing.
void CKuntenEditWnd::PasteNodeList(const QByteArray& bytes) {
  std::vector<std::unique_ptr<CEditNode>> nodes;
  // Loading comes before the edit starts, so damaged bytes leave the selection and the undo
  // history as they were.
  if (bytes.isEmpty() || !CNodeListArchive::Load(std::vector<BYTE>(bytes.begin(), bytes.end()), &nodes)) return;
  RunEdit([&](CUndoGroup* pUndo) {
    DeleteSelectionInto(pUndo);
    for (auto& node : nodes)
      if (m_caret.m_pCaretNode) PlaceKanbunNode(std::move(node), m_caret.m_pCaretNode, m_caret.m_lfNew, pUndo);
    if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
    return TRUE;
  });
}


// One node for each character, each in the face of its class; a character with a gaiji slot
// arrives as its slot character in the gaiji face. The caret's font is the same afterwards.
void CKuntenEditWnd::PasteText(const std::u16string& text, BOOL bUnicode) {
  if (text.empty()) return;
  const BOOL bVertical = m_mapper.m_bVertical;
  RunEdit([&](CUndoGroup* pUndo) {
    DeleteSelectionInto(pUndo);
    BOOL inserted = FALSE;
    for (size_t i = 0; i < text.size() && m_caret.m_pCaretNode;) {
      size_t length = 1;
      const char32_t c = CodePointAt(text, i, &length);
      std::u16string one = text.substr(i, length);
      i += length;
      // A valid surrogate pair has been joined to one code point by now, so what is skipped here
      // is an unpaired half.
      if (IsControl(c) || IsHighSurrogate(c) || IsLowSurrogate(c)) continue;
      const LOGFONTA saved = m_caret.m_lfNew;
      ChooseFace(one[0], bVertical, &m_caret.m_lfNew);
      WORD slot = 0;
      // The slot table is keyed by a 16-bit value, so surrogate pairs and ASCII are not looked up.
      if (bUnicode && length == 1 && c >= 0x80 && ToGaijiChar(WORD(c), &slot)) {
        one = std::u16string(1, char16_t(slot));
        SetLogFontFace(&m_caret.m_lfNew, bVertical ? "@Halvern Gaiji" : "Halvern Gaiji");
      }
      BOOL ok = FALSE;
      // The font is put back before the exception goes on to RunEdit, which still records the
      // characters inserted until then.
      try {
        ok = m_caret.m_pCaretNode->InsertNode(&m_caret, CStringW(one), pUndo);
      } catch (...) {
        m_caret.m_lfNew = saved;
        throw;
      }
      m_caret.m_lfNew = saved;
      if (ok) {
        inserted = TRUE;
        if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
      }
    }
    return inserted;
  });
}
