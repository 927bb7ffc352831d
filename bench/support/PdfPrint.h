#pragma once
// A view's sheet shown and laid out, and every page of it printed into a PDF file at the
// printer's resolution, as File > Print prints it.

#include <QApplication>
#include <QPrinter>
#include <QString>

#include "app/view/VorelView.h"
#include "elements/EditPrint.h"

namespace bench {

inline void ShowLaidOut(CVorelView& view) {
  view.resize(1200, 900);
  view.show();
  view.OnInitialUpdate();
  QApplication::processEvents();
}

inline void PrintEveryPageToPdf(CVorelView& view, const CEditPrint& sheet, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  view.PreparePrinter(&printer);
  view.PrintPages(&printer, 1, sheet.m_nPageCount);
}

}  // namespace bench
