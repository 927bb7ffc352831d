/*
 * Builds the kunten dialog in code from template units, fills its glyph lists and passes palette
 * characters and font queries on to the pane. The constructor creates and scales the controls;
 * Create then places the pane, fills the lists before a mark is selected in them, and shows the
 * window. m_nHyphen decides which lists show, so it is set before ShowMarkCombos runs. The move
 * and close buttons only store a code in m_nResult and emit checkRequested, which also goes out
 * after the pane paints, and the owner reads the state.
 */
#include "ui/KuntenSettingDlg.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "elements/EditKan.h"
#include "platform/AnsiCodePage.h"
#include "platform/FaceSubstitution.h"
#include "ui/CharPaletteDlg.h"
#include "ui/CharPaletteWnd.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenEditWnd.h"
#include "ui/ModalDialog.h"
#include "ui/PaletteTabCtrl.h"
#include "ui/SheetDialogSupport.h"

namespace {

// In dialog units, like the places in BuildControls; the glyph sizes below are pixels and do not
// follow m_dScale.
constexpr int kDialogWidth = 283;
constexpr int kDialogHeight = 211;
constexpr int kBracketPixels = 27;
constexpr int kMarkPixels = 16;
constexpr int kHyphenMarkPixels = 16;

struct GLYPH_ENTRY {
  char16_t ch;  // 0: the empty entry "none"
  bool bGaiji;
};

struct GLYPH_LIST {
  UINT nID;
  int nPixels;
  std::initializer_list<GLYPH_ENTRY> entries;
};

// Every list starts with "none"; a gaiji entry draws the gaiji font's glyph at that code point.
const GLYPH_LIST kGlyphLists[] = {
    {CKuntenSettingDlg::IDC_OPEN_BRACKET, kBracketPixels, {{0, false}, {u'「', false}, {u'『', false}, {u'「', true}}},
    {CKuntenSettingDlg::IDC_KAERITEN,
     kMarkPixels,
     {{0, false},
      {u'レ', true},
      {u'一', false},
      {u'二', false},
      {u'三', false},
      {u'四', false},
      {u'上', false},
      {u'中', false},
      {u'下', false},
      {u'甲', false},
      {u'乙', false},
      {u'丙', false},
      {u'丁', false},
      {u'□', true},
      {u'■', true},
      {u'△', true}}},
    {CKuntenSettingDlg::IDC_HYPHEN_KAERITEN,
     kMarkPixels,
     {{0, false},
      {u'二', false},
      {u'三', false},
      {u'四', false},
      {u'中', false},
      {u'下', false},
      {u'乙', false},
      {u'丙', false},
      {u'丁', false}}},
    {CKuntenSettingDlg::IDC_PUNCTUATION, kMarkPixels, {{0, false}, {u'○', false}, {u'ヽ', false}}},
    {CKuntenSettingDlg::IDC_CLOSE_BRACKET,
     kBracketPixels,
     {{0, false}, {u'」', false}, {u'』', false}, {u'」', true}, {u'・', true}}},
};

}  // namespace

CKuntenSettingDlg::CKuntenSettingDlg() {
  setWindowTitle(QStringLiteral("訓点設定"));
  // The font comes first, because the buttons made in BuildControls inherit it and FitTexts
  // measures their texts with it.
  SetTemplateFont(this);
  BuildControls();
  m_pPalette = new CCharPaletteDlg;
  m_pPalette->Create(this, PALETTE_MODE_GAIJI);
  m_pPalette->setAttribute(Qt::WA_ShowWithoutActivating);
}

CKuntenSettingDlg::~CKuntenSettingDlg() = default;

// The id in decimal becomes the object name, which is how GetDlgItem finds the control. Position
// and size are in dialog units and take effect only in FitTexts; a cy of 0 there means the
// control's own preferred height.
void CKuntenSettingDlg::PlaceControl(QWidget* pControl, UINT nID, int x, int y, int cx, int cy) {
  pControl->setObjectName(QString::number(nID));
  m_places.push_back(CONTROL_PLACE{pControl, x, y, cx, cy});
}

int CKuntenSettingDlg::Scaled(int units) const { return int(std::lround(DialogUnitsToPixels(this, units) * m_dScale)); }

namespace {

// The width a button needs for its whole text: a radio button's own size, a push button's
// text with its margins.
int NeededWidth(const QAbstractButton* pButton) {
  if (qobject_cast<const QRadioButton*>(pButton)) return pButton->sizeHint().width();
  const int margin = pButton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pButton);
  return pButton->fontMetrics().horizontalAdvance(pButton->text()) + 2 * margin;
}

}  // namespace

// The button with the least room for its text sets one scale for the whole dialog, from 1.0 up to
// kMostScale. If a 50-unit button comes to 100 pixels and its text needs 130, the scale is 1.3,
// and the dialog's 283 units, 566 pixels, become 736.
void CKuntenSettingDlg::FitTexts() {
  constexpr double kMostScale = 2.0;
  double scale = 1.0;
  for (const CONTROL_PLACE& place : m_places) {
    const auto* button = qobject_cast<const QAbstractButton*>(place.pControl);
    const int width = DialogUnitsToPixels(this, place.cx);
    if (button && width > 0) scale = std::max(scale, double(NeededWidth(button)) / width);
  }
  // Scaled reads m_dScale, so it has to be set before the second loop; the first loop measures
  // unscaled widths.
  m_dScale = std::min(scale, kMostScale);
  for (const CONTROL_PLACE& place : m_places) {
    QWidget* control = place.pControl;
    control->setGeometry(Scaled(place.x), Scaled(place.y), Scaled(place.cx),
                         place.cy > 0 ? Scaled(place.cy) : control->sizeHint().height());
  }
  setFixedSize(Scaled(kDialogWidth), Scaled(kDialogHeight));
}

void CKuntenSettingDlg::BuildControls() {
  m_pPaneFrame = new QFrame(this);
  PlaceControl(m_pPaneFrame, IDC_PANE_FRAME, 7, 7, 154, 172);
  // Hidden, because the frame only holds the place whose scaled geometry the pane takes in
  // OnInitDialog.
  m_pPaneFrame->hide();
  m_pFontSize = new QPushButton(QStringLiteral("フォントサイズ..."), this);
  PlaceControl(m_pFontSize, IDC_FONT_SIZE, 167, 7, 50, 17);
  m_pPaletteButton = new QPushButton(QStringLiteral("外字パレット"), this);
  m_pPaletteButton->setCheckable(true);
  PlaceControl(m_pPaletteButton, IDC_GAIJI_PALETTE, 226, 7, 50, 17);
  m_pOpenBracket = new CGlyphCombo(this);
  PlaceControl(m_pOpenBracket, IDC_OPEN_BRACKET, 194, 30, 49, 0);
  m_pHyphenOff = new QRadioButton(QStringLiteral("ハイフンなし"), this);
  PlaceControl(m_pHyphenOff, IDC_HYPHEN_OFF, 172, 79, 47, 14);
  m_pHyphenOn = new QRadioButton(QStringLiteral("ハイフンあり"), this);
  PlaceControl(m_pHyphenOn, IDC_HYPHEN_ON, 226, 79, 47, 14);
  m_pKaeriten = new CGlyphCombo(this);
  PlaceControl(m_pKaeriten, IDC_KAERITEN, 173, 102, 40, 0);
  m_pPunctuation = new CGlyphCombo(this);
  PlaceControl(m_pPunctuation, IDC_PUNCTUATION, 223, 102, 40, 0);
  m_pHyphenKaeriten = new CGlyphCombo(this);
  PlaceControl(m_pHyphenKaeriten, IDC_HYPHEN_KAERITEN, 173, 121, 40, 0);
  m_pCloseBracket = new CGlyphCombo(this);
  PlaceControl(m_pCloseBracket, IDC_CLOSE_BRACKET, 194, 126, 49, 0);
  m_pHyphenMark = new QLabel(QStringLiteral("｜"), this);
  m_pHyphenMark->setAlignment(Qt::AlignCenter);
  PlaceControl(m_pHyphenMark, IDC_HYPHEN_MARK, 219, 127, 17, 16);
  auto* previous = new QPushButton(QStringLiteral("↑前の文字"), this);
  PlaceControl(previous, IDC_PREVIOUS, 8, 187, 54, 17);
  auto* next = new QPushButton(QStringLiteral("次の文字↓"), this);
  PlaceControl(next, IDC_NEXT, 107, 187, 54, 17);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  PlaceControl(close, IDOK, 231, 188, 45, 16);
  // Qt makes push buttons in a dialog auto-default, so a focused one would take the Enter key;
  // with that off, Enter goes to the close button.
  for (QPushButton* button : {m_pFontSize, m_pPaletteButton, previous, next, close}) button->setAutoDefault(false);
  close->setDefault(true);
  m_pPane = new CKuntenEditWnd(this);
  m_pPane->installEventFilter(this);
  FitTexts();

  connect(m_pFontSize, &QPushButton::clicked, this, &CKuntenSettingDlg::OnFontSize);
  connect(m_pPaletteButton, &QPushButton::clicked, this, &CKuntenSettingDlg::OnGaijiPalette);
  connect(previous, &QPushButton::clicked, this, &CKuntenSettingDlg::OnPrevious);
  connect(next, &QPushButton::clicked, this, &CKuntenSettingDlg::OnNext);
  connect(close, &QPushButton::clicked, this, &CKuntenSettingDlg::OnOK);
  // clicked comes from the user and not from setChecked, so LoadKanbun can set the radios without
  // running OnHyphenRadio.
  for (QRadioButton* radio : {m_pHyphenOff, m_pHyphenOn})
    connect(radio, &QRadioButton::clicked, this, &CKuntenSettingDlg::OnHyphenRadio);
  // activated likewise comes from a user's choice, so SelectMark's setCurrentIndex does not
  // rebuild a part box. The lambda copies nID because the loop variable is gone by the time it
  // runs.
  for (UINT nID : {IDC_OPEN_BRACKET, IDC_CLOSE_BRACKET, IDC_PUNCTUATION, IDC_KAERITEN, IDC_HYPHEN_KAERITEN})
    connect(GetCombo(nID), &QComboBox::activated, this, [this, nID] { OnSelChangeGlyph(nID); });
}

// setParent with new flags makes the dialog a window of pParent and leaves it hidden, so show has
// to follow.
BOOL CKuntenSettingDlg::Create(QWidget* pParent) {
  setParent(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  OnInitDialog();
  show();
  return TRUE;
}

void CKuntenSettingDlg::OnInitDialog() {
  m_pPane->setGeometry(m_pPaneFrame->geometry());
  m_pPane->show();
  FillGlyphLists();
  QFont mark(ResolveFace(WideToAnsi(u"ＭＳ Ｐ明朝")).family);
  mark.setPixelSize(kHyphenMarkPixels);
  mark.setWeight(QFont::Normal);
  m_pHyphenMark->setFont(mark);
  m_pHyphenOff->setChecked(m_nHyphen == 0);
  m_pHyphenOn->setChecked(m_nHyphen != 0);
  ShowMarkCombos();
  if (CPaletteTabCtrl* tabs = m_pPalette->GetTabCtrl())
    if (CCharPaletteWnd* glyphs = tabs->GetPaletteWnd()) glyphs->SetTarget(this);
  m_pPaletteButton->setChecked(m_nPaletteVisible != 0);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  // Queued, so it runs from the event loop after Create has moved and shown the dialog, whose
  // screen position the palette's place is worked out from.
  QMetaObject::invokeMethod(this, [this] { PlacePalette(); }, Qt::QueuedConnection);
  m_pPane->setFocus();
}

void CKuntenSettingDlg::FillGlyphLists() {
  // The @ in front of a face name is the Windows way to ask for its form for vertical writing.
  const std::string mincho = WideToAnsi(u"@ＭＳ 明朝");
  for (const GLYPH_LIST& list : kGlyphLists) {
    CGlyphCombo* combo = GetCombo(list.nID);
    combo->clear();
    combo->CreateFonts(list.nPixels);
    for (const GLYPH_ENTRY& entry : list.entries) {
      const char16_t text[2] = {entry.ch, 0};
      combo->AddItem(text, entry.bGaiji ? CGlyphCombo::GaijiFaceName() : mincho.c_str());
    }
  }
}

// Moved under the font-size button, keeping its size.
void CKuntenSettingDlg::PlacePalette() {
  m_pPalette->move(m_pFontSize->mapToGlobal(QPoint(0, m_pFontSize->height())));
  m_pPalette->setVisible(m_nPaletteVisible != 0);
  m_pPane->RecalcLayout();
  m_pPane->UpdateCaret(TRUE);
}

CGlyphCombo* CKuntenSettingDlg::GetCombo(UINT nID) const {
  switch (nID) {
    case IDC_OPEN_BRACKET: return m_pOpenBracket;
    case IDC_CLOSE_BRACKET: return m_pCloseBracket;
    case IDC_PUNCTUATION: return m_pPunctuation;
    case IDC_KAERITEN: return m_pKaeriten;
    case IDC_HYPHEN_KAERITEN: return m_pHyphenKaeriten;
    default: return nullptr;
  }
}

QWidget* CKuntenSettingDlg::GetDlgItem(UINT nID) const { return findChild<QWidget*>(QString::number(nID)); }

CEditKan* CKuntenSettingDlg::LoadKanbun(CEditKan* pBlock) {
  // The history may hold nodes of the block that leaves.
  m_pPane->ClearUndo();
  CEditKan* old = m_pPane->SwapKanbun(pBlock);
  // A null block counts as one without a hyphen.
  m_nHyphen = pBlock && pBlock->m_bHyphen ? 1 : 0;
  m_pHyphenOff->setChecked(m_nHyphen == 0);
  m_pHyphenOn->setChecked(m_nHyphen != 0);
  ShowMarkCombos();
  return old;
}

// The flag is read before the reset, so the answer still covers the paint that the reset forgets.
BOOL CKuntenSettingDlg::IsPaneUpdated(BOOL bReset) {
  const BOOL bPainted = m_pPane->m_bPainted ? TRUE : FALSE;
  if (bReset) m_pPane->m_bPainted = 0;
  return bPainted;
}

void CKuntenSettingDlg::OnGaijiPalette() {
  // The checkable button has already switched when clicked arrives, so its state is the wanted
  // one.
  m_nPaletteVisible = m_pPaletteButton->isChecked() ? 1 : 0;
  m_pPalette->setVisible(m_nPaletteVisible != 0);
}

// The other direction: a nonzero wParam means the palette is to show, and the button follows.
// setChecked emits no clicked, so OnGaijiPalette does not run.
LRESULT CKuntenSettingDlg::OnPalettePick(WPARAM wParam, LPARAM) {
  m_nPaletteVisible = wParam ? 1 : 0;
  m_pPaletteButton->setChecked(m_nPaletteVisible != 0);
  m_pPalette->setVisible(m_nPaletteVisible != 0);
  return 0;
}

LRESULT CKuntenSettingDlg::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  m_pPane->OnPaletteChar(ch, pFont);
  return 0;
}

BOOL CKuntenSettingDlg::IsVerticalWriting() const { return m_pPane->IsVertical(); }

LOGFONTA CKuntenSettingDlg::GetInputFont() const { return m_pPane->Caret().m_lfNew; }

void CKuntenSettingDlg::SetInputFont(const LOGFONTA& lf) { m_pPane->Caret().m_lfNew = lf; }

void CKuntenSettingDlg::RefreshCaret() { m_pPane->UpdateCaret(FALSE); }

void CKuntenSettingDlg::OnPrevious() {
  SetResult(m_nPreviousResult);
  m_pPane->setFocus();
}

void CKuntenSettingDlg::OnNext() {
  SetResult(m_nNextResult);
  m_pPane->setFocus();
}

// accept leads here and reject to OnCancel; neither calls QDialog's own version, so Enter, Escape
// or the close box leave the dialog open until the owner acts.
void CKuntenSettingDlg::OnOK() { SetResult(RESULT_APPLY); }

void CKuntenSettingDlg::OnCancel() { SetResult(RESULT_CLOSE); }

// The code is stored before the signal, because a directly connected slot reads it during the
// emit. Nothing in the dialog sets it back to RESULT_NONE; a later request overwrites it.
void CKuntenSettingDlg::SetResult(int nResult) {
  m_nResult = nResult;
  emit checkRequested();
}

// The owner looks again once the pane has painted.
bool CKuntenSettingDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // The filter sees the event before the pane does, so the signal is queued to go out after the
  // painting.
  if (pWatched == m_pPane && pEvent->type() == QEvent::Paint)
    QMetaObject::invokeMethod(this, &CKuntenSettingDlg::checkRequested, Qt::QueuedConnection);
  return QDialog::eventFilter(pWatched, pEvent);
}
