#pragma once
// Taking a dialog's fields over: a whole number in a range, with the messages a user sees
// for a text that is no whole number or one out of range. The field keeps the focus then.

#include "platform/WinTypes.h"

class CMessageService;
class CSpinEdit;

// FALSE after the message (none without a service); *pValue untouched then.
BOOL ExchangeUInt(CSpinEdit* pEdit, UINT nMin, UINT nMax, CMessageService* pMessages, UINT* pValue);
// An information box with the caption; nothing without a service.
void ShowInformation(CMessageService* pMessages, const char16_t* text, const char16_t* caption);
