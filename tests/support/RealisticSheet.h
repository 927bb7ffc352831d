#pragma once
// A sheet as a teacher makes one, of any number of major questions: each with a question of
// four paragraphs holding ruby, a formula and a kanbun character, three minor questions and an
// answer field, and a picture in every fourth. 674 characters a major question, so that 1,483
// of them hold just under a million.

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "elements/EditGraphic.h"
#include "elements/EditKan.h"
#include "elements/EditOkurigana.h"
#include "elements/EditPrint.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "math/EditFrac.h"
#include "math/EditMath.h"
#include "math/EditMathChar.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "xmlformat/SheetReader.h"

namespace realistic_sheet {

constexpr int kParagraphLength = 60;
constexpr int kPictureEvery = 4;
constexpr char16_t kText[] =
    u"次の文章を読んで、後の問いに答えなさい。春はあけぼの。やうやう白くなりゆく山ぎは、少しあかりて、紫だちたる雲の細くたなびきたる。";

inline void AppendText(CEditNode& parent, int count) {
  const std::u16string text(kText);
  for (int i = 0; i < count; ++i) parent.AppendChild(new CEditChar(text[size_t(i) % text.size()]));
}

inline void AppendLine(CEditNode& parent, const char16_t* text) {
  for (; *text; ++text) parent.AppendChild(new CEditChar(*text));
  parent.AppendChild(new CEditCR);
}

inline CEditSentence* MakePart(int nMajor, int nMinor, int nKind, int nParagraphs) {
  auto* part = new CEditSentence;
  part->m_nKind = nKind;
  part->m_nMajor = nMajor;
  part->m_nMinor = nMinor;
  for (int p = 0; p < nParagraphs; ++p) {
    AppendText(*part, kParagraphLength);
    part->AppendChild(new CEditCR);
  }
  return part;
}

inline CEditRuby* MakeRuby() {
  auto* ruby = new CEditRuby;
  auto* base = new CEditRubyBase;
  ruby->AppendChild(base);
  AppendLine(*base, u"曙");
  auto* reading = new CEditRubyText;
  ruby->AppendChild(reading);
  AppendLine(*reading, u"あけぼの");
  return ruby;
}

inline void FillSlot(CEditNode* end, const char16_t* text) {
  for (; *text; ++text) {
    auto* ch = new CEditMathChar(*text);
    ch->SetLogFontHeight(end->m_lf->lfHeight);
    end->InsertBefore(ch);
  }
}

// The line ends that close an element's slots, in order.
inline std::vector<CEditNode*> SlotEnds(CEditNode* element) {
  std::vector<CEditNode*> ends;
  for (int i = 0; i < element->GetChildCount(); ++i)
    if (CEditNode* child = element->GetEditChildAt(i); child->m_nType & NT_LINEBREAK) ends.push_back(child);
  return ends;
}

// `depth` fractions, each in the numerator of the one before, put before the slot end, each
// with 2 below; the fractions from the outermost in.
inline std::vector<CEditNode*> NestFractions(CEditNode* end, int depth) {
  std::vector<CEditNode*> fractions;
  for (int d = 0; d < depth; ++d) {
    auto* fraction = new CEditFrac;
    fraction->SetLogFontHeight(end->m_lf->lfHeight);
    fraction->CreateSlots();
    const std::vector<CEditNode*> slotEnds = SlotEnds(fraction);
    end->InsertBefore(fraction);
    FillSlot(slotEnds[1], u"2");
    end = slotEnds[0];
    fractions.push_back(fraction);
  }
  return fractions;
}

// x + 1/2 = y
inline CEditMath* MakeFormula() {
  auto* formula = new CEditMath;
  formula->InitMath(TRUE);
  CEditNode* end = formula->GetEditChildAt(0);
  FillSlot(end, u"x+");
  auto* fraction = new CEditFrac;
  fraction->SetLogFontHeight(end->m_lf->lfHeight);
  fraction->CreateSlots();
  const std::vector<CEditNode*> slotEnds = SlotEnds(fraction);
  for (size_t slot = 0; slot < slotEnds.size(); ++slot) FillSlot(slotEnds[slot], slot == 0 ? u"1" : u"2");
  end->InsertBefore(fraction);
  FillSlot(end, u"=y");
  return formula;
}

inline CEditKan* MakeKanbun() {
  auto* kan = new CEditKan;
  CEditChar kanji(u'読');
  kan->CreatePartsFromChar(&kanji, FALSE);
  kan->SetKaeritenText(CStringW(u"二"), nullptr);
  kan->GetRightKanaBox()->InsertChild(0, new CEditChar(u'ム'));
  kan->LockParts(TRUE);
  return kan;
}

// A small picture file for the sheets to take in.
inline bool MakePictureSource(const QString& path) {
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image.save(path);
}

// The sheet on the template of the writing direction; the pictures are read from pictureSource.
inline bool BuildRealisticSheet(CEditPrint& sheet, int nMajors, BOOL bVertical, const std::string& pictureSource) {
  if (!CSheetReader().LoadDefaultPrint(&sheet, bVertical)) return false;
  sheet.DeleteAllChildren();
  CCoordMapper mapper;
  mapper.SetFromDC(nullptr, 100);
  for (int major = 1; major <= nMajors; ++major) {
    CEditSentence* question = MakePart(major, 0, CEditSentence::KindQuestion, 4);
    const int before = question->GetChildCount() - 1;
    question->InsertChild(before, MakeKanbun());
    question->InsertChild(before, MakeFormula());
    question->InsertChild(before, MakeRuby());
    if (major % kPictureEvery == 1) {
      auto* picture = new CEditGraphic;
      if (!picture->LoadFile(pictureSource, &mapper)) {
        delete picture;
        return false;
      }
      question->InsertChild(before, picture);
    }
    sheet.AppendChild(question);
    for (int minor = 1; minor <= 3; ++minor)
      sheet.AppendChild(MakePart(major, minor, CEditSentence::KindQuestion, 2));
    sheet.AppendChild(MakePart(major, 0, CEditSentence::KindAnswerField, 1));
  }
  return true;
}

}  // namespace realistic_sheet
