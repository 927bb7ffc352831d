/*
 * Lets the user choose between a new object of a listed class and an object made from a file, then
 * fills a client item from that choice. The class list is built once in the constructor. OnOK
 * checks the input through TakeNewItem or TakeFile, which store the selection, class name and path
 * only on success. CreateItem works from those stored values, so it is meant to be called after an
 * accepted OK.
 */
#include "ui/InsertObjectDlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ClassStore.h"
#include "platform/OleClientItem.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerLink.h"
#include "platform/RegularFile.h"
#include "ui/MessageService.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The store is held by reference and asked again when a file is checked, so it must outlive the
// dialog.
CInsertObjectDlg::CInsertObjectDlg(QWidget* pParent, CMessageService* pMessages, const CClassStore& store)
    : CModalDialog(pParent),
      m_pMessages(pMessages),
      m_store(store),
      m_classes(OfferedClasses(store)),
      m_pNew(new QRadioButton(QStringLiteral("新規作成(&N)"), this)),
      m_pFile(new QRadioButton(QStringLiteral("ファイルから作成(&F)"), this)),
      m_pClasses(new QListWidget(this)),
      m_pPath(new QLineEdit(this)),
      m_pBrowse(new QPushButton(QStringLiteral("参照(&B)..."), this)) {
  setWindowTitle(QStringLiteral("オブジェクトの挿入"));
  // List row i shows m_classes[i]; TakeNewItem relies on this, so the list must not be sorted or
  // filtered on its own.
  for (const CLASS_ENTRY& entry : m_classes) m_pClasses->addItem(entry.second);
  auto* grid = new QGridLayout;
  grid->addWidget(m_pNew, 0, 0);
  auto* classLabel = new QLabel(QStringLiteral("オブジェクトの種類(&T):"), this);
  classLabel->setBuddy(m_pClasses);
  grid->addWidget(classLabel, 0, 1);
  grid->addWidget(m_pClasses, 1, 1);
  grid->addWidget(m_pFile, 2, 0);
  auto* file = new QHBoxLayout;
  file->addWidget(m_pPath);
  file->addWidget(m_pBrowse);
  grid->addLayout(file, 3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeOkCancel());
  // One connection is enough: radio buttons with the same parent exclude each other, so choosing
  // either one toggles this one.
  connect(m_pNew, &QRadioButton::toggled, this, &CInsertObjectDlg::EnableControls);
  connect(m_pBrowse, &QPushButton::clicked, this, &CInsertObjectDlg::OnBrowse);
  connect(m_pClasses, &QListWidget::itemDoubleClicked, this, [this] { PressOK(); });
}

std::vector<CInsertObjectDlg::CLASS_ENTRY> CInsertObjectDlg::OfferedClasses(const CClassStore& store) {
  std::vector<CLASS_ENTRY> classes;
  for (const std::string& name : store.InsertableClasses()) {
    if (!FindOleServer(name)) continue;
    std::string userType;
    // A class without a readable type name is listed under its class name, so no entry is blank.
    if (!store.QueryDefaultValue(name, &userType) || userType.empty()) userType = name;
    classes.emplace_back(name, FromUtf8(userType));
  }
  return classes;
}

void CInsertObjectDlg::OnInitDialog() {
  m_pNew->setChecked(true);
  if (!m_classes.empty()) m_pClasses->setCurrentRow(0);
  // Called directly because setChecked emits no toggled signal when the button is already checked.
  EnableControls();
}

void CInsertObjectDlg::EnableControls() {
  const bool bNew = m_pNew->isChecked();
  m_pClasses->setEnabled(bNew);
  m_pPath->setEnabled(!bNew);
  m_pBrowse->setEnabled(!bNew);
}

void CInsertObjectDlg::OnBrowse() {
  std::string path;
  const std::vector<FILE_FILTER> filters{{CStringW(u"全てのファイル"), CStringW(u"*")}};
  if (m_pMessages && m_pMessages->AskOpenPath(CStringW(u"参照"), filters, &path)) m_pPath->setText(FromUtf8(path));
}

bool CInsertObjectDlg::OnOK() { return m_pNew->isChecked() ? TakeNewItem() : TakeFile(); }

bool CInsertObjectDlg::TakeNewItem() {
  const int row = m_pClasses->currentRow();
  // Tested before the row, since an empty list has no current row either and would otherwise ask
  // for a choice that cannot be made.
  if (m_classes.empty()) {
    Refuse(QStringLiteral("挿入できるオブジェクトが登録されていません。"), m_pClasses);
    return false;
  }
  if (row < 0 || size_t(row) >= m_classes.size()) {
    Refuse(QStringLiteral("オブジェクトの種類を選択してください。"), m_pClasses);
    return false;
  }
  m_nSelection = createNewItem;
  m_strClassName = m_classes[size_t(row)].first;
  // Drops a path left by an earlier accepted file, so that the stored values describe one choice.
  m_strPath.clear();
  return true;
}

bool CInsertObjectDlg::TakeFile() {
  const QString path = m_pPath->text().trimmed();
  const QFileInfo info(path);
  if (path.isEmpty()) {
    Refuse(QStringLiteral("ファイル名を入力してください。"), m_pPath);
    return false;
  }
  if (!info.isFile() || !info.isReadable()) {
    Refuse(QStringLiteral("ファイルが見つかりません。\n%1").arg(path), m_pPath);
    return false;
  }
  const std::string className = ClassOfFile(path.toStdString());
  if (className.empty()) {
    const QString extension = info.suffix().isEmpty() ? QStringLiteral("拡張子なし") : u'.' + info.suffix();
    Refuse(QStringLiteral("このファイルの種類 (%1) に対応するオブジェクトは登録されていません。").arg(extension), m_pPath);
    return false;
  }
  // The same limit is passed to ReadRegularFile in CreateItem, so an oversized file is refused
  // here with a message instead of failing there.
  if (info.size() > kOleMaxNativeBytes) {
    Refuse(QStringLiteral("ファイルが大きすぎます。\n%1").arg(path), m_pPath);
    return false;
  }
  // Stored only after every check has passed; a refused file leaves the former values as they
  // were.
  m_nSelection = insertFromFile;
  m_strClassName = className;
  m_strPath = path.toStdString();
  return true;
}

bool CInsertObjectDlg::IsOffered(const std::string& className) const {
  for (const CLASS_ENTRY& entry : m_classes)
    if (entry.first == className) return true;
  return false;
}

// Extensions are matched as written, then in lower case, as the classes root ignores case.
std::string CInsertObjectDlg::ClassOfFile(const std::string& path) const {
  // suffix() is the part after the last dot, without the dot: "a.b.QVH" gives "QVH", and the loop
  // asks for ".QVH" and then ".qvh".
  const QString suffix = QFileInfo(FromUtf8(path)).suffix();
  if (suffix.isEmpty()) return {};
  for (const QString& extension : {u'.' + suffix, u'.' + suffix.toLower()}) {
    const std::string className = m_store.ClassOfExtension(extension.toStdString());
    // A class that is known to the store but not offered does not end the search; the lower-case
    // form still gets its turn.
    if (IsOffered(className)) return className;
  }
  return {};
}

// Works without a message service: the text is then dropped, but the focus still goes to the
// control that needs correcting.
void CInsertObjectDlg::Refuse(const QString& text, QWidget* pFocus) {
  if (m_pMessages)
    m_pMessages->ShowMessage(CStringW(text.toStdU16String()), CStringW(kLibraryCaption), MB_BUTTONS_OK,
                             MB_ICON_EXCLAMATION);
  pFocus->setFocus();
}

BOOL CInsertObjectDlg::CreateItem(COleClientItem* pItem) const {
  // The class name is empty until an OK has been accepted, so nothing is created before that.
  if (!pItem || m_strClassName.empty()) return FALSE;
  std::vector<BYTE> native;
  if (m_nSelection == insertFromFile) {
    std::string bytes;
    // The file is read only now, not when OK was pressed, so it may have vanished or grown since;
    // a nonzero result means failure and leaves the item untouched.
    if (ReadRegularFile(m_strPath, kOleMaxNativeBytes, &bytes) != 0) return FALSE;
    native.assign(bytes.begin(), bytes.end());
  }
  // For a new object the native data stays empty.
  pItem->CreateFromData(m_strClassName, std::move(native), SIZE{}, {});
  return pItem->DoVerb(OLEIVERB_HIDE, nullptr);
}
