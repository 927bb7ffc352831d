#pragma once
// Checks a sheet by what its pages really draw: laid out and printed page by page on the
// recording back end, every glyph and picture is ink, as far as the clip lets it through, and
// ink must stand on the paper, inside its element's place on the page, over no other ink;
// every character of the sheet must be drawn somewhere. Lines, borders, rules and marks are
// decoration: they may sit against text.
//
//   CLayoutAudit audit(sheet);
//   EXPECT_EQ(audit.Faults(), "");

#include <string>
#include <vector>

#include "elements/EditPrint.h"
#include "platform/WinTypes.h"

struct AUDIT_INK {
  int nPage = 0;
  RECT rect{};       // device units of 0.01 mm on the paper
  std::string what;  // the character in UTF-8, or "picture"
};

class CLayoutAudit {
 public:
  // The faces the sheet is measured and drawn with: the recording back end's fixed metrics, or
  // the installed faces, as the view measures a sheet it shows.
  enum class Faces { Fake, Real };

  // Lays the sheet out in its own writing direction and draws every page.
  explicit CLayoutAudit(CEditPrint& sheet, Faces faces = Faces::Fake);

  // One line for each fault, empty when there is none.
  std::string Faults() const;
  // The characters the sheet holds that no page draws, in the sheet's order.
  std::u16string Missing() const;
  // One line for each piece of ink past the printable area (the paper less its margins).
  std::string PrintableAreaFaults() const;
  int PageCount() const { return m_nPages; }

  // How far ink may reach past an edge or into other ink, in 0.01 mm.
  static constexpr int kTolerance = 30;

 private:
  void DrawPage(CEditPrint& sheet, int nPage, Faces faces);
  void CollectOwnerFaults(CEditPrint& sheet, int nPage);
  std::string PaperFaults() const;
  std::string InkOutside(const RECT& area, const char* what) const;
  std::string OverlapFaults() const;

  std::vector<AUDIT_INK> m_ink;
  std::u16string m_drawn;
  std::u16string m_held;
  std::vector<std::string> m_ownerFaults;
  RECT m_paper{};
  RECT m_printable{};
  int m_nPages = 0;
};

// The characters of the shown nodes under root, in the tree's order.
std::u16string ShownText(const CEditNode& root);

// The characters of text that a PDF file does not hold, whitespace aside (pdftotext); the
// whole text when the tool cannot read it.
std::u16string MissingFromPdf(const std::u16string& text, const std::string& pdfPath);
