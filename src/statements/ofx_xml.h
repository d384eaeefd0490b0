// OFX 2.x files: an XML document, read into the same element tree as the SGML files.
#pragma once

#include "statements/ofx_tree.h"
#include "statements/xml_document.h"

namespace fernbook::statements {

// Every element with its name in upper case; an element without child elements is a value
// element with its trimmed text.
OfxTree ofxTreeOf(const XmlDocument& document);

}  // namespace fernbook::statements
