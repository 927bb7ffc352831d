#pragma once
// "訓点設定": the modeless dialog of the kunten editing. The magnified pane on the left edits a
// copy of one kanbun block; on the right the glyph lists set its brackets, kaeriten and
// punctuation, the radios switch its hyphen, and the buttons size its characters, show the
// gaiji palette, and ask to move to the previous or next block or to close. The dialog only
// sets a result code for those requests; its owner acts on it and closes the dialog.

#include <QDialog>

#include <string>
#include <vector>

#include "model/StringW.h"
#include "platform/WinTypes.h"
#include "ui/PaletteOwner.h"
#include "ui/PaletteTarget.h"

class CCharPaletteDlg;
class CEditKan;
class CEditNode;
class CGlyphCombo;
class CKuntenEditWnd;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class CKuntenSettingDlg : public QDialog, public CPaletteOwner, public CPaletteTarget {
  Q_OBJECT

 public:
  // Result codes: nothing pending, apply and close, close without applying, apply and move to
  // the previous or the next block.
  enum { RESULT_NONE = 0, RESULT_APPLY = 1, RESULT_CLOSE = 2, RESULT_PREVIOUS = 1293, RESULT_NEXT = 1294 };
  enum : UINT {
    IDC_PANE_FRAME = 1195,
    IDC_HYPHEN_OFF = 1203,
    IDC_HYPHEN_KAERITEN = 1204,
    IDC_HYPHEN_ON = 1205,
    IDC_HYPHEN_MARK = 1206,
    IDC_FONT_SIZE = 1255,
    IDC_GAIJI_PALETTE = 1261,
    IDC_PREVIOUS = 1293,
    IDC_NEXT = 1294,
    IDC_OPEN_BRACKET = 1296,
    IDC_KAERITEN = 1297,
    IDC_PUNCTUATION = 1300,
    IDC_CLOSE_BRACKET = 1302,
  };

  // The controls of the template and the pane, the palette owned and hidden.
  CKuntenSettingDlg();
  ~CKuntenSettingDlg() override;

  // The dialog as a window of pParent, its lists filled and synchronised with the pane's block.
  BOOL Create(QWidget* pParent);
  // Puts the block into the pane and hands back the one it held, now the caller's (null when
  // none); the hyphen value, the radios and the lists follow the new block.
  CEditKan* LoadKanbun(CEditKan* pBlock);
  // bSave: the hyphen value takes the pane block's; else the visible lists select its marks.
  void UpdateMarkCombos(BOOL bSave);
  // Whether the pane has painted since the last reset.
  BOOL IsPaneUpdated(BOOL bReset);

  CKuntenEditWnd* GetPane() const { return m_pPane; }
  CCharPaletteDlg* GetPalette() const { return m_pPalette; }
  CGlyphCombo* GetCombo(UINT nID) const;
  QWidget* GetDlgItem(UINT nID) const;

  void OnGaijiPalette();
  void OnHyphenRadio();
  void OnFontSize();
  // The entry chosen in the list becomes the mark of its part box.
  void OnSelChangeGlyph(UINT nID);
  void OnPrevious();
  void OnNext();
  void OnOK();
  void OnCancel();
  LRESULT OnPalettePick(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
  // The pane is what a palette or font command acts on while the dialog shows.
  BOOL IsVerticalWriting() const override;
  LOGFONTA GetInputFont() const override;
  void SetInputFont(const LOGFONTA& lf) override;
  void RefreshCaret() override;

  int m_nPaletteVisible = 0;
  int m_nHyphen = 0;
  int m_nResult = RESULT_NONE;
  // The codes the two move buttons set: their ids in the owner's template.
  int m_nPreviousResult = RESULT_PREVIOUS;
  int m_nNextResult = RESULT_NEXT;

 signals:
  // A result code was set or the pane painted: the owner checks the state.
  void checkRequested();

 public:
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void BuildControls();
  void PlaceControl(QWidget* pControl, UINT nID, int x, int y, int cx, int cy);
  // The template's units are scaled up, the whole dialog alike, until every button shows its
  // whole text in the dialog's font.
  void FitTexts();
  int Scaled(int units) const;
  void OnInitDialog();
  void FillGlyphLists();
  void ShowMarkCombos();
  void SelectMark(UINT nID, BOOL (CKuntenEditWnd::*pfnGet)(CStringW&) const);
  // The face a plain entry takes: the kanji's, or for a gaiji kanji the part box's own.
  std::string PlainEntryFace(const std::string& entryFace, CEditNode* pBox) const;
  CEditNode* MarkBox(UINT nID) const;
  void PlacePalette();
  void SetResult(int nResult);

  struct CONTROL_PLACE {
    QWidget* pControl;
    int x, y, cx, cy;
  };
  std::vector<CONTROL_PLACE> m_places;
  double m_dScale = 1.0;
  CCharPaletteDlg* m_pPalette = nullptr;
  QPushButton* m_pPaletteButton = nullptr;
  CGlyphCombo* m_pOpenBracket = nullptr;
  CGlyphCombo* m_pCloseBracket = nullptr;
  CGlyphCombo* m_pPunctuation = nullptr;
  CGlyphCombo* m_pKaeriten = nullptr;
  CGlyphCombo* m_pHyphenKaeriten = nullptr;
  QFrame* m_pPaneFrame = nullptr;
  QRadioButton* m_pHyphenOff = nullptr;
  QRadioButton* m_pHyphenOn = nullptr;
  CKuntenEditWnd* m_pPane = nullptr;
  QLabel* m_pHyphenMark = nullptr;
  QPushButton* m_pFontSize = nullptr;
};
