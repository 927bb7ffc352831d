#pragma once
// A sheet's stylesheet holds one template per part, each matching an absolute path such as
// /print/dmon[12]/mon/dai, and calls each part by the same path. libxslt tries every template
// of a name in turn, testing each path's positions, so a sheet of n parts costs n^2. Where
// every call names exactly one template's path and no node can match two templates, each
// template and its calls get a mode of their own: the same template runs for the same node.
// As only its own calls reach a template then, its match is cut to the path's last name, and
// libxslt finds it by that name and the mode without counting positions.

#include <libxml/tree.h>

// Rewrites the stylesheet document in place when the dispatch is provably the same; leaves it
// untouched otherwise. Returns whether it rewrote it; throws CDomException when memory runs out
// part way.
bool DispatchPathTemplatesByMode(xmlDoc* style);
