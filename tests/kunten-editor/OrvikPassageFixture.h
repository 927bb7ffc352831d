/*
 * Builds a small known passage in the view and lets tests select in it, run commands on it and
 * compare its bytes. Build replaces the passage and records its nodes by slot, so a test can still
 * reach a node after an edit has moved it. Commands go straight to the view's kunten handler, and
 * Undo replays the last history group through UndoLastGroup.
 */
#pragma once
// The kunten view with a host and scripted messages over a passage of a character, a ruby,
// two kanbun blocks, a character and the line end.

#include <QAction>

#include "elements/EditOkurigana.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/EditCR.h"
#include "tests/kunten-editor/OrvikUndo.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "tests/kunten-editor/TestViewHost.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/CmdUI.h"

// A passage of a character, a ruby, two kanbun blocks, a character and the line end.
class OrvikPassageFixture : public OrvikViewFixture {
 public:
  // Slots are not child indexes: RubyChar sits inside the ruby, so Block0 is slot 3 but child 2.
  // Node takes a slot, Select takes child indexes.
  enum Slot { Char0, Ruby, RubyChar, Block0, Block1, Char1, FinalEnd, SlotCount };

  void SetUp() override {
    OrvikViewFixture::SetUp();
    Show(QSize(300, 400), false);
    Build();
    m_view.SetHost(&m_host);
    m_view.SetMessageService(&m_messages);
  }
  // The passage anew, with an empty history.
  void Build() {
    // History, selection and caret let go of the old nodes before DeleteAllChildren removes them.
    m_doc.GetHistory().ClearUndo({});
    Caret().ClearSelection();
    m_view.SetCaretNode(nullptr);
    CEditKanSentence& root = Root();
    root.DeleteAllChildren();
    Add(new CEditChar(u'あ'));
    auto* ruby = new CEditRuby;
    auto* base = new CEditRubyBase;
    base->AppendChild(new CEditChar(u'漢'));
    base->AppendChild(new CEditCR);
    auto* reading = new CEditRubyText;
    reading->AppendChild(new CEditChar(u'か'));
    reading->AppendChild(new CEditCR);
    ruby->AppendChild(base);
    ruby->AppendChild(reading);
    Add(ruby);
    Add(Block(u"之"));
    Add(Block(u"人"));
    Add(new CEditChar(u'い'));
    root.AppendChild(OrvikViewFixture::LineEnd());
    m_nodes[Char0] = Child(0);
    m_nodes[Ruby] = Child(1);
    m_nodes[RubyChar] = static_cast<CEditRuby*>(Child(1))->GetBase()->GetEditChildAt(0);
    m_nodes[Block0] = Child(2);
    m_nodes[Block1] = Child(3);
    m_nodes[Char1] = Child(4);
    m_nodes[FinalEnd] = Child(5);
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  void TearDown() override {
    // The host is a member of this class and is destroyed before the base class's view, so the
    // view must drop its pointer first.
    m_view.SetHost(nullptr);
    OrvikViewFixture::TearDown();
  }
  void Add(CEditNode* node) {
    node->SetLogFont(PassageFont(), nullptr);
    Root().AppendChild(node);
  }
  void SelectAll() { Select(0, ChildCount() - 1); }
  void Select(int anchor, int caret) {
    Caret().m_pAnchor = Child(anchor);
    m_view.SetCaretNode(Child(caret));
  }
  void Run(UINT nID) { ASSERT_TRUE(m_view.OnKuntenCmdMsg(nID, CN_COMMAND, nullptr)) << nID; }
  bool Checked(UINT nID) {
    // A fresh action starts unchecked, so a handler that leaves the check alone reads as false.
    QAction action;
    CCmdUI ui(nID, &action);
    m_view.OnKuntenCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui);
    return action.isChecked();
  }
  Bytes Archive() { return StoreBytes([&](CArchive& ar) { ar.WriteObject(&Root()); }); }
  void Undo() { UndoLastGroup(m_doc, m_view); }
  CEditNode* Node(int slot) { return m_nodes[slot]; }
  CEditNode* KanjiOf(int slot) { return Kanji(m_nodes[slot]); }

  CTestViewHost m_host;
  CScriptedMessages m_messages;
  CEditNode* m_nodes[SlotCount] = {};
};

