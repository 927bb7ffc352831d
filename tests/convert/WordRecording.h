#pragma once
// A recording "Word.Application" with a new document, and the calls made on that document in
// short form: "Sel.TypeText(\"ab\")", "Sel.ParagraphFormat.LeftIndent=r4:34.02",
// "Doc.Tables.Add(dispatch, 3, 2)". Gets without arguments are left out.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/OleDispatchDriver.h"
#include "tests/support/RecordingServer.h"

class WordRecordingTest : public ::testing::Test {
 protected:
  WordRecordingTest() {
    m_app.CreateDispatch("Word.Application");
    m_document = m_app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
    m_server.m_log.clear();
  }

  static std::string Short(std::string line) {
    for (const auto& [from, to] : {std::pair{"Documents.Add.ActiveWindow.ActivePane.Selection.", "Sel."},
                                   std::pair{"Documents.Add.", "Doc."}})
      if (line.compare(0, std::strlen(from), from) == 0) line.replace(0, std::strlen(from), to);
    const size_t put = line.find(" put(");
    if (put != std::string::npos) line = line.substr(0, put) + "=" + line.substr(put + 5, line.size() - put - 6);
    for (const char* cut : {" call", " get", "i4:", "bstr:"})
      for (size_t at = line.find(cut); at != std::string::npos; at = line.find(cut, at)) line.erase(at, std::strlen(cut));
    return line;
  }
  // The calls in short form, leaving out gets without arguments and those that begin as named.
  std::vector<std::string> Calls(std::initializer_list<const char*> without = {}) const {
    std::vector<std::string> calls;
    for (const std::string& line : m_server.m_log) {
      if (line.size() > 6 && line.compare(line.size() - 6, 6, " get()") == 0) continue;
      const std::string call = Short(line);
      bool bSkip = false;
      for (const char* prefix : without) bSkip = bSkip || call.compare(0, std::strlen(prefix), prefix) == 0;
      if (!bSkip) calls.push_back(call);
    }
    return calls;
  }
  // Only the calls that begin as named.
  std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
      for (const char* prefix : prefixes)
        if (call.compare(0, std::strlen(prefix), prefix) == 0) {
          calls.push_back(call);
          break;
        }
    return calls;
  }

  CRecordingServer m_server{"Word.Application"};
  COleDispatchDriver m_app;
  COleDispatchDriver m_document;
};
