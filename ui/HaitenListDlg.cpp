/*
 * Shows a stretch of the question rows on a fixed set of control strips, with the scroll bar
 * choosing the first one. The numbers live in m_rows, not in the controls: typing and form clicks
 * go through OnValueChanged and OnFormClicked into m_rows, and the results come back to the strips
 * and, as the grand total, to the parent dialog. m_nBusy is raised while code fills the edits,
 * since their change signals would otherwise pass for typing. OnInitDialog must follow the setting
 * of the rows, because it takes the scroll range from their count.
 */
#include "ui/HaitenListDlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "ui/HaitenDlg.h"

namespace {

using Row = CHaitenListDlg;

// The three ID tables are indexed from 0 by strip and column; GetRowControlId is the way in and
// counts both from 1.
constexpr UINT kRadioIds[Row::kVisibleRows][Row::kRadios] = {
    {1270, 1274, 1266, 1281}, {1284, 1287, 1016, 1290}, {1019, 1038, 1043, 1047}, {1050, 1053, 1058, 1062},
    {1065, 1068, 1073, 1077}, {1080, 1083, 1088, 1092}, {1095, 1098, 1103, 1107}};
constexpr UINT kEditIds[Row::kVisibleRows][Row::kEdits] = {
    {1272, 1262, 1276, 1265, 1020, 1279, 1282}, {1285, 1264, 1018, 1268, 1277, 1288, 1291},
    {1036, 1039, 1040, 1041, 1044, 1045, 1048}, {1051, 1054, 1055, 1056, 1059, 1060, 1063},
    {1066, 1069, 1070, 1071, 1074, 1075, 1078}, {1081, 1084, 1085, 1086, 1089, 1090, 1093},
    {1096, 1099, 1100, 1101, 1104, 1105, 1108}};
constexpr UINT kStaticIds[Row::kVisibleRows][Row::kStatics] = {
    {1131, 1132, 1133, 1110, 1117, 1134, 1135, 1124, 1136, 1137, 1138},
    {1181, 1175, 1169, 1111, 1118, 1163, 1157, 1125, 1151, 1145, 1139},
    {1182, 1176, 1170, 1112, 1119, 1164, 1158, 1126, 1152, 1146, 1140},
    {1183, 1177, 1171, 1113, 1120, 1165, 1159, 1127, 1153, 1147, 1141},
    {1184, 1178, 1172, 1114, 1121, 1166, 1160, 1128, 1154, 1148, 1142},
    {1185, 1179, 1173, 1115, 1122, 1167, 1161, 1129, 1155, 1149, 1143},
    {1186, 1180, 1174, 1116, 1123, 1168, 1162, 1130, 1156, 1150, 1144}};

// Where each control sits in its row: R1 S1 E1 S2, R2 S3 E2 S4 E3 S5 E4 S6, R3 S7 E5 S8 E6 S9,
// R4 S10 E7 S11.
constexpr const char* kRowOrder[] = {"R1", "S1", "E1", "S2", "R2", "S3", "E2", "S4", "E3", "S5", "E4",
                                     "S6", "R3", "S7", "E5", "S8", "E6", "S9", "R4", "S10", "E7", "S11"};

// The controls each form enables, by 0-based edit and static index.
struct FORM_CONTROLS {
  std::vector<int> edits;
  std::vector<int> statics;
};
// Indexed by nForm - 1. Form 3 takes the third entry: edits 4 and 5, which are E5 and E6 in the
// row order, and statics 6 to 8, which are S7 to S9.
const FORM_CONTROLS kFormControls[] = {
    {{0}, {0, 1}}, {{1, 2, 3}, {2, 3, 4, 5}}, {{4, 5}, {6, 7, 8}}, {{6}, {9, 10}}};

// A typed number, unsigned and kept in the int range; text that is no number reads as 0.
int TypedNumber(const QString& text) {
  long long value = 0;
  for (QChar c : text) {
    // One character outside 0 to 9 makes the whole text 0; an empty text also gives 0, as the loop
    // never runs.
    if (c < u'0' || c > u'9') return 0;
    // Capping at each digit keeps the product within long long however long the text is:
    // "99999999999" ends as 2147483647.
    value = std::min<long long>(value * 10 + (c.unicode() - u'0'), INT_MAX);
  }
  return int(value);
}

void DrawEtchedLine(QPainter& painter, QPoint from, QPoint to) {
  // The white line lies one pixel below a horizontal grey line, or one pixel right of a vertical
  // one.
  const QPoint step = from.y() == to.y() ? QPoint(0, 1) : QPoint(1, 0);
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(from, to);
  painter.setPen(Qt::white);
  painter.drawLine(from + step, to + step);
}

}  // namespace

CHaitenListDlg::CHaitenListDlg(CHaitenDlg* pParentDlg, QWidget* pParent)
    : QWidget(pParent), m_pParentDlg(pParentDlg), m_pBar(new QScrollBar(Qt::Vertical, this)) {
  setFocusPolicy(Qt::ClickFocus);
  auto* rows = new QVBoxLayout;
  rows->setSpacing(0);
  rows->setContentsMargins(0, 0, 0, 0);
  for (int r = 1; r <= kVisibleRows; ++r) {
    auto* strip = new QWidget(this);
    BuildRow(r, strip);
    rows->addWidget(strip);
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  layout->addLayout(rows, 1);
  layout->addWidget(m_pBar);
  // The wheel over the bar goes through eventFilter too, so it steps by one row there as well.
  m_pBar->installEventFilter(this);
  connect(m_pBar, &QScrollBar::valueChanged, this, &CHaitenListDlg::OnScrolled);
  // The signal comes before the value changes. Taking the focus then keeps an edit from holding
  // the cursor while its strip turns to another row; the wheel, which uses triggerAction, has the
  // same effect.
  connect(m_pBar, &QScrollBar::actionTriggered, this, [this] { setFocus(); });
}

UINT CHaitenListDlg::GetRowControlId(char kind, int nRow, int nColumn) {
  // Strip and column count from 1; 0 means that there is no such control.
  if (nRow < 1 || nRow > kVisibleRows || nColumn < 1) return 0;
  const int r = nRow - 1;
  const int c = nColumn - 1;
  if (kind == 'R' && nColumn <= kRadios) return kRadioIds[r][c];
  if (kind == 'E' && nColumn <= kEdits) return kEditIds[r][c];
  if (kind == 'S' && nColumn <= kStatics) return kStaticIds[r][c];
  return 0;
}

int CHaitenListDlg::NumberColumnWidth(const QFont& font) {
  // Shared by the strips' left margin, the painted numbers and the dialog's headings, which line
  // up only while they use the same width.
  return QFontMetrics(font).horizontalAdvance(QStringLiteral("0000")) + 8;
}

void CHaitenListDlg::BuildRow(int nRow, QWidget* pStrip) {
  ROW_CONTROLS& row = m_controls[size_t(nRow - 1)];
  row.strip = pStrip;
  row.forms = new QButtonGroup(this);
  auto* layout = new QHBoxLayout(pStrip);
  // The left margin leaves two number columns free, where PaintRow draws the major and minor
  // numbers.
  layout->setContentsMargins(2 * NumberColumnWidth(font()), 3, 4, 3);
  layout->setSpacing(2);
  const int editWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000")) + 10;
  for (const char* place : kRowOrder) {
    // The letter gives the kind and the rest the column from 1: "S10" is static 10, kept at index
    // 9.
    const int column = std::atoi(place + 1);
    QWidget* control = nullptr;
    if (place[0] == 'R') {
      auto* radio = new QRadioButton(pStrip);
      // The button ID is the column, and so equals the form number that OnFormClicked reads back
      // with checkedId.
      row.forms->addButton(radio, column);
      row.radios[size_t(column - 1)] = radio;
      control = radio;
      if (column > 1) layout->addSpacing(8);
    } else if (place[0] == 'E') {
      auto* edit = new QLineEdit(pStrip);
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      edit->setFixedWidth(editWidth);
      edit->setAlignment(Qt::AlignRight);
      // textChanged also fires for setText and clear, not just for typing; OnValueChanged tells
      // them apart by m_nBusy.
      connect(edit, &QLineEdit::textChanged, this, [this, nRow, column] { OnValueChanged(nRow, column); });
      row.edits[size_t(column - 1)] = edit;
      control = edit;
    } else {
      auto* label = new QLabel(pStrip);
      // The minors' "(" stands where the majors' "(計" ends.
      if (column == 10) {
        label->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("[計")));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      row.statics[size_t(column - 1)] = label;
      control = label;
    }
    control->setObjectName(QString::number(GetRowControlId(place[0], nRow, column)));
    QSizePolicy policy = control->sizePolicy();
    // PaintRow depends on this as well: it places the vertical lines by the radios, which are
    // hidden on minor rows.
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    control->installEventFilter(this);
    layout->addWidget(control);
  }
  layout->addStretch(1);
  connect(row.forms, &QButtonGroup::idClicked, this, [this, nRow] { OnFormClicked(nRow); });
}

void CHaitenListDlg::OnInitDialog() {
  const int count = m_rows.GetCount();
  // The value is the number of rows scrolled past: ten rows on seven strips give 0 to 3, and a
  // list that fits gives 0 to 0.
  m_pBar->setRange(0, std::max(0, count - kVisibleRows));
  m_pBar->setPageStep(kVisibleRows);
  m_pBar->setSingleStep(1);
  m_pBar->setValue(0);
  m_pBar->setVisible(count > kVisibleRows);
  m_nFirst = 1;
  RefreshRows();
  // Raised last: until then clicks and edits do not reach m_rows, and the setters store their
  // value without a redraw.
  m_bReady = true;
}

void CHaitenListDlg::SetBracketStyle(int nStyle) {
  m_nBracket = nStyle;
  if (m_bReady) RefreshRows();
}

void CHaitenListDlg::SetPointsShown(BOOL bShow) {
  m_bShow = bShow;
  // The rows are told before the refresh, which shows their values and reads the grand total from
  // them.
  m_rows.SetPointsShown(bShow);
  if (m_bReady) RefreshRows();
}

int CHaitenListDlg::DataRow(int nRow) const {
  // m_nFirst and nRow count from 1, the result from 0: with m_nFirst 4, strip 2 shows row 4. A
  // strip past the last row gives -1.
  const int d = m_nFirst + nRow - 2;
  return d >= 0 && d < m_rows.GetCount() ? d : -1;
}

void CHaitenListDlg::RefreshRows() {
  // Painting is held back until the strips are filled, so that half-filled rows do not flicker.
  setUpdatesEnabled(false);
  for (int r = 1; r <= kVisibleRows; ++r) FillRow(r);
  setUpdatesEnabled(true);
  update();
  UpdateTotal();
}

void CHaitenListDlg::FillRow(int nRow) {
  // Filling sets texts, and their signals would write half-filled values back into m_rows; the
  // counter makes OnValueChanged ignore them.
  if (m_nBusy) return;
  ++m_nBusy;
  ROW_CONTROLS& row = m_controls[size_t(nRow - 1)];
  const int d = DataRow(nRow);
  // A strip without data counts as not major, and with d below 0 the conditions below hide its
  // controls.
  const bool bMajor = d >= 0 && m_rows.GetRow(d).nMinor == 0;
  const QString open = m_nBracket == 1 ? QStringLiteral("[") : QStringLiteral("(");
  const QString close = QStringLiteral("点") + (m_nBracket == 1 ? QStringLiteral("]") : QStringLiteral(")"));
  const QString texts[kStatics] = {open, close, open + QStringLiteral("各"), QStringLiteral("点×"), QStringLiteral("＝"), close,
                                   open + QStringLiteral("各"), QStringLiteral("点：計"), close, open + QStringLiteral("計"), close};
  // Hidden texts keep their width, so that a minor row's edit stands under its major's.
  for (int s = 0; s < kStatics; ++s) {
    row.statics[size_t(s)]->setText(!bMajor && s == 9 ? open : texts[s]);
    // A minor row shows only S10, E7 and S11, at indexes 9, 6 and 10; a major row shows the full
    // set.
    row.statics[size_t(s)]->setVisible(bMajor || (d >= 0 && s >= 9));
  }
  for (int e = 0; e < kEdits; ++e) row.edits[size_t(e)]->setVisible(bMajor || (d >= 0 && e == 6));
  for (QRadioButton* radio : row.radios) radio->setVisible(bMajor);
  if (d >= 0) FillData(row, m_rows.GetRow(d));
  --m_nBusy;
}

void CHaitenListDlg::FillData(ROW_CONTROLS& row, const HAITEN_ROW& data) {
  // Everything is blanked and disabled first, so numbers left from the row shown before, or from
  // another form, cannot remain.
  for (QLineEdit* edit : row.edits) {
    edit->setEnabled(false);
    edit->clear();
  }
  for (QLabel* label : row.statics) label->setEnabled(false);
  // An exclusive group does not let its checked button be unchecked, so exclusion is lifted to
  // allow a row with no form chosen.
  row.forms->setExclusive(false);
  for (int f = 1; f <= kRadios; ++f) row.radios[size_t(f - 1)]->setChecked(f == data.nForm);
  row.forms->setExclusive(true);
  if (data.nForm >= 1 && data.nForm <= kRadios) {
    const FORM_CONTROLS& form = kFormControls[data.nForm - 1];
    for (int e : form.edits) row.edits[size_t(e)]->setEnabled(true);
    for (int s : form.statics) row.statics[size_t(s)]->setEnabled(true);
  }
  auto write = [&](int e, int value) { row.edits[size_t(e)]->setText(QString::number(value)); };
  switch (data.nForm) {
    case 1: write(0, data.nTotal); break;
    case 2: write(1, data.nEach); write(2, data.nCount); write(3, data.nTotal); break;
    case 3: write(4, data.nEach); write(5, data.nTotal); break;
    case 4: write(6, data.nTotal); break;
    default: break;
  }
  // With points hidden the numbers stay readable, but neither the form nor a value can be changed.
  for (QRadioButton* radio : row.radios) radio->setEnabled(m_bShow != 0);
  if (!m_bShow)
    for (QLineEdit* edit : row.edits) edit->setEnabled(false);
}

void CHaitenListDlg::OnFormClicked(int nRow) {
  const int d = DataRow(nRow);
  if (!m_bReady || m_nBusy || d < 0) return;
  // checkedId is -1 when no radio is checked; that becomes form 0.
  const int form = std::max(0, m_controls[size_t(nRow - 1)].forms->checkedId());
  // A click on the form already chosen must not reach ChangeForm.
  if (form == m_rows.GetRow(d).nForm) return;
  m_rows.ChangeForm(d, form);
  RefreshRows();
}

// The numbers the change computed are written where they show, only when they differ.
void CHaitenListDlg::OnValueChanged(int nRow, int nEdit) {
  const int d = DataRow(nRow);
  if (!m_bReady || m_nBusy || d < 0) return;
  // Raised before the results are written below, because SetEditText would otherwise call back in
  // here and take a computed total as typed.
  ++m_nBusy;
  m_rows.ChangeValue(d, nEdit, TypedNumber(m_controls[size_t(nRow - 1)].edits[size_t(nEdit - 1)]->text()));
  const HAITEN_ROW& data = m_rows.GetRow(d);
  // The total of form 2 stands in edit 4, that of form 3 in edit 6. The edit being typed in is
  // left out: a typed "007" counts as 7 and would turn into "7" under the cursor.
  if (data.nForm == 2 && nEdit != 4) SetEditText(nRow, 4, data.nTotal);
  if (data.nForm == 3 && nEdit != 6) SetEditText(nRow, 6, data.nTotal);
  // A change in one row can alter the totals of others, so the visible rows of form 4 are brought
  // up to date. Rows out of view need nothing, as FillRow reads m_rows when they scroll in.
  for (int r = 1; r <= kVisibleRows; ++r) {
    const int other = DataRow(r);
    if (r != nRow && other >= 0 && m_rows.GetRow(other).nForm == 4) SetEditText(r, 7, m_rows.GetRow(other).nTotal);
  }
  UpdateTotal();
  --m_nBusy;
}

void CHaitenListDlg::SetEditText(int nRow, int nEdit, int nValue) {
  QLineEdit* edit = m_controls[size_t(nRow - 1)].edits[size_t(nEdit - 1)];
  const QString text = QString::number(nValue);
  // setText moves the cursor to the end and drops the undo history, so an equal text is left
  // alone.
  if (edit->text() != text) edit->setText(text);
}

void CHaitenListDlg::UpdateTotal() {
  if (m_pParentDlg) m_pParentDlg->SetTotal(m_rows.GetGrandTotal());
}

void CHaitenListDlg::OnScrolled(int nValue) {
  // Scroll value 0 is first row 1. A value that leaves the first row where it is needs no refill.
  if (nValue + 1 == m_nFirst) return;
  m_nFirst = nValue + 1;
  RefreshRows();
}

void CHaitenListDlg::wheelEvent(QWheelEvent* pEvent) {
  const int delta = pEvent->angleDelta().y();
  // Only the sign counts, so -120 and -360 both go one row down; the scroll bar stops at the ends
  // of its range.
  if (delta < 0) m_pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  if (delta > 0) m_pBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  pEvent->accept();
}

bool CHaitenListDlg::MovesFocus(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      focusNextChild();
      return true;
    case Qt::Key_Escape:
      focusPreviousChild();
      return true;
    default:
      return false;
  }
}

void CHaitenListDlg::keyPressEvent(QKeyEvent* pEvent) {
  if (!MovesFocus(pEvent)) QWidget::keyPressEvent(pEvent);
}

// Enter and Escape reach the form before the dialog; the wheel steps one row wherever it turns.
bool CHaitenListDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // True swallows the key, so Enter does not press the dialog's default button and Escape does not
  // close it. Other keys return false and go on to the control.
  if (pEvent->type() == QEvent::KeyPress && pWatched != m_pBar) return MovesFocus(static_cast<QKeyEvent*>(pEvent));
  if (pEvent->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(pEvent));
    return true;
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

// The numbers and rules are painted on the form itself, behind the strips, from the strips'
// positions.
void CHaitenListDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int bottom = -1;
  for (int r = 1; r <= kVisibleRows; ++r) {
    if (DataRow(r) < 0) continue;
    PaintRow(painter, r);
    // The closing double rule is drawn only when the last row is in view: with ten rows and
    // m_nFirst 4, strip 7 shows row 9, the last.
    if (DataRow(r) == m_rows.GetCount() - 1) bottom = m_controls[size_t(r - 1)].strip->geometry().bottom();
  }
  if (bottom >= 0) {
    const int right = m_controls[0].strip->geometry().right();
    DrawEtchedLine(painter, QPoint(0, bottom - 3), QPoint(right, bottom - 3));
    DrawEtchedLine(painter, QPoint(0, bottom - 1), QPoint(right, bottom - 1));
  }
}

void CHaitenListDlg::PaintRow(QPainter& painter, int nRow) {
  const ROW_CONTROLS& row = m_controls[size_t(nRow - 1)];
  const QRect strip = row.strip->geometry();
  // Needs a strip with data; paintEvent skips the others, for which DataRow gives -1.
  const HAITEN_ROW& data = m_rows.GetRow(DataRow(nRow));
  for (QRadioButton* radio : row.radios) {
    // The radio's position is relative to its strip, so the strip's left edge is added; the line
    // runs 4 pixels before the radio.
    const int x = strip.left() + radio->geometry().left() - 4;
    DrawEtchedLine(painter, QPoint(x, strip.top()), QPoint(x, strip.bottom()));
  }
  const int column = NumberColumnWidth(font());
  const bool bMajor = data.nMinor == 0;
  painter.setPen(palette().color(QPalette::WindowText));
  // A major number fills the first column and a minor one the second, each ending 4 pixels before
  // the column's edge.
  const QRect number(strip.left() + (bMajor ? 0 : column), strip.top(), column - 4, strip.height());
  painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(bMajor ? data.nMajor : data.nMinor));
  if (bMajor) DrawEtchedLine(painter, strip.topLeft(), strip.topRight());
  // The first minor's rule starts at the second column, so the major's number column stays
  // undivided.
  if (data.nMinor == 1) DrawEtchedLine(painter, QPoint(strip.left() + column, strip.top()), strip.topRight());
}
