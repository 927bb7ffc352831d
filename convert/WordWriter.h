#pragma once
// Writes a sheet into a new Word document at its insertion point (the selection of the active
// window): page setup and columns, the top-level parts in order, then the name field of each
// page that carries one. Text goes in run by run with one font and one TypeText each; question
// numbers, points and labels of numbered underlines get formats of their own; ruby becomes a
// phonetic guide; formulas and kanbun groups are embedded from fragment files (those of the
// kanbun groups are built before the walk, so that their pictures are drawn meanwhile);
// pictures are pasted through the clipboard, which holds the user's content again afterwards.
// A failing call ends only the part it belongs to; what that leaves out goes to the log.

#include <memory>
#include <string>
#include <vector>

#include "convert/WordWriteContext.h"
#include "model/StringW.h"
#include "platform/WinTypes.h"

class CClipboardKeeper;
class QImage;
class CConvertProgress;
class CEditNode;
class CEditPrint;
class CFragmentFolder;
class CKanbunPrefetch;
class COleDispatchDriver;
struct FO_ID_COUNTERS;

class CWordWriter {
 public:
  // The sheet root gives the margins, the page size, the columns and the name fields.
  CWordWriter(CEditPrint* pRoot, BOOL bVertical);
  virtual ~CWordWriter();
  CWordWriter(const CWordWriter&) = delete;
  CWordWriter& operator=(const CWordWriter&) = delete;

  // Nothing escapes these.
  void ConvertToWord(COleDispatchDriver& document, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress);
  // The kanbun groups the last conversion left out (their pictures could not be drawn, or
  // the word processor did not take them), numbered from 1 in the order of the sheet.
  const std::vector<int>& GetKanbunLeftOut() const { return m_kanbunLeftOut; }
  // FALSE only for a node that is not visible.
  BOOL WriteWordNode(CEditNode* pNode, COleDispatchDriver& document, FO_ID_COUNTERS* pIds, WORD_WRITE_CONTEXT* pContext);
  void WriteWordRuby(CEditNode* pRuby, COleDispatchDriver& document, FO_ID_COUNTERS* pIds, WORD_WRITE_CONTEXT* pContext);
  // A one-cell table whose text keeps to one line is bordered text; any other is a Word table.
  void WriteWordTable(CEditNode* pTable, COleDispatchDriver& document, FO_ID_COUNTERS* pIds, WORD_WRITE_CONTEXT* pContext);
  void WriteWordGridTable(CEditNode* pTable, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                          WORD_WRITE_CONTEXT* pContext);

 private:
  struct WALK;
  struct GRID;

  void PrefetchKanbun();
  void SetUpPages(COleDispatchDriver& document, COleDispatchDriver& selection);
  void WriteParts(COleDispatchDriver& document, COleDispatchDriver& selection, const FO_ID_COUNTERS& ids,
                  CConvertProgress* pProgress);
  void WriteNameFields(COleDispatchDriver& document, COleDispatchDriver& selection, const FO_ID_COUNTERS& ids);
  void Walk(WALK& walk);
  int WriteChild(WALK& walk, CEditNode* pChild);
  void WriteRun(WALK& walk);
  void WriteLineEnd(WALK& walk);
  BOOL WriteCharacter(WALK& walk, CEditNode* pChild);
  int WriteObject(WALK& walk, CEditNode* pChild);
  void WriteQuestionNumber(WALK& walk, CEditNode* pNumber);
  void WritePoints(WALK& walk, CEditNode* pPoints);
  void WriteKasenLabel(WALK& walk, const CEditNode& child);
  void WriteKasenElement(WALK& walk, CEditNode* pKasen);
  void TypeLabel(WALK& walk, const CStringW& label, const std::u16string& face);
  void WriteMath(WALK& walk, CEditNode* pFormula);
  int WriteKanbun(WALK& walk, CEditNode* pFirst);
  void WriteGraphic(WALK& walk, CEditNode* pGraphic);
  void WriteObjectItem(WALK& walk, CEditNode* pObject);
  void PasteImage(WALK& walk, const char* pszWhat, const QImage& image, SIZE printed);
  SIZE PrintedSize(const CEditNode& node) const;
  void BeginObject(WALK& walk);
  void WriteOneCellTable(CEditNode* pCell, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                         const WORD_WRITE_CONTEXT& context);
  void BuildGrid(GRID& grid);
  void SizeGrid(GRID& grid);
  void SizeTurnedRows(GRID& grid);
  void FillGrid(GRID& grid);
  void LeaveGrid(GRID& grid);
  CFragmentFolder& Folder();

  CEditPrint* m_pRoot;
  BOOL m_bVertical;
  std::unique_ptr<CFragmentFolder> m_pFolder;
  std::unique_ptr<CClipboardKeeper> m_pClipboard;
  std::unique_ptr<CKanbunPrefetch> m_pKanbun;  // during ConvertToWord
  int m_nKanbunGroups = 0;
  std::vector<int> m_kanbunLeftOut;
};
