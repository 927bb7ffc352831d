#pragma once
// The kunten editor's document: one kanbun passage under a CEditKanSentence root, served to a
// container as an embedded object. Its line length follows the item's rectangle unless the
// stored passage fixed it; the layout does not depend on any view's zoom.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/DocumentServices.h"
#include "model/StringW.h"
#include "model/UndoHistory.h"
#include "platform/OleServerDoc.h"

class CDC;
class CEditKanSentence;
class CObject;
class COrvikDocView;

class COrvikDoc : public COleServerDoc, public CDocumentServices {
 public:
  static constexpr int kA4Height = 29700;
  static constexpr int kDefaultLineLength = 5000;
  static constexpr LPARAM kHintEverything = 0;
  static constexpr LPARAM kHintCloseKuntenInput = 10;

  COrvikDoc();
  ~COrvikDoc() override;

  CEditKanSentence* GetKanSentence() const { return m_pRoot.get(); }
  CUndoHistory& GetHistory() { return m_history; }

  // The passage as kunten text; FALSE with bytes empty and the cause in *pWhy on failure, or
  // as soon as the text is found to be longer than nMaxBytes.
  virtual BOOL StoreText(std::string& bytes, CStringW* pWhy = nullptr, size_t nMaxBytes = std::string::npos);
  // Reads the passage; a text without one keeps the root there is, or gives an empty passage,
  // and gives FALSE. *pMessage gets a parse error for the user.
  BOOL LoadText(std::string_view bytes, CStringW* pMessage = nullptr);

  // Lays the passage out with the document's line length on a 96-dpi measuring mapper; a null
  // context measures on a context of its own.
  void RecalcLayout(CDC* pDC);
  // The line length the passage is laid out with.
  int GetLayoutLineLength() const;

  // The views that show the document, in the order they came; none is owned.
  void AddView(COrvikDocView* pView);
  void RemoveView(COrvikDocView* pView);
  COrvikDocView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  void UpdateAllViews(LPARAM lHint) override { UpdateAllViews(nullptr, lHint, nullptr); }
  void UpdateAllViews(COrvikDocView* pSender, LPARAM lHint, CObject* pHint);

  void DeleteContents() override;
  BOOL OnNewDocument() override;
  void OnShowViews(BOOL bVisible) override;
  // The passage is wrapped again for a rectangle only when it was edited or the rectangle
  // answers the session's own request: a session without edits gives the passage back as it
  // came, whatever rectangle the container shows it in.
  void OnSetItemRects(const RECT* pPosRect, const RECT* pClipRect) override;
  // Asks the container for a rectangle for the item; its answer may be shorter, the length
  // the container has for the passage, which the lines then keep to.
  BOOL RequestItemRect(const RECT& rect);
  void OnDeactivateUI(BOOL bUndoable) override;
  void OnDeactivate() override;
  COleServerItem* OnGetEmbeddedItem() override;
  // A deactivation during the kunten input waits for the input's loop to be left.
  void OnKuntenInputEnded();
  // A deactivation waits for the kunten input; the object closes when the input has ended.
  BOOL IsDeactivatePending() const { return m_bDeactivatePending; }

  // The document model's services: the history, and a passage has no pages.
  int PushUndo(CUndoGroup* pGroup) override { return m_history.PushUndo(pGroup); }
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) override;

  int m_bLineLengthFixed = 0;
  int m_nFixedLineLength = kDefaultLineLength;
  int m_nZoom = 100;
  int m_nLineLengthLimit = kDefaultLineLength;
  int m_nScreenDpi = 96;  // LOGPIXELSY of the screen

 private:
  void NewPassage();
  int ZoomForItemHeight(int height) const;
  int LineLengthForItem(int w, int h, const RECT* pAsked);

  // The requests not yet answered, oldest first: the container answers each in turn.
  std::deque<RECT> m_requests;
  int m_nContainerLength = 0;  // the length the container cut a request to; 0 while it has not

  std::unique_ptr<CEditKanSentence> m_pRoot;
  CUndoHistory m_history;
  std::vector<COrvikDocView*> m_views;
  BOOL m_bDeactivatePending = FALSE;
};
