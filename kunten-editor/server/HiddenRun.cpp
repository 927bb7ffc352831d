/*
 * Runs its steps in a straight line, each with its own exit code at the first failure, so the data
 * line is printed only after native data and picture are written. CObjectFiles supplies the bytes,
 * COrvikDoc turns them into a passage, and the embedded item gives extent and picture.
 */
#include "kunten-editor/server/HiddenRun.h"

#include <QString>

#include "kunten-editor/doc/KuntenText.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "kunten-editor/server/ObjectFiles.h"
#include "platform/OleServerChannel.h"

int CHiddenRun::Run(const std::string& path, std::FILE* out) {
  std::fprintf(out, "%s\n", kOleChannelHello);
  // Flushed before the file is read, so the protocol line goes out even when the object is
  // refused.
  std::fflush(out);
  CObjectFiles files;
  std::string input;
  if (!files.Open(path) || !files.ReadObject(&input)) {
    std::fprintf(stderr, "Orvik: %s\n", files.GetError().c_str());
    return kRefused;
  }
  COrvikDoc doc;
  doc.OnNewDocument();
  CStringW message;
  // Data that hold no passage are not drawn over: the container keeps what it has.
  if (!input.empty() && !doc.LoadText(input, &message)) {
    std::fprintf(stderr, "Orvik: the object's data hold no passage. %s\n", QString::fromStdU16String(message.str()).toStdString().c_str());
    return kNoPassage;
  }
  // Refused before it is drawn: the container would give up waiting for its picture.
  if (doc.GetKanSentence() && CKuntenText::CountBlocks(*doc.GetKanSentence()) > CKuntenText::kMaxBlocks) {
    std::fprintf(stderr, "Orvik: the passage has more than %d blocks.\n", CKuntenText::kMaxBlocks);
    return kTooManyBlocks;
  }
  doc.RecalcLayout(nullptr);
  std::string line;
  if (!files.WriteData(static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem()), FALSE, &line)) {
    std::fprintf(stderr, "Orvik: %s\n", files.GetError().c_str());
    return kNotWritten;
  }
  std::fprintf(out, "%s\n", line.c_str());
  // Output is buffered, so a closed pipe may show only at this flush; main ignores SIGPIPE, which
  // makes it an error here.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(stderr, "Orvik: the container has gone.\n");
    return kNotWritten;
  }
  return 0;
}
