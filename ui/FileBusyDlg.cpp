/*
 * Asks what to do about a file in use and returns the chosen button's id. Each button goes through
 * Choose, which stores the id before it closes the dialog, and DoModal returns that stored id.
 */
#include "ui/FileBusyDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFileBusyDlg::CFileBusyDlg(QWidget* pParent) : CModalDialog(pParent) {
  setWindowTitle(QStringLiteral("処理を選択して下さい"));
  auto* buttons = new QHBoxLayout;
  const std::pair<const char16_t*, int> kButtons[] = {
      {u"再試行", IDRETRY}, {u"ファイル名変更", IDC_RENAME}, {u"ｷｬﾝｾﾙ", IDCANCEL}};
  for (const auto& [text, id] : kButtons) {
    auto* button = new QPushButton(QString::fromUtf16(text), this);
    // Enter therefore presses retry, not one of the other two.
    button->setAutoDefault(id == IDRETRY);
    connect(button, &QPushButton::clicked, this, [this, nId = id] { Choose(nId); });
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ファイルが使用中です。"), this));
  layout->addLayout(buttons);
}

void CFileBusyDlg::OnInitDialog() {
  // Closing without a button never reaches Choose, so the answer must start as cancel at each
  // opening.
  m_nChoice = IDCANCEL;
  if (!m_strCaption.isEmpty()) setWindowTitle(m_strCaption);
}

int CFileBusyDlg::DoModal() {
  // The base result is dropped: retry and rename both end as Accepted, and only m_nChoice tells
  // them apart.
  CModalDialog::DoModal();
  return m_nChoice;
}

void CFileBusyDlg::Choose(int nResult) {
  m_nChoice = nResult;
  if (nResult == IDCANCEL)
    reject();
  else
    done(QDialog::Accepted);
}
