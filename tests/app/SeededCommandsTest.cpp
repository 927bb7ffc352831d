// Seeded runs of random commands over the whole editing surface, in both writing directions,
// with Undo and Redo at random and, now and then, save, reopen and save again. Every save must
// succeed, a reopened sheet must save to the same bytes and lay out on as many pages, and at
// the end Undo back to the start gives the starting bytes and Redo to the end the end bytes.
// After every step the layout the view kept from pass to pass equals a layout made from scratch,
// and the node tree equals the one the sheet written and read back holds; a full reopening
// also compares the printed pages.
// The runs start from a sheet holding formulas, an answer, a numbered underline, kanbun and a
// picture, and now and then the caret goes to content of a kind of its own (inside a formula, on
// a formula, in an answer, in a numbered underline, on a question number, over points, in a
// kanbun block just made) and an insert or format command runs there; QR_SEEDED_COMMAND_PLACES=0
// leaves that out and starts from the plain sample.
// Now and then a whole question part is sized, given a face, made bold or italic with the typing
// font of a place of some kind, and a few nodes of a sheet of the other writing direction are
// pasted. Each run has the default text size at 10.5 or 8 points.
// QR_SEEDED_COMMAND_STEPS sets the steps of each run (a few hundred in the suite), and
// QR_SEEDED_COMMAND_SEEDS the seeds; QR_SEEDED_COMMAND_KEEP a folder for the files of a reopening
// that differs, and QR_SEEDED_COMMAND_REOPEN=0 leaves that comparison out.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/KuntenEditing.h"
#include "app/commands/ViewCommands.h"
#include "model/EditBox.h"
#include "model/DefaultFonts.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "resources/Resource.h"
#include "tests/app/FramedView.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutLines.h"
#include "tests/support/MissedLayoutChanges.h"
#include "tests/support/NodeTreeLines.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"
#include "ui/CmdUI.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "ui/GlyphCombo.h"
#include "ui/HaitenDialogRunner.h"
#include "ui/KuntenSettingDlg.h"
#include "ui/ModalDialog.h"

namespace {

constexpr int kSuiteSteps = 300;

int StepsToRun() {
  const char* steps = std::getenv("QR_SEEDED_COMMAND_STEPS");
  return steps && std::atoi(steps) > 0 ? std::atoi(steps) : kSuiteSteps;
}

struct SEEDED_RUN {
  unsigned seed;
  bool bVertical;
  int nDefaultHeight;
};

// QR_SEEDED_COMMAND_SEEDS ("5" or "5-40") runs those seeds instead, each in both directions and
// at both default sizes.
std::vector<SEEDED_RUN> RunsToMake() {
  const char* seeds = std::getenv("QR_SEEDED_COMMAND_SEEDS");
  if (!seeds)
    return {{13, true, 371}, {13, false, 282}, {14, false, 371}, {14, true, 282},
            {15, true, 282}, {15, false, 371}, {17, true, 371}, {18, false, 282}};
  char* end = nullptr;
  const unsigned first = unsigned(std::strtoul(seeds, &end, 10));
  const unsigned last = *end == '-' ? unsigned(std::strtoul(end + 1, nullptr, 10)) : first;
  std::vector<SEEDED_RUN> runs;
  for (unsigned seed = first; seed <= last && seed - first < 10000; ++seed)
    for (int height : {371, 282}) {
      runs.push_back({seed, true, height});
      runs.push_back({seed, false, height});
    }
  return runs;
}

std::string RunName(const ::testing::TestParamInfo<SEEDED_RUN>& info) {
  return (info.param.bVertical ? "Vertical" : "Horizontal") + std::to_string(info.param.seed) + "At" +
         std::to_string(info.param.nDefaultHeight);
}

std::string Utf8(const CStringW& text) { return QString::fromStdU16String(text.str()).toStdString(); }

// The points dialog answers with random totals and forms.
class CRandomPointsDialog : public CHaitenDialogRunner {
 public:
  explicit CRandomPointsDialog(std::mt19937& random) : m_random(random) {}
  BOOL Run(BOOL, BOOL, std::vector<HAITEN_ROW>* pRows, int* pBracket) override {
    for (HAITEN_ROW& row : *pRows) {
      row.nForm = 1 + int(m_random() % 4);
      row.bShow = int(m_random() % 2);
      row.nTotal = int(m_random() % 30);
    }
    *pBracket = int(m_random() % 2);
    return m_random() % 5 != 0;
  }

 private:
  std::mt19937& m_random;
};

// A command by its id, or a step of its own.
struct ACTION {
  const char* name;
  UINT nID;
  std::function<void()> run;
  bool bUnrecorded = false;  // changes the sheet without an undo step, by design
};

class SeededCommandsTest : public ViewFixture, public ::testing::WithParamInterface<SEEDED_RUN> {
 protected:
  void SetUp() override {
    m_random.seed(GetParam().seed);
    if (PlacesOn())
      OpenRichSheet(GetParam().bVertical);
    else
      MakeSheet(GetParam().bVertical, 2);
    SetDefaultHeight(GetParam().nDefaultHeight);
    m_frame = ShowInMainFrame(m_view);
    m_view.SetHaitenDialogRunner(&m_points);
    m_messages.m_openPath = DataPath("four-colours.gif");
    m_view.OnInsertMajorQuestion();
    m_doc.ClearHistory();
    KeepStart(true);
  }
  void TearDown() override { m_frame->takeCentralWidget(); }

  int R(int n) { return int(m_random() % unsigned(n)); }

  // The rich sample sheet through a file, as a user opens one, with two paragraphs after its
  // formulas, answer, numbered underline, kanbun and picture.
  void OpenRichSheet(bool bVertical) {
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(bVertical));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    AddParagraphs(2);
    m_view.SetCaretNode(FirstPart()->GetFirstCaretChild());
  }

  // What the sheet would be saved as. Undo marks the parts it touched as changed, as editing
  // does; every part is marked first, so that the text compares the content.
  std::string SheetText() {
    for (CQVXMLNode* child : Root().m_arrChildren)
      if (auto* part = dynamic_cast<CEditNode*>(child)) part->m_bModified = 1;
    return SheetXml(m_doc, "state");
  }

  // While a name field is edited, a click outside it would leave it: the caret stays inside.
  std::vector<CEditNode*> CaretStops() {
    std::vector<CEditNode*> stops;
    std::function<void(CQVXMLNode*)> walk = [&](CQVXMLNode* node) {
      for (CQVXMLNode* child : node->m_arrChildren) {
        auto* edit = dynamic_cast<CEditNode*>(child);
        if (!edit || edit->m_bHidden) continue;
        if (edit->m_bCaretStop) stops.push_back(edit);
        walk(edit);
      }
    };
    CEditNode* field = m_view.GetEditedNameField();
    walk(m_view.GetInteractionMode() == VIEWMODE_KIMEIRAN && field ? field : &Root());
    return stops;
  }

  // A click somewhere in the sheet, then a few arrow keys, some of them extending a selection.
  std::string PlaceCaret() {
    std::ostringstream log;
    const std::vector<CEditNode*> stops = CaretStops();
    if (!stops.empty()) {
      const int pick = R(int(stops.size()));
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(stops[size_t(pick)]);
      log << "caret at stop " << pick;
    }
    const struct {
      Qt::Key key;
      const char* name;
    } keys[] = {{Qt::Key_Left, "left"}, {Qt::Key_Right, "right"}, {Qt::Key_Up, "up"}, {Qt::Key_Down, "down"}};
    for (int i = R(4); i > 0; --i) {
      const bool shift = R(2) == 0;
      const auto& key = keys[R(4)];
      Key(key.key, shift ? Qt::ShiftModifier : Qt::NoModifier);
      log << (shift ? " shift+" : " ") << key.name;
    }
    return log.str();
  }

  // The content that insert and format commands meet besides plain text, each kind a list of
  // places: a place is the first and last node selected, or a caret node alone (last null).
  struct PLACE {
    CEditNode* pFirst;
    CEditNode* pLast;
  };
  std::vector<std::pair<const char*, std::vector<PLACE>>> KindPlaces() {
    std::vector<std::pair<const char*, std::vector<PLACE>>> kinds = {
        {"in a formula", {}}, {"on a formula", {}},        {"in an answer", {}},
        {"in a numbered underline", {}}, {"on a question number", {}}, {"over points", {}}};
    auto inside = [](CEditNode* node, DWORD type) { return node->GetParent() && node->GetParent()->FindAncestor(type, TRUE); };
    std::function<void(CQVXMLNode*)> walk = [&](CQVXMLNode* parent) {
      for (CQVXMLNode* child : parent->m_arrChildren) {
        auto* node = dynamic_cast<CEditNode*>(child);
        if (!node) continue;
        const bool stop = node->m_bCaretStop && !node->m_bHidden;
        if (stop && node->GetParent()->FindAncestorByMask(NT_MATH, TRUE)) kinds[0].second.push_back({node, nullptr});
        if (node->m_nType == NTYPE_EDITFORMULA) {
          kinds[1].second.push_back({node, nullptr});
          kinds[1].second.push_back({node, node});
        }
        if (stop && inside(node, NTYPE_EDITCYUKAI)) kinds[2].second.push_back({node, nullptr});
        if (stop && inside(node, NTYPE_EDITKASEN)) kinds[3].second.push_back({node, nullptr});
        if (node->m_nType & NT_QUESTIONNUMBER) {
          kinds[4].second.push_back({node, nullptr});
          kinds[4].second.push_back({node, node});
        }
        // Shown or hidden, from the node before it on.
        if (node->m_nType == NTYPE_EDITHAITEN)
          kinds[5].second.push_back({dynamic_cast<CEditNode*>(node->GetPrevSibling()) ? dynamic_cast<CEditNode*>(node->GetPrevSibling()) : node, node});
        walk(node);
      }
    };
    CEditNode* field = m_view.GetEditedNameField();
    walk(m_view.GetInteractionMode() == VIEWMODE_KIMEIRAN && field ? field : &Root());
    std::erase_if(kinds, [](const auto& kind) { return kind.second.empty(); });
    return kinds;
  }

  // The caret at a place of a kind picked at random; false when the sheet has none.
  bool PlaceCaretAtAKind(std::string* pLog) {
    const auto kinds = KindPlaces();
    if (kinds.empty()) return false;
    const auto& [name, places] = kinds[size_t(R(int(kinds.size())))];
    const int pick = R(int(places.size()));
    const PLACE& place = places[size_t(pick)];
    m_view.GetCaret().ClearSelection();
    if (place.pLast) {
      auto* after = dynamic_cast<CEditNode*>(place.pLast->GetNextSibling());
      if (!after) return false;
      m_view.SetCaretNode(after);
      m_view.GetCaret().m_pAnchor = place.pFirst;
    } else {
      m_view.SetCaretNode(place.pFirst);
    }
    *pLog = std::string(place.pLast ? "selection " : "caret ") + name + " " + std::to_string(pick);
    return true;
  }

  static bool PlacesOn() {
    const char* places = std::getenv("QR_SEEDED_COMMAND_PLACES");
    return !places || std::string(places) != "0";
  }

  // Runs the command when its state allows it, as the menus do.
  bool Command(UINT nID) {
    CViewCommands commands(&m_view);
    CCmdUI ui(nID);
    ui.DoUpdate(&commands);
    if (!ui.m_bEnabled) return false;
    m_messages.m_answers = {ANSWER_YES};
    CScriptedDialogs script([this](CModalDialog& dialog) {
      if (R(4) == 0 || !dialog.PressOK()) dialog.PressCancel();
    });
    commands.OnCmdMsg(nID, CN_COMMAND, nullptr);
    return true;
  }

  void Type() {
    static const char16_t kText[] = u"春はあけぼの漢字Ab1。";
    QString text;
    for (int i = 1 + R(5); i > 0; --i) text += QChar(kText[R(int(std::size(kText)) - 1)]);
    TypeKeys(text);
  }

  // A hatch of the palette, which offers no horizontal one.
  void Hatch() {
    const UINT nID = ID_HATCH_NONE + UINT(R(int(ID_HATCH_VERTICAL - ID_HATCH_NONE + 1)));
    Command(nID == ID_HATCH_HORIZONTAL ? ID_HATCH_NONE : nID);
  }

  void NameField() {
    CEditNode& fields = Root().m_nodePageKimeiran;
    if (m_view.GetInteractionMode() != VIEWMODE_KIMEIRAN && fields.GetChildCount() > 0)
      m_view.SetEditedNameField(fields.GetEditChildAt(R(fields.GetChildCount())));
    m_view.OnEditKimeiran();
    if (m_view.GetInteractionMode() == VIEWMODE_KIMEIRAN) Type();
  }

  // Characters become blocks; the editing the command opens next is a step of its own.
  void KanbunBlocks() {
    if (Command(ID_KUNTEN_FRAME_SETTING)) QCoreApplication::removePostedEvents(&m_view, QEvent::MetaCall);
  }

  // The kunten editing on the caret's block: marks chosen at random, then closed or moved on
  // to the block before or after, each move writing the block back.
  void KuntenEditing() {
    CKuntenEditing editing(m_view);
    if (!editing.Begin()) return;
    const int results[] = {CKuntenSettingDlg::RESULT_CLOSE, CKuntenSettingDlg::RESULT_PREVIOUS,
                           CKuntenSettingDlg::RESULT_NEXT, CKuntenSettingDlg::RESULT_APPLY};
    for (int pass = 0; pass < 4; ++pass) {
      for (UINT nID : {CKuntenSettingDlg::IDC_OPEN_BRACKET, CKuntenSettingDlg::IDC_KAERITEN,
                       CKuntenSettingDlg::IDC_PUNCTUATION, CKuntenSettingDlg::IDC_CLOSE_BRACKET}) {
        CGlyphCombo* combo = editing.GetDialog()->GetCombo(nID);
        if (!combo || combo->count() == 0 || R(2) == 0) continue;
        const int index = R(combo->count());
        combo->setCurrentIndex(index);
        emit combo->activated(index);
      }
      editing.GetDialog()->m_nResult = pass == 3 ? CKuntenSettingDlg::RESULT_CLOSE : results[R(4)];
      if (editing.CheckPass()) break;
    }
    editing.End();
  }

  // The insert and format commands, which run at the places of KindPlaces.
  static bool InsertsOrFormats(const ACTION& action) {
    static const std::set<std::string> kNames = {
        "major number", "minor number",  "insert answer", "convert to answer", "furigana", "numbered underline",
        "bold",         "italic",        "underline",     "strike out",        "text colour", "back colour",
        "hatch",        "frame line",    "condensed",     "expanded",          "subscript", "superscript",
        "font",         "align left",    "align right",   "align centre",      "justify",   "distribute",
        "points",       "float picture", "inline picture", "insert table",     "paste",     "paste other direction", "kanbun blocks",
        "type",         "enter"};
    return kNames.count(action.name) > 0;
  }

  // A whole question part selected, the typing font that of where the caret was, now and then
  // at a place of a kind of its own; false when the caret is in no question part.
  bool SelectWholePart(std::string* pLog) {
    if (m_view.GetInteractionMode() == VIEWMODE_KIMEIRAN) return false;
    if (R(2) == 0) PlaceCaretAtAKind(pLog);
    CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    if (!caret) return false;
    m_view.UpdateCaret(TRUE);
    auto* part = dynamic_cast<CEditNode*>(caret->FindAncestor(NTYPE_EDITSENTENCE, TRUE));
    if (!part || part->GetChildCount() < 2) return false;
    m_view.SetCaretNode(part->GetEditChildAt(part->GetChildCount() - 1));
    m_view.GetCaret().m_pAnchor = part->GetEditChildAt(0);
    m_view.GetCaret().m_nAnchorAfter = 0;
    return true;
  }

  // A size, face, bold or italic over a whole question part.
  std::string FormatWholePart() {
    std::string log;
    if (!SelectWholePart(&log)) return "no whole part";
    switch (R(4)) {
      case 3: {
        static const char* const kSizes[] = {"8", "10.5", "14", "20"};
        const char* size = kSizes[R(int(std::size(kSizes)))];
        m_frame->GetFormatToolBar()->GetSizeBox()->setEditText(QString::fromLatin1(size));
        LRESULT result = 0;
        m_view.OnNotifyApplyFontSize(&result);
        return log + ", size " + size;
      }
      case 0: {
        QComboBox* faces = m_frame->GetFormatToolBar()->GetNameBox();
        if (faces->count() == 0) return log + ", no face";
        faces->setCurrentIndex(R(faces->count()));
        m_view.ApplyFontName();
        return log + ", face " + faces->currentText().toStdString();
      }
      case 1:
        m_view.OnFormatBold();
        return log + ", bold";
      default:
        m_view.OnFormatItalic();
        return log + ", italic";
    }
  }

  // A few children of a part of the other writing direction, now and then given a number
  // there first, copied there and pasted here.
  void PasteFromTheOtherDirection() {
    int from = 0;
    int count = 0;
    const bool numbered = R(2) == 0;
    auto number = [numbered](CVorelView& view) {
      if (!numbered) return;
      view.SetCaretNode(view.GetDocument()->GetPrint()->GetEditChildAt(0)->GetFirstCaretDescendant());
      view.OnInsertDmonno();
      view.OnUpdate(nullptr, 0, nullptr);
    };
    CopyFromTheOtherDirection([&](CEditNode* part) {
      const int last = part->GetChildCount() - 2;  // before the part's closing line end
      from = R(last + 1);
      count = 1 + R(std::min(6, last - from + 1));
      return std::pair{part->GetEditChildAt(from), part->GetEditChildAt(from + count - 1)};
    }, number);
    m_strNote = std::to_string(count) + " from " + std::to_string(from) + (numbered ? " numbered" : "");
    if (!Command(ID_EDIT_PASTE)) m_strNote += " (disabled)";
  }

  // Characters made kanbun blocks, then an insert or format command where the caret is left.
  void KanbunBlocksThen(const std::vector<ACTION>& placeActions, std::string* pLog) {
    if (!Command(ID_KUNTEN_FRAME_SETTING)) return;
    QCoreApplication::removePostedEvents(&m_view, QEvent::MetaCall);
    const ACTION& action = placeActions[size_t(R(int(placeActions.size())))];
    *pLog += std::string(", then ") + action.name;
    if (action.run)
      action.run();
    else
      Command(action.nID);
  }

  std::vector<ACTION> Actions() {
    auto id = [](const char* name, UINT nID) { return ACTION{name, nID, nullptr}; };
    auto unrecorded = [](const char* name, UINT nID) { return ACTION{name, nID, nullptr, true}; };
    auto range = [this](const char* name, UINT first, UINT last) {
      return ACTION{name, 0, [this, first, last] { Command(first + UINT(R(int(last - first + 1)))); }};
    };
    return {
        ACTION{"whole part format", 0, [this] { m_strNote = FormatWholePart(); }},
        id("insert major", ID_INSERT_MAJOR_QUESTION),
        id("insert minor", ID_INSERT_MINOR_QUESTION),
        id("delete major", ID_DELETE_MAJOR_QUESTION),
        id("delete minor", ID_DELETE_MINOR_QUESTION),
        id("move before", ID_MOVE_QUESTION_BEFORE),
        id("move after", ID_MOVE_QUESTION_AFTER),
        id("major number", ID_INSERT_DMONNO),
        id("minor number", ID_INSERT_MONNO),
        unrecorded("number format", ID_QUESTION_NUMBER_FORMAT),
        id("insert answer", ID_INSERT_CYUKAI),
        id("convert to answer", ID_CONVERT_TO_CYUKAI),
        id("release answer", ID_RELEASE_CYUKAI),
        id("furigana", ID_FURIGANA),
        id("delete furigana", ID_DELETE_FURIGANA),
        id("numbered underline", ID_INSERT_KASEN_RENBAN),
        id("remove underline", ID_REMOVE_KASEN_RENBAN),
        id("underline settings", ID_KASEN_RENBAN_SETTINGS_POPUP),
        id("bold", ID_FORMAT_BOLD),
        id("italic", ID_FORMAT_ITALIC),
        range("underline", ID_UNDERLINE_NONE, ID_UNDERLINE_WAVE),
        range("strike out", ID_STRIKEOUT_NONE, ID_STRIKEOUT_WAVE),
        range("text colour", ID_TEXT_COLOR_BLACK, ID_TEXT_COLOR_AQUA),
        range("back colour", ID_BACK_COLOR_BLACK, ID_BACK_COLOR_AQUA),
        ACTION{"hatch", 0, [this] { Hatch(); }},
        range("frame line", ID_FRAMELINE_NONE, ID_FRAMELINE_WAVE),
        id("condensed", ID_FORMAT_CONDENSED),
        id("expanded", ID_FORMAT_EXPANDED),
        id("subscript", ID_FORMAT_SUBSCRIPT),
        id("superscript", ID_FORMAT_SUPERSCRIPT),
        id("font", ID_FORMAT_FONT),
        id("align left", ID_ALIGN_LEFT),
        id("align right", ID_ALIGN_RIGHT),
        id("align centre", ID_ALIGN_CENTER),
        id("justify", ID_ALIGN_JUSTIFY),
        id("distribute", ID_ALIGN_DISTRIBUTE),
        id("points", ID_SET_POINTS),
        id("insert text box", ID_INSERT_TEXT_BOX),
        id("delete text box", ID_DELETE_TEXT_BOX),
        id("float picture", ID_INSERT_FLOAT_IMAGE),
        unrecorded("float left", ID_FLOAT_LEFT),
        unrecorded("float right", ID_FLOAT_RIGHT),
        id("inline picture", ID_INSERT_INLINE_IMAGE),
        id("insert page break", ID_INSERT_PAGEBREAK),
        id("delete page break", ID_DELETE_PAGEBREAK),
        id("insert table", ID_INSERT_TABLE),
        unrecorded("table format", ID_TABLE_FORMAT),
        id("cut", ID_EDIT_CUT),
        id("copy", ID_EDIT_COPY),
        id("paste", ID_EDIT_PASTE),
        ACTION{"paste other direction", 0, [this] { PasteFromTheOtherDirection(); }},
        id("search", ID_QUESTION_SEARCH),
        ACTION{"kanbun blocks", 0, [this] { KanbunBlocks(); }},
        ACTION{"kunten editing", 0, [this] { KuntenEditing(); }},
        range("erase kunten", ID_ERASE_RIGHT_KANA, ID_ERASE_ALL_KUNTEN),
        id("delete kanbun block", ID_KUNTEN_FRAME_DELETE),
        ACTION{"name field", 0, [this] { NameField(); }},
        ACTION{"type", 0, [this] { Type(); }},
        ACTION{"type", 0, [this] { Type(); }},
        ACTION{"enter", 0, [this] { Key(Qt::Key_Return); }},
        ACTION{"backspace", 0, [this] { Key(Qt::Key_Backspace); }},
        ACTION{"delete", 0, [this] { Key(Qt::Key_Delete); }},
    };
  }

  // An insert or format command at content of a kind of its own, or in a kanbun block just made.
  std::string PlaceAndInsertOrFormat(const std::vector<ACTION>& placeActions) {
    std::string log;
    if (R(6) == 0) {
      log = PlaceCaret() + ", kanbun blocks";
      KanbunBlocksThen(placeActions, &log);
      return log;
    }
    if (!PlaceCaretAtAKind(&log)) return "no place of a kind";
    const ACTION& action = placeActions[size_t(R(int(placeActions.size())))];
    log += std::string(", ") + action.name;
    if (action.run)
      action.run();
    else if (!Command(action.nID))
      log += " (disabled)";
    return log;
  }

  // Saved, opened in a second window and saved again: the same sheet and the same pages.
  void SaveReopenSave() {
    const std::string saved = (m_dir.path() + QStringLiteral("/saved/sheet.qvp")).toStdString();
    QDir().mkpath(m_dir.path() + QStringLiteral("/saved"));
    ASSERT_TRUE(m_doc.OnSaveDocument(saved)) << Shown();
    CScriptedMessages messages;
    CVorelDoc doc{&messages};
    CVorelView view{&doc};
    view.SetAppSettings(&m_settings);
    ASSERT_TRUE(doc.OpenDocument(saved)) << Shown(messages);
    view.resize(m_view.size());
    view.OnInitialUpdate();
    ASSERT_TRUE(doc.OnSaveDocument(saved)) << Shown(messages);
    if (!CompareReopened()) return;
    CReopenedSheet reopened;
    ASSERT_TRUE(reopened.Open(m_doc, m_view, &m_settings, saved)) << reopened.Failure();
    EXPECT_EQ(reopened.TreeDifference(m_doc), "") << "the session against its reopened file";
    EXPECT_EQ(reopened.PageDifference(m_doc, m_view), "") << "the session's pages against its reopened file's";
    const std::string before = SheetXml(m_doc, "before");
    const std::string after = SheetXml(doc, "after");
    if (before != after) KeepForComparison(before, after);
    ExpectSame(before, after, "saved again after reopening");
    EXPECT_EQ(doc.GetPrint()->m_nPageCount, Root().m_nPageCount) << "pages after reopening";
  }

  // QR_SEEDED_COMMAND_REOPEN=0 leaves the comparison of a reopened sheet out, so that a long run
  // looks for faults of undo and redo past a known fault of reading back.
  static bool CompareReopened() {
    const char* compare = std::getenv("QR_SEEDED_COMMAND_REOPEN");
    return !compare || std::string(compare) != "0";
  }

  // QR_SEEDED_COMMAND_KEEP names a folder for the two files of a reopening that differ.
  static void KeepForComparison(const std::string& before, const std::string& after) {
    const char* folder = std::getenv("QR_SEEDED_COMMAND_KEEP");
    if (!folder) return;
    for (const auto& [name, text] : {std::pair{"/before.xml", &before}, std::pair{"/after.xml", &after}}) {
      QFile file(QString::fromLocal8Bit(folder) + QString::fromLatin1(name));
      if (file.open(QIODevice::WriteOnly)) file.write(text->data(), qint64(text->size()));
    }
  }

  static void ExpectSame(const std::string& expected, const std::string& actual, const char* what) {
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const size_t from = at > 300 ? at - 300 : 0;
    EXPECT_TRUE(expected == actual) << what << ", first difference:\n"
                                    << expected.substr(from, 600) << "\n---\n"
                                    << actual.substr(from, 600);
  }

  // The plain sheet XML of the document, as UTF-8, written into a folder of its own.
  std::string SheetXml(CVorelDoc& doc, const char* folder) {
    const QString dir = m_dir.path() + QStringLiteral("/") + QString::fromLatin1(folder);
    QDir().mkpath(dir);
    const std::string path = (dir + QStringLiteral("/sheet.qvp")).toStdString();
    CStringW message, reason;
    EXPECT_TRUE(doc.WritePrintFile(path, &message, &reason)) << Utf8(reason) << Utf8(message);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).toStdString();
  }

  std::string Shown(const CScriptedMessages& messages) const {
    std::string text;
    for (const auto& shown : messages.m_shown) text += Utf8(shown.text) + " | ";
    return text;
  }
  std::string Shown() const { return Shown(m_messages); }

  // A caret or anchor off the sheet edits nodes no one sees and points into freed ones once the
  // history lets go of them. (The caret that leaving the name field restores may stand off the
  // sheet meanwhile: it is checked when it is restored and before the history frees anything.)
  void ExpectCaretInSheet(int step) {
    auto inSheet = [this](const CEditNode* node) {
      return !node || Root().IsDescendant(node) || Root().m_nodePageKimeiran.IsDescendant(node);
    };
    EXPECT_TRUE(inSheet(m_view.GetCaret().m_pCaretNode)) << "the caret is off the sheet after step " << step;
    EXPECT_TRUE(inSheet(m_view.GetCaret().m_pAnchor)) << "the anchor is off the sheet after step " << step;
  }

  // Each question part's path in the written sheet comes from its kind and numbers: two parts
  // sharing them would be read back into one. Page breaks and text boxes are counted apart.
  void ExpectDistinctNumbers(int step) {
    std::set<std::tuple<int, int, int>> seen;
    for (CQVXMLNode* child : Root().m_arrChildren) {
      auto* part = dynamic_cast<CEditSentence*>(child);
      if (!part || part->m_nType != NTYPE_EDITSENTENCE || part->m_nKind == 0) continue;
      EXPECT_TRUE(seen.insert({part->m_nKind, part->m_nMajor, part->m_nMinor}).second)
          << "two parts of kind " << part->m_nKind << " numbered " << part->m_nMajor << "." << part->m_nMinor
          << " after step " << step;
    }
  }

  // The writer keeps nothing of a page break but the break: it holds its mark line end alone.
  void ExpectBareBreaks(int step) {
    for (CQVXMLNode* child : Root().m_arrChildren) {
      if (child->m_nType != NTYPE_EDITKAIPAGE) continue;
      EXPECT_TRUE(child->GetChildCount() == 1 && (child->GetChildAt(0)->m_nType & NT_LINEBREAK))
          << "a page break holds " << child->GetChildCount() << " nodes after step " << step;
    }
  }

  // A float stands in a question part's text, never inside another float.
  void ExpectNoNestedFloats(int step) {
    std::function<void(CQVXMLNode*, bool)> walk = [&](CQVXMLNode* node, bool bInFloat) {
      const bool bFloat = node->m_nType == NTYPE_EDITFLOAT;
      EXPECT_FALSE(bFloat && bInFloat) << "a float inside a float after step " << step;
      for (CQVXMLNode* child : node->m_arrChildren) walk(child, bInFloat || bFloat);
    };
    walk(&Root(), false);
  }

  // Reading a part refreshes its first points node from the part's record: a second one would
  // come back with other values.
  void ExpectOnePointsNodeAPart(int step) {
    std::function<int(CQVXMLNode*)> count = [&](CQVXMLNode* node) {
      int n = node->m_nType == NTYPE_EDITHAITEN ? 1 : 0;
      for (CQVXMLNode* child : node->m_arrChildren) n += count(child);
      return n;
    };
    for (CQVXMLNode* child : Root().m_arrChildren)
      EXPECT_LE(count(child), 1) << "points nodes in one part after step " << step;
  }

  // The view records and draws only the children that the flow took to the pages in sight:
  // each box of a shown child must find its child, by its ink and by the edges of its ink.
  // What the last pass left for later is laid out before its pages come into sight.
  void ExpectChildrenFoundByTheirInk(int step) {
    for (int i = 0; i < Root().GetChildCount(); ++i) {
      auto* container = dynamic_cast<CEditContainer*>(Root().GetEditChildAt(i));
      if (!container || !container->IsVisible() || Root().IsInLeftOver(container)) continue;
      for (int b = 0; b < container->GetBoxCount(); ++b) {
        const RECT ink = container->GetBox(b)->m_props.m_rcInk;
        for (const RECT& rect : {ink, RECT{ink.left, ink.top, ink.right, ink.top + 1},
                                 RECT{ink.left, ink.bottom - 1, ink.right, ink.bottom}}) {
          int from = 0;
          int to = 0;
          Root().ChildrenInRect(rect, &from, &to);
          EXPECT_TRUE(from <= i && i < to) << "child " << i << " box " << b << " is not among children " << from
                                           << " to " << to << " after step " << step;
        }
      }
    }
  }

  // The view measures and places only what an edit changed, and lays out what the pass left
  // for later as the editor goes idle; then every node must stand where a layout of the whole
  // sheet from scratch puts it.
  void ExpectLayoutAsFromScratch(int step) {
    m_view.CompleteLayout();
    const std::vector<std::string> kept = layout_lines::LayoutLines(Root());
    Root().SetNeedsMeasure(TRUE);
    m_view.RecalcLayout();
    m_view.CompleteLayout();
    const std::string difference = layout_lines::FirstDifference(kept, layout_lines::LayoutLines(Root()));
    EXPECT_EQ(difference, "") << "the layout kept after step " << step << " differs from one made from scratch";
  }

  // The sheet as its file holds it, written and read back without a view: the same tree.
  void ExpectTreeAsReadBack(int step) {
    if (!CompareReopened()) return;
    const std::string path = (m_dir.path() + QStringLiteral("/state/sheet.qvp")).toStdString();
    QDir().mkpath(m_dir.path() + QStringLiteral("/state"));
    CStringW message, reason;
    ASSERT_TRUE(m_doc.WritePrintFile(path, &message, &reason)) << Utf8(reason) << Utf8(message);
    const std::unique_ptr<CEditPrint> read = m_doc.ReadPrintFile(path, FALSE);
    ASSERT_TRUE(read) << "the sheet written after step " << step << " does not read";
    const std::string difference = layout_lines::FirstDifference(node_tree_lines::NodeTreeLines(Root()),
                                                                 node_tree_lines::NodeTreeLines(*read));
    EXPECT_EQ(difference, "") << "the node tree after step " << step << " differs from its file's, session then file";
  }

  // The default fonts are the program's settings, which a whole part sized or given a font
  // changes and undo leaves: the sheet writes its line ends against them.
  static std::string DefaultFonts() {
    std::string bytes;
    for (BOOL bVertical : {TRUE, FALSE}) {
      LOGFONTA lf{};
      GetDefaultFont(&lf, bVertical);
      bytes.append(reinterpret_cast<const char*>(&lf), sizeof lf);
    }
    return bytes + std::to_string(GetDefaultHeight());
  }

  int Undoable() {
    const CUndoHistory& history = m_doc.GetHistory();
    return history.GetGroupCount() - std::max(history.GetUndoIndex(), 0);
  }

  // The start of the replay at the end: the sheet after the last change that no undo step takes
  // back (a cleared history, a change made without a record), or the earliest state an undo
  // reached since.
  void KeepStart(bool bUnrecordedChange) {
    if (!bUnrecordedChange && Undoable() >= m_nStartUndoable && m_doc.GetHistory().GetGroupCount() > 0) return;
    m_start = SheetText();
    m_nStartUndoable = Undoable();
  }

  // Undo back to the start and Redo to the end.
  void ReplayWholeHistory() {
    const std::string end = SheetText();
    const int steps = Undoable() - m_nStartUndoable;
    for (int i = 0; i < steps; ++i) m_view.OnEditUndo();
    ExpectSame(m_start, SheetText(), "undone to the start");
    for (int i = 0; i < steps; ++i) m_view.OnEditRedo();
    ExpectSame(end, SheetText(), "redone to the end");
  }

  std::mt19937 m_random;
  std::unique_ptr<CMainFrame> m_frame;
  std::string m_strNote;  // what a step of its own did, for the log
  CRandomPointsDialog m_points{m_random};
  std::string m_start;
  int m_nStartUndoable = 0;
  std::vector<std::string> m_steps;
};

TEST_P(SeededCommandsTest, SavesReopensAndReplaysWhateverTheCommands) {
  const std::vector<ACTION> actions = Actions();
  std::vector<ACTION> placeActions;
  std::copy_if(actions.begin(), actions.end(), std::back_inserter(placeActions), InsertsOrFormats);
  const int steps = StepsToRun();
  for (int step = 0; step < steps && !HasFailure(); ++step) {
    std::string line;
    bool unrecorded = false;
    const std::string defaults = DefaultFonts();
    const int roll = R(100);
    if (roll < 10) {
      m_view.OnEditUndo();
      line = "undo";
    } else if (roll < 16) {
      m_view.OnEditRedo();
      line = "redo";
    } else if (roll < 19) {
      line = "save, reopen, save";
      SaveReopenSave();
    } else if (roll < 27 && PlacesOn()) {
      line = PlaceAndInsertOrFormat(placeActions);
    } else {
      line = PlaceCaret();
      const ACTION& action = actions[size_t(R(int(actions.size())))];
      line += std::string(", ") + action.name;
      bool ran = true;
      if (action.run)
        action.run();
      else if (!(ran = Command(action.nID)))
        line += " (disabled)";
      unrecorded = ran && action.bUnrecorded;
    }
    if (!m_strNote.empty()) line += ": " + m_strNote;
    m_strNote.clear();
    m_steps.push_back(line);
    ExpectCaretInSheet(step);
    ExpectDistinctNumbers(step);
    ExpectBareBreaks(step);
    ExpectOnePointsNodeAPart(step);
    ExpectNoNestedFloats(step);
    ExpectChildrenFoundByTheirInk(step);
    ExpectLayoutAsFromScratch(step);
    ExpectTreeAsReadBack(step);
    KeepStart(unrecorded || DefaultFonts() != defaults);
  }
  if (!HasFailure()) SaveReopenSave();
  // The name field being edited is left first, as a step of its own.
  if (m_view.GetInteractionMode() == VIEWMODE_KIMEIRAN) m_view.OnEditKimeiran();
  if (!HasFailure()) ReplayWholeHistory();
  if (HasFailure()) {
    std::ostringstream log;
    for (size_t i = 0; i < m_steps.size(); ++i) log << i << ": " << m_steps[i] << "\n";
    ADD_FAILURE() << "seed " << GetParam().seed << (GetParam().bVertical ? " vertical" : " horizontal")
                  << ", the steps:\n"
                  << log.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededCommandsTest, ::testing::ValuesIn(RunsToMake()), RunName);

}  // namespace
