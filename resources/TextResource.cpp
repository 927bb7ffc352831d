/*
 * Reads a Qt resource by id; an empty file still differs from a missing one.
 */
#include "resources/TextResource.h"

#include <QFile>

std::optional<QByteArray> FindTextResource(RESOURCE_ID nID) {
  QFile file(QStringLiteral(":/text/%1.txt").arg(nID));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}
