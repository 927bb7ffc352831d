/*
 * Lays a sheet out, draws its pages on a recording device context and judges the recorded calls.
 * The constructor does all the work, in an order that matters: measure, arrange, check owners,
 * collect the held text, work out the paper and the printable area, then draw page by page, which
 * fills the list of ink and the drawn text. The query methods only read those results. Faults
 * joins missing characters, ink off the paper, owner faults and overlaps; ink past the printable
 * area is asked for apart. MissingFromPdf makes the same character count against a PDF.
 */
#include "tests/support/LayoutAudit.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <map>
#include <sstream>

#include "elements/EditGraphic.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "tests/support/RecordingBackend.h"

namespace {

// 25.4 mm in hundredths, so that one device unit is 0.01 mm.
constexpr int kUnitsPerInch = 2540;

// Brackets that open, and those that close with the commas and stops, are set in half their
// cell beside other text: their ink takes the half of the cell after or before the other half.
bool InkInSecondHalf(char16_t c) { return std::u16string_view(u"「『（〔［｛〈《【").find(c) != std::u16string_view::npos; }
bool InkInFirstHalf(char16_t c) {
  return std::u16string_view(u"」』）〕］｝〉》】、。，．").find(c) != std::u16string_view::npos;
}

// The part of a glyph's cell that holds its ink; lines run right or down. Across the line a
// glyph leaves a sixth of its cell empty on either side, where scripts and the parts of a
// fraction may come close.
RECT InkOf(char16_t c, RECT cell, double angle) {
  // An angle that rounds to 270 means a line running down; the empty margins are then at the left
  // and right of the cell instead of the top and bottom.
  const bool bDown = std::lround(angle) % 360 == 270;
  // A cell 600 high in a line running right loses 100 at the top and 100 at the bottom.
  const LONG margin = (bDown ? cell.right - cell.left : cell.bottom - cell.top) / 6;
  (bDown ? cell.left : cell.top) += margin;
  (bDown ? cell.right : cell.bottom) -= margin;
  const LONG middle = bDown ? (cell.top + cell.bottom) / 2 : (cell.left + cell.right) / 2;
  LONG& start = bDown ? cell.top : cell.left;
  LONG& end = bDown ? cell.bottom : cell.right;
  // In a cell from 0 to 600 along the line, an opening bracket keeps 300 to 600 and a comma 0 to
  // 300.
  if (InkInSecondHalf(c)) start = middle;
  if (InkInFirstHalf(c)) end = middle;
  return cell;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::string Utf8(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

std::string Describe(const RECT& rc) {
  std::ostringstream text;
  text << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
  return text.str();
}

// The rectangles must share more than the tolerance both across and down. With 30, ink ending at
// 100 does not meet ink starting at 70, but does meet ink starting at 69.
bool Overlap(const RECT& a, const RECT& b, int tolerance) {
  return a.left + tolerance < b.right && b.left + tolerance < a.right && a.top + tolerance < b.bottom &&
         b.top + tolerance < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer, int tolerance) {
  return inner.left + tolerance >= outer.left && inner.top + tolerance >= outer.top &&
         inner.right <= outer.right + tolerance && inner.bottom <= outer.bottom + tolerance;
}

bool HasArea(const RECT& rc) { return rc.right > rc.left && rc.bottom > rc.top; }

// Needs at least one point, as the box starts from the first; the points may come in any order.
RECT Bounds(const std::vector<POINT>& points) {
  RECT rc{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const POINT& p : points) {
    rc.left = std::min(rc.left, p.x);
    rc.top = std::min(rc.top, p.y);
    rc.right = std::max(rc.right, p.x);
    rc.bottom = std::max(rc.bottom, p.y);
  }
  return rc;
}

// The part of the ink that the call's clip lets through; of no area when none.
RECT Visible(RECT ink, const DC_CALL& call) {
  // Where ink and clip do not meet, the result has its edges crossed, which HasArea answers with
  // false.
  if (!call.clipped) return ink;
  ink.left = std::max(ink.left, call.clipBox.left);
  ink.top = std::max(ink.top, call.clipBox.top);
  ink.right = std::min(ink.right, call.clipBox.right);
  ink.bottom = std::min(ink.bottom, call.clipBox.bottom);
  return ink;
}

// The page drawn at 0.01 mm a device unit, turned for vertical writing.
CCoordMapper PageMapper(const CEditPrint& sheet) {
  CCoordMapper mapper;
  mapper.m_bVertical = sheet.m_nReserved0 != 0;
  mapper.SetResolution(kUnitsPerInch, kUnitsPerInch, 100);
  SIZE page{};
  sheet.GetPageSize(&page);
  if (mapper.m_bVertical) mapper.m_nOriginY = page.cy;
  return mapper;
}

// Characters of `wanted` beyond what `have` holds of each, in the order of `wanted`.
std::u16string Beyond(const std::u16string& wanted, const std::u16string& have) {
  // Counts each character, so order and place do not matter: of a wanted "aba" against a held
  // "ba", the second "a" is beyond.
  std::map<char16_t, int> left;
  for (char16_t c : have) ++left[c];
  std::u16string beyond;
  for (char16_t c : wanted)
    if (!IsBlank(c) && left[c]-- <= 0) beyond += c;
  return beyond;
}

// The leaves that carry ink: characters and pictures.
bool IsInkLeaf(const CEditNode& node) {
  return dynamic_cast<const CEditChar*>(&node) || dynamic_cast<const CEditGraphic*>(&node);
}

std::u16string TextOf(const CEditNode& node) {
  CStringW text;
  node.GetText(text);
  return text.str();
}

// Every ink leaf stands inside the element that holds it; sentences and the sheet are left to
// the paper test.
void OwnerFaults(const CEditNode& node, const CEditNode* owner, std::vector<std::string>& faults) {
  // A hidden node takes its whole subtree out of the check.
  if (node.m_bHidden) return;
  if (owner && IsInkLeaf(node) && HasArea(node.m_rcInk) &&
      !Inside(node.m_rcInk, owner->m_rcInk, CLayoutAudit::kTolerance)) {
    std::ostringstream fault;
    fault << "'" << Utf8(TextOf(node)) << "' at " << Describe(node.m_rcInk) << " is outside its element of type "
          << std::hex << owner->m_nType << std::dec << " at " << Describe(owner->m_rcInk);
    faults.push_back(fault.str());
  }
  // Only an element with an area becomes the owner of what is below it. A sentence, the sheet or a
  // node without area passes on the owner it was given, so a leaf is held against the nearest
  // element above it that has a place.
  const bool bElement = !dynamic_cast<const CEditSentence*>(&node) && !dynamic_cast<const CEditPrint*>(&node) &&
                        HasArea(node.m_rcInk);
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) OwnerFaults(*child, bElement ? &node : owner, faults);
}

void HeldText(const CEditNode& node, std::u16string& text) {
  // Hidden subtrees are skipped here too, or their characters would be reported as missing.
  if (node.m_bHidden) return;
  if (dynamic_cast<const CEditChar*>(&node)) text += TextOf(node);
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) HeldText(*child, text);
}

}  // namespace

CLayoutAudit::CLayoutAudit(CEditPrint& sheet, Faces faces) {
  const int bVertical = sheet.m_nReserved0 != 0;
  CRecordingDC measureDC;
  measureDC.Recorder().m_bRealFaces = faces == Faces::Real;
  CCoordMapper mapper;
  mapper.m_bVertical = bVertical;
  sheet.Measure(&measureDC, &mapper, nullptr);
  EDIT_LAYOUT_PARAM arrange{};
  sheet.Arrange(&arrange, bVertical);
  // Reads the ink rectangles as Arrange leaves them, before ArrangePage runs for single pages.
  OwnerFaults(sheet, nullptr, m_ownerFaults);
  m_held = ShownText(sheet);
  // These fields are not reached as children of the sheet in this walk, so they are added by hand.
  // Each counts once, however many pages draw it.
  for (int i = 0; i < sheet.m_nodePageKimeiran.GetChildCount(); ++i)
    if (const CEditNode* field = sheet.m_nodePageKimeiran.GetEditChildAt(i)) m_held += ShownText(*field);
  SIZE page{};
  sheet.GetPageSize(&page);
  // Vertical writing turns the page, so the paper's width and height change places to match the
  // device units of the recorded ink.
  m_paper = bVertical ? RECT{0, 0, page.cy, page.cx} : RECT{0, 0, page.cx, page.cy};
  RECT margins{};
  sheet.GetMargins(&margins);
  m_printable = RECT{margins.left, margins.top, page.cx - margins.right, page.cy - margins.bottom};
  // The margins are in the sheet's own coordinates; the same mapping as the drawing uses makes the
  // area comparable with the ink.
  PageMapper(sheet).LPtoDPRect(&m_printable);
  m_nPages = sheet.m_nPageCount;
  for (int n = 1; n <= m_nPages; ++n) DrawPage(sheet, n, faces);
}

void CLayoutAudit::DrawPage(CEditPrint& sheet, int nPage, Faces faces) {
  const int bVertical = sheet.m_nReserved0 != 0;
  CCoordMapper mapper = PageMapper(sheet);
  CRecordingDC dc;
  dc.Recorder().m_bPrinting = true;
  dc.Recorder().m_bRealFaces = faces == Faces::Real;
  EDIT_LAYOUT_PARAM print{};
  print.nPage = nPage;
  // The page has to be arranged before it is drawn, with the same parameter block, which carries
  // the page number counted from 1.
  sheet.ArrangePage(&print, bVertical);
  sheet.DrawPage(&dc, &mapper, &print);
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name == "Image") {
      const RECT picture = Visible(Bounds(call.points), call);
      // A picture is dropped only when its clip leaves nothing of it; without a clip it is kept
      // even if it has no area.
      if (!call.clipped || HasArea(picture)) m_ink.push_back(AUDIT_INK{nPage, picture, "picture"});
    }
    if (call.name != "Text") continue;
    for (size_t i = 0; i < call.text.size() && i < call.cells.size(); ++i) {
      if (IsBlank(call.text[i])) continue;
      const RECT ink = Visible(InkOf(call.text[i], call.cells[i], call.angle), call);
      // A glyph clipped away entirely does not count as drawn, so Missing reports it unless the
      // same character is drawn often enough elsewhere.
      if (call.clipped && !HasArea(ink)) continue;
      m_drawn += call.text[i];
      m_ink.push_back(AUDIT_INK{nPage, ink, Utf8(call.text.substr(i, 1))});
    }
  }
}

std::u16string CLayoutAudit::Missing() const { return Beyond(m_held, m_drawn); }

std::string CLayoutAudit::PaperFaults() const { return InkOutside(m_paper, "off the paper"); }

std::string CLayoutAudit::PrintableAreaFaults() const { return InkOutside(m_printable, "past the printable area"); }

std::string CLayoutAudit::InkOutside(const RECT& area, const char* what) const {
  std::string faults;
  for (const AUDIT_INK& ink : m_ink)
    if (!Inside(ink.rect, area, kTolerance))
      faults += "'" + ink.what + "' on page " + std::to_string(ink.nPage) + " at " + Describe(ink.rect) + " reaches " +
                what + " " + Describe(area) + "\n";
  return faults;
}

// Ink sorted by its left edge: a pair can meet only while the second starts before the first ends.
std::string CLayoutAudit::OverlapFaults() const {
  std::vector<const AUDIT_INK*> sorted;
  for (const AUDIT_INK& ink : m_ink) sorted.push_back(&ink);
  // The page comes first in the order, so the ink of one page stands together and the inner loop
  // can stop at the next page.
  std::sort(sorted.begin(), sorted.end(), [](const AUDIT_INK* a, const AUDIT_INK* b) {
    return a->nPage != b->nPage ? a->nPage < b->nPage : a->rect.left < b->rect.left;
  });
  std::string faults;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Later ink starts no further left, so the first that fails this ends the search: against ink
    // ending at 1000, one starting at 970 does. Passing it says nothing about top and bottom,
    // which Overlap tests.
    for (size_t j = i + 1; j < sorted.size() && sorted[j]->nPage == sorted[i]->nPage &&
                           sorted[j]->rect.left + kTolerance < sorted[i]->rect.right;
         ++j) {
      if (!Overlap(sorted[i]->rect, sorted[j]->rect, kTolerance)) continue;
      faults += "'" + sorted[j]->what + "' at " + Describe(sorted[j]->rect) + " is drawn over '" + sorted[i]->what +
                "' at " + Describe(sorted[i]->rect) + " on page " + std::to_string(sorted[i]->nPage) + "\n";
    }
  }
  return faults;
}

std::string CLayoutAudit::Faults() const {
  std::string faults;
  const std::u16string missing = Missing();
  // The count is of all missing UTF-16 units, but at most the first 40 are quoted.
  if (!missing.empty())
    faults += std::to_string(missing.size()) + " characters drawn on no page: " + Utf8(missing.substr(0, 40)) + "\n";
  faults += PaperFaults();
  for (const std::string& fault : m_ownerFaults) faults += fault + "\n";
  return faults + OverlapFaults();
}

std::u16string ShownText(const CEditNode& root) {
  std::u16string text;
  HeldText(root, text);
  return text;
}

std::u16string MissingFromPdf(const std::u16string& text, const std::string& pdfPath) {
  QProcess tool;
  // The last "-" sends the text to standard output, where it is read back.
  tool.start("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdfPath), "-"});
  // A tool that does not start, runs past 60 seconds or ends with an error gives the whole text
  // back, so a failed reading cannot pass for a complete PDF.
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return text;
  const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
  return Beyond(text, printed.toStdU16String());
}
