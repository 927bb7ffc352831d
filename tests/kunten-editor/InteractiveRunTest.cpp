#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/InteractiveRun.h"
#include "kunten-editor/frame/OrvikFrame.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "kunten-editor/view/OrvikView.h"
#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "model/DefaultFonts.h"
#include "model/KanbunParts.h"
#include "platform/OleServerChannel.h"
#include "ui/GlyphCombo.h"

namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::vector<std::string> Lines(std::FILE* file) {
  std::vector<std::string> lines;
  std::rewind(file);
  char line[512];
  while (std::fgets(line, sizeof line, file)) lines.emplace_back(line, std::strcspn(line, "\n"));
  return lines;
}

LOGFONTA PassageFont() {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  lf.lfHeight = -1000;
  return lf;
}

CEditNode* KanjiOf(CEditNode* block) {
  auto* kan = dynamic_cast<CEditKan*>(block);
  CEditKunten* box = kan ? kan->GetKanjiBox() : nullptr;
  return box ? static_cast<CEditNode*>(box)->GetFirstCaretChild() : nullptr;
}

// A passage of two kanbun blocks as kunten text.
std::string TwoBlocks() {
  COrvikDoc doc;
  doc.OnNewDocument();
  CEditKanSentence& root = *doc.GetKanSentence();
  root.DeleteAllChildren();
  root.AppendChild(CreateKanbunBlock(CStringW(u"之"), PassageFont()));
  root.AppendChild(CreateKanbunBlock(CStringW(u"人"), PassageFont()));
  auto* lineEnd = new CEditKanCR;
  lineEnd->m_lf = PassageFont();
  root.AppendChild(lineEnd);
  std::string text;
  doc.StoreText(text);
  return text;
}

}  // namespace

// The container's channel closes (the sheet editor is gone) while the kunten input runs in
// place: the pane's edit is not applied, the object closes once, saved, only after the input's
// loop has been left, and nothing goes out after the closed line.
TEST(InteractiveRunTest, ClosedChannelDuringTheKuntenInputEndsItAsAClose) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString object = folder.filePath("object.qvh");
  const std::string passage = TwoBlocks();
  ASSERT_FALSE(passage.empty());
  {
    QFile file(object);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(passage.data(), qint64(passage.size()));
  }
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    orvik::CInteractiveRun run(object.toStdString(), TRUE, out, channel[0]);
    int nEnded = 0;
    QObject::connect(&run, &orvik::CInteractiveRun::ended, [&] { ++nEnded; });
    ASSERT_TRUE(run.Start());
    COrvikView* view = run.GetFrame()->GetActiveView();
    CEditKanSentence& root = *run.GetDocument()->GetKanSentence();
    ASSERT_EQ(root.GetChildCount(), 3);
    std::string before;
    ASSERT_TRUE(run.GetDocument()->StoreText(before));
    view->SetCaretNode(KanjiOf(root.GetEditChildAt(0)));
    bool bRan = false;
    QTimer::singleShot(1, view, [&] {
      bRan = true;
      CKuntenInput* input = view->GetKuntenInput();
      ASSERT_NE(input, nullptr);
      COrvikKuntenDlg* dialog = input->GetDialog();
      dialog->GetCombo(CKuntenSettingDlg::IDC_KAERITEN)->setCurrentIndex(2);
      dialog->OnSelChangeGlyph(CKuntenSettingDlg::IDC_KAERITEN);
      ::close(channel[1]);
      channel[1] = -1;
    });
    view->OnKuntenFrame();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(view->GetKuntenInput(), nullptr);
    EXPECT_EQ(run.GetDocument()->GetHistory().GetGroupCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(nEnded, 1);
    const std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string(kOleClosedEvent) + " 1");
    int nClosed = 0;
    for (const std::string& line : lines) nClosed += line.rfind(kOleClosedEvent, 0) == 0;
    EXPECT_EQ(nClosed, 1);
    EXPECT_EQ(ReadAll(folder.filePath("native.qvh")), before);
  }
  if (channel[1] >= 0) ::close(channel[1]);
  ::close(channel[0]);
  std::fclose(out);
}
