#pragma once
// The child process that carries out the Word export's automation calls in LibreOffice Writer:
// one JSON request line on its input, one reply line on its output. Calls whose answer nobody
// reads go without waiting: the child carries them out while this process goes on, and the
// failure of one comes back, naming it, with the next request that waits. Every reply has a
// time limit; a child that ends, hangs or answers garbage is killed, and the call and every
// later one raise a dispatch exception. The child ends when its input closes and takes soffice
// with it.

#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

#include "platform/TempFolder.h"

class CWordOfficeChild {
 public:
  CWordOfficeChild(int nStartMs, int nReplyMs);
  ~CWordOfficeChild();
  CWordOfficeChild(const CWordOfficeChild&) = delete;
  CWordOfficeChild& operator=(const CWordOfficeChild&) = delete;

  // Starts the program and waits for its first line; FALSE with the reason when it does not come.
  bool Start(const QString& program, const QStringList& arguments, QString* pError);
  // The reply to the request; raises COleDispatchException when none comes in time, or with
  // the failure of a request sent before without waiting (the child skipped the rest).
  QJsonObject Request(const QJsonObject& request);
  // Sends the request without waiting for its reply.
  void Send(QJsonObject request);
  // Waits until the requests sent without waiting are carried out; raises as Request.
  void Flush();
  // Requests sent by all children of the process.
  static long TotalRequests() { return s_nRequests; }
  // A folder of the child's lifetime for the pictures handed over.
  const std::string& GetFolder() const { return m_folder.GetPath(); }
  // Objects that a member without arguments always gives for its object: (object, member) ->
  // the object given.
  std::map<std::pair<int, std::string>, int> m_stable;
  // The path of the last file saved, empty before.
  std::string m_strSaved;
  // The page's size, its margins and the paragraph's left indent as last set, in points, by
  // member name: they give the length of the line a picture is inserted on.
  std::map<std::string, double> m_lineMeasures;
  // Whether the insertion point writes vertically, as its orientation was last set.
  bool m_bVertical = false;
  // The page's columns of text as last set: a line is as long as one column.
  int m_nTextColumns = 1;

 private:
  QJsonObject ReadReply(int nMs);
  void Write(const QJsonObject& request);
  [[noreturn]] void Fail(const QString& why);
  void Kill();

  int m_nStartMs;
  int m_nReplyMs;
  QProcess m_process;
  bool m_bBroken = false;
  // Requests sent without waiting since the last reply.
  long m_nUnanswered = 0;
  CTempFolder m_folder;
  static inline long s_nRequests = 0;
};
