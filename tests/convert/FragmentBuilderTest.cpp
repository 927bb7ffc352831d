/*
 * Checks how a fragment builder borrows nodes from a sentence, builds and writes them to a file of
 * their own, and gives them back. CTestBuilder replaces the build and write steps, so a test can
 * see what a build was given or make it fail or throw. The fixture supplies the sentence with two
 * layout boxes and the folder for the files. After a build the nodes must be home again in their
 * old order, and a fragment's file goes away with the object that holds it. The last test takes
 * the folder alone, for its file names and its removal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "convert/FragmentBuilder.h"
#include "convert/FragmentFolder.h"
#include "elements/EditCyukai.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoBlockContainer.h"
#include "model/NodeTypes.h"
#include "model/ShowCyukai.h"

namespace {

// A file that cannot be opened reads as empty, so a search in it fails the check.
std::string FileText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Builds nothing unless told, and records what each build saw.
class CTestBuilder : public CFragmentBuilder {
 public:
  using CFragmentBuilder::CFragmentBuilder;

  // Succeeds without building anything. A test swaps it to look at the nodes during the build, to
  // return FALSE or to throw.
  std::function<BOOL(CEditNode*, CFoBlockContainer*)> m_build = [](CEditNode*, CFoBlockContainer*) { return TRUE; };
  // What the replaced write returns; 0 makes the builder treat the write as failed.
  int m_nWriteResult = 1;
  // Sends the write to the base class when a test needs the real file contents.
  BOOL m_bRealWrite = FALSE;
  std::vector<CEditNode*> m_held;
  int m_nRootWidth = -1;
  int m_nRootHeight = -1;

 protected:
  BOOL BuildTree(CEditNode* pHolder, CFoBlockContainer* pRoot) override {
    // Cleared first, so m_held describes the latest build alone. Nodes and root size are recorded
    // before m_build runs, since that may throw.
    m_held.clear();
    for (int i = 0; i < pHolder->GetChildCount(); ++i) m_held.push_back(static_cast<CEditNode*>(pHolder->GetChildAt(i)));
    m_nRootWidth = pRoot->m_nWidth;
    m_nRootHeight = pRoot->m_nHeight;
    return m_build(pHolder, pRoot);
  }
  int WriteFragment(CFoBlockContainer* pRoot, const std::string& path, BOOL bMath) override {
    if (m_bRealWrite) return CFragmentBuilder::WriteFragment(pRoot, path, bMath);
    QFile file(QString::fromStdString(path));
    // The file is created even when a failing result is returned, so a test can see that the
    // builder removes what a failed write left behind.
    if (file.open(QIODevice::WriteOnly)) file.write("fragment");
    return m_nWriteResult;
  }
};

class FragmentBuilderTest : public ::testing::Test {
 protected:
  // Members are initialized in the order of their declaration: the folder needs m_parent's path
  // and the builder needs the folder. Keep m_parent, m_folder and m_builder in that order;
  // destruction then also runs the right way round.
  FragmentBuilderTest() : m_folder(m_parent.path().toStdString()), m_builder(m_folder, nullptr, FALSE) {
    // Box 0 is 15000 wide and box 1 is 9000, so the width of a root tells which box it was taken
    // from.
    for (int width : {15000, 9000}) {
      auto* box = new CEditBox;
      box->m_props.m_nWidth = width;
      box->m_props.m_nHeight = 800;
      m_container.m_arrBoxes.push_back(box);
    }
  }
  // The hidden-answer test switches the display off and leaves it to this line to switch it on
  // again.
  ~FragmentBuilderTest() override { g_bShowCyukai = 1; }

  template <class T>
  T* Add(T* node, int nBox = 0) {
    node->m_nBox = nBox;
    m_container.AppendChild(node);
    return node;
  }
  CEditNode* AddFormula(CEditContainer& parent, int nBox = 0) {
    auto* formula = new CEditNode(NTYPE_EDITFORMULA);
    formula->m_nBox = nBox;
    // A marker value: tests look for 5 to see that the context was left alone or put back.
    formula->m_nContext = 5;
    parent.AppendChild(formula);
    return formula;
  }
  // Each child is still the container's, in its place.
  void ExpectChildrenHome(const std::vector<CQVXMLNode*>& children) {
    // The fatal check leaves this helper before the loop can index past the children.
    ASSERT_EQ(m_container.GetChildCount(), int(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(m_container.GetChildAt(int(i)), children[i]) << i;
      EXPECT_EQ(children[i]->m_pParent, &m_container) << i;
    }
  }
  std::vector<CQVXMLNode*> Children() const {
    // A copy of the pointers, so a later comparison is against the order before the build.
    return {m_container.m_arrChildren.begin(), m_container.m_arrChildren.end()};
  }
  int FilesInFolder() const { return int(QDir(QString::fromStdString(m_folder.GetPath())).entryList(QDir::Files).size()); }

  QTemporaryDir m_parent;
  CFragmentFolder m_folder;
  CTestBuilder m_builder;
  CEditSentence m_container;
};

TEST_F(FragmentBuilderTest, FormulaRootIsItsBoxLessTheHangingIndent) {
  CEditNode* formula = AddFormula(m_container);
  CFragmentFile file = m_builder.BuildMathFragment(&m_container, formula, 1000);
  ASSERT_TRUE(file.IsValid());
  // 15000 for box 0 less the indent of 1000. The height of 800 is taken whole.
  EXPECT_EQ(m_builder.m_nRootWidth, 14000);
  EXPECT_EQ(m_builder.m_nRootHeight, 800);
  EXPECT_EQ(m_builder.m_held, std::vector<CEditNode*>{formula});
  const QString name = QFileInfo(QString::fromStdString(file.GetPath())).fileName();
  EXPECT_TRUE(name.startsWith("QVI") && name.endsWith(".QVI")) << name.toStdString();
  EXPECT_EQ(QFileInfo(QString::fromStdString(file.GetPath())).path().toStdString(), m_folder.GetPath());
  ExpectChildrenHome({formula});
  // Remove deletes the file at once, while the fragment object still exists.
  file.Remove();
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(FragmentBuilderTest, HiddenAnswerFormulaBuildsInAnswerContextAndGetsItsCodeBack) {
  g_bShowCyukai = 0;
  auto* answer = new CEditCyukai;
  Add(answer);
  CEditNode* formula = AddFormula(*answer);
  // Both rounds use the same formula, so the throwing round also starts from what the first one
  // restored.
  for (BOOL bThrow : {FALSE, TRUE}) {
    SCOPED_TRACE(bThrow);
    int nContextSeen = -1;
    m_builder.m_bRealWrite = TRUE;
    m_builder.m_build = [&](CEditNode*, CFoBlockContainer*) -> BOOL {
      nContextSeen = formula->m_nContext;
      // The exception must stay inside the builder: the caller gets an invalid file, and the
      // context and the parent are put back all the same.
      if (bThrow) throw 1;
      return TRUE;
    };
    CFragmentFile file = m_builder.BuildMathFragment(&m_container, formula, 0);
    EXPECT_EQ(nContextSeen, 2);
    EXPECT_EQ(formula->m_nContext, 5);
    // The formula returns to the answer it was taken from, not to the sentence passed to the call.
    EXPECT_EQ(formula->m_pParent, answer);
    EXPECT_EQ(file.IsValid(), !bThrow);
    if (file.IsValid()) {
      EXPECT_NE(FileText(file.GetPath()).find("id=\"cyukaiinvisible\""), std::string::npos);
    }
  }
  // Each round's file object ended with its loop body and took its file with it.
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(FragmentBuilderTest, FormulaOutsideAnswersKeepsItsContextForTheBuild) {
  CEditNode* formula = AddFormula(m_container);
  int nContextSeen = -1;
  m_builder.m_build = [&](CEditNode*, CFoBlockContainer*) -> BOOL {
    nContextSeen = formula->m_nContext;
    return TRUE;
  };
  m_builder.BuildMathFragment(&m_container, formula, 0);
  EXPECT_EQ(nContextSeen, 5);
}

// kan: kanbun block, cr: paragraph line end, HA: visible points, ha: invisible points,
// ch: character; a digit after a name is its layout box.
struct GROUP_CASE {
  const char* name;
  std::vector<const char*> children;
  // How many nodes the build was given.
  int nHeld;
  // Index of the child at which the caller goes on. It can exceed nHeld, since invisible points
  // after the line end are passed over without being built.
  int nNext;
  // In these cases TRUE exactly when a child is left at nNext.
  BOOL bTakeNext;
  // Not simply whether the last node held is a line end: it is FALSE when text follows on after
  // skipped invisible points.
  BOOL bEndsWithLineEnd;
};

TEST_F(FragmentBuilderTest, KanbunGroupsFollowTheirBoxAndLineEnds) {
  // In the second case the build gets children 0 to 3, the points at 4 are skipped and the caller
  // goes on with the text at 5, so no line end is reported. With nothing after the points, as in
  // "kan cr ha", the line end still counts. In the wrapped case the third block lies in box 1,
  // which ends the group at index 2.
  const GROUP_CASE cases[] = {
      {"three blocks, line end, text", {"kan", "kan", "kan", "cr", "ch", "ch", "cr"}, 4, 4, TRUE, TRUE},
      {"invisible points before the text", {"kan", "kan", "kan", "cr", "ha", "ch", "cr"}, 4, 5, TRUE, FALSE},
      {"blocks end the sentence", {"kan", "kan", "cr"}, 3, 3, FALSE, TRUE},
      {"text right after the blocks", {"kan", "kan", "ch", "cr"}, 2, 2, TRUE, FALSE},
      {"visible points end the group", {"kan", "HA", "kan", "cr"}, 1, 1, TRUE, FALSE},
      {"wrapped into the next box", {"kan", "kan", "kan1", "cr1"}, 2, 2, TRUE, FALSE},
      {"line end, then two more", {"kan", "cr", "kan", "cr"}, 4, 4, FALSE, TRUE},
      {"line end, then invisible points last", {"kan", "cr", "ha"}, 2, 3, FALSE, TRUE},
      {"line end, then visible points last", {"kan", "cr", "HA"}, 2, 2, TRUE, TRUE},
  };
  for (const GROUP_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    m_container.DeleteAllChildren();
    for (const std::string kind : c.children) {
      // "kan1" is a block in box 1 and "kan" one in box 0. The digit is cut off before the names
      // are compared.
      const int box = isdigit(kind.back()) ? kind.back() - '0' : 0;
      const std::string name = box ? kind.substr(0, kind.size() - 1) : kind;
      if (name == "kan") {
        Add(new CEditKan, box);
      } else if (name == "cr") {
        Add(new CEditCR, box);
      } else if (name == "ch") {
        Add(new CEditChar, box);
      } else {
        // What remains is HA or ha, and they differ just in being hidden.
        Add(new CEditHaiten, box)->m_bHidden = name == "ha";
      }
    }
    const std::vector<CQVXMLNode*> children = Children();
    KANBUN_FRAGMENT fragment = m_builder.BuildKanbunFragment(&m_container, 0, 500);
    EXPECT_TRUE(fragment.file.IsValid());
    EXPECT_EQ(int(m_builder.m_held.size()), c.nHeld);
    EXPECT_EQ(fragment.nNext, c.nNext);
    EXPECT_EQ(fragment.bTakeNext, c.bTakeNext);
    EXPECT_EQ(fragment.bEndsWithLineEnd, c.bEndsWithLineEnd);
    EXPECT_EQ(m_builder.m_nRootWidth, 14500);
    ExpectChildrenHome(children);
  }
}

// The nodes go back in order and none is destroyed with the holder (the sanitizers watch).
TEST_F(FragmentBuilderTest, FailedBuildOrWriteLeavesNoFileAndTheNodesHome) {
  Add(new CEditKan);
  Add(new CEditKan);
  Add(new CEditCR);
  const std::vector<CQVXMLNode*> children = Children();
  m_builder.m_build = [](CEditNode*, CFoBlockContainer*) -> BOOL { throw std::bad_alloc(); };
  KANBUN_FRAGMENT thrown = m_builder.BuildKanbunFragment(&m_container, 0, 0);
  EXPECT_FALSE(thrown.file.IsValid());
  // A failed group is still passed over, so a caller that goes on at nNext does not meet the same
  // nodes again.
  EXPECT_EQ(thrown.nNext, 3);
  ExpectChildrenHome(children);

  m_builder.m_build = [](CEditNode*, CFoBlockContainer*) { return FALSE; };
  EXPECT_FALSE(m_builder.BuildKanbunFragment(&m_container, 0, 0).file.IsValid());
  ExpectChildrenHome(children);

  m_builder.m_build = [](CEditNode*, CFoBlockContainer*) { return TRUE; };
  // The build succeeds and the write alone fails. The replaced write has made its file by then, so
  // the empty folder below shows the cleanup.
  m_builder.m_nWriteResult = 0;
  EXPECT_FALSE(m_builder.BuildKanbunFragment(&m_container, 0, 0).file.IsValid());
  ExpectChildrenHome(children);
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(FragmentBuilderTest, MissingChildOrBoxEndsTheFragment) {
  Add(new CEditKan);
  // Put straight into the array to get a null child, and taken out again before the container is
  // used further. The block before it must have gone home despite the failure.
  m_container.m_arrChildren.push_back(nullptr);
  EXPECT_FALSE(m_builder.BuildKanbunFragment(&m_container, 0, 0).file.IsValid());
  m_container.m_arrChildren.pop_back();
  EXPECT_EQ(m_container.GetChildAt(0)->m_pParent, &m_container);
  // The fixture has boxes 0 and 1, so box 7 gives the root no size.
  CEditNode* formula = AddFormula(m_container, 7);
  EXPECT_FALSE(m_builder.BuildMathFragment(&m_container, formula, 0).IsValid());
  EXPECT_EQ(formula->m_pParent, &m_container);
}

TEST_F(FragmentBuilderTest, RealKanbunFragmentIsWrittenAndRemovedAfterUse) {
  auto* kan = new CEditKan;
  kan->CreatePartsFromText(CStringW(u"学"), FALSE, nullptr);
  Add(kan);
  Add(new CEditCR);
  // A plain CFragmentBuilder, so the real tree building and writing run here.
  CFragmentBuilder builder(m_folder, nullptr, TRUE);
  std::string path;
  {
    KANBUN_FRAGMENT fragment = builder.BuildKanbunFragment(&m_container, 0, 0);
    ASSERT_TRUE(fragment.file.IsValid());
    // Copied out because the fragment, and the file with it, ends with this block.
    path = fragment.file.GetPath();
    EXPECT_NE(FileText(path).find("fo:block-container"), std::string::npos);
    EXPECT_EQ(FilesInFolder(), 1);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_EQ(kan->m_pParent, &m_container);
}

TEST(FragmentFolderTest, NamesAreUniqueExclusiveAndGoWithTheFolder) {
  QTemporaryDir parent;
  std::string folderPath;
  {
    CFragmentFolder folder(parent.path().toStdString());
    folderPath = folder.GetPath();
    const std::string first = folder.NewName("IMG", ".JPG");
    const std::string second = folder.NewName("IMG", ".JPG");
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(QString::fromStdString(first)).fileName(), "IMG1.JPG");
    // NewName creates the file as well as naming it, which keeps the name taken.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(second)));
    // A name someone else took is passed over.
    QFile taken(QString::fromStdString(folderPath + "/QVH3.QVH"));
    // One counter serves all prefixes: the two IMG names used 1 and 2, so QVH would get 3. As that
    // file exists, the name becomes QVH4.
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder.NewName("QVH", ".QVH"))).fileName(), "QVH4.QVH");
  }
  // The folder goes with everything in it, including the file the test made itself.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folderPath)));
  CFragmentFolder broken(parent.filePath("no/such/folder").toStdString());
  // Constructing the folder under a missing path does not throw; the failure comes as an int from
  // the first name asked for.
  EXPECT_THROW(broken.NewName("QVI", ".QVI"), int);
}

}  // namespace
