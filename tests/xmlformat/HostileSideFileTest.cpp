#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "tests/support/BoundedChild.h"
#include "xmlformat/FoItemFactory.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/XmlResources.h"

namespace {

constexpr unsigned kHangSeconds = 30;
constexpr long long kReadBound = 1 << 20;

class CCountedItems : public CFoItemFactory {
 public:
  CEditNode* CreateObjectNode(CArchive&, const CStringW&, int, int) override {
    ++m_nMade;
    return new CEditNode;
  }
  int m_nMade = 0;
};

// The new-sheet template with a picture and an object in its first run.
std::u16string SheetNaming(const std::u16string& picture, const std::u16string& object) {
  std::u16string xml;
  EXPECT_TRUE(LoadXmlResource(IDR_XML_NEW_HORIZONTAL, xml));
  const std::u16string anchor = u"<xsl:value-of select=\"sp[1]\"/></fo:inline>";
  const size_t at = xml.find(anchor);
  EXPECT_NE(at, std::u16string::npos);
  xml.insert(at + anchor.size(), u"<fo:external-graphic src=\"" + picture +
                                     u"\" width=\"20mm\" height=\"10mm\"/><fo:instream-foreign-object><object data=\"" +
                                     object + u"\" width=\"20mm\" height=\"10mm\"/></fo:instream-foreign-object>");
  return xml;
}

const CEditGraphic* FirstPicture(const CQVXMLNode& node) {
  for (const CQVXMLNode* child : node.m_arrChildren) {
    if (auto* picture = dynamic_cast<const CEditGraphic*>(child)) return picture;
    if (const CEditGraphic* found = FirstPicture(*child)) return found;
  }
  return nullptr;
}

// The sheet read with its side files being what make(path) put there: both refused with a
// warning each, an empty picture and no object, after reading next to nothing.
bool RefusesBothSideFiles(const std::string& kind, void (*make)(const QString& path)) {
  QTemporaryDir dir;
  make(dir.filePath("sheet-01.png"));
  make(dir.filePath("sheet-01.bin"));
  CapAddressSpaceGrowth(rlim_t(1) << 30);
  EndProcessAfter(kHangSeconds);
  CCountedItems items;
  CSheetReader reader(&items);
  CEditPrint root;
  const std::u16string xml = SheetNaming(u"sheet-01.png", u"sheet-01.bin");
  const long long before = BytesReadSoFar();
  const BOOL bRead = reader.LoadXmlString(&root, xml.c_str(), dir.filePath("sheet.qvp").toUtf8().constData());
  const long long read = BytesReadSoFar() - before;
  const CEditGraphic* picture = FirstPicture(root);
  const bool refused = bRead && reader.GetWarnings().size() == 2 && picture && !picture->HasPicture() &&
                       items.m_nMade == 0 && read < kReadBound;
  if (!refused)
    std::fprintf(stderr, "%s: read %d, %zu warnings, picture %d, %d objects, %lld bytes read\n", kind.c_str(), bRead,
                 reader.GetWarnings().size(), picture && picture->HasPicture(), items.m_nMade, read);
  return refused;
}

void LinkToZeros(const QString& path) { QFile::link("/dev/zero", path); }
void Fifo(const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }
void Folder(const QString& path) { QDir().mkdir(path); }

// A picture or an object file that is a link to an endless device, a pipe nobody writes or a
// folder is refused at once: the read neither grows without end nor waits.
TEST(HostileSideFile, ANameThatIsNoRegularFileIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* kind;
    void (*make)(const QString&);
  } cases[] = {{"link to /dev/zero", LinkToZeros}, {"pipe", Fifo}, {"folder", Folder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EXIT(std::_Exit(RefusesBothSideFiles(c.kind, c.make) ? 0 : 1), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
