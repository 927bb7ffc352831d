#pragma once
// The insert-object dialog "オブジェクトの挿入": a new object of a class, or an object made from
// a file. Two sources decide what it offers. The class store says which classes are installed
// as insertable and which class an extension such as ".qvh" belongs to; FindOleServer says
// which of them this process can reach through a server link (the program registers one link
// per class it serves, tests register a fake). Only classes that both know are offered.

#include <string>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"
#include "ui/ModalDialog.h"

class CClassStore;
class CMessageService;
class COleClientItem;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CInsertObjectDlg : public CModalDialog {
  Q_OBJECT

 public:
  enum Selection { createNewItem = 0, insertFromFile = 1 };

  // Opens with "create new" chosen and the first class selected.
  CInsertObjectDlg(QWidget* pParent, CMessageService* pMessages, const CClassStore& store);

  // Fills the item with the chosen object: an empty one, or the file's bytes as its native
  // data; a hidden run of the server then gives its data, extent and picture. FALSE when the
  // file cannot be read or the server fails.
  BOOL CreateItem(COleClientItem* pItem) const;

  Selection GetSelectionType() const { return m_nSelection; }
  const std::string& GetServerClassName() const { return m_strClassName; }
  const std::string& GetPathName() const { return m_strPath; }

  QRadioButton* GetNewButton() const { return m_pNew; }
  QRadioButton* GetFileButton() const { return m_pFile; }
  QListWidget* GetClassList() const { return m_pClasses; }
  QLineEdit* GetFileEdit() const { return m_pPath; }
  QPushButton* GetBrowseButton() const { return m_pBrowse; }

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  // Class name and the name a user reads, in the store's order.
  using CLASS_ENTRY = std::pair<std::string, QString>;
  static std::vector<CLASS_ENTRY> OfferedClasses(const CClassStore& store);
  bool IsOffered(const std::string& className) const;
  std::string ClassOfFile(const std::string& path) const;
  bool TakeNewItem();
  bool TakeFile();
  void Refuse(const QString& text, QWidget* pFocus);
  void OnBrowse();
  void EnableControls();

  CMessageService* m_pMessages;
  const CClassStore& m_store;
  std::vector<CLASS_ENTRY> m_classes;
  Selection m_nSelection = createNewItem;
  std::string m_strClassName;
  std::string m_strPath;
  QRadioButton* m_pNew;
  QRadioButton* m_pFile;
  QListWidget* m_pClasses;
  QLineEdit* m_pPath;
  QPushButton* m_pBrowse;
};
