#pragma once
// What the answer-sheet page of the page-setup sheet asks of the document, at once while the
// sheet is open.

class QWidget;

class CPageFieldDocument {
 public:
  virtual ~CPageFieldDocument() = default;
  // The answer-display and name-field dialogs over the sheet, each applied on its own OK.
  virtual void EditAnswerDisplay(QWidget* pParent) = 0;
  virtual void EditKimeiranPages(QWidget* pParent) = 0;
  // Every top-level question sentence loses its fixed width, as one undo step.
  virtual void ResetFieldSizes() = 0;
};
