#pragma once
// The one document of the program: a question sheet under its sheet root, with its undo
// history and embedded objects. It makes new sheets, opens sheet packages and plain sheet XML,
// saves them and asks before unsaved work is lost. A failed open or save never costs the file
// on disk.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/doc/SheetFileBound.h"
#include "app/export/SheetConverter.h"
#include "model/UndoHistory.h"
#include "model/DocumentServices.h"
#include "platform/OleDocument.h"
#include "ui/CmdTarget.h"
#include "ui/PageFieldDocument.h"
#include "xmlformat/FoItemFactory.h"

class CConvertProgress;
class CDocView;
class CExportRun;
class COleDispatchDriver;
class COleVariant;
struct FO_ID_COUNTERS;
class CEditPrint;
class CMessageService;
class CPageSetupSheet;
class CUndoGroup;
class CVorelView;
class QWidget;

class CVorelDoc : public COleDocument, public CDocumentServices, public CFoItemFactory, public CCmdTarget,
                  public CPageFieldDocument {
 public:
  static constexpr char16_t kUntitled[] = u"無題";
  static constexpr char16_t kDefaultExt[] = u"qvf";

  explicit CVorelDoc(CMessageService* pMessages);
  ~CVorelDoc() override;

  CEditPrint* GetPrint() const { return m_pPrint.get(); }
  CMessageService* GetMessageService() const { return m_pMessages; }
  CUndoHistory& GetHistory() { return m_history; }
  // What the sheet's file would hold, bounded from above as the sheet is edited.
  CSheetFileBound& FileBound() { return m_fileBound; }
  // The most characters a sheet may hold to be saved.
  virtual long MaxSheetCharacters() const;
  // The most elements and attributes the layout of its file may hold: past them it would not
  // read back.
  virtual long MaxSheetLayoutNodes() const { return CSheetFileBound::kMaxLayoutNodes; }
  // Empties the history; parked nodes in the sheet, its name-field copies or template stay.
  void ClearHistory();
  CDocView* GetView() const { return m_views.empty() ? nullptr : m_views.front(); }
  void AddView(CDocView* pView);
  void RemoveView(CDocView* pView);

  const std::string& GetPathName() const { return m_strPathName; }
  // The file title, or "無題" for a sheet never saved.
  CStringW GetTitle() const;
  // A named sheet goes to the recent-file list, except while the command line opens a file
  // as a new sheet.
  void SetPathName(const std::string& path, BOOL bAddToMRU = TRUE);
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) override { m_bModified = bModified; }
  std::string GetDocumentPath() const override { return m_strPathName; }
  BOOL IsCabinet() const { return m_bCabinet; }
  // After the last good read: whether the sheet carries a question-search program id.
  BOOL HasSearchInfo() const { return m_bHasSearchInfo; }

  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr) override;

  void DeleteContents();
  void DeleteRoot();
  BOOL OnNewDocument();
  // A file that cannot be read leaves the open sheet as it was, with its path, modified flag
  // and undo history; FALSE tells the caller.
  // While the command line opens a file as a new sheet ("k1"), a plain sheet XML file and the
  // side files it named are deleted after a good read; a package is kept.
  BOOL OpenDocument(const std::string& path);
  BOOL OnSaveDocument(const std::string& path);
  // Save (with the current path) or Save As (bAskPath); TRUE when the sheet was written or
  // exported.
  BOOL DoSave(BOOL bAskPath);
  // The save question; FALSE when the user cancelled or the save failed.
  BOOL SaveModified();

  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  void OnFileSave();
  void OnFileSaveAs();
  // Save as HTML; enabled while CanExport(EXPORT_HTML).
  void OnFileSaveHtml();
  void OnUpdateFileSaveHtml(CCmdUI* pCmdUI);

  // Without a converter a format is neither offered nor exported.
  void SetConverter(EXPORT_FORMAT format, std::unique_ptr<CSheetConverter> pConverter);
  BOOL CanExport(EXPORT_FORMAT format) const;
  // The sheet converted into the file at path; the converter's result. Path, modified flag
  // and save format stay as they were.
  BOOL ExportHtml(const std::string& path) { return Export(EXPORT_HTML, path); }
  BOOL ExportText(const std::string& path) { return Export(EXPORT_TEXT, path); }

  // The conversions for the word processors, enabled while one is registered: the commands
  // ask for a free file, the exports drive the word processor. TRUE when it saved the file; a
  // failed save sets the exit code, 10 for Word and 20 for Ichitaro.
  void OnSaveAsWord();
  void OnSaveAsIchitaro();
  void OnUpdateSaveAsWord(CCmdUI* pCmdUI);
  void OnUpdateSaveAsIchitaro(CCmdUI* pCmdUI);
  BOOL ExportToWord(UINT nFlags, const std::string& path);
  BOOL ExportToIchitaro(UINT nFlags, const std::string& path);
  // Build the sheet into the word processor's new document; they catch their own failures.
  // The Word build gives the kanbun groups it left out, numbered from 1 in the sheet's order.
  std::vector<int> ConvertToWord(CEditPrint* pRoot, COleDispatchDriver& document, FO_ID_COUNTERS counters,
                                 CConvertProgress* pProgress);
  void ConvertToIchitaro(CEditPrint* pRoot, COleDispatchDriver& lib, FO_ID_COUNTERS counters,
                         CConvertProgress* pProgress);

  // A new root filled from the file, null when it cannot be read; the reader's warnings are
  // added to *pMessages. *pFailure gets the text that says which file failed and why (empty
  // after a good read, or when the messages already said the sheet is too large).
  std::unique_ptr<CEditPrint> ReadPrintFile(const std::string& path, BOOL bPacked,
                                            std::vector<CStringW>* pMessages = nullptr, CStringW* pFailure = nullptr);
  // *pMessage gets the text a failure brought for the user, empty when it brought none;
  // *pReason why the write failed, empty when nothing tells.
  BOOL WritePrintFile(const std::string& path, CStringW* pMessage = nullptr, CStringW* pReason = nullptr,
                      std::vector<CStringW>* pWarnings = nullptr);
  // The given root becomes the sheet; the one it replaces comes back.
  std::unique_ptr<CEditPrint> SwapPrint(std::unique_ptr<CEditPrint> pPrint);

  // The document model's services.
  // The group goes into the history with the moves that keep hidden points nodes in place.
  int PushUndo(CUndoGroup* pGroup) override;
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int nPage, int nValue) override;
  void SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) override;

  CEditNode* CreateObjectNode(CArchive& ar, const CStringW& path, int nWidth, int nHeight) override;

  // Sheet-wide commands. Page setup and spacing record no undo step.
  void OnPageSetup();
  void OnAnswerSheet();
  void OnCharSpacing();
  void OnLineSpacing();
  void OnAnswerDisplay();
  void OnKimeiranPages();
  // 1 after the sheet was applied, IDCANCEL otherwise; nStartPage 0 paper, 1 margins, 2 fields.
  int DoPageSetup(UINT nStartPage, QWidget* pParent);
  void EditAnswerDisplay(QWidget* pParent) override;
  void EditKimeiranPages(QWidget* pParent) override;
  void ResetFieldSizes() override;

 protected:
  // The package of the files at folder/name.
  virtual BOOL PackFiles(const std::vector<std::string>& files, const std::string& folder, const std::string& name);
  // Renames the file over another; 0 or the errno of the failure.
  virtual int RenameFile(const std::string& from, const std::string& to);
 private:
  enum class SaveFormat { Package, Html, Text, AllFiles };

  BOOL NewEmptySheet();
  // The reader's search flag, for the question search.
  void SetSearchInfo(BOOL bHasSearchInfo);
  BOOL WriteAtomically(const std::string& path, CStringW* pMessage, CStringW* pReason,
                       std::vector<CStringW>* pWarnings);
  // A file put in place of its namesake, and where the namesake is kept meanwhile (empty when
  // there was none).
  struct PLACED_FILE {
    std::filesystem::path at;
    std::filesystem::path old;
  };
  BOOL MoveBeside(const std::vector<std::filesystem::path>& files, const std::filesystem::path& target,
                  const std::filesystem::path& work, CStringW* pReason);
  int KeepOld(PLACED_FILE* pFile, const std::filesystem::path& keep);
  void PutBack(const std::vector<PLACED_FILE>& placed);
  BOOL AskSavePath(std::string* pPath, SaveFormat* pFormat);
  BOOL Export(EXPORT_FORMAT format, const std::string& path);
  void ShowLibraryMessage(const CStringW& text);
  void CountFileBound();

  struct EXPORT_WORDS;
  static const EXPORT_WORDS kWordWords;
  static const EXPORT_WORDS kTaroWords;
  void SaveForProcessor(const EXPORT_WORDS& words);
  int WaitForFreeFile(const std::string& path);
  void WarnOfLostNameFields();
  BOOL SaveInProcessor(CExportRun& run, const std::function<void()>& save, int nFailureCode);
  void QuitProcessor(COleDispatchDriver& app, const std::vector<COleVariant>& args);
  COleVariant SwitchKeyOptionOff(COleDispatchDriver& lib);
  void RestoreKeyOption(COleDispatchDriver& lib, const COleVariant& saved);

  CVorelView* GetVorelView() const;
  void ApplyPageSetup(CPageSetupSheet& sheet);
  void SpacingChanged();
  void DropVanishedNameFields(int nOldPages);
  void ReplaceNameFieldCopies(const std::vector<int>& flags, CEditNode* pCaretNode, CUndoGroup& group);

  CMessageService* m_pMessages;
  std::unique_ptr<CEditPrint> m_pPrint;
  CUndoHistory m_history;
  CSheetFileBound m_fileBound;
  std::vector<CDocView*> m_views;
  std::string m_strPathName;
  BOOL m_bModified = FALSE;
  BOOL m_bCabinet = TRUE;
  BOOL m_bHasSearchInfo = FALSE;
  std::unique_ptr<CSheetConverter> m_pConverters[2];
};
