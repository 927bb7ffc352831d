#pragma once
// Writers of the inline-level XSL-FO elements: inline container, inline (one run) and
// external graphic. In the sheet document content goes into data elements of the data parent,
// which the template refers to by relative paths; in a fragment it goes into the formatting
// objects themselves. FALSE when any part of the write failed.

#include "xmlformat/FoWriteContext.h"

BOOL FoWriteInlineContainer(const FO_WRITE_CONTEXT& c);
// The run's sp data element, the fo:inline's attributes and its xsl:value-of; in a fragment
// the text and the attributes of the fo:inline.
BOOL FoWriteInline(const FO_WRITE_CONTEXT& c);
// The img data element (in a fragment, the fo:external-graphic's own child) and the
// fo:external-graphic's attributes.
BOOL FoWriteExternalGraphic(const FO_WRITE_CONTEXT& c);
