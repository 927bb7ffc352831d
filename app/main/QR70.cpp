#include "app/desktop/VorelApp.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeObject.h"
#include "platform/HeapTopReserve.h"
#include "platform/HugePageHeap.h"
#include "platform/OleLocalServer.h"
#include "platform/TerminationWatch.h"

int main(int argc, char** argv) {
  RestartWithHugePageHeap(argv);
  CHeapTopReserve::KeepFreedTop();
  CVorelApp app(argc, argv);
  // Word files are made by LibreOffice Writer where it is installed.
  CWordOffice::RegisterIfInstalled();
  CWordOfficeObject::Opener() = [&app](const std::string& path) { app.ShowSavedDocument(path); };
  // Kanbun passages are served by the kunten editor that the class store registers.
  COleLocalServer kunten = COleLocalServer::OfRegisteredClass("Orvik.Document");
  RegisterOleServer("Orvik.Document", &kunten);
  // A termination request ends the program even while a box waits for an answer.
  CTerminationWatch watch;
  QObject::connect(&watch, &CTerminationWatch::terminationRequested, &app, &CVorelApp::OnTerminationRequest);
  const int code = app.Run();
  RegisterOleServer("Orvik.Document", nullptr);
  return code;
}
