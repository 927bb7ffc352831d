#pragma once
// The attributes a node keeps from its XML element, by name. Few nodes have any (the
// characters of a sheet, by far the most, never do), so the map is made on the first one.

#include <map>
#include <memory>

#include "model/StringW.h"

class CAttributeMap {
 public:
  using MAP = std::map<CStringW, CStringW>;

  // Adds the name with an empty value when it is missing.
  CStringW& operator[](const CStringW& name);
  bool empty() const { return !m_pMap || m_pMap->empty(); }
  size_t size() const { return m_pMap ? m_pMap->size() : 0; }
  MAP::const_iterator begin() const { return Map().begin(); }
  MAP::const_iterator end() const { return Map().end(); }

 private:
  const MAP& Map() const;

  std::unique_ptr<MAP> m_pMap;
};
