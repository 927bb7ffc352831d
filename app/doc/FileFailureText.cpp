/*
 * Joins a sentence, a file path and a reason into one message; the errno form turns the number
 * into words and calls the other.
 */
#include "app/doc/FileFailureText.h"

#include <QFile>
#include <QString>

#include "platform/FileErrorText.h"

CStringW FileErrorReason(int nErrno) { return CStringW(FileErrorText(nErrno)); }

CStringW FileFailureText(const CStringW& sentence, const std::string& path, const CStringW& reason) {
  CStringW text = sentence;
  text += u"\n";
  text += CStringW(QFile::decodeName(QByteArray::fromStdString(path)).toStdU16String());
  // Errno 0 gives an empty reason, and then no empty brackets follow the path.
  if (!reason.IsEmpty()) {
    text += u"（";
    text += reason;
    text += u"）";
  }
  return text;
}

CStringW FileFailureText(const CStringW& sentence, const std::string& path, int nErrno) {
  return FileFailureText(sentence, path, FileErrorReason(nErrno));
}
