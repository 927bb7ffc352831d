/*
 * Turns embedded objects and pictures into FO elements and puts their bytes into numbered files in
 * the sheet's folder. Both converters take a name from NextSideFile, store that bare name in the
 * element, write the file and then register its path through AddPackFile. Objects and pictures
 * count in separate members, so their numbers run independently. A write that fails ends in
 * FailBuild before the registration.
 */
#include <QDir>
#include <QString>

#include <cerrno>

#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "elements/EditPrint.h"
#include "model/FoFlowElements.h"
#include "model/MondaiElements.h"
#include "platform/AnsiCodePage.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/OleItemRecord.h"
#include "platform/WholeFile.h"
#include "xmlformat/FoBuildFailure.h"
#include "xmlformat/FoTreeBuilder.h"

namespace {

QString ToQString(const CStringW& text) { return QString::fromStdU16String(text.str()); }

}  // namespace

// Relies on FailBuild not returning, since sheet is dereferenced right after the check. The
// caller's counter moves on with each call that passes it.
CFoTreeBuilder::SIDE_FILE CFoTreeBuilder::NextSideFile(CEditNode* pNode, int& nNumber, const QString& extension) {
  CEditPrint* sheet = m_pSheet ? m_pSheet : dynamic_cast<CEditPrint*>(pNode->GetRootNode());
  if (!sheet || sheet->m_strDir.IsEmpty()) FailBuild(u"the sheet has no folder for its side files");
  ++nNumber;
  // The name goes into the sheet XML through CP932: it must come back as the file's own name.
  const QString title = QString::fromStdU16String(ToAnsiSafe(sheet->m_strFname.str(), u'_'));
  // The extension comes without its dot, which the format supplies. Two digits are a minimum:
  // title "test" with "bin" gives "test-03.bin" for 3 and "test-100.bin" for 100.
  QString name = title + QString::asprintf("-%02d.", nNumber) + extension;
  SIDE_FILE file;
  file.pSheet = sheet;
  file.name = CStringW(name.toStdU16String());
  file.path = CStringW(QDir(ToQString(sheet->m_strDir)).filePath(name).toStdU16String());
  return file;
}

void CFoTreeBuilder::ConvertObject(CEditNode* pNode, CFoBlock* pBlock) {
  // Returns before a number is taken or an element appended, so a build that skips side files
  // leaves the object out of its tree.
  if (m_bSkipSideFiles) return;
  auto* node = CastOrFail<CEditObject>(pNode, u"an embedded object");
  SIDE_FILE file = NextSideFile(node, m_nObjectFileNo, u"bin"_qs);
  auto* object = AppendNew<CMondaiObject>(AppendNew<CFoInstreamForeignObject>(pBlock));
  object->m_nWidth = node->m_nWidth;
  object->m_nHeight = node->m_nHeight;
  object->m_strData = WideToAnsi(file.name.str());
  WriteObjectFile(node, file);
}

void CFoTreeBuilder::WriteObjectFile(CEditObject* pNode, const SIDE_FILE& file) {
  const CStringW cause = CStringW(u"the object file cannot be written: ") + file.path;
  std::vector<BYTE> record;
  try {
    // The whole record is built in memory first, so an object that cannot be stored fails before
    // its file is written.
    record = StoreItemRecord(pNode->m_pItem);
  } catch (const CFileException&) {
    FailBuild(cause);
  } catch (const CArchiveException&) {
    FailBuild(cause);
  }
  const std::string path = ToQString(file.path).toUtf8().toStdString();
  if (WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(record.data()), record.size())) != 0)
    FailBuild(cause);
  file.pSheet->AddPackFile(path.c_str());
}

void CFoTreeBuilder::ConvertPicture(CEditNode* pNode, CFoBlock* pBlock) {
  if (m_bSkipSideFiles) return;
  auto* picture = CastOrFail<CEditGraphic>(pNode, u"a picture");
  auto* graphic = AppendNew<CFoExternalGraphic>(pBlock);
  const SIZE kept = picture->GetKeptSize();
  graphic->m_dimensionProps.m_nAreaWidth = kept.cx;
  graphic->m_dimensionProps.m_nAreaHeight = kept.cy;
  std::string extension;
  picture->GetFileExtension(extension);
  SIDE_FILE file = NextSideFile(picture, m_nPictureFileNo, QString::fromStdString(extension));
  const CStringW failed = CStringW(u"イメージの保存に失敗しました。\n\n") + file.path;
  // Nothing is held of a picture whose file could not be read when it was taken in: the user is
  // told, and the sheet names no file, so that no other file is taken for it.
  if (!picture->HasPicture()) {
    m_warnings.push_back(failed);
    // The graphic stays in the tree with its size but no source, and its number stays used: the
    // next picture gets the following one.
    return;
  }
  graphic->m_strSource = WideToAnsi(file.name.str());
  if (!picture->SaveFile(ToQString(file.path).toUtf8().constData())) {
    // errno is read before the messages are built, since that work could overwrite it.
    const std::u16string why = FileErrorText(errno);
    FailBuild(CStringW(u"the picture file cannot be written: ") + file.path,
              why.empty() ? failed : failed + CStringW(u"（" + why + u"）"));
  }
  file.pSheet->AddPackFile(ToQString(file.path).toUtf8().constData());
}
