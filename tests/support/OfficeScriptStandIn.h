#pragma once
// Python that runs the office script's own request loop over stand-in objects:
// the script named by argv[nScriptArg] is loaded as `office` with uno replaced
// by empty modules, the file of argv[1] is open as `log`, `body` makes
// `server`, and each request line of stdin is served.

#include <QString>

inline QString OfficeScriptStandIn(int nScriptArg, const char *body) {
  return QStringLiteral(R"(
import importlib.util, json, sys, types
for name in ("uno", "com", "com.sun", "com.sun.star", "com.sun.star.beans", "com.sun.star.connection"):
    sys.modules[name] = types.ModuleType(name)
sys.modules["com.sun.star.beans"].PropertyValue = object
sys.modules["com.sun.star.connection"].NoConnectException = Exception
spec = importlib.util.spec_from_file_location("office", sys.argv[%1])
office = importlib.util.module_from_spec(spec)
spec.loader.exec_module(office)
log = open(sys.argv[1], "a")
)")
             .arg(nScriptArg) +
         QString::fromUtf8(body) + QStringLiteral(R"(
for line in sys.stdin:
    answer = server.handle(json.loads(line))
    if answer is not None:
        office.reply(answer)
)");
}
