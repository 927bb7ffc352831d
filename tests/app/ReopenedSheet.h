#pragma once
// A session's sheet saved and opened again in a second document and view of the same size, to
// be compared with the session: what the screen and the paper show must be what the file
// holds. Differences come back as text saying where, empty when there is none.

#include <QImage>

#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/VorelAppSettings.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "tests/support/LayoutLines.h"
#include "tests/support/NodeTreeLines.h"
#include "tests/support/ScriptedMessages.h"

class CReopenedSheet {
 public:
  // Saved at path (in a folder of its own, which keeps the side files) and opened; false,
  // with the reason in Failure(), when either failed.
  bool Open(CVorelDoc& doc, CVorelView& view, CVorelAppSettings* pSettings, const std::string& path) {
    m_view.SetAppSettings(pSettings);
    if (!doc.OnSaveDocument(path)) return Fail("the session did not save");
    if (!m_doc.OpenDocument(path)) return Fail("the saved sheet did not open");
    m_view.resize(view.size());
    m_view.OnInitialUpdate();
    return true;
  }
  const std::string& Failure() const { return m_strFailure; }

  std::string TreeDifference(CVorelDoc& doc) {
    return Difference("node tree", node_tree_lines::NodeTreeLines(*doc.GetPrint()),
                      node_tree_lines::NodeTreeLines(*m_doc.GetPrint()));
  }

  std::string LayoutDifference(CVorelDoc& doc) {
    return Difference("layout", layout_lines::LayoutLines(*doc.GetPrint()), layout_lines::LayoutLines(*m_doc.GetPrint()));
  }

  // Every page printed at a low resolution, pixel for pixel.
  std::string PageDifference(CVorelDoc& doc, CVorelView& view) {
    const int pages = doc.GetPrint()->m_nPageCount;
    if (pages != m_doc.GetPrint()->m_nPageCount)
      return "pages " + std::to_string(pages) + " != " + std::to_string(m_doc.GetPrint()->m_nPageCount);
    std::string difference;
    for (int page = 1; page <= pages && difference.empty(); ++page) {
      const QImage session = PrintedPage(*doc.GetPrint(), view, page);
      const QImage reopened = PrintedPage(*m_doc.GetPrint(), m_view, page);
      const int differing = DifferingPixels(session, reopened);
      if (differing > 0) difference = "page " + std::to_string(page) + ": " + std::to_string(differing) + " pixels differ";
    }
    view.OnUpdate(nullptr, 0, nullptr);
    m_view.OnUpdate(nullptr, 0, nullptr);
    return difference;
  }

  // Tree, layout and pages, the first that differs.
  std::string AnyDifference(CVorelDoc& doc, CVorelView& view) {
    std::string difference = TreeDifference(doc);
    if (difference.empty()) difference = LayoutDifference(doc);
    if (difference.empty()) difference = PageDifference(doc, view);
    return difference;
  }

  // At the page's own size, turned for vertical writing as the printer's paper is.
  static QImage PrintedPage(const CEditPrint& sheet, CVorelView& view, int page) {
    SIZE size{};
    sheet.GetPageSize(&size);
    if (view.GetCoordMapper()->m_bVertical) std::swap(size.cx, size.cy);
    QImage image(std::max(1, MulDiv(int(size.cx), kDotsPerInch, 2540)), std::max(1, MulDiv(int(size.cy), kDotsPerInch, 2540)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(MulDiv(kDotsPerInch, 10000, 254));
    image.setDotsPerMeterY(MulDiv(kDotsPerInch, 10000, 254));
    image.fill(Qt::white);
    {
      CDC dc(MakePaperImageBackend(&image));
      view.OnPrint(&dc, page);
    }
    return image;
  }

  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};

 private:
  static constexpr int kDotsPerInch = 72;

  bool Fail(const char* what) {
    m_strFailure = what;
    for (const auto& shown : m_messages.m_shown) m_strFailure += " | " + node_tree_lines::Utf8(shown.text);
    return false;
  }

  static int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) differing += lineA[x] != lineB[x] ? 1 : 0;
    }
    return differing;
  }

  static std::string Difference(const char* what, const std::vector<std::string>& session,
                                const std::vector<std::string>& reopened) {
    const std::string first = layout_lines::FirstDifference(session, reopened);
    return first.empty() ? first : std::string(what) + ", session then reopened:\n" + first;
  }

  std::string m_strFailure;
};
