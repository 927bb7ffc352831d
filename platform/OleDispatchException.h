#pragma once
// The failure of an automation call: a status code and, when the server gave one, the
// description that the user may be shown.

#include <exception>
#include <string>

#include "platform/OleVariant.h"

class COleDispatchException : public std::exception {
 public:
  explicit COleDispatchException(SCODE scError, std::u16string description = std::u16string())
      : m_scError(scError), m_strDescription(std::move(description)) {}

  const char* what() const noexcept override { return "automation call failed"; }

  SCODE m_scError;
  std::u16string m_strDescription;
};
