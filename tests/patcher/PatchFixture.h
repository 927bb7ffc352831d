#pragma once
// A temporary install folder and system configuration for runs of the patch program, with small
// programs that carry version notes, a recording message sink and carried programs in memory.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "patcher/PatchApp.h"
#include "patcher/PatchFileOps.h"
#include "patcher/PatchFiles.h"
#include "patcher/PatchMessageSink.h"

using Bytes = std::vector<unsigned char>;

// A small 64-bit ELF file whose note segment holds a GNU note and then the version note with
// the given name and value pairs; raw data stand in for the version pairs when given.
Bytes VersionedElf(const std::vector<std::string>& pairs, const std::optional<Bytes>& rawData = std::nullopt);
Bytes ProgramOfVersion(const std::string& version);

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

class CRecordingSink : public CPatchMessageSink {
 public:
  struct SHOWN {
    QString text;
    QString caption;
    Kind kind;
  };
  bool Show(const QString& text, const QString& caption, Kind kind) override {
    m_shown.push_back({text, caption, kind});
    return m_bAnswerOk;
  }
  std::vector<SHOWN> m_shown;
  bool m_bAnswerOk = true;
};

class CMemoryPatchFiles : public CPatchFiles {
 public:
  std::optional<std::span<const unsigned char>> FindResource(int nId) const override {
    auto found = m_files.find(nId);
    if (found == m_files.end()) return std::nullopt;
    return std::span<const unsigned char>(found->second);
  }
  std::map<int, Bytes> m_files;
};

class PatchFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string InstallPath(const std::string& name) const { return m_install + "/" + name; }
  // Writes the registry file with the install folder as EDITPATH, or with the raw line given.
  void DeclareFolder(const std::string& folder);
  void WriteRegistry(const std::string& lines);
  // Installs the two programs with these versions (modes 0750 and 0755).
  void Install(const std::string& qr70Version, const std::string& orvikVersion);
  int Run(const std::vector<std::string>& args = {});
  int Run(CPatchFileOps& ops, const std::vector<std::string>& args = {});
  // The texts shown, in order.
  std::vector<QString> Shown() const;
  std::vector<std::string> InstallListing() const;

  QTemporaryDir m_root;
  std::string m_install;
  std::string m_config;
  std::optional<QByteArray> m_savedConfigDirs;
  CRecordingSink m_sink;
  CMemoryPatchFiles m_files;
  Bytes m_oldQr70;
  Bytes m_oldOrvik;
};
