#pragma once
// An object of the Word automation model as the LibreOffice child holds it. Calls go to the
// child by member name; the application's Visible and WindowState stay here, and what only
// this process has is handed over as PNG files: the picture on the clipboard at Paste, and
// at AddOLEObject the picture of a formula fragment or of a kanbun group, which a hidden run
// of the kunten editor draws.

#include <QSize>

#include <functional>
#include <memory>
#include <string>

#include "platform/DispatchObject.h"

class CWordOfficeChild;
class QImage;
class QJsonObject;
class QJsonValue;

class CWordOfficeObject : public CDispatchObject {
 public:
  // bFormat: a character format (a font, its shading or border), whose properties are written
  // without waiting.
  CWordOfficeObject(std::shared_ptr<CWordOfficeChild> pChild, int nId, bool bFormat = false)
      : m_pChild(std::move(pChild)), m_nId(nId), m_bFormat(bFormat) {}

  DISPID GetIDOfName(const std::string& name) override;
  COleVariant Invoke(DISPID dispid, WORD wFlags, const std::vector<COleVariant>& args) override;
  void Flush() override;

  // Opens a saved document for the user when the export shows Word; tests replace it.
  static std::function<void(const std::string& path)>& Opener();

 private:
  COleVariant Forward(const std::string& name, WORD wFlags, std::vector<COleVariant> args);
  QJsonObject RequestOf(const std::string& name, WORD wFlags, const std::vector<COleVariant>& args) const;
  COleVariant Answer(const QJsonObject& reply, const std::string& name);
  QJsonValue ToJson(const COleVariant& value) const;
  std::vector<COleVariant> PictureArguments(const QImage& image, const char* pszPrefix, QSize size = QSize());
  std::vector<COleVariant> PasteArguments();
  std::vector<COleVariant> OleObjectArguments(const std::vector<COleVariant>& args);
  COleVariant SaveAs(const std::vector<COleVariant>& args);

  std::shared_ptr<CWordOfficeObject> Given(int nId, const std::string& name) const;

  std::shared_ptr<CWordOfficeChild> m_pChild;
  int m_nId;
  bool m_bFormat;
  bool m_bSelection = false;  // the insertion point
};
