#pragma once
// SIGTERM and SIGINT arrive as a Qt signal in the event loop, so that the program ends its
// loops and runs its destructors (removing its private folders) instead of dying on the spot.

#include <QObject>

class QSocketNotifier;

class CTerminationWatch : public QObject {
  Q_OBJECT

 public:
  explicit CTerminationWatch(QObject* pParent = nullptr);
  ~CTerminationWatch() override;

 signals:
  void terminationRequested(int nSignal);

 private:
  void OnSignalled();

  QSocketNotifier* m_pNotifier = nullptr;
};
