/*
 * Stands in for a frame that is not there: it reports no face, size or palette bar and ignores
 * what the view sends to the format bar, while the constructor fills the numbering and underline
 * defaults that the numbering commands start from.
 */
#include "kunten-editor/view/OrvikViewHost.h"

#include "model/FontProperties.h"
#include "platform/AnsiCodePage.h"

COrvikViewHost::COrvikViewHost() {
  m_DefaultNumbering.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberCircled;
    CopyFaceName(k.szNumberFace, WideToAnsi(u"@ＭＳ 明朝").c_str());
    // 5 points in 0.01 mm: 5 * 2540 / 72 = 176.4, which MulDiv rounds to 176.
    k.nNumberSize = MulDiv(5, 2540, 72);
  });
  m_DefaultUnderline.m_nUnderlineStyle = 1;
  m_DefaultUnderline.m_nUnderlineWidth = 1;
}

COrvikViewHost::~COrvikViewHost() = default;

COrvikViewHost& COrvikViewHost::Shared() {
  static COrvikViewHost host;
  return host;
}

int COrvikViewHost::GetSelectedFont(LOGFONTA*) { return -1; }

void COrvikViewHost::SetFontName(const char*) {}

void COrvikViewHost::SetFontSize(int) {}

BOOL COrvikViewHost::GetFontSize(int*) { return FALSE; }

QWidget* COrvikViewHost::GetPaletteBar() { return nullptr; }

void COrvikViewHost::EnableFrame(BOOL) {}

QString COrvikViewHost::GetProductName() const { return QStringLiteral("セルミナ"); }
