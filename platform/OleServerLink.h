#pragma once
// How a client item reaches the server of its class.
//
// A server is a separate program registered for a class name such as "Orvik.Document". To run
// a verb the link writes the item's native data into a private temporary file (a folder of its
// own per session, never the shared temporary folder), starts the program with that file and
// keeps the session until the program ends. Whenever the server reports a change, the link
// hands the new native data, the extent (0.01 mm) and the picture (PNG) to the item with
// COleClientItem::OnServerData; activation in place, moves of the in-place window, saves and
// the end of the session reach the item through its On... calls. Everything runs on the
// user-interface thread.
//
// The channel: the container starts the program without a shell, with "/Embedding" and the
// data file, and the offscreen platform for a hidden run. Events are lines on the server's
// standard input and output; the server's first line names the protocol's version
// (kOleChannelHello), then "data <native> <cx> <cy> <picture>" names the files it wrote into
// the session's private folder (0700, checked on both sides: PrivateFolder.h), each written
// beside its name and renamed. The server
// ends when its input closes; the container waits for it with a timeout and then kills it.
// OleServerChannel.h holds the lines, OleHiddenRun.h the container's end of a hidden run.

#include <string>

#include "platform/OleTypes.h"

class COleClientItem;

class COleServerLink {
 public:
  virtual ~COleServerLink() = default;

  // Runs the verb on the item's object in the view; FALSE when the server cannot run it.
  virtual BOOL DoVerb(COleClientItem* pItem, LONG nVerb, CView* pView) = 0;
  // Ends the item's session; with OLECLOSE_SAVEIFDIRTY a changed object reports its data first.
  virtual void Close(COleClientItem* pItem, OLECLOSE dwCloseOption) = 0;
  // Forgets the item without saving: it is being deleted.
  virtual void Release(COleClientItem* pItem) = 0;
  // The OLEMISC_ bits of the class for the aspect.
  virtual DWORD GetMiscStatus(const std::string& className, DVASPECT nAspect) = 0;
  // Whether the item's object holds nothing yet.
  virtual BOOL IsBlank(const COleClientItem* pItem) = 0;
};

// The link that serves a class name; a null link removes the registration.
void RegisterOleServer(const std::string& className, COleServerLink* pLink);
// Null when no server is registered for the class.
COleServerLink* FindOleServer(const std::string& className);
