#pragma once
// A sheet's stylesheet reads each run of a part by its position, select="sp[12]" or
// "kasen[3]/sp[2]". libxml2 walks the context's children up to that position on every read,
// so a part of n runs costs n^2. Such selects become a call of a function that finds the same
// child through an index of each parent's children, built on the first read under that parent.

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include <string>
#include <unordered_map>
#include <vector>

class CChildStepIndex {
 public:
  // Rewrites in place the select of every xsl:value-of and xsl:copy-of made only of unprefixed
  // child steps, each with one position written without leading zeros. Throws CDomException
  // when memory runs out part way.
  static void RewriteSelects(xmlDoc* style);

  // Serves the rewritten selects of `context`, which transforms `source`, while the index lives.
  CChildStepIndex(xsltTransformContext* context, xmlDoc* source);
  ~CChildStepIndex();
  CChildStepIndex(const CChildStepIndex&) = delete;
  CChildStepIndex& operator=(const CChildStepIndex&) = delete;

  // The position-th (from 1) child element of `parent` named `name` in no namespace, or null.
  xmlNode* Find(xmlNode* parent, const std::string& name, double position);

 private:
  using BY_NAME = std::unordered_map<std::string, std::vector<xmlNode*>>;

  xsltTransformContext* m_pContext;
  xmlDoc* m_pSource;
  std::unordered_map<const xmlNode*, BY_NAME> m_children;
};
