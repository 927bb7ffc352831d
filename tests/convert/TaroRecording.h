#pragma once
// A recording "JXW.Application" and its macro-command object, with the calls made on that
// object in short form: Insert("ab"), InputDecoration("R0G0B0", missing, 0, 0, missing, 1,
// missing); doubles keep their "r8:".

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/OleDispatchDriver.h"
#include "tests/support/RecordingServer.h"

class TaroRecordingTest : public ::testing::Test {
 protected:
  TaroRecordingTest() {
    m_app.CreateDispatch("JXW.Application");
    m_lib = m_app.GetDispatch("TaroLibrary");
    m_server.m_log.clear();
  }

  static std::string Short(std::string line) {
    const std::string prefix = "TaroLibrary.";
    if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
    for (const char* cut : {" call", "i4:", "bstr:"})
      for (size_t at = line.find(cut); at != std::string::npos; at = line.find(cut, at)) line.erase(at, std::strlen(cut));
    return line;
  }
  // The macro commands called, in short form, leaving out those named.
  std::vector<std::string> Calls(std::initializer_list<const char*> without = {}) const {
    std::vector<std::string> calls;
    for (const std::string& line : m_server.Lines("TaroLibrary.")) {
      const std::string call = Short(line);
      bool bSkip = false;
      for (const char* name : without) bSkip = bSkip || call.compare(0, std::strlen(name) + 1, std::string(name) + "(") == 0;
      if (!bSkip) calls.push_back(call);
    }
    return calls;
  }

  CRecordingServer m_server{"JXW.Application"};
  COleDispatchDriver m_app;
  COleDispatchDriver m_lib;
};
