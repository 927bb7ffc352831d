#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "convert/ClipboardKeeper.h"
#include "platform/ClipboardFormats.h"
#include "tests/support/ObjectRecordSample.h"

namespace {

Bytes ClipboardBytes(const char* format) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QByteArray bytes = data ? data->data(QString::fromLatin1(format)) : QByteArray();
  return Bytes(bytes.begin(), bytes.end());
}

// The object goes on the clipboard as its record, the same bytes as ever; the user's text
// comes back when the keeper goes.
TEST(ClipboardKeeperTest, PutsTheItemsRecordAndGivesTheUsersClipboardBack) {
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
  {
    CClipboardKeeper keeper;
    COleClientItem item;
    FillSampleItem(item);
    keeper.PutItem(item);
    EXPECT_EQ(ClipboardBytes(kClipboardObjectFormat), SampleItemRecord());
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

}  // namespace
