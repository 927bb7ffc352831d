#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "kunten-editor/doc/KuntenText.h"
#include "platform/AnsiCodePage.h"
#include "platform/ClassStore.h"
#include "platform/DC.h"
#include "platform/OleClientItem.h"
#include "platform/PainterBackend.h"
#include "platform/OleHiddenRun.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerChannel.h"
#include "tests/support/TestPaths.h"

namespace {

const char kBombPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00"
    "\x00\xa8\x52\x0b\xc8\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x60\x18\x05\xa3\x60\x14\x0c\x77\x00\x00\x03\xe8"
    "\x00\x01\xb3\xa6\xd3\x46\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

std::string WriteServer(const std::string& name, const std::string& body) {
  const std::string path = BuildPath("test-server-" + name);
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(("#!/bin/sh\n" + body).c_str());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

int SessionFolderCount() {
  return int(QDir(QDir::tempPath()).entryList({"qr-ole-*"}, QDir::Dirs | QDir::NoDotAndDotDot).size());
}

std::string OrvikPath() { return BuildPath("Orvik"); }

TEST(OleChannelTest, DataLinesAreStrict) {
  OLE_DATA_EVENT event;
  EXPECT_TRUE(ParseOleDataEvent("data native.qvh 500 5000 picture.png", &event));
  EXPECT_EQ(event.extent.cx, 500);
  EXPECT_EQ(event.extent.cy, 5000);
  EXPECT_EQ(FormatOleDataEvent(event), "data native.qvh 500 5000 picture.png");
  for (const char* bad : {"data ../x 1 1 p.png", "data n.qvh 0 1 p.png", "data n.qvh 1 99999999 p.png",
                          "data n.qvh 1 1", "data n.qvh 1x 1 p.png", "data /etc/passwd 1 1 p.png", "", "data  1 1 p"})
    EXPECT_FALSE(ParseOleDataEvent(bad, &event)) << bad;
}

// Whatever the server does wrong, the caller's data stay and nothing is left behind; the run
// names the kind of failure, so that a slow server is not taken for a missing one.
TEST(OleHiddenRunTest, MisbehavingServersLeaveTheDataUnchanged) {
  const std::string bomb = BuildPath("bomb.png");
  QFile bombFile(QString::fromStdString(bomb));
  ASSERT_TRUE(bombFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bombFile.write(kBombPng, sizeof kBombPng - 1);
  bombFile.close();
  const std::string hello = std::string("echo '") + kOleChannelHello + "'\n";
  struct Case {
    const char* name;
    std::string body;
    OLE_RUN_FAILURE failure;
  };
  using enum OLE_RUN_FAILURE;
  const Case cases[] = {
      {"crash", "kill -SEGV $$\n", crashed},
      {"hang", "sleep 30\n", timedOut},
      {"hang-after-hello", hello + "sleep 30\n", timedOut},
      {"refuse", hello + "exit 3\n", refused},
      {"no-data", hello + "exit 0\n", badAnswer},
      {"no-server", "exit 1\n", notStarted},
      {"garbage", hello + "head -c 100000 /dev/zero | tr '\\0' x\n", badAnswer},
      {"escape", hello + "echo 'data ../../etc/passwd 10 10 p.png'\n", badAnswer},
      {"huge-size", hello + "truncate -s 20M native.qvh; cp '" + bomb + "' p.png; echo 'data native.qvh 10 10 p.png'\n", badAnswer},
      {"huge-extent", hello + "echo x > n.qvh; echo 'data n.qvh 10 99999999 p.png'\n", badAnswer},
      {"picture-bomb", hello + "echo x > n.qvh; cp '" + bomb + "' p.png; echo 'data n.qvh 10 10 p.png'\n", badAnswer},
      {"not-a-picture", hello + "echo x > n.qvh; echo x > p.png; echo 'data n.qvh 10 10 p.png'\n", badAnswer},
      {"wrong-version", "echo 'QR-OLE 2'; echo x > n.qvh; echo 'data n.qvh 10 10 p.png'\n", notStarted},
  };
  // Session folders go into a temporary folder of this test's own, which runs beside others.
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", tmp.path().toLocal8Bit());
  const int folders = SessionFolderCount();
  for (const Case& c : cases) {
    COleHiddenRun run(WriteServer(c.name, c.body), 1500);
    OLE_SERVER_DATA data;
    data.native = "kept";
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(run.Run("<fo:root/>", &data)) << c.name;
    EXPECT_LT(timer.elapsed(), 6000) << c.name;
    EXPECT_EQ(data.native, "kept") << c.name;
    EXPECT_FALSE(run.GetError().empty()) << c.name;
    EXPECT_EQ(run.GetFailure(), c.failure) << c.name << ": " << run.GetError();
    EXPECT_EQ(SessionFolderCount(), folders) << c.name;
  }
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
}

// The built kunten editor on the main program's fragment: an extent and a picture of it.
TEST(OleHiddenRunTest, OrvikDrawsTheFragmentWithinItsExtent) {
  QFile fragment(QString::fromStdString(DataPath("fragments/kanbun.xml")));
  ASSERT_TRUE(fragment.open(QIODevice::ReadOnly));
  COleHiddenRun run(OrvikPath());
  OLE_SERVER_DATA data;
  ASSERT_TRUE(run.Run(fragment.readAll().toStdString(), &data)) << run.GetError();
  EXPECT_GT(data.extent.cx, 0);
  EXPECT_GT(data.extent.cy, 0);
  EXPECT_NE(data.native.find("fo:block-container"), std::string::npos);
  ASSERT_FALSE(data.picture.isNull());
  EXPECT_EQ(data.picture.width(), int(data.extent.cx * 384 / 2540));
  EXPECT_EQ(data.picture.height(), int(data.extent.cy * 384 / 2540));
  int inked = 0;
  for (int y = 0; y < data.picture.height(); ++y)
    for (int x = 0; x < data.picture.width(); ++x) inked += qAlpha(data.picture.pixel(x, y)) > 0;
  EXPECT_GT(inked, 100);
  data.picture.save(QString::fromStdString(BuildPath("orvik-hidden-run.png")));

  OLE_SERVER_DATA fresh;
  ASSERT_TRUE(run.Run("", &fresh)) << run.GetError();
  EXPECT_EQ(fresh.extent.cx, 500);
  EXPECT_EQ(fresh.extent.cy, 5000);
}

// Blocks of the kanji and their empty mark runs in 8-point type, ten to a line: far fewer bytes
// a block than the editor writes, which at this size still writes as many blocks as the
// container draws within the byte limit.
std::string TersePassage(int blocks) {
  const std::string run = "<fo:inline font-size=\"8pt\"/>";
  const std::string kana = "<fo:block><fo:block>" + run + "</fo:block></fo:block>";
  const std::string kanji = "<fo:block><fo:inline font-size=\"8pt\">" + WideToAnsi(u"之") + "</fo:inline>" + run +
                            run + run + run + "</fo:block>";
  const std::string block = "<fo:inline-container id=\"kanA0011\">" + kana + kanji + kana + "</fo:inline-container>";
  std::string text =
      "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n"
      "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\"><fo:block-container>";
  for (int i = 0; i < blocks; i += 10) {
    text += "<fo:block>";
    for (int k = i; k < std::min(blocks, i + 10); ++k) text += block;
    text += "</fo:block>";
  }
  return text + "</fo:block-container></fo:root>";
}

// A passage of as many blocks as the container draws in time is drawn; one of more blocks,
// within the byte limit, is refused by the kunten editor before it is drawn, and said to be
// refused, not late.
TEST(OleHiddenRunTest, OrvikDrawsAsManyBlocksAsTheContainerDrawsAndRefusesMore) {
  for (const int blocks : {CKuntenText::kMaxBlocks, CKuntenText::kMaxBlocks + 1}) {
    SCOPED_TRACE(blocks);
    const std::string text = TersePassage(blocks);
    ASSERT_LT(text.size(), size_t(kOleMaxNativeBytes));
    COleHiddenRun run(OrvikPath(), COleLocalServer::kTimeoutMs);
    OLE_SERVER_DATA data;
    const bool drawn = run.Run(text, &data);
    EXPECT_EQ(drawn, blocks <= CKuntenText::kMaxBlocks) << run.GetError();
    if (!drawn) {
      EXPECT_EQ(run.GetFailure(), OLE_RUN_FAILURE::refused) << run.GetError();
    }
  }
}

// A ".qvh" taken into an item gets its picture from a hidden run; the same data again change
// nothing, interactive verbs are refused, and a failing run leaves the item as it was.
TEST(OleLocalServerTest, HiddenRunFillsTheItem) {
  QFile fragment(QString::fromStdString(DataPath("fragments/kanbun.xml")));
  ASSERT_TRUE(fragment.open(QIODevice::ReadOnly));
  const QByteArray bytes = fragment.readAll();
  COleClientItem item;
  item.CreateFromData("Orvik.Document", std::vector<BYTE>(bytes.begin(), bytes.end()), SIZE{}, {});
  COleLocalServer server(OrvikPath());
  ASSERT_TRUE(server.DoVerb(&item, OLEIVERB_HIDE, nullptr)) << server.GetLastError();
  SIZE extent{};
  ASSERT_TRUE(item.GetExtent(&extent));
  EXPECT_GT(extent.cx, 0);
  EXPECT_FALSE(item.GetPicture().empty());
  const auto drawn = [](COleClientItem& shownItem) {
    QImage shown(200, 200, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
      CDC dc(MakeImageBackend(&shown));
      const RECT bounds{0, 0, 200, 200};
      shownItem.Draw(&dc, &bounds);
    }
    return shown;
  };
  COleClientItem placeholder;
  placeholder.CreateFromData("Orvik.Document", {}, SIZE{}, {});
  const QImage shown = drawn(item);
  EXPECT_NE(shown, drawn(placeholder));  // the passage's picture, not the framed placeholder
  const std::vector<BYTE> native = item.GetNativeData();
  EXPECT_FALSE(server.DoVerb(&item, 7, nullptr));  // a verb the server does not have

  COleLocalServer broken(WriteServer("crash-link", "exit 1\n"), 1500);
  EXPECT_FALSE(broken.DoVerb(&item, OLEIVERB_HIDE, nullptr));
  EXPECT_EQ(item.GetNativeData(), native);
}

// The program is the class's local server in the class store, quoted or not, arguments left
// out; a class the store does not register has no server.
TEST(OleLocalServerTest, ProgramIsTheRegisteredLocalServer) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  CClassStore store(config.filePath("ClassesRoot.ini"));
  const std::string id = "{A62AF96C-EBAE-4D0A-A5C9-3965BB631151}";
  store.WriteClassesRootValue("Orvik.Document\\CLSID", "", id);
  for (const auto& [command, program] : {std::pair{"\"/opt/a b/Orvik\" /Automation", "/opt/a b/Orvik"},
                                         std::pair{"/opt/Orvik /Automation", "/opt/Orvik"},
                                         std::pair{"\"/opt/unclosed", ""}}) {
    store.WriteClsidValue(id, "LocalServer32", "", command);
    EXPECT_EQ(COleLocalServer::RegisteredProgram(store, "Orvik.Document"), program) << command;
  }
  EXPECT_EQ(COleLocalServer::RegisteredProgram(store, "Other.Document"), "");
}

// Looked up at each request: a registration written after the link was made serves.
TEST(OleLocalServerTest, RegisteredClassIsLookedUpAtEachRequest) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  COleLocalServer server = COleLocalServer::OfRegisteredClass("Orvik.Document");
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {}, SIZE{}, {});
  EXPECT_FALSE(server.DoVerb(&item, OLEIVERB_HIDE, nullptr));
  EXPECT_FALSE(server.GetLastError().empty());
  {
    CClassStore store;
    const std::string id = "{A62AF96C-EBAE-4D0A-A5C9-3965BB631151}";
    store.WriteClassesRootValue("Orvik.Document\\CLSID", "", id);
    store.WriteClsidValue(id, "LocalServer32", "", "\"" + OrvikPath() + "\"");
  }
  EXPECT_TRUE(server.DoVerb(&item, OLEIVERB_HIDE, nullptr)) << server.GetLastError();
  SIZE extent{};
  EXPECT_TRUE(item.GetExtent(&extent));
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
