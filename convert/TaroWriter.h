#pragma once
// Writes the parts of a sheet into the Ichitaro document at its cursor, through the macro
// commands of its TaroLibrary object: runs of one format with one Insert each, paragraph
// breaks with the hanging indent, question numbers in black, points, labels of numbered
// underlines, ruby, and tables as framed text or ruled cells. A failing command ends only
// the call it belongs to; what that leaves out goes to the log. Formulas, kanbun groups,
// pictures and embedded objects go to the hooks, which write nothing here.

#include "convert/TaroWriteContext.h"
#include "platform/WinTypes.h"

class CEditContainer;
class CEditNode;
class COleDispatchDriver;
struct FO_ID_COUNTERS;

// Where a ruled cell's inside begins: page, line and half-width column.
struct CELLPOS {
  int nPage = 0;
  int nRow = 0;
  int nColumn = 0;
};

// A child that a hook writes, as the walk met it.
struct TARO_CHILD {
  CEditContainer* pParent;             // the walked node
  CEditNode* pChild;
  int nIndex;                          // of the child in the walked node
  COleDispatchDriver* pLib;
  FO_ID_COUNTERS* pIds;
  const TARO_WRITE_CONTEXT* pContext;  // as the walk received it
  int nIndent;                         // the walk's hanging indent (0.01 mm)
};

class CTaroWriter {
 public:
  virtual ~CTaroWriter() = default;

  // Nothing escapes these; the id counters are only handed on to the hooks.
  void WriteTaroNode(CEditNode* pNode, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds, TARO_WRITE_CONTEXT* pContext);
  void WriteTaroRuby(CEditNode* pRuby, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds, TARO_WRITE_CONTEXT* pContext);
  // A one-cell table whose text keeps to one line is framed text; any other is ruled.
  void WriteTaroTable(CEditNode* pTable, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds, TARO_WRITE_CONTEXT* pContext);
  void WriteTaroKeisenTable(CEditNode* pTable, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                            TARO_WRITE_CONTEXT* pContext);

 protected:
  // A failure that escapes a hook ends only that hook's object.
  virtual void WriteTaroMath(const TARO_CHILD&) {}
  // The index of the child the walk goes on with; the group may take the children after it.
  virtual int WriteTaroKanbun(const TARO_CHILD& child) { return child.nIndex + 1; }
  virtual void WriteTaroGraphic(const TARO_CHILD&) {}
  virtual void WriteTaroObject(const TARO_CHILD&) {}

 private:
  struct WALK;
  struct KEISEN_LAYOUT;

  void Walk(WALK& walk);
  int WriteChild(WALK& walk, CEditNode* pChild);
  void WriteFloat(WALK& walk, CEditNode* pFloat);
  void WriteRun(WALK& walk);
  void WriteLineEnd(WALK& walk);
  BOOL WriteCharacter(WALK& walk, CEditNode* pChild);
  int WriteObject(WALK& walk, CEditNode* pChild);
  int RunHook(WALK& walk, CEditNode* pChild);
  void WriteQuestionNumber(WALK& walk, CEditNode* pNumber);
  void WritePoints(WALK& walk, CEditNode* pPoints);
  void WriteKasenLabel(WALK& walk, const CEditNode& child);
  void WriteFramedCell(CEditNode* pCell, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                       const TARO_WRITE_CONTEXT& context);
  void DrawKeisen(KEISEN_LAYOUT& layout, COleDispatchDriver& lib);
  int FillKeisen(const KEISEN_LAYOUT& layout, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                 const TARO_WRITE_CONTEXT& context, int nStartRow);
};
