#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/doc/SheetSize.h"
#include "app/doc/VorelDoc.h"
#include "tests/support/InAnotherProcess.h"
#include "tests/support/RealisticSheet.h"
#include "tests/support/ScriptedMessages.h"

// A sheet of a thousand major questions (674,000 characters, past what the reader once let
// through) saved by one process opens in another, whole. The largest sheet the program saves,
// a million characters in either direction, is opened by bench/RealisticSheetBench.
TEST(LargeSheetTest, ASavedSheetOfManyQuestionsOpensInAnotherProcess) {
  constexpr int kMajors = 1000;
  QTemporaryDir dir;
  const std::string package = dir.filePath("large.qvf").toStdString();
  const QString picture = dir.filePath("picture.png");
  ASSERT_TRUE(realistic_sheet::MakePictureSource(picture));
  ASSERT_TRUE(InAnotherProcess([&] {
    auto sheet = std::make_unique<CEditPrint>();
    CScriptedMessages messages;
    CVorelDoc doc(&messages);
    if (!realistic_sheet::BuildRealisticSheet(*sheet, kMajors, FALSE, picture.toStdString())) return false;
    doc.SwapPrint(std::move(sheet));
    return bool(doc.OnSaveDocument(package));
  }));
  EXPECT_TRUE(InAnotherProcess([&] {
    CScriptedMessages messages;
    CVorelDoc doc(&messages);
    return doc.OpenDocument(package) && messages.m_shown.empty() &&
           doc.GetPrint()->GetMajorQuestionCount() == kMajors && CountSheetCharacters(*doc.GetPrint()) == 674000;
  }));
}
