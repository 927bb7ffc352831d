// Writes a question bank as sheet XML for the window benchmarks: the same bank the in-process
// benchmarks build, so that their figures and the window's can be set side by side.
// Usage: write-bank-sheet MAJORS MINORS vertical|horizontal FILE.qvp

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/support/BenchSheet.h"
#include "elements/EditPrint.h"
#include "xmlformat/SheetWriter.h"

int main(int argc, char** argv) {
  // The template reads its fonts; no window is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 5 || (std::strcmp(argv[3], "vertical") != 0 && std::strcmp(argv[3], "horizontal") != 0)) {
    std::fprintf(stderr, "usage: %s MAJORS MINORS vertical|horizontal FILE.qvp\n", argv[0]);
    return 2;
  }
  const int nMajors = std::atoi(argv[1]);
  const int nMinors = std::atoi(argv[2]);
  const BOOL bVertical = std::strcmp(argv[3], "vertical") == 0;
  CEditPrint sheet;
  if (nMajors < 1 || nMinors < 0 || !bench::BuildQuestionBank(sheet, nMajors, bVertical, nMinors)) {
    std::fprintf(stderr, "the bank was not built\n");
    return 1;
  }
  if (!WriteSheetXml(&sheet, argv[4])) {
    std::fprintf(stderr, "%s was not written\n", argv[4]);
    return 1;
  }
  return 0;
}
