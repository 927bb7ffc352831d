#pragma once

#include <QSize>

#include <memory>

#include "app/view/VorelView.h"
#include "ui/MainFrame.h"

// The view shown in a main window of its own, with the format bar, and given the focus.
inline std::unique_ptr<CMainFrame> ShowInMainFrame(CVorelView& view) {
  auto frame = std::make_unique<CMainFrame>(nullptr);
  frame->setCentralWidget(&view);
  frame->resize(QSize(800, 600));
  frame->show();
  view.setFocus();
  view.OnInitialUpdate();
  return frame;
}
