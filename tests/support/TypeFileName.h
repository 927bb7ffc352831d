#pragma once
// A name typed into a file dialog's name field, as a user types it. QFileDialog::selectFile
// leaves the field alone while it has the focus, which the dialog may give it first.

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

inline void TypeFileName(QFileDialog& dialog, const QString& name) {
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    field->setText(name);
  else
    dialog.selectFile(name);
}
