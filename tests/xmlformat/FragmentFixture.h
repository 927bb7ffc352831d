#pragma once
// Writes fragments of hand-built FO trees into a private folder and reads their bytes back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "model/MathMLTokenElements.h"
#include "tests/xmlformat/FoWriterFixture.h"
#include "xmlformat/FragmentWriter.h"

inline CMathMLMath* AddFragmentFormula(CQVXMLNode& parent, const char16_t* text) {
  auto* math = Add<CMathMLMath>(*Add<CFoInstreamForeignObject>(parent));
  auto* mi = new CMathMLToken(XE_MI);
  mi->SetText(CStringW(text));
  math->AppendChild(mi);
  return math;
}

// The file's bytes; empty when there is none.
inline std::string FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::string();
  return file.readAll().toStdString();
}

class FragmentTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }

  using Writer = int (*)(CFoBlockContainer*, const char*, CStringW*);

  // The bytes written, empty when the write failed.
  std::string Written(Writer write, CFoBlockContainer& root, const char* name = "fragment.qvh") {
    const std::string path = PathOf(name);
    return write(&root, path.c_str(), nullptr) == 1 ? FileBytes(path) : std::string();
  }

  QTemporaryDir m_dir;
};
