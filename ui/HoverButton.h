#pragma once
// A push button drawn from four bitmaps: pressed while held down, hover while the mouse rests
// on it, disabled, and normal otherwise.

#include <QAbstractButton>
#include <QImage>

#include <array>

#include "platform/WinTypes.h"

class CHoverButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CHoverButton(QWidget* pParent = nullptr);

  // A 0 stands for the normal bitmap; TRUE when all four load.
  BOOL SetBitmaps(UINT nNormal, UINT nPressed = 0, UINT nHover = 0, UINT nDisabled = 0);
  // The bitmap the button shows now.
  UINT GetShownBitmap() const;
  BOOL IsHovering() const { return m_bHovering; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum Image { Normal, Pressed, Hover, Disabled, ImageCount };
  Image ShownImage() const;

  BOOL m_bHovering = FALSE;
  std::array<UINT, ImageCount> m_ids{};
  std::array<QImage, ImageCount> m_images;
};
