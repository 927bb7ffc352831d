#include "convert/WordOfficeObject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTransform>

#include <algorithm>
#include <map>

#include "convert/KanbunPictures.h"
#include "convert/SavedDocumentOpener.h"
#include "convert/WordOfficeChild.h"
#include "math/EditEditMath.h"
#include "math/FormulaBitmap.h"
#include "platform/DomDocument.h"
#include "platform/DomNode.h"
#include "platform/OleDispatchException.h"

Q_DECLARE_LOGGING_CATEGORY(lcWordOffice)

namespace {

// Names get numbers from here on; lower numbers are members known only by number.
constexpr DISPID kFirstNamed = 100000;

struct MEMBER_NAMES {
  std::map<std::string, DISPID> ids;
  std::map<DISPID, std::string> names;
};

MEMBER_NAMES& Names() {
  static MEMBER_NAMES names;
  return names;
}

std::string NameOf(DISPID dispid) {
  if (dispid < kFirstNamed) return std::to_string(dispid);
  const auto it = Names().names.find(dispid);
  if (it == Names().names.end()) throw COleDispatchException(DISP_E_UNKNOWNNAME);
  return it->second;
}

// Members whose object stays the same for the object that gives it.
bool IsStable(const std::string& name) {
  static const char* const kStable[] = {"Documents", "ActiveWindow", "ActivePane", "Selection", "Font", "Shading",
                                        "Borders", "ParagraphFormat", "PageSetup", "InlineShapes"};
  for (const char* stable : kStable)
    if (name == stable) return true;
  return false;
}

const char* KindOf(WORD wFlags) {
  if (wFlags & DISPATCH_PROPERTYPUT) return "put";
  if (wFlags & DISPATCH_METHOD) return "call";
  return "get";
}

// Folded within nWidth (0.01 mm), or within the screen when it is 0.
QImage FormulaImage(const std::u16string& path, int nWidth) {
  CDomDocument fragment;
  if (!fragment.load(path)) return QImage();
  const CDomNode math = fragment.selectSingleNode(u"//*[local-name()='math']");
  if (!math) return QImage();
  CEditEditMath root;
  if (!root.ImportMathML(math)) return QImage();
  return RenderToBitmap(&root, nWidth);
}

bool IsLineMeasure(const std::string& name) {
  for (const char* measure : {"PageWidth", "PageHeight", "LeftMargin", "RightMargin", "TopMargin", "BottomMargin", "LeftIndent"})
    if (name == measure) return true;
  return false;
}

double Points(const COleVariant& value) {
  switch (value.vt) {
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_I4: return value.lVal;
    default: return 0;
  }
}

// The width of the line from the page's measures, in 0.01 mm; 0 before the page's width is set.
// A horizontal line runs across the page between its side margins, a vertical one down it between
// its top and bottom margins, in one of the page's columns of text; the paragraph's left indent
// is taken from where the line starts.
int LineWidth(const std::map<std::string, double>& measures, bool bVertical, int nColumns) {
  const auto measure = [&measures](const char* name) {
    const auto it = measures.find(name);
    return it == measures.end() ? 0.0 : it->second;
  };
  const double page = measure(bVertical ? "PageHeight" : "PageWidth");
  if (page <= 0) return 0;
  const double margins =
      bVertical ? measure("TopMargin") + measure("BottomMargin") : measure("LeftMargin") + measure("RightMargin");
  return std::max(1, int(((page - margins) / std::max(1, nColumns) - measure("LeftIndent")) * 2540 / 72));
}

// The picture's size in 96-dpi pixels, shrunk to the line's width when even folded it is wider.
QSize SizeOnLine(const QImage& image, int nLineWidth) {
  const int limit = nLineWidth * 96 / 2540;
  if (image.isNull() || nLineWidth <= 0 || image.width() <= limit) return image.size();
  return image.size().scaled(std::max(1, limit), image.height(), Qt::KeepAspectRatio);
}

// Vertical lines take a formula turned a quarter clockwise, as the sheet prints it: it reads
// down the line, and the line is no wider than the formula is high.
void TurnAlongVerticalLine(QImage* pImage, QSize* pSize) {
  *pImage = pImage->transformed(QTransform().rotate(90));
  pSize->transpose();
}

}  // namespace

std::function<void(const std::string&)>& CWordOfficeObject::Opener() {
  static std::function<void(const std::string&)> opener = [](const std::string& path) {
    CSavedDocumentOpener::Open(path);
  };
  return opener;
}

DISPID CWordOfficeObject::GetIDOfName(const std::string& name) {
  MEMBER_NAMES& names = Names();
  const auto it = names.ids.find(name);
  if (it != names.ids.end()) return it->second;
  const DISPID id = kFirstNamed + DISPID(names.ids.size());
  names.ids[name] = id;
  names.names[id] = name;
  return id;
}

COleVariant CWordOfficeObject::Invoke(DISPID dispid, WORD wFlags, const std::vector<COleVariant>& args) {
  const std::string name = NameOf(dispid);
  const bool bPut = wFlags & DISPATCH_PROPERTYPUT;
  if (bPut && !args.empty() && IsLineMeasure(name)) m_pChild->m_lineMeasures[name] = Points(args.back());
  if (bPut && !args.empty() && m_bSelection && name == "Orientation") m_pChild->m_bVertical = args.back().ToLong() == 1;
  if (!bPut && args.size() == 1 && name == "SetCount") m_pChild->m_nTextColumns = int(args[0].ToLong());
  if (m_nId == 0 && bPut && (name == "Visible" || name == "WindowState")) {
    // Showing Word means showing the saved document with the desktop's program for it.
    if (name == "Visible" && !args.empty() && args.back().ToLong() != 0 && !m_pChild->m_strSaved.empty())
      Opener()(m_pChild->m_strSaved);
    return COleVariant();
  }
  if (name == "Paste" && !bPut) return Forward(name, wFlags, PasteArguments());
  if (name == "AddOLEObject" && !bPut) return Forward(name, wFlags, OleObjectArguments(args));
  if (name == "SaveAs" && !bPut) return SaveAs(args);
  // A font is set a property at a time for every run typed: the writer waits for the child
  // once for the whole format (Flush), not once for each property.
  if (bPut && m_bFormat) {
    m_pChild->Send(RequestOf(name, wFlags, args));
    return COleVariant();
  }
  // A font's border is the same for the same side.
  const bool bBorder = m_bFormat && name == "Item" && args.size() == 1 && args[0].vt == VT_I4;
  if (!bBorder && (!args.empty() || !IsStable(name))) return Forward(name, wFlags, args);
  const auto key = std::make_pair(m_nId, bBorder ? name + " " + std::to_string(args[0].lVal) : name);
  const auto known = m_pChild->m_stable.find(key);
  if (known != m_pChild->m_stable.end()) return COleVariant(Given(known->second, name));
  COleVariant result = Forward(name, wFlags, args);
  if (const auto object = std::dynamic_pointer_cast<CWordOfficeObject>(result.pdispVal))
    m_pChild->m_stable[key] = object->m_nId;
  return result;
}

void CWordOfficeObject::Flush() { m_pChild->Flush(); }

// The font, its shading and each of its borders are character formats.
std::shared_ptr<CWordOfficeObject> CWordOfficeObject::Given(int nId, const std::string& name) const {
  const bool bFormat = name == "Font" || (m_bFormat && (name == "Shading" || name == "Borders" || name == "Item"));
  auto object = std::make_shared<CWordOfficeObject>(m_pChild, nId, bFormat);
  object->m_bSelection = name == "Selection";
  return object;
}

COleVariant CWordOfficeObject::Forward(const std::string& name, WORD wFlags, std::vector<COleVariant> args) {
  return Answer(m_pChild->Request(RequestOf(name, wFlags, args)), name);
}

QJsonObject CWordOfficeObject::RequestOf(const std::string& name, WORD wFlags,
                                         const std::vector<COleVariant>& args) const {
  QJsonArray values;
  for (const COleVariant& arg : args) values.append(ToJson(arg));
  return QJsonObject{{"o", m_nId}, {"m", QString::fromStdString(name)}, {"k", KindOf(wFlags)}, {"a", values}};
}

COleVariant CWordOfficeObject::Answer(const QJsonObject& reply, const std::string& name) {
  if (reply.contains("o")) return COleVariant(Given(reply.value("o").toInt(), name));
  if (reply.value("e").toString() == "unknown") throw COleDispatchException(DISP_E_UNKNOWNNAME);
  if (reply.contains("e"))
    throw COleDispatchException(E_FAIL, (QString::fromStdString(name) + ": " + reply.value("t").toString()).toStdU16String());
  const QJsonValue value = reply.value("v");
  if (value.isBool()) return COleVariant::Bool(value.toBool());
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (number == double(LONG(number))) return COleVariant(LONG(number));
    return COleVariant(number);
  }
  if (value.isString()) return COleVariant(value.toString().toStdU16String());
  return COleVariant();
}

QJsonValue CWordOfficeObject::ToJson(const COleVariant& value) const {
  switch (value.vt) {
    case VT_I4: return QJsonValue(int(value.lVal));
    case VT_R4: return QJsonValue(double(value.fltVal));
    case VT_R8: return QJsonValue(value.dblVal);
    case VT_BOOL: return QJsonValue(value.boolVal != 0);
    case VT_BSTR: return QJsonValue(QString::fromStdU16String(value.bstrVal));
    case VT_DISPATCH: {
      const auto object = std::dynamic_pointer_cast<CWordOfficeObject>(value.pdispVal);
      if (!object || object->m_pChild != m_pChild) throw COleDispatchException(E_FAIL, u"an object of another server");
      return QJsonObject{{"o", object->m_nId}};
    }
    default: return QJsonValue();
  }
}

// The picture as a PNG file of the child's folder, with its size in 96-dpi pixels (its own
// pixels when none is given).
std::vector<COleVariant> CWordOfficeObject::PictureArguments(const QImage& image, const char* pszPrefix, QSize size) {
  static int nNext = 0;
  const QString path = QString::fromStdString(m_pChild->GetFolder()) + QString("/%1%2.png").arg(pszPrefix).arg(++nNext);
  if (image.isNull() || !image.save(path, "PNG")) throw COleDispatchException(E_FAIL, u"the picture cannot be handed over");
  if (size.isEmpty()) size = image.size();
  return {COleVariant(path.toStdU16String()), COleVariant(LONG(size.width())), COleVariant(LONG(size.height()))};
}

std::vector<COleVariant> CWordOfficeObject::PasteArguments() {
  const QClipboard* clipboard =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
  const QImage image = clipboard ? clipboard->image() : QImage();
  if (image.isNull()) throw COleDispatchException(E_FAIL, u"no picture on the clipboard");
  return PictureArguments(image, "paste");
}

// Formulas are drawn from their MathML, kanbun groups by their server.
std::vector<COleVariant> CWordOfficeObject::OleObjectArguments(const std::vector<COleVariant>& args) {
  if (args.size() < 2 || args[0].vt != VT_BSTR || args[1].vt != VT_BSTR)
    throw COleDispatchException(CO_E_CLASSSTRING, u"class not served");
  std::vector<COleVariant> sent{args[0]};
  std::vector<COleVariant> picture;
  if (args[0].bstrVal == u"Mirel.Document") {
    const int width = LineWidth(m_pChild->m_lineMeasures, m_pChild->m_bVertical, m_pChild->m_nTextColumns);
    QImage image = FormulaImage(args[1].bstrVal, width);
    QSize size = SizeOnLine(image, width);
    if (m_pChild->m_bVertical && !image.isNull()) TurnAlongVerticalLine(&image, &size);
    picture = PictureArguments(image, "formula", size);
  } else if (args[0].bstrVal == u"Orvik.Document") {
    const KANBUN_PICTURE kanbun = CKanbunPictures::Draw(args[1].bstrVal);
    picture = PictureArguments(kanbun.image, "kanbun", kanbun.size);
  } else {
    throw COleDispatchException(CO_E_CLASSSTRING, u"class not served");
  }
  for (COleVariant& value : picture) sent.push_back(value);
  return sent;
}

// A failed save describes itself with the path; the office program's own text goes to the log.
COleVariant CWordOfficeObject::SaveAs(const std::vector<COleVariant>& args) {
  const std::u16string path = args.empty() || args[0].vt != VT_BSTR ? std::u16string() : args[0].bstrVal;
  try {
    Forward("SaveAs", DISPATCH_METHOD, args);
  } catch (const COleDispatchException& e) {
    qCWarning(lcWordOffice).noquote() << "office program could not save" << QString::fromStdU16String(path) << ":"
                                      << QString::fromStdU16String(e.m_strDescription);
    throw COleDispatchException(DISP_E_EXCEPTION, u"ファイル「" + path + u"」を保存できませんでした。");
  }
  m_pChild->m_strSaved = QString::fromStdU16String(path).toStdString();
  return COleVariant();
}
