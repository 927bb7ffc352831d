/*
 * Turns the children of an FO block into editor nodes appended to a target, and closes the block
 * with a line end. ImportFoBlocks chooses a handler by node type, and ImportForeignObject does the
 * same for formulas, objects, numbers and points. Trouble comes out in two ways: an unreadable
 * formula or an object that cannot be made throws CFoImportError, while a side file that does not
 * load leaves a line end and a warning, and the import goes on.
 */
#include <QFile>
#include <cerrno>
#include <QString>
#include <memory>
#include <string>

#include "elements/EditDmonno.h"
#include "elements/EditMonno.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "math/EditMath.h"
#include "math/EditMathCR.h"
#include "math/MathMLImport.h"
#include "model/EditCR.h"
#include "model/MathMLNode.h"
#include "model/FoFlowElements.h"
#include "model/MondaiElements.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/OleItemRecord.h"
#include "platform/RegularFile.h"
#include "xmlformat/FoItemFactory.h"
#include "xmlformat/FoLayoutImport.h"

namespace {

// Known formats run from 0 to 15.
constexpr int kNumberFormatCount = 16;

// A bare file name: no folder part, no drive, not "." or "..", not empty.
BOOL IsBareFileName(const CStringW& name) {
  // Ruling out separators and the colon means the name, once joined, can only lie directly in the
  // sheet's folder.
  return !name.IsEmpty() && name.FindOneOf(u"/\\:") < 0 && name != CStringW(u".") && name != CStringW(u"..");
}

// The text of a side file's failure, as the system words a file error where it has words.
CStringW SideFileErrorText(int nProblem, const CStringW& path) {
  CStringW text = path;
  // The codes are errno values mixed with the program's own side-file constants, so these must
  // stay distinct from each other.
  switch (nProblem) {
    case ENOENT: text += u" が見つかりませんでした。"; break;
    case EACCES:
    case EPERM: text += u" にアクセスできませんでした。"; break;
    case kNotRegularFile: text += u" は通常のファイルではないため読み込めませんでした。"; break;
    case EFBIG: text += u" は大きすぎるため読み込めませんでした。"; break;
    case kSideFileDamaged: text += u" は壊れているか形式が違うため読み込めませんでした。"; break;
    case kSideFileNotBeside: text += u" はシートと同じフォルダーにないため読み込めませんでした。"; break;
    case ELOOP: text += u" はシンボリックリンクが循環しているため読み込めませんでした。"; break;
    default: text += u" のアクセス中に不明なエラーが発生しました。"; break;
  }
  // The 256 characters include the path.
  return text.Left(256);
}

// A record that does not read is reported as a damaged file; the file stays as it is.
CEditNode* ReadObjectNode(CFoItemFactory* pItems, CFile& file, const CStringW& path, const CMondaiObject* pObject) {
  // Only archive and file errors become a null result; other exceptions pass to the caller.
  try {
    CArchive ar(&file, CArchive::load);
    return pItems->CreateObjectNode(ar, path, pObject->m_nWidth, pObject->m_nHeight);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  return nullptr;
}

// Gives both kinds of formula failure the one exception type that the rest of the import throws.
void ConvertFormula(CQVXMLNode* pMath, CEditMath* pFormula) {
  try {
    ConvertMathMLFormula(pMath, pFormula);
  } catch (const CMathMLTooDeep&) {
    throw CFoImportError("数式の入れ子が深すぎます");
  } catch (const CMathMLUnreadable&) {
    throw CFoImportError("数式に読み込めない添字があります");
  }
}

}  // namespace

// File calls take bytes in the file system's encoding, while the import keeps its paths in UTF-16.
std::string LocalPath(const CStringW& path) {
  return QFile::encodeName(QString::fromStdU16String(path.str())).toStdString();
}

void CFoLayoutImport::ImportFoBlocks(CQVXMLNode* pBlock, CQVXMLNode* pTarget) {
  for (CQVXMLNode* child : pBlock->m_arrChildren) {
    switch (child->m_nType) {
      case XE_FO_INLINE:
        ImportRun(child, pTarget);
        break;
      case XE_FO_INLINE_CONTAINER:
        if (child->GetChildCount() > 0) ImportInlineContainer(child, pTarget);
        break;
      case XE_FO_TABLE_AND_CAPTION:
        // The table is put into the target first and filled there.
        ImportFoTable(child, AppendImported(pTarget, new CEditTable));
        break;
      case XE_FO_INSTREAM_FOREIGN_OBJECT:
        // Only the first child is imported.
        if (child->GetChildCount() > 0) ImportForeignObject(child->GetFirstChild(), pTarget);
        break;
      case XE_FO_EXTERNAL_GRAPHIC:
        ImportGraphic(child, pTarget);
        break;
      case XE_FO_FLOAT:
        ImportFloat(child, pTarget);
        break;
      default:
        break;
    }
  }
  // Added after all content and for an empty block too, so each block yields its own line end.
  auto* lineEnd = AppendImported(pTarget, new CEditCR);
  // A line end that begins a run is written as the block's last run, empty: its font.
  CQVXMLNode* last = pBlock->GetChildCount() > 0 ? pBlock->GetChildAt(pBlock->GetChildCount() - 1) : nullptr;
  if (last && last->m_nType == XE_FO_INLINE && last->m_strText.IsEmpty())
    lineEnd->CopyPropsFromFo(dynamic_cast<CFoNode*>(last));
  // Line properties come from the block itself, whether or not an empty last run supplied the
  // font.
  lineEnd->CopyLinePropsFromFo(dynamic_cast<CFoNode*>(pBlock));
}

void CFoLayoutImport::ImportRun(CQVXMLNode* pInline, CQVXMLNode* pTarget) {
  ImportCharacters<CEditChar>(pInline, pInline->m_strText, pTarget);
}

void CFoLayoutImport::ImportForeignObject(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  switch (pFo->m_nType) {
    case XE_MATH: ImportFormula(pFo, pTarget); break;
    case XE_OBJECT: ImportObject(pFo, pTarget); break;
    case XE_DNO:
    case XE_NO: ImportNumber(pFo, pTarget); break;
    case XE_HAI: ImportPoints(pFo, pTarget); break;
    default: break;
  }
}

void CFoLayoutImport::ImportFormula(CQVXMLNode* pMath, CQVXMLNode* pTarget) {
  auto formula = std::make_unique<CEditMath>();
  // Without a border style the formula keeps its own defaults, and the underline number is not
  // copied either.
  if (auto* math = dynamic_cast<CMathMLNode*>(pMath); math && math->m_borderProps.m_nBorderAfterStyle != LS_NONE) {
    formula->m_nBorderAfterStyle = math->m_borderProps.m_nBorderAfterStyle;
    formula->m_nBorderAfterWidth = math->m_borderProps.m_nBorderAfterWidth;
    // The number of a numbered underline goes with the line drawn after the formula.
    formula->CKasenRenbanProperties::Copy(math->m_kasenProps);
  }
  // In place first, so that a formula inside an in-text answer knows it lies there.
  ConvertFormula(pMath, AppendImported(pTarget, formula.release()));
}

// Converts into a temporary formula, so a bad one throws the same error as in ImportFormula but no
// target is touched.
void CFoLayoutImport::CheckFormula(CQVXMLNode* pMath) {
  CEditMath formula;
  ConvertFormula(pMath, &formula);
}

void CFoLayoutImport::ImportObject(CQVXMLNode* pObject, CQVXMLNode* pTarget) {
  auto* object = dynamic_cast<CMondaiObject*>(pObject);
  // A wrong node type or a missing factory stops the import, unlike the file problems below.
  if (!object || !m_pItems) throw CFoImportError("埋め込みオブジェクトを作れません");
  CStringW path = SideFilePath(object->m_strData.c_str());
  // An empty path means that the name was not a bare file name, so nothing is read.
  int problem = path.IsEmpty() ? kSideFileNotBeside : 0;
  CEditNode* node = nullptr;
  std::string record;
  // The record is read whole before parsing, up to kOleMaxRecordBytes.
  if (!problem) problem = ReadRegularFile(LocalPath(path), kOleMaxRecordBytes, &record);
  if (!problem) {
    CMemFile file(reinterpret_cast<const BYTE*>(record.data()), UINT(record.size()));
    node = ReadObjectNode(m_pItems, file, path, object);
    if (!node) problem = kSideFileDamaged;
  }
  if (!node) {
    // A line end stands in for the object that did not load.
    AppendImported(pTarget, new CEditCR);
    // Without a path the warning shows the name as the sheet gives it.
    WarnSideFile(problem, path.IsEmpty() ? CStringW(object->m_strData.c_str()) : path);
    return;
  }
  // Only a file whose object the sheet now holds may go with the sheet it came with.
  m_pRoot->AddExtractedFile(LocalPath(path).c_str());
  AppendImported(pTarget, node);
}

void CFoLayoutImport::ImportNumber(CQVXMLNode* pNumber, CQVXMLNode* pTarget) {
  // Formats outside the known styles take the direction's default.
  auto format = [this](int nFormat, int nHorizontal, int nVertical) {
    // An unknown format 16 on a major number becomes 0 in horizontal text and 2 in vertical; on a
    // minor number it becomes 1 or 3.
    return nFormat >= 0 && nFormat < kNumberFormatCount ? nFormat : (m_bVertical ? nVertical : nHorizontal);
  };
  if (auto* major = dynamic_cast<CMondaiDno*>(pNumber))
    AppendImported(pTarget, new CEditDmonno(format(major->m_nNumberFormat, 0, 2)));
  else if (auto* minor = dynamic_cast<CMondaiNo*>(pNumber))
    AppendImported(pTarget, new CEditMonno(format(minor->m_nNumberFormat, 1, 3)));
}

// Warnings gather in the order met and do not interrupt the import.
void CFoLayoutImport::WarnSideFile(int nProblem, const CStringW& path) {
  m_arrWarnings.push_back(SideFileErrorText(nProblem, path));
}

CStringW CFoLayoutImport::SideFilePath(const char* pszName) const {
  CStringW name(pszName);
  // The empty result is the refusal that ImportObject tests for.
  if (!IsBareFileName(name)) return CStringW();
  CStringW path = m_pRoot->m_strDrive;
  path += m_pRoot->m_strDir;
  // Drive "C:" and folder "/docs" need the slash to give "C:/docs/" before the name; with both
  // empty the path stays the name alone.
  if (!path.IsEmpty() && path[path.GetLength() - 1] != u'/') path += u'/';
  path += name;
  return path;
}
