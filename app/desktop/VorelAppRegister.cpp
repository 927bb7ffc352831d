// The classes-root registrations written at every start: the kunten editor's server and the
// sheet package type.
#include <QDir>

#include "app/desktop/FreedesktopRegistration.h"
#include "app/desktop/VorelApp.h"
#include "platform/ClassStore.h"
#include "platform/OrvikClassId.h"

namespace {

constexpr char kOrvikUserType[] = "ハルヴェルン\u3000セルミナ";
constexpr char kFileTypeId[] = "QR70.Document";
constexpr char kFileTypeName[] = "ロヴェナ";
constexpr char kExtension[] = ".qvf";

// A program path as the start of a command line: quoted, so that blanks in folders hold.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

// Joins the name to m_strProgramFolder with a separator: "/opt/app" and "Orvik" give
// "/opt/app/Orvik". Whether such a file exists is not looked at.
std::string CVorelApp::ProgramPath(const char* programName) const {
  return QDir(QString::fromStdString(m_strProgramFolder)).filePath(QString::fromLatin1(programName)).toStdString();
}

void CVorelApp::RegisterOrvikServer() {
  CClassStore store;
  RegisterOrvikServer(store);
}

void CVorelApp::RegisterOrvikServer(CClassStore& store) const {
  const std::string server = ProgramPath("Orvik");
  const std::string id = kOrvikDocumentClsid;
  const std::string prog = kOrvikDocumentProgId;
  // The extension leads to the program id, whose CLSID key below leads to the class id, and ProgId
  // leads back. A changed id must therefore reach all of these, which is why both come from one
  // constant each.
  store.WriteClassesRootValue(".qvh", "", prog);
  store.WriteClassesRootValue(prog + "\\shell\\open\\command", "", Quoted(server) + " %1");
  store.WriteClassesRootValue(prog, "", kOrvikUserType);
  // The protocol keys are the OLE 1 form of the registration, the class id values further down the
  // OLE 2 form.
  store.WriteClassesRootValue(prog + "\\protocol\\StdFileEditing\\server", "", Quoted(server));
  store.WriteClassesRootValue(prog + "\\protocol\\StdFileEditing\\verb\\0", "", "&Edit");
  store.WriteClassesRootValue(prog + "\\Insertable", "", "");
  store.WriteClassesRootValue(prog + "\\CLSID", "", id);
  store.WriteClsidValue(id, nullptr, "", kOrvikUserType);
  store.WriteClsidValue(id, "DefaultIcon", "", server + ",1");
  store.WriteClsidValue(id, "LocalServer32", "", Quoted(server));
  store.WriteClsidValue(id, "ProgId", "", prog);
  store.WriteClsidValue(id, "MiscStatus", "", "32");
  store.WriteClsidValue(id, "AuxUserType\\3", "", "Orvik");
  store.WriteClsidValue(id, "AuxUserType\\2", "", kOrvikUserType);
  store.WriteClsidValue(id, "Insertable", "", "");
  // A verb value holds the menu text, the menu flags and the verb flags, parted by commas.
  store.WriteClsidValue(id, "verb\\1", "", "&Open,0,2");
  store.WriteClsidValue(id, "verb\\0", "", "&Edit,0,2");
  store.WriteClsidValue(id, "InprocHandler32", "", "ole32.dll");
}

void CVorelApp::RegisterFileTypes(BOOL bIcon) {
  CClassStore store;
  RegisterFileTypes(store, bIcon);
  // Runs even when the store overload stopped early, as that one returns nothing.
  CFreedesktopRegistration(QString::fromStdString(ProgramPath("QR70"))).Write();
}

// The program file holds no icons of its own: the icon index is always 0.
void CVorelApp::RegisterFileTypes(CClassStore& store, BOOL bIcon) const {
  const std::string program = ProgramPath("QR70");
  const std::string id = kFileTypeId;
  // Each write goes on only if the one before succeeded, so the extension is not pointed at a type
  // that lacks its open command.
  if (!store.SetClassesRootKey(id, kFileTypeName)) return;
  if (bIcon && !store.SetClassesRootKey(id + "\\DefaultIcon", program + ",0")) return;
  if (!store.SetClassesRootKey(id + "\\shell\\open\\command", Quoted(program) + " \"%1\"")) return;
  std::string current;
  // An extension that another type holds stays with that type: a stored "Other.Document" ends
  // here, while a missing or empty value, or the program's own id, goes on to the write.
  if (store.QueryDefaultValue(kExtension, &current) && !current.empty() && current != id) return;
  store.SetClassesRootKey(kExtension, id);
}
