#pragma once
// An edit with its spin buttons: any text may be typed; a step adds to the text's leading
// whole number within the range, unless the delta hook takes the step itself.

#include <QAbstractSpinBox>

#include <functional>

class CSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  // Asked with the step's delta before the spin steps; true when it took the step.
  using DELTA_HOOK = std::function<bool(int nDelta)>;

  explicit CSpinEdit(QWidget* pParent = nullptr);

  void SetRange(int nMin, int nMax);
  int GetMinimum() const { return m_nMin; }
  int GetMaximum() const { return m_nMax; }
  QString GetText() const;
  void SetText(const QString& text);
  void SetMaxLength(int nLength);
  void SetDeltaHook(DELTA_HOOK hook) { m_hook = std::move(hook); }
  // A text with a "." steps to the next whole number in range (5.5 to 6 up, to 5 down).
  void EnableDecimalStepping();

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  int m_nMin = 0;
  int m_nMax = 100;
  DELTA_HOOK m_hook;
};
