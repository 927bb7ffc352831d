/*
 * Builds the programs, registry file and environment that a patch run works on, and reads back
 * what the run left. SetUp makes an install and a config folder under one temporary root, points
 * XDG_CONFIG_DIRS at the latter and puts two new programs in m_files. A test then calls Install,
 * may rewrite the registry file, and calls Run, which hands the shared sink and programs to a
 * fresh CPatchApp.
 */
#include "tests/patcher/PatchFixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

void Put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Low byte first, so Put(elf, 62, 2) appends 62 and then 0. A size above 8 would shift past the 64
// bits of value.
void Put(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Pads to a multiple of align counted from the start of out, not of data; Note relies on this by
// starting from an empty buffer.
void PutPadded(Bytes& out, const Bytes& data, size_t align) {
  out.insert(out.end(), data.begin(), data.end());
  while (out.size() % align) out.push_back(0);
}

// Both sizes are stored without padding, the name's with its final NUL. The GNU note takes 12 + 4
// + 20 = 36 bytes, so the note after it stays aligned to 4.
Bytes Note(const std::string& owner, std::uint32_t type, const Bytes& data) {
  Bytes note;
  Put32(note, std::uint32_t(owner.size() + 1));
  Put32(note, std::uint32_t(data.size()));
  Put32(note, type);
  PutPadded(note, Bytes(owner.begin(), owner.end() + 1), 4);
  PutPadded(note, data, 4);
  return note;
}

}  // namespace

Bytes VersionedElf(const std::vector<std::string>& pairs, const std::optional<Bytes>& rawData) {
  // Raw data replace the pairs even when empty. Otherwise each string keeps its NUL: FileVersion
  // and 2.10.0000 give 12 + 10 = 22 bytes, padded to 24.
  Bytes data = rawData.value_or(Bytes());
  if (!rawData)
    for (const std::string& text : pairs) data.insert(data.end(), text.c_str(), text.c_str() + text.size() + 1);
  Bytes notes = Note("GNU", 3, Bytes(20, 0xAB));
  const Bytes ours = Note("Halvern Brennowick", 1, data);
  notes.insert(notes.end(), ours.begin(), ours.end());

  Bytes elf = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0};
  elf.resize(16, 0);
  Put(elf, 2, 2);        // executable
  Put(elf, 62, 2);       // x86-64
  Put(elf, 1, 4);
  Put(elf, 0, 8);        // entry
  Put(elf, 64, 8);       // program headers
  Put(elf, 0, 8);        // no section headers
  Put(elf, 0, 4);
  Put(elf, 64, 2);
  Put(elf, 56, 2);
  Put(elf, 2, 2);        // two program headers
  Put(elf, 64, 2);
  Put(elf, 0, 2);
  Put(elf, 0, 2);
  // The 64-byte ELF header and two 56-byte program headers put the notes at 176. VersionTest
  // damages bytes at fixed offsets, so a field added above breaks its cases.
  const std::uint64_t notesAt = 64 + 2 * 56;
  Put(elf, 6, 4);        // PT_PHDR, not a note
  Put(elf, 4, 4);
  Put(elf, 64, 8);
  Put(elf, 64, 8);
  Put(elf, 64, 8);
  Put(elf, 112, 8);
  Put(elf, 112, 8);
  Put(elf, 8, 8);
  Put(elf, 4, 4);        // PT_NOTE
  Put(elf, 4, 4);
  Put(elf, notesAt, 8);
  Put(elf, notesAt, 8);
  Put(elf, notesAt, 8);
  Put(elf, notes.size(), 8);
  Put(elf, notes.size(), 8);
  Put(elf, 4, 8);
  elf.insert(elf.end(), notes.begin(), notes.end());
  // Some code after the notes, as in a real program.
  for (int i = 0; i < 300; ++i) elf.push_back(static_cast<unsigned char>(i * 7));
  return elf;
}

Bytes ProgramOfVersion(const std::string& version) { return VersionedElf({"FileVersion", version}); }

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void PatchFixture::SetUp() {
  ASSERT_TRUE(m_root.isValid());
  const std::string root = m_root.path().toStdString();
  m_install = root + "/install";
  m_config = root + "/config";
  std::filesystem::create_directories(m_install);
  std::filesystem::create_directories(m_config + "/Halvern Brennowick");
  // Left empty when the variable was not set, which TearDown must tell apart from one set to
  // nothing.
  if (qEnvironmentVariableIsSet("XDG_CONFIG_DIRS")) m_savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
  qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(m_config));
  // The Payload pair makes these bytes differ from ProgramOfVersion's even at the same version, so
  // comparing contents shows whether a file was replaced.
  m_files.m_files[201] = VersionedElf({"FileVersion", "2.10.0000", "Payload", "QR70"});
  m_files.m_files[206] = VersionedElf({"FileVersion", "1.30.0000", "Payload", "Orvik"});
  DeclareFolder(m_install);
}

void PatchFixture::TearDown() {
  if (m_savedConfigDirs)
    qputenv("XDG_CONFIG_DIRS", *m_savedConfigDirs);
  else
    qunsetenv("XDG_CONFIG_DIRS");
}

void PatchFixture::DeclareFolder(const std::string& folder) { WriteRegistry("EDITPATH=\"" + folder + "\"\n"); }

void PatchFixture::WriteRegistry(const std::string& lines) {
  std::ofstream out(m_config + "/Halvern Brennowick/QX70.ini", std::ios::trunc);
  out << "[Software\\Halvern Brennowick\\QX70\\Path]\n" << lines;
}

void PatchFixture::Install(const std::string& qr70Version, const std::string& orvikVersion) {
  m_oldQr70 = ProgramOfVersion(qr70Version);
  m_oldOrvik = ProgramOfVersion(orvikVersion);
  WriteBytes(InstallPath("QR70"), m_oldQr70);
  WriteBytes(InstallPath("Orvik"), m_oldOrvik);
  std::filesystem::permissions(InstallPath("QR70"), std::filesystem::perms(0750));
  std::filesystem::permissions(InstallPath("Orvik"), std::filesystem::perms(0755));
}

int PatchFixture::Run(const std::vector<std::string>& args) {
  CPatchFileOps ops;
  return Run(ops, args);
}

int PatchFixture::Run(CPatchFileOps& ops, const std::vector<std::string>& args) {
  // Messages pile up in m_sink over several runs; a test that indexes them must clear it between
  // runs.
  return CPatchApp(m_sink, m_files, ops).InitInstance(args);
}

std::vector<QString> PatchFixture::Shown() const {
  std::vector<QString> texts;
  for (const auto& shown : m_sink.m_shown) texts.push_back(shown.text);
  return texts;
}

std::vector<std::string> PatchFixture::InstallListing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_install)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}
