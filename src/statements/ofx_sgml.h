// OFX 1.x files: a header block of KEY:VALUE lines (OFXHEADER, DATA, VERSION, ENCODING, CHARSET,
// ...), then an SGML body whose value elements need no end tags ("<TRNAMT>-12.50"). The body is
// decoded by the header's character set and read into the element tree.
#pragma once

#include <string>
#include <string_view>

#include "apperror/result.h"
#include "statements/ofx_tree.h"

namespace fernbook::statements {

struct OfxSgmlHeader {
  std::string encoding;  // ENCODING, upper case: USASCII, UTF-8
  std::string charset;   // CHARSET, upper case: 1252, ISO-8859-1, NONE
};

// The ICU name of the character set the header declares; empty when it declares none.
std::string declaredCharset(const OfxSgmlHeader& header);

// A start tag followed by text is a value element, ended by the next tag (its own end tag, when
// written, is passed over); a start tag followed by another tag opens a container, ended by its
// end tag. A container still open when an enclosing element ends was an empty value element: what
// it seemed to hold becomes its following siblings. Elements the file stops inside are marked
// not ended. Fails only for a body nested implausibly deep.
Result<OfxTree> readOfxSgml(std::string_view bytes);

}  // namespace fernbook::statements
