/*
 * Runs a dialog modally and reports how it closed. DoModal fills the controls, then hands over to
 * Qt's event loop or, while one is installed, to the innermost script, and returns the code that
 * EndDialog or reject stored. OK passes through accept and PressOK to OnOK, whose refusal leaves
 * the dialog open.
 */
#include "ui/ModalDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace {

CScriptedDialogs* g_pScript = nullptr;

// What a title bar takes besides the title: the icon and three buttons.
constexpr int kTitleBarButtons = 96;

}  // namespace

CScriptedDialogs::CScriptedDialogs(DIALOG_SCRIPT script) : m_script(std::move(script)), m_pPrevious(g_pScript) {
  // Scripts nest like a stack: the destructor puts the previous one back, so they must be
  // destroyed in reverse order of creation.
  g_pScript = this;
}

CScriptedDialogs::~CScriptedDialogs() { g_pScript = m_pPrevious; }

CModalDialog::CModalDialog(QWidget* pParent) : QDialog(pParent) {}

int CModalDialog::DoModal() {
  setResult(QDialog::Rejected);
  // A reused dialog must not answer with its last code; a script that presses nothing also yields
  // IDCANCEL.
  m_nModalResult = IDCANCEL;
  OnInitDialog();
  WidenForTitle();
  if (g_pScript) {
    ++g_pScript->m_nRuns;
    g_pScript->m_script(*this);
  } else {
    exec();
  }
  return m_nModalResult;
}

bool CModalDialog::PressOK() {
  if (!OnOK()) return false;
  EndDialog(IDOK);
  return true;
}

void CModalDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  // Qt only learns accepted or rejected: code 5 gives Accepted here, while DoModal still returns
  // 5.
  done(nResult == IDCANCEL ? QDialog::Rejected : QDialog::Accepted);
}

void CModalDialog::reject() {
  m_nModalResult = IDCANCEL;
  QDialog::reject();
}

QDialogButtonBox* CModalDialog::MakeOkCancel() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CModalDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModalDialog::reject);
  return buttons;
}

// The template's width is a minimum: the title bar shows the whole title.
void CModalDialog::WidenForTitle() {
  if (windowTitle().isEmpty()) return;
  const int needed = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleBarButtons;
  if (minimumWidth() == maximumWidth()) {
    if (width() < needed) setFixedWidth(needed);
    return;
  }
  setMinimumWidth(std::max(minimumWidth(), needed));
}
