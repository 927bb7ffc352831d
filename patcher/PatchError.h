#pragma once

#include <QString>

#include <exception>

// An error that ends the run; error 2 carries the minimum version (hundredths) it shows.
class PatchError : public std::exception {
 public:
  enum Code {
    NOT_INSTALLED = 0,
    VERSION_UNREADABLE = 1,
    VERSION_TOO_OLD = 2,
    RESOURCE_MISSING = 3,
    RESOURCE_NOT_LOADED = 4,
    FILE_NOT_CREATED = 5,
    SHORT_WRITE = 6,
    OTHER_FAILURE = 7,
    UNEXPECTED = 8,
  };

  explicit PatchError(int nCode, int nArgument = 0) : m_nCode(nCode), m_nArgument(nArgument) {}

  int Code() const { return m_nCode; }
  const char* what() const noexcept override { return "patch error"; }
  // The message shown for the error.
  QString Message() const;

 private:
  int m_nCode;
  int m_nArgument;
};
