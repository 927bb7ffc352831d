/*
 * Runs the built Orvik program on an object in a session folder and checks its exit code, its
 * output and what it leaves on disk. Each table case prepares the folder, and a second folder
 * outside it, in its own way; the parameterised test takes snapshots of both, starts the program
 * and compares them again. Exit code 0 goes with a data line and two answer files, and another
 * code with an unchanged folder. A separate test spawns the program by hand, because it needs
 * control over the pipe, the signals and the environment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kunten-editor/server/HiddenRun.h"
#include "platform/OleServerChannel.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostileXml.h"
#include "tests/support/TestPaths.h"

namespace {

std::string Fragment() {
  return ReadFileBytes(QString::fromStdString(DataPath("fragments/kanbun.xml"))).toStdString();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failed open
// therefore ends only this helper, and the caller goes on.
void Write(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), qint64(bytes.size()));
}

// Every entry under the folder with its kind, mode and bytes, links not followed.
std::map<QString, QString> Snapshot(const QString& folder) {
  // Keyed by path, so an entry added or removed makes two snapshots differ just as a changed one
  // does. The folder's own mode and owner are not part of it.
  std::map<QString, QString> entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Zeroed first, so an entry that lstat cannot read gets a fixed state instead of leftover
    // stack bytes.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    // The mode holds the file type as well as the permissions: a regular file with 0600 reads as
    // 100600, so a link replaced by a file shows up.
    QString state = QString::number(info.st_mode, 8) + " " + QString::number(info.st_uid);
    if (S_ISLNK(info.st_mode)) state += " -> " + QFileInfo(path).symLinkTarget();
    // Only regular files are opened; opening a FIFO for reading would block here with no writer.
    if (S_ISREG(info.st_mode)) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) state += " " + QString::fromLatin1(file.readAll().toBase64());
    }
    entries[path] = state;
  }
  return entries;
}

struct RUN {
  // Stays -1 for a run that hung or crashed.
  int nExit = -1;
  QString out;
};

RUN RunOrvik(const QString& object) {
  QProcess process;
  // Keeps stderr out of the captured text, since the test expects the channel's hello at the very
  // start of stdout.
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(QString::fromStdString(BuildPath("Orvik")), {"/Embedding", object});
  RUN run;
  // Bounded for a run that hangs: a kept passage of 100,000 lines takes its time in an
  // instrumented build.
  if (!process.waitForFinished(300000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // exitCode() means something only after a normal exit, so a crash is reported as -1.
  run.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  return run;
}

struct HOSTILE_CASE {
  const char* name;
  // Prepares the session folder and the folder outside it; gives the object's path.
  std::function<QString(const QString& folder, const QString& outside)> prepare;
  // Also selects the checks after the run: 0 expects a data line and both answer files, anything
  // else an untouched folder.
  int nExit;
  // Set where the preparation calls chown or makes a device node, which an ordinary user may not
  // do; the test is skipped then.
  bool bNeedsRoot = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const HOSTILE_CASE& c, std::ostream* os) { *os << c.name; }

QString Object(const QString& folder) { return folder + "/object.qvh"; }

// The unnamed second parameter lets the function stand in the table as a prepare step.
QString WithFragment(const QString& folder, const QString&) {
  Write(Object(folder), Fragment());
  return Object(folder);
}

// The fragment with the hostile markup inserted at the place marker names.
QString WithHostileFragment(const QString& folder, const std::string& marker, const std::string& markup) {
  std::string text = Fragment();
  // The marker must occur in the fragment: with npos as the position, insert throws
  // std::out_of_range.
  text.insert(text.find(marker), markup);
  Write(Object(folder), text);
  return Object(folder);
}

const HOSTILE_CASE kHostileCases[] = {
    {"Sound", WithFragment, 0},
    {"SharedWithEveryone",
     [](const QString& folder, const QString& outside) {
       ::chmod(QFile::encodeName(folder).constData(), 0777);
       return WithFragment(folder, outside);
     },
     CHiddenRun::kRefused},
    {"ReadableByOthers",
     [](const QString& folder, const QString& outside) {
       ::chmod(QFile::encodeName(folder).constData(), 0755);
       return WithFragment(folder, outside);
     },
     CHiddenRun::kRefused},
    {"LinkedFolder",
     [](const QString& folder, const QString& outside) {
       // The object is written in the real folder, which keeps its owner-only mode, so the link in
       // the path is the only thing out of order.
       WithFragment(folder, outside);
       QFile::link(folder, outside + "/folder-link");
       return outside + "/folder-link/object.qvh";
     },
     CHiddenRun::kRefused},
    {"OtherOwner",
     [](const QString& folder, const QString& outside) {
       WithFragment(folder, outside);
       EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
       return Object(folder);
     },
     CHiddenRun::kRefused, true},
    {"LinkedObject",
     [](const QString& folder, const QString& outside) {
       Write(outside + "/elsewhere.qvh", Fragment());
       QFile::link(outside + "/elsewhere.qvh", Object(folder));
       return Object(folder);
     },
     CHiddenRun::kRefused},
    // The answer's names stand as links to files elsewhere: the links are replaced, never followed.
    {"LinkedAnswers",
     [](const QString& folder, const QString& outside) {
       // One link has a target and the other dangles. Following them would overwrite victim.qvh or
       // create made.png, and either shows in the outside snapshot.
       Write(outside + "/victim.qvh", "keep me");
       QFile::link(outside + "/victim.qvh", folder + "/native.qvh");
       QFile::link(outside + "/made.png", folder + "/picture.png");
       return WithFragment(folder, outside);
     },
     0},
    {"HardLinkedObject",
     [](const QString& folder, const QString& outside) {
       Write(outside + "/elsewhere.qvh", Fragment());
       // A hard link looks like a regular file to lstat; only its link count, 2 here, tells it
       // apart.
       EXPECT_EQ(::link(QFile::encodeName(outside + "/elsewhere.qvh").constData(), QFile::encodeName(Object(folder)).constData()), 0);
       return Object(folder);
     },
     CHiddenRun::kRefused},
    // The passage is good, but its picture cannot take the place of what stands at its name:
    // the native data stay as they were too.
    {"PictureNotReplaceable",
     [](const QString& folder, const QString& outside) {
       Write(folder + "/native.qvh", "old data");
       // A directory that is not empty cannot be replaced by renaming a file over it, so the
       // picture fails while native.qvh alone could have been written.
       EXPECT_TRUE(QDir().mkpath(folder + "/picture.png/inside"));
       return WithFragment(folder, outside);
     },
     CHiddenRun::kNotWritten},
    {"ManyAttributes",
     [](const QString& folder, const QString&) {
       // The marker begins with the closing bracket of the tag before the block, so the attributes
       // land inside that start tag.
       return WithHostileFragment(folder, "><fo:block text-align", hostile::Attributes());
     },
     CHiddenRun::kNoPassage},
    // A hundred thousand empty lines are a passage the editor could have handed over itself.
    {"ManyLines",
     [](const QString& folder, const QString&) {
       return WithHostileFragment(folder, "</fo:block-container>", hostile::Siblings("<fo:block/>"));
     },
     0},
    {"DeepNesting",
     [](const QString& folder, const QString&) {
       // The depth lies inside a single added block, unlike the case above, which adds siblings.
       return WithHostileFragment(folder, "</fo:block-container>", "<fo:block>" + hostile::Nested("fo:inline") + "</fo:block>");
     },
     CHiddenRun::kNoPassage},
    {"Fifo",
     [](const QString& folder, const QString&) {
       ::mkfifo(QFile::encodeName(Object(folder)).constData(), 0600);
       // Opening a FIFO for reading waits for a writer, so the run has to refuse it without
       // hanging.
       return Object(folder);
     },
     CHiddenRun::kRefused},
    {"Device",
     [](const QString& folder, const QString&) {
       EXPECT_EQ(::mknod(QFile::encodeName(Object(folder)).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
       return Object(folder);
     },
     CHiddenRun::kRefused, true},
    {"Oversized",
     [](const QString& folder, const QString&) {
       QFile file(Object(folder));
       EXPECT_TRUE(file.open(QIODevice::WriteOnly));
       // Grows the file to one byte over the limit without writing any content.
       file.resize(kOleMaxNativeBytes + 1);
       return Object(folder);
     },
     CHiddenRun::kRefused},
    {"Damaged",
     [](const QString& folder, const QString&) {
       std::string text = Fragment();
       // Replaces the slash, turning the end tag into <#fo:block>, which is not well-formed XML.
       text[text.find("</fo:block>") + 1] = '#';
       Write(Object(folder), text);
       return Object(folder);
     },
     CHiddenRun::kNoPassage},
    {"Truncated",
     [](const QString& folder, const QString&) {
       const std::string text = Fragment();
       Write(Object(folder), text.substr(0, text.size() / 2));
       return Object(folder);
     },
     CHiddenRun::kNoPassage},
};

class ObjectFolderTest : public ::testing::TestWithParam<HOSTILE_CASE> {};

// Whatever stands in or around the folder, nothing outside it changes; a refused folder or
// object changes nothing inside it either, and no data line goes out.
TEST_P(ObjectFolderTest, HiddenRunTouchesNothingOutsideItsFolder) {
  const HOSTILE_CASE& c = GetParam();
  if (c.bNeedsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to make";
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.filePath("session");
  const QString outside = root.filePath("outside");
  ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(QDir().mkdir(outside));
  const QString object = c.prepare(folder, outside);
  // Both snapshots come after prepare, so the case's own links and files count as the starting
  // state.
  const auto outsideBefore = Snapshot(outside);
  const auto folderBefore = Snapshot(folder);
  const RUN run = RunOrvik(object);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  EXPECT_EQ(run.nExit, c.nExit);
  EXPECT_EQ(Snapshot(outside), outsideBefore);
  EXPECT_TRUE(run.out.startsWith(QString(kOleChannelHello) + "\n")) << run.out.toStdString();
  // The leading line break is sound because the hello line comes first, so a data line can never
  // open the output.
  EXPECT_EQ(run.out.contains("\ndata "), c.nExit == 0) << run.out.toStdString();
  if (c.nExit != 0) {
    EXPECT_EQ(Snapshot(folder), folderBefore);
  } else {
    // isFile() follows links and would accept one that leads to a regular file, hence the second
    // check.
    EXPECT_TRUE(QFileInfo(folder + "/native.qvh").isFile() && !QFileInfo(folder + "/native.qvh").isSymLink());
    EXPECT_TRUE(QFileInfo(folder + "/picture.png").isFile() && !QFileInfo(folder + "/picture.png").isSymLink());
  }
}

INSTANTIATE_TEST_SUITE_P(Hostile, ObjectFolderTest, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HOSTILE_CASE>& info) { return std::string(info.param.name); });

// A container that has gone before the answer: the run ends as usual, with nothing of its own
// left in the temporary folder, whatever signals the container left it.
TEST(OrvikEndTest, AClosedContainerEndsTheRunAndLeavesNothingBehind) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.filePath("session");
  const QString temporary = root.filePath("tmp");
  ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(QDir().mkdir(temporary));
  const QByteArray object = QFile::encodeName(WithFragment(folder, QString()));
  int ends[2];
  // The read end is closed before the spawn, so the child's first write to stdout already finds no
  // reader.
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored SIGPIPE is inherited across exec. Resetting it to its default means a write to the
  // closed pipe kills the program unless it handles the signal itself.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const std::string program = BuildPath("Orvik");
  const QByteArray tmpdir = "TMPDIR=" + QFile::encodeName(temporary);
  // The new TMPDIR goes in first and the inherited one is left out below, so the child sees
  // exactly one. The strings must outlive the spawn call, as only their pointers are stored.
  std::vector<char*> environment{const_cast<char*>(tmpdir.constData())};
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "TMPDIR=", 7) != 0) environment.push_back(*entry);
  environment.push_back(nullptr);
  char embedding[] = "/Embedding";
  char* arguments[] = {const_cast<char*>(program.c_str()), embedding, const_cast<char*>(object.constData()), nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number itself rather than setting errno, so 0 is the only
  // success.
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environment.data()), 0);
  ::close(ends[1]);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Fails if SIGPIPE ended the program, and names the signal.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), CHiddenRun::kNotWritten);
  EXPECT_EQ(QDir(temporary).entryList({"Orvik*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

}  // namespace
