#include "app/doc/VorelDoc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/doc/DocView.h"
#include "app/doc/FileFailureText.h"
#include "app/doc/PackageExtract.h"
#include "ui/MessageService.h"
#include "app/desktop/VorelApp.h"
#include "app/doc/VorelCntrItem.h"
#include "elements/EditKan.h"
#include "elements/EditObject.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "elements/EditHaiten.h"
#include "model/EditSentence.h"
#include "model/HiddenPointsNode.h"
#include "model/LineStartFloats.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/Cabinet.h"
#include "platform/DomParser.h"
#include "platform/DomShapeCheck.h"
#include "platform/RegularFile.h"
#include "platform/TempFolder.h"
#include "resources/Resource.h"
#include "xmlformat/SheetReader.h"

namespace {

constexpr char16_t kReadFailed[] = u"ファイルの読込に失敗しました。";
constexpr char16_t kNewFailed[] = u"空のプリント作成に失敗しました。";
constexpr char16_t kOpenFailed[] = u"ファイルを開けませんでした。";
constexpr char16_t kTooShort[] = u"ファイルが短すぎます";
constexpr char16_t kNotRegular[] = u"通常のファイルではありません";
constexpr char16_t kTooLargeToOpen[] = u"シートが大きすぎるため開けません。";

// The default font of the sheet's direction for every child of a question sentence.
void ApplySheetDefaultFonts(CEditPrint& print) {
  LOGFONTA lf{};
  GetDefaultFont(&lf, print.m_nReserved0 != 0);
  lf.lfHeight = -std::abs(GetDefaultHeight());
  for (CQVXMLNode* child : print.m_arrChildren) {
    if (!child) break;
    if (child->m_nType != NTYPE_EDITSENTENCE) continue;
    auto* sentence = static_cast<CEditNode*>(child);
    sentence->SetLogFont(lf, nullptr);
    for (CQVXMLNode* grandchild : sentence->m_arrChildren) {
      auto* node = dynamic_cast<CEditNode*>(grandchild);
      if (!node) break;
      // A points node keeps the font it was made with, as when the sheet is read again.
      if (node->m_nType != NTYPE_EDITHAITEN) node->SetLogFont(lf, nullptr);
    }
  }
}

// What the first four bytes of the file say it is, or why it cannot be opened or read.
enum class FileKind { Unopenable, Unreadable, Package, PlainXml };

struct FILE_PROBE {
  FileKind kind;
  CStringW reason;
};

// Only a regular file is read: a pipe or a device would never end, and opening one without
// waiting shows which it is.
FILE_PROBE ProbeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {FileKind::Unopenable, FileErrorReason(errno)};
  FILE_PROBE probe{FileKind::Unreadable, kTooShort};
  struct stat status {};
  char head[4] = {};
  if (::fstat(fd, &status) != 0) {
    probe = {FileKind::Unopenable, FileErrorReason(errno)};
  } else if (S_ISDIR(status.st_mode)) {
    probe = {FileKind::Unopenable, FileErrorReason(EISDIR)};
  } else if (CheckRegularFd(fd, status.st_size) == kNotRegularFile) {
    // The files of /proc and its kind look regular and declare no size.
    probe = {FileKind::Unopenable, kNotRegular};
  } else if (status.st_size >= 5) {
    const ssize_t count = ::read(fd, head, sizeof head);
    if (count < 0) probe.reason = FileErrorReason(errno);
    if (count == ssize_t(sizeof head))
      probe = {std::memcmp(head, "MSCF", 4) == 0 ? FileKind::Package : FileKind::PlainXml, CStringW()};
  }
  ::close(fd);
  return probe;
}

// "<folder>/<entry>..." as "<package> の <entry>...".
CStringW AsPackageEntry(const CStringW& warning, const std::string& folder, const std::string& package) {
  const std::u16string prefix = QFile::decodeName(QByteArray::fromStdString(folder + "/")).toStdU16String();
  if (warning.str().rfind(prefix, 0) != 0) return warning;
  return CStringW(QFile::decodeName(QByteArray::fromStdString(package)).toStdU16String() + u" の " +
                  warning.str().substr(prefix.size()));
}

// The package's fault when it did not open, else the reader's.
CStringW FailureReason(const CAB_EXTRACT_FAULT& fault, const CSheetReader& reader) {
  if (fault.nFault != CabinetFault::None || fault.nErrno) return PackageFaultReason(fault);
  return reader.GetError();
}

}  // namespace

CVorelDoc::CVorelDoc(CMessageService* pMessages) : m_pMessages(pMessages) {}

int CVorelDoc::PushUndo(CUndoGroup* pGroup) {
  if (pGroup) {
    try {
      if (CEditPrint* root = GetPrint()) CEditHaiten::GiveChangedParts(*root, *pGroup);
      KeepHiddenPointsInPlace(*pGroup);
      KeepFloatsAtLineStarts(*pGroup);
    } catch (const std::bad_alloc&) {
    }
    m_fileBound.Grow(*pGroup, true);
  }
  return m_history.PushUndo(pGroup);
}

CVorelDoc::~CVorelDoc() { DeleteRoot(); }

void CVorelDoc::AddView(CDocView* pView) {
  if (pView && std::find(m_views.begin(), m_views.end(), pView) == m_views.end()) m_views.push_back(pView);
}

void CVorelDoc::RemoveView(CDocView* pView) { std::erase(m_views, pView); }

CStringW CVorelDoc::GetTitle() const {
  if (m_strPathName.empty()) return kUntitled;
  return CStringW(QFileInfo(QString::fromStdString(m_strPathName)).fileName().toStdU16String());
}

void CVorelDoc::SetPathName(const std::string& path, BOOL bAddToMRU) {
  m_strPathName = path;
  CVorelApp* app = GetVorelApp();
  if (bAddToMRU && !path.empty() && app && app->m_nCmdLineFlags != CMDLINE_OPEN_AS_NEW) app->AddToRecentFileList(path);
}

BOOL CVorelDoc::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  static constexpr CMD_MAP_ENTRY<CVorelDoc> kMap[] = {
      MapCommand(ID_FILE_SAVE, &CVorelDoc::OnFileSave),
      MapCommand(ID_FILE_SAVE_AS, &CVorelDoc::OnFileSaveAs),
      MapCommand(ID_FILE_SAVE_HTML, &CVorelDoc::OnFileSaveHtml),
      MapUpdate(ID_FILE_SAVE_HTML, &CVorelDoc::OnUpdateFileSaveHtml),
      MapCommand(ID_FILE_SAVE_WORD, &CVorelDoc::OnSaveAsWord),
      MapUpdate(ID_FILE_SAVE_WORD, &CVorelDoc::OnUpdateSaveAsWord),
      MapCommand(ID_FILE_SAVE_TARO, &CVorelDoc::OnSaveAsIchitaro),
      MapUpdate(ID_FILE_SAVE_TARO, &CVorelDoc::OnUpdateSaveAsIchitaro),
      MapCommand(ID_FILE_PAGE_SETUP, &CVorelDoc::OnPageSetup),
      MapCommand(ID_LAYOUT_COLUMNS, &CVorelDoc::OnPageSetup),
      MapCommand(ID_LAYOUT_ANSWER_SHEET, &CVorelDoc::OnAnswerSheet),
      MapCommand(ID_LAYOUT_CHAR_SPACING, &CVorelDoc::OnCharSpacing),
      MapCommand(ID_LAYOUT_LINE_SPACING, &CVorelDoc::OnLineSpacing),
      MapCommand(ID_LAYOUT_ANSWER_DISPLAY, &CVorelDoc::OnAnswerDisplay),
      MapCommand(ID_LAYOUT_KIMEIRAN_PAGES, &CVorelDoc::OnKimeiranPages),
  };
  return DispatchCmdMsg<CVorelDoc>(this, kMap, nID, nCode, pCmdUI);
}

void CVorelDoc::OnFileSave() { DoSave(FALSE); }

void CVorelDoc::OnFileSaveAs() { DoSave(TRUE); }

void CVorelDoc::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (CDocView* view : m_views)
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
}

void CVorelDoc::DeleteContents() {
  ClearHistory();
  DeleteRoot();
  UpdateAllViews(nullptr, 2);
}

void CVorelDoc::ClearHistory() {
  for (CDocView* view : m_views) view->LetGoOfRemovedNodes();
  const CEditPrint* sheet = m_pPrint.get();
  if (sheet) m_history.ClearUndo({sheet, &sheet->m_nodePageKimeiran, &sheet->m_kimeiran});
  else m_history.ClearUndo({});
}

// Counted as the sheet comes, before any edit: the count gives the writer's form to the fonts
// it reads (as saving does), which no edit's undo should meet; and the first key typed does not
// wait for it.
void CVorelDoc::CountFileBound() {
  m_fileBound.Forget();
  if (m_pPrint) m_fileBound.Keep(m_fileBound.Count(*m_pPrint));
}

void CVorelDoc::DeleteRoot() {
  ClearHistory();
  m_pPrint.reset();
  m_fileBound.Forget();
  m_bCabinet = TRUE;
}

BOOL CVorelDoc::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  m_bModified = FALSE;
  if (NewEmptySheet()) return TRUE;
  ShowLibraryMessage(kNewFailed);
  return FALSE;
}

BOOL CVorelDoc::NewEmptySheet() {
  try {
    m_pPrint = std::make_unique<CEditPrint>();
    CSheetReader reader(this);
    if (!reader.LoadDefaultPrint(m_pPrint.get(), TRUE)) {
      m_pPrint.reset();
      return FALSE;
    }
    SetSearchInfo(reader.HasSearchInfo());
    ApplySheetDefaultFonts(*m_pPrint);
    CountFileBound();
    return TRUE;
  } catch (...) {
    m_pPrint.reset();
    return FALSE;
  }
}

// The file is read into a root of its own; the open sheet goes only when that read succeeded.
BOOL CVorelDoc::OpenDocument(const std::string& path) {
  const FILE_PROBE probe = ProbeFile(path);
  if (probe.kind == FileKind::Unopenable || probe.kind == FileKind::Unreadable) {
    ShowLibraryMessage(
        FileFailureText(probe.kind == FileKind::Unopenable ? kOpenFailed : kReadFailed, path, probe.reason));
    return FALSE;
  }
  const BOOL bPacked = probe.kind == FileKind::Package;
  std::vector<CStringW> messages;
  CStringW failure;
  std::unique_ptr<CEditPrint> print = ReadPrintFile(path, bPacked, &messages, &failure);
  for (const CStringW& message : messages) ShowLibraryMessage(message);
  if (!print) {
    if (!failure.IsEmpty()) ShowLibraryMessage(failure);
    return FALSE;
  }
  m_bModified = FALSE;
  DeleteContents();
  m_pPrint = std::move(print);
  m_bCabinet = bPacked;
  m_strPathName = path;
  CountFileBound();
  // Opened as a new sheet, it lives in memory only; a package's extracted files are gone already.
  const CVorelApp* app = GetVorelApp();
  if (app && app->m_nCmdLineFlags == CMDLINE_OPEN_AS_NEW && !m_bCabinet) {
    m_pPrint->DeleteExtractedFiles();
    ::unlink(path.c_str());
  }
  return TRUE;
}

// A package's sheet and the files it names go into a private folder, which goes with
// everything in it. A side file is named as the package's entry, since the private folder is
// gone by the time the user reads of it. A sheet past the bounds is said to be too large; any
// other failure is told by the file and its cause in the user's words, the place where the
// parser stopped among them, in place of the parser's own report.
std::unique_ptr<CEditPrint> CVorelDoc::ReadPrintFile(const std::string& path, BOOL bPacked,
                                                     std::vector<CStringW>* pMessages, CStringW* pFailure) {
  auto print = std::make_unique<CEditPrint>();
  CSheetReader reader(this);
  BOOL ok = FALSE;
  CAB_EXTRACT_FAULT fault;
  std::string privateFolder;
  try {
    if (bPacked) {
      CTempFolder temp;
      privateFolder = temp.GetPath();
      std::string sheet;
      if (temp.IsValid() && ExtractPackageSheet(path, temp.GetPath(), &sheet, &fault))
        ok = reader.LoadXmlFile(print.get(), sheet.c_str());
      print->DeleteExtractedFiles();
    } else {
      ok = reader.LoadXmlFile(print.get(), path.c_str());
    }
  } catch (...) {
    ok = FALSE;
  }
  const BOOL bSheetTooLarge = (fault.nFault == CabinetFault::EntryTooLarge && fault.nEntry == 0) || reader.IsTooLarge();
  if (pMessages && bSheetTooLarge) {
    pMessages->push_back(FileFailureText(kTooLargeToOpen, path));
  } else if (pMessages) {
    for (const CStringW& warning : reader.GetWarnings())
      pMessages->push_back(privateFolder.empty() ? warning : AsPackageEntry(warning, privateFolder, path));
  }
  if (pFailure && !ok && !bSheetTooLarge) *pFailure = FileFailureText(kReadFailed, path, FailureReason(fault, reader));
  if (!ok) return nullptr;
  SetSearchInfo(reader.HasSearchInfo());
  return print;
}

std::unique_ptr<CEditPrint> CVorelDoc::SwapPrint(std::unique_ptr<CEditPrint> pPrint) {
  m_pPrint.swap(pPrint);
  CountFileBound();
  return pPrint;
}

void CVorelDoc::SetSearchInfo(BOOL bHasSearchInfo) {
  m_bHasSearchInfo = bHasSearchInfo;
  if (CVorelApp* app = GetVorelApp()) app->m_bHasSearchInfo = bHasSearchInfo;
}

void CVorelDoc::SetNameFieldOnPage(int nPage, int nValue) {
  if (m_pPrint) m_pPrint->SetNameFieldPage(nPage, nValue);
}

void CVorelDoc::SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) {
  if (auto* kan = dynamic_cast<CEditKan*>(pKanbunBlock)) kan->m_bHyphen = bHyphen;
}

CEditNode* CVorelDoc::CreateObjectNode(CArchive& ar, const CStringW& path, int nWidth, int nHeight) {
  auto node = std::make_unique<CEditObject>();
  auto* item = new CVorelCntrItem(this);
  node->SetItem(item);
  item->Serialize(ar);
  node->m_rcInk = RECT{0, 0, nWidth, nHeight};
  node->m_strDataFile = QString::fromStdU16String(path.str()).toStdString();
  return node.release();
}

void CVorelDoc::ShowLibraryMessage(const CStringW& text) {
  if (m_pMessages) m_pMessages->ShowMessage(text, kLibraryCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}
