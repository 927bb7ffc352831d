/*
 * Drives several server processes from one thread by polling them. Each run is a small state
 * machine: started in a folder of its own, it must send the greeting line, then one data line, and
 * then gets a short grace to exit before it is killed and its folder removed. Nothing advances by
 * itself: processes start from Add and Take, and their output is read only inside Take's loop. A
 * non-null process is what counts against the parallel limit, and Reap is the one place that
 * clears it.
 */
#include "platform/OleHiddenRuns.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include "platform/BusyRepaint.h"
#include "platform/FolderLock.h"
#include "platform/OleServerChannel.h"
#include "platform/PrivateFolder.h"

namespace {

constexpr char kInputName[] = "object.qvh";
// How long a server whose input closed has to end before it is killed.
constexpr int kEndGraceMs = 200;
// How long the wait for one run blocks before it looks at the others.
constexpr int kLookMs = 10;

}  // namespace

struct COleHiddenRuns::RUN {
  // A run that succeeds passes through these in order; one whose folder or input file fails goes
  // from QUEUED straight to GONE.
  enum STATE { QUEUED, HELLO, DATA, ENDING, GONE };

  STATE state = QUEUED;
  std::string native;
  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<CFolderLock> lock;
  std::unique_ptr<CPrivateFolder> files;
  std::unique_ptr<QProcess> process;
  // The deadline covers the server's start and its answer; the grace is set only by End and covers
  // the exit.
  QDeadlineTimer deadline;
  QDeadlineTimer grace;
  BOOL bSucceeded = FALSE;
  BOOL bTaken = FALSE;
  OLE_SERVER_DATA data;
  std::string why;
  OLE_RUN_FAILURE failure = OLE_RUN_FAILURE::none;

  // Answered means the outcome is fixed, success or failure, though the process may still live
  // while ENDING. Result and cause stay in the run until Take fetches them.
  BOOL IsAnswered() const { return state == ENDING || state == GONE; }
};

COleHiddenRuns::COleHiddenRuns(std::string program, int nParallel, int nTimeoutMs)
    : m_strProgram(std::move(program)), m_nParallel(std::max(1, nParallel)), m_nTimeoutMs(nTimeoutMs) {}

// Every server's input closes first, so that they end together within one grace.
COleHiddenRuns::~COleHiddenRuns() {
  for (const auto& run : m_runs)
    if (run->process && run->process->state() != QProcess::NotRunning) run->process->closeWriteChannel();
  // One grace is shared by all: if the first server takes 150 of the 200 ms, the next has 50 left,
  // and one still running after that is killed.
  const QDeadlineTimer grace(kEndGraceMs);
  for (const auto& run : m_runs) {
    if (!run->process) continue;
    QProcess& process = *run->process;
    const bool bEnded =
        process.state() == QProcess::NotRunning || process.waitForFinished(int(std::max<qint64>(grace.remainingTime(), 0)));
    Reap(*run, !bEnded);
  }
}

int COleHiddenRuns::DefaultParallel() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

int COleHiddenRuns::Add(std::string native) {
  auto run = std::make_unique<RUN>();
  run->native = std::move(native);
  m_runs.push_back(std::move(run));
  StartQueued();
  // Runs are never removed from the vector, so the position stays valid as the run's number.
  return int(m_runs.size()) - 1;
}

int COleHiddenRuns::Living() const {
  return int(std::count_if(m_runs.begin(), m_runs.end(), [](const auto& run) { return run->process != nullptr; }));
}

BOOL COleHiddenRuns::Take(int nRun, OLE_SERVER_DATA* pData, std::string* pWhy, OLE_RUN_FAILURE* pFailure) {
  if (nRun < 0 || size_t(nRun) >= m_runs.size() || m_runs[size_t(nRun)]->bTaken || !pData) {
    *pWhy = "no such run";
    if (pFailure) *pFailure = OLE_RUN_FAILURE::notStarted;
    return FALSE;
  }
  RUN& run = *m_runs[size_t(nRun)];
  QDeadlineTimer repaint(CBusyRepaint::kSliceMs);
  StartQueued();
  while (!run.IsAnswered()) {
    // A queued run waits for the first place to come free.
    RUN* waited = &run;
    if (run.state == RUN::QUEUED)
      for (const auto& other : m_runs)
        if (other->process && !other->IsAnswered()) {
          waited = other.get();
          break;
        }
    // Only the run waited for may block; the others are polled with 0 ms, so their answers are
    // still read, their time limits checked and their places freed.
    for (const auto& other : m_runs)
      if (other->process) Step(*other, other.get() == waited ? kLookMs : 0);
    StartQueued();
    if (repaint.hasExpired()) {
      CBusyRepaint::Run();
      repaint.setRemainingTime(CBusyRepaint::kSliceMs);
    }
  }
  run.bTaken = TRUE;
  if (!run.bSucceeded) {
    *pWhy = run.why;
    if (pFailure) *pFailure = run.failure;
    return FALSE;
  }
  *pData = std::move(run.data);
  return TRUE;
}

// The index moves on before Start, so a run that fails to start is passed over and the loop tries
// the next. Servers in their grace still count as living; a place comes free only when Reap has
// run.
void COleHiddenRuns::StartQueued() {
  while (m_nNextToStart < m_runs.size() && Living() < m_nParallel) Start(*m_runs[m_nNextToStart++]);
}

void COleHiddenRuns::Start(RUN& run) {
  run.folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qr-ole-XXXXXX");
  if (!run.folder->isValid()) return Fail(run, "the session folder cannot be made", OLE_RUN_FAILURE::notStarted);
  QFile::setPermissions(run.folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  run.lock = std::make_unique<CFolderLock>();
  run.lock->Hold(run.folder->path());
  run.files = std::make_unique<CPrivateFolder>();
  if (!run.files->Open(run.folder->path().toStdString()) || !run.files->Write(kInputName, run.native))
    return Fail(run, run.files->GetError(), OLE_RUN_FAILURE::notStarted);
  // The input is on disk now; the swap gives its memory back, which clear() need not do.
  std::string().swap(run.native);

  run.process = std::make_unique<QProcess>();
  QProcess& process = *run.process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Qt's offscreen platform lets a Qt server draw without showing a window.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(run.folder->path());
  // Only standard output carries the protocol; what the server writes to standard error is dropped
  // and cannot be taken for a line of it.
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QString::fromStdString(m_strProgram), {"/Embedding", run.folder->filePath(kInputName)});
  // Set before the wait for the start, so a slow start uses up part of the same time limit.
  run.deadline = QDeadlineTimer(m_nTimeoutMs);
  run.state = RUN::HELLO;
  if (!process.waitForStarted(int(std::max<qint64>(run.deadline.remainingTime(), 1))))
    Fail(run, "the server did not start", OLE_RUN_FAILURE::notStarted);
}

// Reads what the server wrote, waiting at most nWaitMs; a server that ends, runs out of time or
// writes an over-long line fails.
void COleHiddenRuns::Step(RUN& run, int nWaitMs) {
  if (!run.process) return;
  QProcess& process = *run.process;
  if (run.state == RUN::ENDING) {
    if (process.state() == QProcess::NotRunning || process.waitForFinished(nWaitMs))
      Reap(run, FALSE);
    else if (run.grace.hasExpired())
      Reap(run, TRUE);
    return;
  }
  if (run.IsAnswered()) return;
  // Buffered lines come before the checks for exit and deadline, so a server that answers and
  // exits at once still has its answer read.
  if (!process.canReadLine()) {
    // More than 4096 bytes without a line end cannot become a valid line, so the run fails instead
    // of buffering on.
    if (process.bytesAvailable() > qint64(kOleMaxLineLength)) return Fail(run, "the server sent an over-long line");
    if (process.state() == QProcess::NotRunning || run.deadline.hasExpired()) return FailUnanswered(run);
    // The clamp keeps the wait within the deadline and never negative, which Qt would take as
    // waiting without limit.
    process.waitForReadyRead(int(std::clamp<qint64>(run.deadline.remainingTime(), 0, nWaitMs)));
  }
  while (!run.IsAnswered() && process.canReadLine()) {
    // The 2 extra bytes leave room for "\r\n" after 4096 characters; a longer line comes back cut,
    // without its '\n', and is refused.
    const QByteArray line = process.readLine(qint64(kOleMaxLineLength) + 2);
    if (!line.endsWith('\n')) return Fail(run, "the server sent an over-long line");
    std::string text = line.chopped(1).toStdString();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Answer(run, text);
  }
}

void COleHiddenRuns::Answer(RUN& run, const std::string& line) {
  if (run.state == RUN::HELLO) {
    if (line != kOleChannelHello) return Fail(run, "the server speaks another protocol", OLE_RUN_FAILURE::notStarted);
    run.state = RUN::DATA;
    return;
  }
  OLE_DATA_EVENT event;
  if (!ParseOleDataEvent(line, &event)) return Fail(run, "the server sent no data");
  std::string why;
  // The files must be read before End, which removes the folder at once when the server has
  // already exited.
  if (!ReadOleServerData(*run.files, event, &run.data, &why)) return Fail(run, why);
  run.bSucceeded = TRUE;
  End(run);
}

void COleHiddenRuns::Fail(RUN& run, const std::string& why, OLE_RUN_FAILURE failure) {
  run.why = why;
  run.failure = failure;
  run.bSucceeded = FALSE;
  End(run);
}

// A program that ends without naming the protocol is no server of the class; one that named
// it and ends with an error refused the data it was given.
void COleHiddenRuns::FailUnanswered(RUN& run) {
  // Called when the server has exited or its time is up, so one still running is a timeout. An
  // exit code of 3 means refused after the greeting but notStarted before it; a signal counts as
  // crashed in both cases.
  const QProcess& process = *run.process;
  const bool bHello = run.state == RUN::HELLO;
  if (process.state() != QProcess::NotRunning)
    return Fail(run, "the server did not answer within " + std::to_string(m_nTimeoutMs / 1000) + " s",
                OLE_RUN_FAILURE::timedOut);
  if (process.exitStatus() == QProcess::CrashExit) return Fail(run, "the server ended by a signal", OLE_RUN_FAILURE::crashed);
  if (bHello) return Fail(run, "the server speaks another protocol", OLE_RUN_FAILURE::notStarted);
  if (process.exitCode() != 0)
    return Fail(run, "the server refused the data (exit code " + std::to_string(process.exitCode()) + ")",
                OLE_RUN_FAILURE::refused);
  Fail(run, "the server sent no data");
}

// The server's input closes: it ends by itself, or is killed when its grace is over.
void COleHiddenRuns::End(RUN& run) {
  // With no process, or one that has exited, there is nothing to wait for and the run is reaped at
  // once; otherwise later Step calls finish it.
  if (!run.process || run.process->state() == QProcess::NotRunning) return Reap(run, FALSE);
  run.process->closeWriteChannel();
  run.grace = QDeadlineTimer(kEndGraceMs);
  run.state = RUN::ENDING;
}

void COleHiddenRuns::Reap(RUN& run, BOOL bKill) {
  if (run.process && run.process->state() != QProcess::NotRunning) {
    if (bKill) run.process->kill();
    run.process->waitForFinished(2000);
  }
  // The folder goes last, after the process and the objects that work in it; destroying the
  // QTemporaryDir deletes it from disk. Data and cause are kept for Take.
  run.process.reset();
  run.files.reset();
  run.lock.reset();
  run.folder.reset();
  run.state = RUN::GONE;
}
