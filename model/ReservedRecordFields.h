#pragma once
// Bytes of a node record that nothing reads: records from elsewhere may carry them, and they are
// written back as read. Nearly always zero, so nodes hold them by pointer to a shared copy.

#include "platform/GdiTypes.h"

struct RESERVED_RECORD_FIELDS {
  TEXTMETRICA tmReserved;  // after the metrics of the layout group
  LONG nCharReserved[2];   // of the character group: before the letter spacing, before the underline width
};
