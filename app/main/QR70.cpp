#include "app/VorelApp.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeObject.h"
#include "platform/OleLocalServer.h"
#include "platform/TerminationWatch.h"

int main(int argc, char** argv) {
  CVorelApp app(argc, argv);
  // Word files are made by LibreOffice Writer where it is installed.
  CWordOffice::RegisterIfInstalled();
  CWordOfficeObject::Opener() = [&app](const std::string& path) { app.ShowSavedDocument(path); };
  // Kanbun passages are served by the kunten editor that the class store registers.
  COleLocalServer kunten = COleLocalServer::OfRegisteredClass("Orvik.Document");
  RegisterOleServer("Orvik.Document", &kunten);
  // A termination request closes the window as the user would.
  CTerminationWatch watch;
  QObject::connect(&watch, &CTerminationWatch::terminationRequested, &app, &CVorelApp::OnAppExit);
  const int code = app.Run();
  RegisterOleServer("Orvik.Document", nullptr);
  return code;
}
