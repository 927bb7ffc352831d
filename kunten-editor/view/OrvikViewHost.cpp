#include "kunten-editor/view/OrvikViewHost.h"

COrvikViewHost::COrvikViewHost() {
  m_DefaultNumbering.m_kasen.nNumberStyle = CKasenRenbanProperties::NumberCircled;
  m_DefaultUnderline.m_nUnderlineStyle = 1;
  m_DefaultUnderline.m_nUnderlineWidth = 1;
}

COrvikViewHost::~COrvikViewHost() = default;

int COrvikViewHost::GetSelectedFont(LOGFONTA*) { return -1; }

void COrvikViewHost::SetFontName(const char*) {}

void COrvikViewHost::SetFontSize(int) {}

BOOL COrvikViewHost::GetFontSize(int*) { return FALSE; }

QWidget* COrvikViewHost::GetPaletteBar() { return nullptr; }

void COrvikViewHost::EnableFrame(BOOL) {}

QString COrvikViewHost::GetProductName() const { return QStringLiteral("セルミナ"); }
