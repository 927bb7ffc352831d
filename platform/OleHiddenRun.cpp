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

#include "platform/OleServerChannel.h"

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
    process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
  }
  const QByteArray line = process.readLine(qint64(kOleMaxLineLength) + 2);
  if (!line.endsWith('\n')) return FALSE;
  *pLine = line.chopped(1).toStdString();
  if (!pLine->empty() && pLine->back() == '\r') pLine->pop_back();
  return TRUE;
}

BOOL ReadBounded(const QString& path, long long limit, QByteArray* pBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > limit) return FALSE;
  *pBytes = file.read(limit + 1);
  return pBytes->size() <= limit;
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

BOOL ReadOleServerData(const QString& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, const char** pWhy) {
  OLE_SERVER_DATA data;
  QByteArray bytes;
  if (!ReadBounded(QDir(folder).filePath(QString::fromStdString(event.nativeName)), kOleMaxNativeBytes, &bytes)) {
    *pWhy = "the native data are missing or too large";
    return FALSE;
  }
  data.native = bytes.toStdString();
  if (!ReadBounded(QDir(folder).filePath(QString::fromStdString(event.pictureName)), kOleMaxPictureBytes, &bytes) ||
      !DecodePicture(bytes, &data.picture)) {
    *pWhy = "the picture is missing, too large or does not decode";
    return FALSE;
  }
  data.pictureBytes = bytes.toStdString();
  data.extent = event.extent;
  *pData = std::move(data);
  return TRUE;
}

BOOL COleHiddenRun::Fail(const char* why) {
  m_strError = why;
  return FALSE;
}

BOOL COleHiddenRun::Run(const std::string& native, OLE_SERVER_DATA* pData) {
  m_strError.clear();
  if (!pData) return Fail("nothing to fill");
  QTemporaryDir folder(QDir::tempPath() + "/qr-ole-XXXXXX");
  if (!folder.isValid()) return Fail("the session folder cannot be made");
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString input = folder.filePath(kInputName);
  if (!WriteFileBeside(input.toStdString(), native)) return Fail("the native data cannot be written");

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

  const char* why = nullptr;
  if (!ReadOleServerData(folder.path(), event, pData, &why)) return Fail(why);
  return TRUE;
}
