/*
 * Creates the map on first write and lets reads fall back to a shared empty one.
 */
#include "model/AttributeMap.h"

CStringW& CAttributeMap::operator[](const CStringW& name) {
  if (!m_pMap) m_pMap = std::make_unique<MAP>();
  return (*m_pMap)[name];
}

const CAttributeMap::MAP& CAttributeMap::Map() const {
  static const MAP empty;
  return m_pMap ? *m_pMap : empty;
}
