#pragma once

#include "patcher/PatchMessageSink.h"

// Message boxes without an owner window.
class CMessageBoxSink : public CPatchMessageSink {
 public:
  bool Show(const QString& text, const QString& caption, Kind kind) override;
};
