#include "platform/OleHiddenRun.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "platform/BusyRepaint.h"
#include "platform/OleServerChannel.h"
#include "platform/PrivateFolder.h"

namespace {

constexpr char kInputName[] = "object.qvh";

// Ends the server whatever happened: its input closes, then it is killed if it lingers.
struct PROCESS_GUARD {
  QProcess& process;
  ~PROCESS_GUARD() {
    if (process.state() == QProcess::NotRunning) return;
    process.closeWriteChannel();
    if (!process.waitForFinished(200)) {
      process.kill();
      process.waitForFinished(2000);
    }
  }
};

// The next line of the server's output, within the deadline; FALSE at its end, on an
// over-long line or when the time is up.
BOOL ReadLine(QProcess& process, const QDeadlineTimer& deadline, std::string* pLine) {
  while (!process.canReadLine()) {
    if (process.bytesAvailable() > qint64(kOleMaxLineLength)) return FALSE;
    if (process.state() == QProcess::NotRunning || deadline.hasExpired()) return FALSE;
    process.waitForReadyRead(CBusyRepaint::Slice(deadline.remainingTime()));
    CBusyRepaint::Run();
  }
  const QByteArray line = process.readLine(qint64(kOleMaxLineLength) + 2);
  if (!line.endsWith('\n')) return FALSE;
  *pLine = line.chopped(1).toStdString();
  if (!pLine->empty() && pLine->back() == '\r') pLine->pop_back();
  return TRUE;
}

// The size is checked before a single pixel is decoded.
BOOL DecodePicture(const QByteArray& bytes, QImage* pImage) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() || 1LL * size.width() * size.height() > kOleMaxPicturePixels) return FALSE;
  QImage image;
  if (!reader.read(&image) || image.size() != size) return FALSE;
  *pImage = image;
  return TRUE;
}

}  // namespace

BOOL ReadOleServerNative(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy) {
  std::string bytes;
  if (!folder.Read(event.nativeName, kOleMaxNativeBytes, &bytes)) {
    *pWhy = "the native data cannot be read: " + folder.GetError();
    return FALSE;
  }
  pData->native = std::move(bytes);
  pData->extent = event.extent;
  return TRUE;
}

BOOL ReadOleServerPicture(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData,
                          std::string* pWhy) {
  std::string bytes;
  if (!folder.Read(event.pictureName, kOleMaxPictureBytes, &bytes)) {
    *pWhy = "the picture cannot be read: " + folder.GetError();
    return FALSE;
  }
  QImage picture;
  if (!DecodePicture(QByteArray::fromStdString(bytes), &picture)) {
    *pWhy = "the picture is larger than the limit or does not decode";
    return FALSE;
  }
  pData->picture = std::move(picture);
  pData->pictureBytes = std::move(bytes);
  return TRUE;
}

BOOL ReadOleServerData(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy) {
  OLE_SERVER_DATA data;
  if (!ReadOleServerNative(folder, event, &data, pWhy) || !ReadOleServerPicture(folder, event, &data, pWhy)) return FALSE;
  *pData = std::move(data);
  return TRUE;
}

BOOL COleHiddenRun::Fail(const std::string& why) {
  m_strError = why;
  return FALSE;
}

BOOL COleHiddenRun::Run(const std::string& native, OLE_SERVER_DATA* pData) {
  m_strError.clear();
  if (!pData) return Fail("nothing to fill");
  QTemporaryDir folder(QDir::tempPath() + "/qr-ole-XXXXXX");
  if (!folder.isValid()) return Fail("the session folder cannot be made");
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  CPrivateFolder files;
  if (!files.Open(folder.path().toStdString()) || !files.Write(kInputName, native)) return Fail(files.GetError());
  const QString input = folder.filePath(kInputName);

  QProcess process;
  PROCESS_GUARD guard{process};
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder.path());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QString::fromStdString(m_strProgram), {"/Embedding", input});
  const QDeadlineTimer deadline(m_nTimeoutMs);
  if (!process.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1)))) return Fail("the server did not start");

  std::string line;
  if (!ReadLine(process, deadline, &line) || line != kOleChannelHello) return Fail("the server speaks another protocol");
  OLE_DATA_EVENT event;
  if (!ReadLine(process, deadline, &line) || !ParseOleDataEvent(line, &event)) return Fail("the server sent no data");

  std::string why;
  if (!ReadOleServerData(files, event, pData, &why)) return Fail(why);
  return TRUE;
}
