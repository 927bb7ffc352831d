#pragma once
// An object's folder with its file, the container's end of the channel and the run's output,
// for the kunten editor's runs with a window.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The lines the run wrote.
inline std::vector<std::string> Lines(std::FILE* file) {
  std::vector<std::string> lines;
  std::rewind(file);
  char line[512];
  while (std::fgets(line, sizeof line, file)) lines.emplace_back(line, std::strcspn(line, "\n"));
  return lines;
}

// An object's folder with its file, the container's end of the channel and the run's output.
class CRunPlace {
 public:
  explicit CRunPlace(const std::string& object) {
    EXPECT_TRUE(m_folder.isValid());
    QFile file(Object());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(object.data(), qint64(object.size()));
    file.close();
    EXPECT_EQ(::pipe(m_channel), 0);
    m_out = std::tmpfile();
  }
  ~CRunPlace() {
    ::close(m_channel[0]);
    ::close(m_channel[1]);
    std::fclose(m_out);
  }
  QString Object() const { return m_folder.filePath("object.qvh"); }
  QString File(const char* name) const { return m_folder.filePath(name); }
  int Input() const { return m_channel[0]; }
  void Say(const std::string& bytes) { ASSERT_EQ(::write(m_channel[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  std::FILE* Out() const { return m_out; }
  // The container goes: its end of the channel closes.
  void Leave() { ::close(std::exchange(m_channel[1], -1)); }

 private:
  QTemporaryDir m_folder;
  int m_channel[2] = {-1, -1};
  std::FILE* m_out = nullptr;
};
