// Short command runs on a sample sheet, each followed by a save and a reopening: the session
// must hold the node tree its file reopens to, and lay it out and print it the same. A row of
// the table is a name and the steps; each runs in both writing directions, with the default
// text size at 10.5 and at 8 points.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMimeData>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "math/MathNodeTypes.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "platform/ClipboardFormats.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/xmlformat/RichSheet.h"
#include "ui/CmdUI.h"
#include "ui/FontDefaultSheet.h"
#include "ui/ModalDialog.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

// Drives the editor's view through its command handlers, key presses, clipboard and dialogs, then
// checks that the sheet left in memory equals the one read back from its saved file. The fixture
// opens the rich sample in SetUp and offers helpers that place the caret, select nodes and run
// commands; a row's lambda strings these together on the fixture. The view, its caret and the
// clipboard are shared state, so the order of the steps within a row matters. The test body runs
// the steps, updates the view and expects an empty difference. A separate test at the end looks at
// the pixels of a printed page.
class SessionMatchesReopenedTest;

struct SESSION_CASE {
  // Becomes part of the generated test name, where GoogleTest accepts letters, digits and
  // underscores and wants each name to be unique.
  const char* name;
  // Takes the fixture by reference, which is why the class is declared ahead of this struct. A
  // fatal assertion in the steps leaves the lambda and not the test body, so the comparison still
  // runs after it.
  std::function<void(SessionMatchesReopenedTest&)> steps;
};

using SESSION_PARAM = std::tuple<SESSION_CASE, bool, int>;  // case, vertical, default height

// The using declarations below make fixture members public, because the rows are lambdas outside
// the class and could not reach protected ones. The parameter comes in through WithParamInterface
// since ViewFixture already brings the Test base.
class SessionMatchesReopenedTest : public ViewFixture, public ::testing::WithParamInterface<SESSION_PARAM> {
 public:
  using ViewFixture::Key;
  using ViewFixture::FirstOfType;
  using ViewFixture::m_view;
  using ViewFixture::Part;
  using ViewFixture::Select;
  using ViewFixture::Root;
  using ViewFixture::TypeKeys;

  // The rich sample sheet through a file, as a user opens one, with the default formats the
  // editor starts with on a first start.
  void SetUp() override {
    const bool bVertical = std::get<1>(GetParam());
    m_settings.LoadProfile(CProfile(m_dir.filePath(QStringLiteral("QR70.ini"))), CRect(0, 0, 1024, 768));
    // A fatal failure inside OpenRichSample returns from that function alone. The wrapper ends
    // SetUp as well, so that the view is not shown and updated without its sheet.
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(bVertical));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    // Set once the sheet is open and the view has had its initial update, so the size of the case
    // is in force when the steps begin.
    SetDefaultHeight(std::get<2>(GetParam()));
  }

  // Clears the selection first, so that one left by an earlier step does not become the target of
  // the next command. The part may be any node with a place for the caret inside it: a row also
  // passes an underline to get into its text.
  void CaretAtStartOf(CEditNode* part) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(part->GetFirstCaretDescendant());
  }
  // The part has to be a CEditContainer that holds a line break, as the cast and the lookup are
  // used unchecked.
  void CaretAtFirstLineEndOf(CEditNode* part) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(dynamic_cast<CEditContainer*>(part)->GetFirstLineBreak());
  }
  // The node before the part's first line end, the points node passed over.
  void CaretBeforePointsOf(CEditNode* part) {
    CQVXMLNode* node = dynamic_cast<CEditContainer*>(part)->GetFirstLineBreak()->GetPrevSibling();
    // With children A, B, points, line end, the step back from the line end lands on the points
    // node, and this second step puts the caret on B. Without a points node the caret goes on the
    // node right before the line end.
    if (node && node->m_nType == NTYPE_EDITHAITEN) node = node->GetPrevSibling();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(dynamic_cast<CEditNode*>(node));
  }
  void Press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) Key(key, modifiers);
  }
  // How much forty presses select depends on the writing direction: Down goes from line to line in
  // horizontal writing, but along the line in vertical writing.
  void SelectPart(CEditNode* part) {
    CaretAtStartOf(part);
    Press(Qt::Key_Down, 40, Qt::ShiftModifier);
  }
  // Runs the command as a menu does; a row whose command is not offered fails.
  void Command(UINT nID) {
    // Asks the command's update handler first and runs the command only when that leaves it
    // enabled. A disabled command fails with its number in the message and returns from here,
    // while the caller's remaining steps still run.
    CViewCommands commands(&m_view);
    CCmdUI ui(nID);
    ui.DoUpdate(&commands);
    ASSERT_TRUE(ui.m_bEnabled) << nID;
    commands.OnCmdMsg(nID, CN_COMMAND, nullptr);
    // Calls the command queued for the view are dropped, not run, so that none of them comes in
    // between later steps when events are next processed.
    QCoreApplication::removePostedEvents(&m_view, QEvent::MetaCall);
  }
  // A page break before the second part, with its mark selected.
  void SelectPageBreakMark() {
    CaretAtStartOf(Part(1));
    m_view.OnInsertPageBreak();
    // The break takes the number of the part it was put before, so Part(1) is now the page break
    // and the question has become Part(2). The mark is the break's first child.
    CEditNode* mark = Part(1)->GetEditChildAt(0);
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(mark);
    // Caret and anchor on the same node select that node alone.
    m_view.GetCaret().m_pAnchor = mark;
  }
  // The picture at the end of the first part's text.
  void SelectPicture() {
    CEditNode* picture = FirstOfType(Part(0), NTYPE_EDITGRAPHIC);
    Select(picture, picture);
  }
  // The picture copied and pasted at the start of the second part, where it floats.
  void PastePictureIntoSecondPart() {
    SelectPicture();
    // The clipboard still holds the picture when this helper returns.
    // PicturePastedOverAFloatsPicture relies on that and pastes it again without a copy of its
    // own.
    m_view.OnEditCopy();
    CaretAtStartOf(Part(1));
    m_view.OnEditPaste();
  }
  // A picture float inserted before the "A" of the first part's text, which it splits; the
  // caret then on the line end before the float.
  void CaretBeforeAFloatPicture() {
    // Searches the direct children alone, so an "A" inside an underline or a formula is not taken,
    // and keeps the first match.
    CEditNode* letter = nullptr;
    for (CQVXMLNode* child : Part(0)->m_arrChildren)
      if (auto* node = dynamic_cast<CEditNode*>(child); node && node->m_strText == CStringW(u"A") && !letter) letter = node;
    ASSERT_TRUE(letter);
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(letter);
    // The insert command takes no path as an argument, so the file has to be set here before it
    // runs.
    m_messages.m_openPath = (m_dir.path() + QStringLiteral("/source.png")).toStdString();
    m_view.OnInsertFloatImage();
    CEditNode* frame = FirstOfType(Part(0), NTYPE_EDITFLOAT);
    ASSERT_TRUE(frame);
    m_view.GetCaret().ClearSelection();
    // The node before the float is the line end made by the split, so a Delete from here or typing
    // over it joins the two lines.
    m_view.SetCaretNode(dynamic_cast<CEditNode*>(frame->GetPrevSibling()));
  }
  // The first part's points shown, with a total, as the points command shows them; null when
  // the part has none.
  CEditHaiten* ShowFirstPartsPoints() {
    // Sets the fields straight on the node, which makes no undo step. The flag in the points data
    // and the node's own hidden flag must agree, and the caret stop lets a row put the caret on
    // the points.
    auto* points = dynamic_cast<CEditHaiten*>(FirstOfType(Part(0), NTYPE_EDITHAITEN));
    if (!points) return nullptr;
    points->m_haiten.m_nTotal = 10;
    points->m_haiten.m_bVisible = 1;
    points->m_bHidden = 0;
    points->m_bCaretStop = 1;
    return points;
  }

  // The font dialog over the selection, the face of the default text chosen in it.
  void FontWithDefaultFace(const char16_t* face) {
    // Has to exist before the command, because the modal dialog runs inside OnFormatFont and is
    // answered from this callback. The cast to a reference throws if some other dialog comes up.
    CScriptedDialogs script([face](CModalDialog& dialog) {
      QComboBox* faces = dynamic_cast<CFontDefaultSheet&>(dialog).GetFaceList(CFontDefaultSheet::RowDefault);
      // The face must be in the list: findText gives -1 for an unknown one, and the box would then
      // have no current item.
      faces->setCurrentIndex(faces->findText(QString::fromUtf16(face)));
      dialog.PressOK();
    });
    m_view.OnFormatFont();
    // Exactly one run is expected, so a command that never opened the dialog fails here instead of
    // passing with the font unchanged.
    ASSERT_EQ(script.m_nRuns, 1);
  }
  // The character made a kanbun block; the block's kanji, where the command leaves the caret.
  CEditNode* NewKanbunBlockOf(CEditNode* character) {
    // For vertical writing, where the command is offered; the rows that come here return early on
    // a horizontal sheet. The result is read from the caret, so it must be taken before anything
    // moves the caret.
    Select(character, character);
    Command(ID_KUNTEN_FRAME_SETTING);
    return m_view.GetCaret().m_pCaretNode;
  }
  // The node copied, then pasted over the kanji of a kanbun block made of the character.
  void PastedOverTheKanjiOfANewBlock(CEditNode* copied, CEditNode* character) {
    // The copy comes first, since selecting another node afterwards would move the caret off the
    // new kanji. Both nodes are found by the caller before the block exists, so a change in child
    // positions does not matter.
    Select(copied, copied);
    m_view.OnEditCopy();
    CEditNode* kanji = NewKanbunBlockOf(character);
    Select(kanji, kanji);
    m_view.OnEditPaste();
  }

  // Children of the first part of the rich sample in the other writing direction, copied there
  // and pasted at the start of this sheet's second part.
  void PasteFromTheOtherDirection(const PICK& pick, const std::function<void(CVorelView&)>& prepare = {}) {
    // The pick function names the first and last node to copy from the other sheet's part, and
    // prepare may change that sheet. A fatal failure in the copy stops here, before whatever an
    // earlier step left on the clipboard is pasted.
    ASSERT_NO_FATAL_FAILURE(CopyFromTheOtherDirection(pick, prepare));
    CaretAtStartOf(Part(1));
    m_view.OnEditPaste();
  }
};

// Parts are looked up by number again after an insertion, because a part added in front shifts the
// numbers behind it. A node pointer is kept over a command only where the row counts on that node
// surviving.
const SESSION_CASE kCases[] = {
    {"InsertMajor", [](SessionMatchesReopenedTest& t) { t.m_view.OnInsertMajorQuestion(); }},
    {"InsertMajorThrice",
     [](SessionMatchesReopenedTest& t) {
       // Nothing moves the caret in between, so the second and third question go in from where the
       // one before left it.
       for (int i = 0; i < 3; ++i) t.m_view.OnInsertMajorQuestion();
     }},
    {"InsertMinor",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnInsertMinorQuestion();
       t.m_view.OnInsertMinorQuestion();
     }},
    {"InsertMajorThenUndoAndRedo",
     [](SessionMatchesReopenedTest& t) {
       t.m_view.OnInsertMajorQuestion();
       t.m_view.OnEditUndo();
       t.m_view.OnEditRedo();
     }},
    {"SelectToLineEndAndDeleteOnward",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_End, 1, Qt::ShiftModifier);
       // The first Delete takes the selection, and the other five go on from there one at a time.
       t.Press(Qt::Key_Delete, 6);
     }},
    {"DeleteOnwardBeforeThePoints",
     [](SessionMatchesReopenedTest& t) {
       t.CaretBeforePointsOf(t.Part(0));
       // The caret stands on the last node before the points, so the first Delete takes that node
       // and the later ones come up against the points and the line end.
       t.Press(Qt::Key_Delete, 3);
     }},
    {"BackspaceFromTheLineEnd",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtFirstLineEndOf(t.Part(0));
       t.Press(Qt::Key_Backspace, 3);
     }},
    {"SelectWholePartAndDelete",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_Down, 40, Qt::ShiftModifier);
       // The second press works on whatever the part is left with once its selected content is
       // gone.
       t.Press(Qt::Key_Delete, 2);
     }},
    {"InsertPageBreak",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(1));
       t.m_view.OnInsertPageBreak();
     }},
    {"InsertTextBox",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnInsertTextBox();
     }},
    {"CondensedOverALineEnd",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_Down, 40, Qt::ShiftModifier);
       t.m_view.OnFormatCondensed();
     }},
    {"ItalicOverALineEnd",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_End, 1, Qt::ShiftModifier);
       // Shift+End stops at the line end. In horizontal writing this extra step takes the
       // selection over it; in vertical writing Right goes across the lines instead.
       t.Press(Qt::Key_Right, 1, Qt::ShiftModifier);
       t.m_view.OnFormatItalic();
     }},
    {"UnderlineOverEveryKind",
     [](SessionMatchesReopenedTest& t) {
       t.SelectPart(t.Part(0));
       t.Command(ID_UNDERLINE_DOTTED);
     }},
    {"NumberedUnderlineOverAPictureAndANumberedUnderline",
     [](SessionMatchesReopenedTest& t) {
       t.Select(t.FirstOfType(t.Part(0), NTYPE_EDITKASEN), t.FirstOfType(t.Part(0), NTYPE_EDITGRAPHIC));
       t.Command(ID_INSERT_KASEN_RENBAN);
     }},
    {"KanbunBlockOfASuperscript",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* kanji = t.Part(0)->GetFirstCaretDescendant();
       t.Select(kanji, kanji);
       t.Command(ID_FORMAT_SUPERSCRIPT);
       // Selects the node found at the start again, so the row relies on the superscript command
       // changing the character in place.
       t.Select(kanji, kanji);
       if (t.m_view.GetCoordMapper()->m_bVertical) t.Command(ID_KUNTEN_FRAME_SETTING);  // kanbun is vertical
     }},
    {"KanbunBlockDeleted",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* block = t.FirstOfType(t.Part(0), NTYPE_EDITKAN);
       ASSERT_TRUE(block);
       t.Select(block, block);
       t.Command(ID_KUNTEN_FRAME_DELETE);
     }},
    {"AllKuntenErasedFromAHyphenatedBlock",
     [](SessionMatchesReopenedTest& t) {
       // A lookup by type cannot tell a hyphenated block from a plain one, so the direct children
       // are searched for the first with the flag set.
       CEditNode* block = nullptr;
       for (CQVXMLNode* child : t.Part(0)->m_arrChildren)
         if (auto* kan = dynamic_cast<CEditKan*>(child); kan && kan->m_bHyphen && !block) block = kan;
       ASSERT_TRUE(block);
       t.Select(block, block);
       t.Command(ID_ERASE_ALL_KUNTEN);
     }},
    {"ReturnMarkAndPunctuationSet",
     [](SessionMatchesReopenedTest& t) {
       auto* block = dynamic_cast<CEditKan*>(t.FirstOfType(t.Part(0), NTYPE_EDITKAN));
       ASSERT_TRUE(block);
       block->SetKaeritenText(CStringW(u"レ"), nullptr);
       block->SetPunctuationText(CStringW(u"○"), nullptr);
       block->LockParts(TRUE);  // as the kunten editing leaves a block
     }},
    {"FontOverKanbunBlocksWithMarksAndKana",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* first = t.FirstOfType(t.Part(0), NTYPE_EDITKAN);
       ASSERT_TRUE(first);
       t.Select(first, dynamic_cast<CEditNode*>(first->GetNextSibling()));
       t.FontWithDefaultFace(u"ＭＳ ゴシック");
     }},
    {"FontOverAWholePartBesideATextBoxAndAPageBreak",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnInsertTextBox();  // before the question, which is then the second part
       t.CaretAtStartOf(t.Part(1));
       t.m_view.OnInsertPageBreak();
       // By now the text box is part 0, the page break part 1 and the question part 2. Had either
       // insertion gone elsewhere, the font would be set over the wrong part.
       ASSERT_EQ(t.Part(2)->m_nType, NTYPE_EDITSENTENCE);
       t.SelectPart(t.Part(2));
       t.FontWithDefaultFace(u"ＭＳ ゴシック");
     }},
    {"FormulaPastedAfterTheDefaultFaceChanged",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* formula = t.FirstOfType(t.Part(0), NTYPE_EDITFORMULA);
       t.Select(formula, formula);
       // Copied before the face changes, so that the clipboard holds the formula as it was under
       // the old default and brings it into a sheet that has another.
       t.m_view.OnEditCopy();
       t.SelectPart(t.Part(0));
       t.FontWithDefaultFace(u"ＭＳ ゴシック");
       t.CaretAtStartOf(t.Part(1));
       t.m_view.OnEditPaste();
     }},
    {"FormatsOfAPageBreakMark",
     [](SessionMatchesReopenedTest& t) {
       t.SelectPageBreakMark();
       t.m_view.OnFormatItalic();
       t.Command(ID_TEXT_COLOR_AQUA);
     }},
    {"PasteAPageBreakMark",
     [](SessionMatchesReopenedTest& t) {
       t.SelectPageBreakMark();
       t.m_view.OnEditCopy();
       // The break went in behind the first part, so that part keeps its number.
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnEditPaste();
     }},
    {"DeleteShownPoints",
     [](SessionMatchesReopenedTest& t) {
       CEditHaiten* points = t.ShowFirstPartsPoints();
       ASSERT_TRUE(points);
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(points);
       // There is no selection, so Delete acts on the points node under the caret.
       t.Press(Qt::Key_Delete);
     }},
    {"BoldOverAnAnswer",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* answer = t.FirstOfType(t.Part(0), NTYPE_EDITCYUKAI);
       t.Select(answer, answer);
       t.m_view.OnFormatBold();
     }},
    {"AnswerMadeOverShownPoints",
     [](SessionMatchesReopenedTest& t) {
       CEditHaiten* points = t.ShowFirstPartsPoints();
       ASSERT_TRUE(points);
       t.Select(t.FirstOfType(t.Part(0), NTYPE_EDITKASEN), points);
       t.Command(ID_CONVERT_TO_CYUKAI);
     }},
    {"AnswerMadeOverThePoints",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* lineEnd = dynamic_cast<CEditContainer*>(t.Part(0))->GetFirstLineBreak();
       // Ends the range at the node right before the line end, which is where the points stand.
       // Unlike the row above, this one leaves them as the file gave them.
       t.Select(t.FirstOfType(t.Part(0), NTYPE_EDITKASEN), dynamic_cast<CEditNode*>(lineEnd->GetPrevSibling()));
       t.Command(ID_CONVERT_TO_CYUKAI);
     }},
    {"FloatPastedInsideALine",
     [](SessionMatchesReopenedTest& t) {
       t.PastePictureIntoSecondPart();
       CEditNode* frame = t.FirstOfType(t.Part(1), NTYPE_EDITFLOAT);
       ASSERT_TRUE(frame);
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(frame);
       t.m_view.GetCaret().m_pAnchor = frame;
       // Puts the frame itself on the clipboard, in place of the bare picture that the helper left
       // there.
       t.m_view.OnEditCut();
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_Right, 2);
       t.m_view.OnEditPaste();
     }},
    {"CutOfAFloatsWholeContent",
     [](SessionMatchesReopenedTest& t) {
       t.PastePictureIntoSecondPart();
       CEditNode* frame = t.FirstOfType(t.Part(1), NTYPE_EDITFLOAT);
       ASSERT_TRUE(frame);
       // Child 0 of the frame is the picture. The frame is not selected, so the cut empties the
       // float instead of removing it.
       t.Select(frame->GetEditChildAt(0), frame->GetEditChildAt(0));
       t.m_view.OnEditCut();
     }},
    {"PicturePastedOverAFloatsPicture",
     [](SessionMatchesReopenedTest& t) {
       t.PastePictureIntoSecondPart();
       CEditNode* frame = t.FirstOfType(t.Part(1), NTYPE_EDITFLOAT);
       ASSERT_TRUE(frame);
       t.Select(frame->GetEditChildAt(0), frame->GetEditChildAt(0));
       t.m_view.OnEditPaste();
     }},
    {"FloatPictureJoinedIntoTheLineBefore",
     [](SessionMatchesReopenedTest& t) {
       t.CaretBeforeAFloatPicture();
       t.Press(Qt::Key_Delete);
     }},
    {"FloatPictureJoinedByTypingOverTheLineEndBefore",
     [](SessionMatchesReopenedTest& t) {
       t.CaretBeforeAFloatPicture();
       // Onward along the line: down in vertical writing.
       t.Press(t.m_view.GetCoordMapper()->m_bVertical ? Qt::Key_Down : Qt::Key_Right, 1, Qt::ShiftModifier);
       // The selection is the line end alone, so the typed letter replaces it and the join comes
       // from typing instead of from Delete.
       t.TypeKeys(QStringLiteral("x"));
     }},
    {"FormulaCharacterPastedIntoTextAndANumberedUnderline",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* letter = t.FirstOfType(t.Part(0), NTYPE_EDITMATHCHAR);
       t.Select(letter, letter);
       t.m_view.OnEditCopy();
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnEditPaste();
       // One copy serves both pastes: the first goes into plain text, this one inside the
       // underline.
       t.CaretAtStartOf(t.FirstOfType(t.Part(0), NTYPE_EDITKASEN));
       t.m_view.OnEditPaste();
     }},
    {"CharacterOfTextPastedIntoAFormulaWithWhatTheFileDropsOfIt",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* letter = t.Part(0)->GetEditChildAt(0);
       // Each command is given a fresh selection of the same character. The casts give the braced
       // list a single element type, without which it could not be looped over.
       for (UINT nID : {UINT(ID_FORMAT_SUBSCRIPT), UINT(ID_STRIKEOUT_DOUBLE), UINT(ID_HATCH_VERTICAL)}) {
         t.Select(letter, letter);
         t.Command(nID);
       }
       t.Select(letter, letter);
       t.m_view.OnEditCopy();
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(t.FirstOfType(t.Part(0), NTYPE_EDITMATHCHAR));
       t.m_view.OnEditPaste();
     }},
    {"FormulaHoldingAnAnswerConvertedToAnAnswer",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* formula = t.FirstOfType(t.Part(0), NTYPE_EDITFORMULA);
       ASSERT_TRUE(formula);
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(t.FirstOfType(formula, NTYPE_EDITMATHCHAR));
       t.m_view.OnInsertCyukai();
       // Looks inside the same formula node, so the row cannot go on to convert a formula that
       // holds no answer and seem to cover the nested case.
       ASSERT_TRUE(t.FirstOfType(formula, NTYPE_EDITMATHCYUKAI));
       t.Select(formula, formula);
       t.m_view.OnConvertToCyukai();
     }},
    {"FontOverAFormulaWithAnAnswerInAScript",
     [](SessionMatchesReopenedTest& t) {
       // An answer put before the exponent, in the element's script slot.
       CEditNode* element = t.FirstOfType(t.Part(0), NTYPE_EDITSUPER);
       // Child 2 is used below, so the element must have at least three children.
       ASSERT_TRUE(element && element->GetChildCount() > 2);
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(element->GetEditChildAt(2));
       t.m_view.OnInsertCyukai();
       ASSERT_TRUE(t.FirstOfType(element, NTYPE_EDITMATHCYUKAI));
       // Climbs from the element, so the formula selected is the one that holds the new answer and
       // not just the first in the part.
       auto* formula = dynamic_cast<CEditNode*>(element->FindAncestor(NTYPE_EDITFORMULA, FALSE));
       t.Select(formula, formula);
       // Presses OK with nothing chosen, so the row shows what accepting the dialog unchanged does
       // to the formula.
       CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressOK(); });
       t.m_view.OnFormatFont();
       ASSERT_EQ(script.m_nRuns, 1);
     }},
    {"QuestionNumberHiddenByItsPartConvertedToAnAnswer",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(1));
       t.Command(ID_INSERT_DMONNO);
       // The number's hidden flag is checked next, so the view is brought up to date with the
       // insertion before that.
       t.m_view.OnUpdate(nullptr, 0, nullptr);
       auto* number = dynamic_cast<CEditNode*>(t.Part(1)->FindDescendantByMask(NT_QUESTIONNUMBER));
       ASSERT_TRUE(number && number->m_bHidden);
       t.Select(number, number);
       t.Command(ID_CONVERT_TO_CYUKAI);
     }},
    {"PictureOfAFloatInAnAnswerDeleted",
     [](SessionMatchesReopenedTest& t) {
       t.CaretBeforeAFloatPicture();
       CEditNode* frame = t.FirstOfType(t.Part(0), NTYPE_EDITFLOAT);
       t.Select(frame, frame);
       t.Command(ID_CONVERT_TO_CYUKAI);
       // Looked up again, since the conversion may have put another node in the frame's place; the
       // check then makes sure that it lies inside an answer.
       frame = t.FirstOfType(t.Part(0), NTYPE_EDITFLOAT);
       ASSERT_TRUE(frame && frame->FindAncestor(NTYPE_EDITCYUKAI, FALSE));
       t.m_view.GetCaret().ClearSelection();
       // Child 1 comes right after the picture, so Backspace from there takes the picture.
       t.m_view.SetCaretNode(frame->GetEditChildAt(1));
       t.Press(Qt::Key_Backspace);
     }},
    {"TypedIntoAFormulaInTheSizeOfAFuriganaReading",
     [](SessionMatchesReopenedTest& t) {
       CEditNode* letter = t.Part(0)->GetEditChildAt(0);
       t.Select(letter, letter);
       t.Command(ID_FURIGANA);
       // A formula element after a character: the caret keeps the reading's font there.
       CEditNode* element = nullptr;
       // Walks the tree depth first, testing a child before its descendants. It runs on after a
       // match, but the first one is kept. A std::function is used so that the lambda can call
       // itself by name.
       std::function<void(CQVXMLNode*)> find = [&](CQVXMLNode* node) {
         for (CQVXMLNode* child : node->m_arrChildren) {
           CQVXMLNode* before = child->GetPrevSibling();
           // In a math node holding a character and then a superscript element, the superscript is
           // taken; were it the first child, it would have nothing before it and be passed over.
           if (!element && (node->m_nType & NT_MATH) && !(child->m_nType & NT_CHARACTER) && before &&
               before->m_nType == NTYPE_EDITMATHCHAR)
             element = dynamic_cast<CEditNode*>(child);
           find(child);
         }
       };
       find(t.Part(0));
       ASSERT_TRUE(element);
       t.m_view.SetCaretNode(element);
       t.TypeKeys(QStringLiteral("x"));
     }},
    {"KanjiPastedIntoAKanbunBlockMadeInRubyText",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       CEditNode* kanji = t.Part(0)->GetEditChildAt(0);
       t.Select(kanji, kanji);
       t.m_view.OnEditCopy();
       CEditNode* reading = t.FirstOfType(t.Part(0), NTYPE_EDITRUBYTEXT)->GetEditChildAt(0);
       t.Select(reading, reading);
       t.Command(ID_KUNTEN_FRAME_SETTING);
       // The new block's kanji, on which the command leaves the caret, replaced.
       CEditNode* blockKanji = t.m_view.GetCaret().m_pCaretNode;
       t.Select(blockKanji, blockKanji);
       t.m_view.OnEditPaste();
     }},
    {"CharacterTypedOverTheKanjiOfANewKanbunBlock",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       CEditNode* kanji = t.NewKanbunBlockOf(t.Part(0)->GetEditChildAt(0));
       t.Select(kanji, kanji);
       t.TypeKeys(QStringLiteral("字"));
     }},
    {"KanjiOfANewKanbunBlockDeleted",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       // The returned kanji is not needed, as the caret is already on it and Delete acts there.
       t.NewKanbunBlockOf(t.Part(0)->GetEditChildAt(0));
       t.Press(Qt::Key_Delete);
     }},
    {"BackspaceAfterANewKanbunBlockInRubyText",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       CEditNode* reading = t.FirstOfType(t.Part(0), NTYPE_EDITRUBYTEXT)->GetEditChildAt(0);
       t.NewKanbunBlockOf(reading);
       t.Press(Qt::Key_Backspace);
     }},
    {"FormulaCharacterPastedOverTheKanjiOfANewKanbunBlock",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       t.PastedOverTheKanjiOfANewBlock(t.FirstOfType(t.Part(0), NTYPE_EDITMATHCHAR), t.Part(0)->GetEditChildAt(0));
     }},
    {"LetterPastedOverTheKanjiOfANewKanbunBlockInRubyText",
     [](SessionMatchesReopenedTest& t) {
       if (!t.m_view.GetCoordMapper()->m_bVertical) return;  // kanbun is vertical
       CEditNode* reading = t.FirstOfType(t.Part(0), NTYPE_EDITRUBYTEXT)->GetEditChildAt(0);
       t.PastedOverTheKanjiOfANewBlock(t.Part(0)->GetEditChildAt(2), reading);
     }},
    {"FloatLineEndAndPicturePastedInsideALine",
     [](SessionMatchesReopenedTest& t) {
       // A float, a character, a line end and a picture pasted before a formula: the float goes
       // in inside the line, the line end moves the points node, and the picture's own float is
       // laid out before the picture goes into it.
       t.PastePictureIntoSecondPart();
       // These nodes come from two parts and stand in an order of their own, so no single
       // selection could copy them. The archive is therefore stored by hand and put on the
       // clipboard in the editor's node list format.
       const std::vector<CEditNode*> nodes = {t.FirstOfType(t.Part(1), NTYPE_EDITFLOAT), t.Part(0)->GetEditChildAt(0),
                                              dynamic_cast<CEditContainer*>(t.Part(0))->GetFirstLineBreak(),
                                              t.FirstOfType(t.Part(0), NTYPE_EDITGRAPHIC)};
       ASSERT_TRUE(nodes[0] && nodes[3]);
       const Bytes bytes = CNodeListArchive::Store(nodes);
       // Not deleted here: the clipboard takes ownership in setMimeData. The byte array below
       // makes its own copy, so the stored bytes need not outlive this row.
       auto* data = new QMimeData;
       data->setData(QString::fromLatin1(kClipboardNodeListFormat),
                     QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
       QGuiApplication::clipboard()->setMimeData(data);
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(t.FirstOfType(t.Part(0), NTYPE_EDITFORMULA));
       t.m_view.OnEditPaste();
     }},
    {"PasteTextAndLineEndFromTheOtherDirection",
     [](SessionMatchesReopenedTest& t) {
       t.PasteFromTheOtherDirection([](CEditNode* part) { return std::pair{part->GetEditChildAt(0), part->GetEditChildAt(5)}; });
     }},
    {"TextFromAnotherProgramPasted",
     [](SessionMatchesReopenedTest& t) {
       // Replaces the clipboard with plain text, so there is no node list for the paste to use.
       // The newline makes it span two lines.
       QGuiApplication::clipboard()->setText(QStringLiteral("春は\nあけぼの"));
       t.m_view.GetCaret().ClearSelection();
       t.m_view.SetCaretNode(t.Part(0)->GetEditChildAt(0));
       // The caret's font unturned, as a formula beside it gives it: typing lays text anew.
       LOGFONTA& typing = t.m_view.GetCaret().m_lfNew;
       // The reference writes into the caret's own font, so the change is in force for the paste
       // that follows.
       typing.lfEscapement = typing.lfOrientation = 0;
       t.m_view.OnEditPaste();
     }},
    {"PastePictureFromTheOtherDirection",
     [](SessionMatchesReopenedTest& t) {
       t.PasteFromTheOtherDirection([](CEditNode* part) {
         CEditNode* picture = SessionMatchesReopenedTest::FirstOfType(part, NTYPE_EDITGRAPHIC);
         return std::pair{picture, picture};
       });
     }},
    {"PasteWholePartFromTheOtherDirection",
     [](SessionMatchesReopenedTest& t) {
       t.PasteFromTheOtherDirection([](CEditNode* part) {
         // Stops one short of the last child: of ten children, 0 to 8 are copied and child 9 is
         // left out.
         return std::pair{part->GetEditChildAt(0), part->GetEditChildAt(part->GetChildCount() - 2)};
       });
     }},
    {"PasteNumberedTextFromTheOtherDirection",
     [](SessionMatchesReopenedTest& t) {
       t.PasteFromTheOtherDirection(
           [](CEditNode* part) { return std::pair{part->GetEditChildAt(0), part->GetEditChildAt(3)}; },
           [](CVorelView& view) {
             // The view passed in belongs to the other sheet, so its first part is reached through
             // that view's document and not through the fixture's Part.
             view.SetCaretNode(view.GetDocument()->GetPrint()->GetEditChildAt(0)->GetFirstCaretDescendant());
             view.OnInsertDmonno();
             view.OnUpdate(nullptr, 0, nullptr);
           });
     }},
    {"PastedFloatUndone",
     [](SessionMatchesReopenedTest& t) {
       t.PastePictureIntoSecondPart();
       t.m_view.OnEditUndo();
     }},
};

// Gives names such as InsertMajorVertical371. Direction and size are both needed to keep the four
// tests of a row apart.
std::string CaseName(const ::testing::TestParamInfo<SESSION_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vertical" : "Horizontal") +
         std::to_string(std::get<2>(info.param));
}

}  // namespace

TEST_P(SessionMatchesReopenedTest, HoldsWhatItsFileReopensTo) {
  std::get<0>(GetParam()).steps(*this);
  // Brings the view up to date with the last step, as the comparison covers layout and printing as
  // well as the nodes.
  m_view.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("saved")), "");
}

// Two directions and two sizes make four tests of each row. The sizes are in hundredths of a
// millimetre: 8 points are 8 * 2540 / 72 = 282.2, and 10.5 points come to 370.4, close to 371.
INSTANTIATE_TEST_SUITE_P(Cases, SessionMatchesReopenedTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool(), ::testing::Values(371, 282)),
                         CaseName);

// A vertical sheet prints on turned paper, its text beginning at the right edge: the page is
// drawn whole, so that the comparisons see all that prints.
class PrintedPageTest : public ViewFixture {};

TEST_F(PrintedPageTest, VerticalPageIsDrawnTurnedWithItsTextAtTheRight) {
  MakeSheet(true, 2);
  const QImage page = CReopenedSheet::PrintedPage(Root(), m_view, 1);
  EXPECT_GT(page.width(), page.height());
  // 8700 hundredths of a millimetre give 8700 * 72 / 2540 = 246.6, which MulDiv rounds to 247
  // pixels.
  const int strip = MulDiv(8700, 72, 2540);  // the right 87 mm at 72 dots per inch
  // Counts the pixels in the strip that are not pure white. The column start is held at 0 for a
  // page narrower than the strip, and a blank strip leaves the count at 0 and fails.
  int ink = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = std::max(0, page.width() - strip); x < page.width(); ++x) ink += page.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 0);
}
