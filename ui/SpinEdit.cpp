/*
 * Typed text stays as it is in the line edit; the range only matters when the spin steps. A step
 * goes to the hook first, and only a step it declines reaches the whole-number path in stepBy.
 */
#include "ui/SpinEdit.h"

#include <QLineEdit>

#include <algorithm>

#include "ui/PointValueText.h"

CSpinEdit::CSpinEdit(QWidget* pParent) : QAbstractSpinBox(pParent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  // Four characters beside the arrows.
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 32);
}

void CSpinEdit::SetRange(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
}

QString CSpinEdit::GetText() const { return lineEdit()->text(); }

void CSpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

void CSpinEdit::SetMaxLength(int nLength) { lineEdit()->setMaxLength(nLength); }

// The text's leading whole number (0 without one) moves by the steps and stays in range.
void CSpinEdit::stepBy(int steps) {
  // A hook that returns true has already set the text, so neither the clamp nor the selection
  // below happens.
  if (m_hook && m_hook(steps)) return;
  const QString text = GetText().trimmed();
  qsizetype end = 0;
  if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
  while (end < text.size() && text[end].isDigit()) ++end;
  const int value = text.left(end).toInt();
  // With a range of 1 to 10, "9pt" stepped by 3 gives 12, is held at 10, and loses its "pt".
  SetText(QString::number(std::clamp(value + steps, m_nMin, m_nMax)));
  lineEdit()->selectAll();
}

// Takes the single hook slot, replacing a hook set earlier.
void CSpinEdit::EnableDecimalStepping() {
  SetDeltaHook([this](int nDelta) {
    int stepped = 0;
    if (!StepDecimal(GetText().toStdString(), nDelta, m_nMin, m_nMax, &stepped)) return false;
    SetText(QString::number(stepped));
    return true;
  });
}
