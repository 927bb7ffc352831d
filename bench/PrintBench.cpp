#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/PdfPrint.h"
#include "convert/WordOffice.h"
#include "convert/WordWriter.h"
#include "elements/EditPrint.h"
#include "model/FoIdCounters.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "platform/OleLocalServer.h"

namespace {

// The 20-page sheet printed into a PDF file at the printer's resolution, every page.
void BM_PrintSheetToPdf(benchmark::State& state) {
  bench::CBenchMessages messages;
  CVorelDoc doc{&messages};
  CVorelView view{&doc};
  doc.OnNewDocument();
  doc.GetPrint()->DeleteAllChildren();
  bench::BuildSheet(*doc.GetPrint());
  bench::ShowLaidOut(view);
  QTemporaryDir dir;
  for (auto _ : state) bench::PrintEveryPageToPdf(view, *doc.GetPrint(), dir.filePath(QStringLiteral("sheet.pdf")));
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
}
BENCHMARK(BM_PrintSheetToPdf)->Unit(benchmark::kMillisecond);

// The sheet saved as ".docx" by LibreOffice Writer, as the Word export saves it.
bool SaveDocx(CEditPrint& sheet, const QString& path) {
  try {
    COleDispatchDriver app(CWordOffice::Start("/usr/bin/python3", {}, CWordOffice::kStartMs, CWordOffice::kReplyMs));
    COleDispatchDriver document = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
    CWordWriter writer(&sheet, sheet.m_nReserved0);
    writer.ConvertToWord(document, FO_ID_COUNTERS(), nullptr);
    std::vector<COleVariant> args{COleVariant::FromUtf8(path.toStdString())};
    args.resize(11, COleVariant::Missing());
    document.InvokeMethod("SaveAs", args);
    app.InvokeMethod("Quit", {COleVariant::Missing(), COleVariant::Missing(), COleVariant::Missing()});
  } catch (const COleDispatchException&) {
    return false;
  }
  return QFileInfo(path).size() > 0;
}

// A run of LibreOffice or of the editor, whole process: its seconds, or why it gave no figure.
struct WHOLE_RUN {
  double seconds = -1;
  std::string why;
};

// The program run to its end within the bound, in a process group of its own: on a timeout the
// group is killed, soffice's own child with it, so that nothing goes on writing into the
// folders the benchmark removes. Its temporary files go into the folder named.
WHOLE_RUN RunToItsEnd(const QString& program, const QStringList& arguments, const QString& temporary, int nBoundMs) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", temporary);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setChildProcessModifier([] { setpgid(0, 0); });
  QElapsedTimer timer;
  timer.start();
  process.start(program, arguments);
  WHOLE_RUN run;
  if (!process.waitForStarted()) {
    run.why = "did not start: " + process.errorString().toStdString();
    return run;
  }
  const qint64 group = process.processId();
  if (!process.waitForFinished(nBoundMs)) {
    ::kill(pid_t(-group), SIGKILL);
    process.waitForFinished();
    run.why = "did not end within " + std::to_string(nBoundMs / 1000) + " s";
    return run;
  }
  // What the program left running in its group goes too.
  ::kill(pid_t(-group), SIGKILL);
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    // The last line it wrote says why, the lines before being its start's notes.
    const QByteArray said = (process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    run.why = "ended with code " + std::to_string(process.exitCode()) + ": " +
              said.mid(said.lastIndexOf('\n') + 1).toStdString();
    return run;
  }
  run.seconds = seconds;
  return run;
}

// LibreOffice from its start to the PDF of a Word file, with a profile of its own.
WHOLE_RUN ConvertToPdfOnLibreOffice(const QString& docx, const QString& profile, const QString& temporary,
                                    int nBoundMs) {
  const QString pdf = QFileInfo(docx).path() + "/" + QFileInfo(docx).completeBaseName() + ".pdf";
  QFile::remove(pdf);
  WHOLE_RUN run = RunToItsEnd(CWordOffice::SofficePath(),
                              {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless",
                               "--convert-to", "pdf", "--outdir", QFileInfo(docx).path(), docx},
                              temporary, nBoundMs);
  if (run.seconds >= 0 && QFileInfo(pdf).size() <= 0) run = {-1, "ended well but made no PDF"};
  if (run.seconds < 0) run.why = "LibreOffice " + run.why;
  return run;
}

double PrintToPdf(CVorelView& view, CEditPrint& sheet, const QString& path) {
  QElapsedTimer timer;
  timer.start();
  bench::PrintEveryPageToPdf(view, sheet, path);
  return double(timer.nsecsElapsed()) / 1e9;
}

// The print queue of the whole-process print, of the scheduler that CUPS_SERVER names.
constexpr char kQueueVariable[] = "PRINT_BENCH_QUEUE";
// The bounds of one whole-process run, and of LibreOffice's first run on a new profile.
constexpr int kRunBoundMs = 120000;
constexpr int kProfileSetUpBoundMs = 600000;

// The built editor beside the benchmarks' folder.
QString EditorPath() { return QFileInfo(QCoreApplication::applicationDirPath() + "/../QR70").absoluteFilePath(); }

// The editor's process from its start to its end, having opened the sheet file, laid it out and
// printed every page on the queue ("QR70 /pt").
WHOLE_RUN PrintInAProcessOfItsOwn(const QString& sheet, const QString& queue, const QString& temporary) {
  WHOLE_RUN run = RunToItsEnd(EditorPath(), {"/pt", sheet, queue}, temporary, kRunBoundMs);
  if (run.seconds < 0) run.why = "QR70 /pt " + run.why;
  return run;
}

// Side by side in one run, whole process against whole process: "QR70 /pt" reading the sheet
// file, laying it out and printing it on the queue PRINT_BENCH_QUEUE names (a queue of a
// private scheduler whose device is /dev/null does), against LibreOffice making the PDF of the
// same sheet's Word export from its start to its end, each the best of a few runs after one that
// is not counted; LibreOffice sets its new profile up in a run before them, with a bound of its
// own. A run that fails or outlasts its bound fails the benchmark with its reason, and whatever
// it left running is ended. Argument 0 is the 20-page sheet, 1 the
// rich sample sheet that the tests leave in the build folder (sample-sheet.qvf).
// "ours_print_in_open_process_ms", the print alone of the sheet already open and laid out in
// this process into a PDF file, is shown beside them and compares with neither.
void BM_PrintAgainstLibreOffice(benchmark::State& state) {
  if (!CWordOffice::IsInstalled()) {
    state.SkipWithError("LibreOffice Writer or python3-uno is not installed");
    return;
  }
  const QString queue = qEnvironmentVariable(kQueueVariable);
  if (queue.isEmpty()) return state.SkipWithError("PRINT_BENCH_QUEUE names no print queue for QR70 /pt");
  bench::CBenchMessages messages;
  CVorelDoc doc{&messages};
  CVorelView view{&doc};
  QTemporaryDir dir;
  QString sheetPath = QDir(QCoreApplication::applicationDirPath() + "/..").filePath("sample-sheet.qvf");
  if (state.range(0) == 0) {
    // The template's own question goes, or the sheet would hold major 1 twice, apart.
    doc.OnNewDocument();
    doc.GetPrint()->DeleteAllChildren();
    bench::BuildSheet(*doc.GetPrint());
    sheetPath = dir.filePath("sheet.qvf");
    if (!doc.OnSaveDocument(sheetPath.toStdString())) return state.SkipWithError("the sheet was not saved");
  } else if (!QFileInfo::exists(sheetPath) || !doc.OpenDocument(sheetPath.toStdString())) {
    state.SkipWithError("no sample-sheet.qvf in the build folder: run app_tests first");
    return;
  }
  bench::ShowLaidOut(view);
  CEditPrint& sheet = *doc.GetPrint();
  const QString docx = dir.filePath("sheet.docx");
  // Kanbun groups are drawn for the export by hidden runs of the built kunten editor.
  COleLocalServer kunten(
      QFileInfo(QCoreApplication::applicationDirPath() + "/../Orvik").absoluteFilePath().toStdString());
  RegisterOleServer("Orvik.Document", &kunten);
  const bool bSaved = SaveDocx(sheet, docx);
  RegisterOleServer("Orvik.Document", nullptr);
  if (!bSaved) {
    state.SkipWithError("the Word export failed");
    return;
  }
  // LibreOffice sets a new profile up on its first run, and may start twice for it.
  const QString temporary = dir.filePath("tmp");
  const QString profile = dir.filePath("profile");
  QDir().mkpath(temporary);
  const WHOLE_RUN setUp = ConvertToPdfOnLibreOffice(docx, profile, temporary, kProfileSetUpBoundMs);
  if (setUp.seconds < 0) return state.SkipWithError(("setting its profile up: " + setUp.why).c_str());
  constexpr int kRuns = 3;
  double inOpenProcess = 1e9;
  double ours = 1e9;
  double office = 1e9;
  for (auto _ : state) {
    for (int run = 0; run <= kRuns; ++run) {
      const double printed = PrintToPdf(view, sheet, dir.filePath("open.pdf"));
      const WHOLE_RUN whole = PrintInAProcessOfItsOwn(sheetPath, queue, temporary);
      const WHOLE_RUN converted = ConvertToPdfOnLibreOffice(docx, profile, temporary, kRunBoundMs);
      if (whole.seconds < 0) return state.SkipWithError(whole.why.c_str());
      if (converted.seconds < 0) return state.SkipWithError(converted.why.c_str());
      if (run == 0) continue;
      inOpenProcess = std::min(inOpenProcess, printed);
      ours = std::min(ours, whole.seconds);
      office = std::min(office, converted.seconds);
    }
  }
  state.counters["pages"] = sheet.m_nPageCount;
  state.counters["ours_whole_process_ms"] = ours * 1000;
  state.counters["office_whole_process_ms"] = office * 1000;
  state.counters["ratio_whole_process"] = ours / office;
  state.counters["ours_print_in_open_process_ms"] = inOpenProcess * 1000;
}
BENCHMARK(BM_PrintAgainstLibreOffice)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
