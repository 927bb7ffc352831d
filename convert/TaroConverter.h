#pragma once
// Turns a sheet into the content of the new Ichitaro document: the document style (fonts,
// layout, paper, margins, page numbers, columns), every visible part in order through the node
// writer, then the name field on each page that carries one. Formulas and kanbun groups go in
// as fragment files and pictures as JPEG files, both from a private folder of the conversion;
// embedded objects go in through the clipboard, which holds the user's content again
// afterwards. Nothing escapes: a failure ends the conversion, what was written stays, and
// what was left out goes to the log.

#include <memory>

#include "convert/FragmentBuilder.h"
#include "convert/FragmentFolder.h"
#include "convert/TaroWriter.h"

class CConvertProgress;
class CEditGraphic;
class CEditPrint;

class CTaroConverter : public CTaroWriter {
 public:
  // The temporary files go into a private folder inside tempParent (the system's when empty).
  explicit CTaroConverter(CEditPrint* pSheet, const std::string& tempParent = std::string());
  ~CTaroConverter() override;

  // Every part starts from the caller's id counters.
  void Convert(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress);

 protected:
  void WriteTaroMath(const TARO_CHILD& child) override;
  int WriteTaroKanbun(const TARO_CHILD& child) override;
  void WriteTaroGraphic(const TARO_CHILD& child) override;
  void WriteTaroObject(const TARO_CHILD& child) override;
  // Dots per inch of the screen on each axis; 96 without a screen.
  virtual void GetScreenResolution(int* pX, int* pY) const;

  CFragmentFolder m_folder;
  std::unique_ptr<CFragmentBuilder> m_pBuilder;

 private:
  struct STAGE;

  void WriteDocumentStyle(COleDispatchDriver& lib);
  void WriteParts(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress, STAGE& stage);
  void WriteNameFields(COleDispatchDriver& lib, const FO_ID_COUNTERS& ids, STAGE& stage);
  static void WriteParagraphFormat(COleDispatchDriver& lib, CEditNode* pSentence);
  // The picture as a 24-bit JPEG file; no file when it cannot be converted.
  CFragmentFile WriteJpeg(const CEditGraphic& picture);
  void ZoomPicture(COleDispatchDriver& lib, LONG nFrame, const CEditGraphic& picture);

  CEditPrint* m_pSheet;
};
