#include "app/desktop/QtMessageService.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>

#include <cstdio>
#include <vector>

// A run from the command line leaves the boxes it shows in the log.
Q_LOGGING_CATEGORY(lcMessages, "qr70.messages", QtInfoMsg)

namespace {

QString ToQString(const CStringW& s) { return QString::fromStdU16String(s.str()); }

// Qt reads the patterns from the last parentheses of a filter's name.
QString FilterName(const FILE_FILTER& filter) {
  const QString text = ToQString(filter.text);
  const QString pattern = ToQString(filter.pattern);
  return text.endsWith("(" + pattern + ")") ? text : text + " (" + pattern + ")";
}

QString FilterText(const std::vector<FILE_FILTER>& filters, QStringList* pNames = nullptr) {
  QStringList names;
  for (const FILE_FILTER& filter : filters) names << FilterName(filter);
  if (pNames) *pNames = names;
  return names.join(";;");
}

// Qt's save dialog hands the chosen filter's extension to the name, so all files ("*.*") makes
// "無題.*". A pattern is never part of a name: such a name takes the default extension.
QString WithoutPattern(const QString& path, const QString& defaultExt) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot <= path.lastIndexOf(u'/') + 1) return path;
  const QStringView suffix = QStringView(path).mid(dot + 1);
  if (!suffix.contains(u'*') && !suffix.contains(u'?')) return path;
  return defaultExt.isEmpty() ? path.left(dot) : path.left(dot + 1) + defaultExt;
}

QMessageBox::Icon IconOf(int nIcon) {
  switch (nIcon) {
    case MB_ICON_EXCLAMATION: return QMessageBox::Warning;
    case MB_ICON_INFORMATION: return QMessageBox::Information;
    case MB_ICON_QUESTION: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of the set in their order: OK and Cancel, or Yes, No and Cancel in the program's
// language, or OK.
std::vector<QPushButton*> AddButtons(QMessageBox& box, int nButtons) {
  if (nButtons == MB_BUTTONS_OKCANCEL) {
    std::vector<QPushButton*> buttons{box.addButton(QMessageBox::Ok), box.addButton(QMessageBox::Cancel)};
    buttons[1]->setText(QStringLiteral("キャンセル"));
    return buttons;
  }
  if (nButtons != MB_BUTTONS_YESNOCANCEL && nButtons != MB_BUTTONS_YESNO) return {box.addButton(QMessageBox::Ok)};
  std::vector<QPushButton*> buttons{box.addButton(QMessageBox::Yes), box.addButton(QMessageBox::No)};
  buttons[0]->setText(QStringLiteral("はい(&Y)"));
  buttons[1]->setText(QStringLiteral("いいえ(&N)"));
  if (nButtons == MB_BUTTONS_YESNOCANCEL) {
    buttons.push_back(box.addButton(QMessageBox::Cancel));
    buttons.back()->setText(QStringLiteral("キャンセル"));
  }
  return buttons;
}

// The answers of a set's buttons in their order.
std::vector<int> AnswersOf(int set) {
  switch (set) {
    case MB_BUTTONS_OKCANCEL: return {ANSWER_OK, ANSWER_CANCEL};
    case MB_BUTTONS_YESNO: return {ANSWER_YES, ANSWER_NO};
    case MB_BUTTONS_YESNOCANCEL: return {ANSWER_YES, ANSWER_NO, ANSWER_CANCEL};
    default: return {ANSWER_OK};
  }
}

// What pressing Enter on the box gives: its named default, else its first button.
int DefaultAnswer(int nButtons) {
  const std::vector<int> answers = AnswersOf(nButtons & MB_BUTTONS_MASK);
  const size_t index = size_t((nButtons & MB_DEFBUTTON_MASK) >> 8);
  return index < answers.size() ? answers[index] : answers.front();
}

}  // namespace

bool CQtMessageService::CanBeSeen() const {
  if (m_bShowAnywhere) return true;
  const QString platform = QGuiApplication::platformName();
  return platform.compare(u"offscreen", Qt::CaseInsensitive) != 0 &&
         platform.compare(u"minimal", Qt::CaseInsensitive) != 0;
}

int CQtMessageService::ShowMessage(const CStringW& text, const CStringW& caption, int nButtons, int nIcon) {
  if (!CanBeSeen()) {
    std::fprintf(stderr, "%s: %s\n", ToQString(caption).toUtf8().constData(),
                 ToQString(text).toUtf8().constData());
    std::fflush(stderr);
    return DefaultAnswer(nButtons);
  }
  qCInfo(lcMessages).noquote() << "message box:" << ToQString(caption) << ToQString(text);
  QMessageBox box(IconOf(nIcon), ToQString(caption), ToQString(text), QMessageBox::NoButton, m_pOwner);
  const int set = nButtons & MB_BUTTONS_MASK;
  const std::vector<QPushButton*> buttons = AddButtons(box, set);
  const size_t defaultIndex = size_t((nButtons & MB_DEFBUTTON_MASK) >> 8);
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex]);
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return ANSWER_YES;
    case QMessageBox::No: return ANSWER_NO;
    case QMessageBox::Cancel: return ANSWER_CANCEL;
    default: return set == MB_BUTTONS_OK ? ANSWER_OK : ANSWER_CANCEL;
  }
}

BOOL CQtMessageService::AskOpenPath(const CStringW& title, const std::vector<FILE_FILTER>& filters,
                                    std::string* pPath) {
  if (!CanBeSeen()) return FALSE;
  const QString path = QFileDialog::getOpenFileName(m_pOwner, ToQString(title), QString(), FilterText(filters));
  if (path.isEmpty()) return FALSE;
  if (pPath) *pPath = path.toStdString();
  return TRUE;
}

BOOL CQtMessageService::AskSavePath(const CStringW& title, const CStringW& initialName, const CStringW& defaultExt,
                                    const std::vector<FILE_FILTER>& filters, std::string* pPath, int* pFilter) {
  if (!CanBeSeen()) return FALSE;
  QStringList names;
  FilterText(filters, &names);
  QFileDialog dialog(m_pOwner, ToQString(title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(names);
  dialog.setDefaultSuffix(ToQString(defaultExt));
  dialog.selectFile(ToQString(initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
  if (pPath) *pPath = WithoutPattern(dialog.selectedFiles().front(), ToQString(defaultExt)).toStdString();
  if (pFilter) *pFilter = int(names.indexOf(dialog.selectedNameFilter())) + 1;
  return TRUE;
}

void CQtMessageService::PreselectPrinter(QDialog& dialog, const QString& chosen) {
  auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
  if (!printers || !ok) return;
  printers->setCurrentIndex(chosen.isEmpty() ? -1 : printers->findText(chosen));
  ok->setEnabled(printers->currentIndex() >= 0);
  QObject::connect(printers, &QComboBox::currentIndexChanged, ok, [ok](int index) { ok->setEnabled(index >= 0); });
}

// Qt names the printer after the system's first queue when there is no default: that name is
// nobody's choice. Before the user picks a queue, the system's default destination is chosen.
void CQtMessageService::PreselectChosenPrinter(QDialog& dialog, const QPrinter& printer) const {
  if (printer.outputFormat() != QPrinter::NativeFormat) return;
  PreselectPrinter(dialog, m_strChosenPrinter.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_strChosenPrinter);
}

// A file chosen in place of a queue leaves the queue chosen before.
void CQtMessageService::KeepChosenPrinter(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::NativeFormat) m_strChosenPrinter = printer.printerName();
}

BOOL CQtMessageService::AskPrint(QPrinter* pPrinter, int nMinPage, int nMaxPage, int* pFirst, int* pLast) {
  if (!pPrinter || !pFirst || !pLast || !CanBeSeen()) return FALSE;
  QPrintDialog dialog(pPrinter, m_pOwner);
  dialog.setMinMax(nMinPage, nMaxPage);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  PreselectChosenPrinter(dialog, *pPrinter);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  KeepChosenPrinter(*pPrinter);
  const bool range = pPrinter->printRange() == QPrinter::PageRange;
  *pFirst = range ? pPrinter->fromPage() : nMinPage;
  *pLast = range ? pPrinter->toPage() : nMaxPage;
  return TRUE;
}

// Qt's print dialog serves every printer Qt has, the PDF file among them, with the paper and
// orientation under its properties; the page setup dialog serves only the system's printers.
// Without page choices and with an OK button it sets the printer up and prints nothing.
BOOL CQtMessageService::AskPrintSetup(QPrinter* pPrinter) {
  if (!pPrinter || !CanBeSeen()) return FALSE;
  QPrintDialog dialog(pPrinter, m_pOwner);
  dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  PreselectChosenPrinter(dialog, *pPrinter);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  KeepChosenPrinter(*pPrinter);
  return TRUE;
}
