// Which of the banks' own statement formats a file is written in, told by its content alone:
// an OFX file (1.x SGML, 2.x XML, or the same with a financial program's extras), a QIF file,
// a CAMT.053 statement, or none of them (a CSV export, say).
#pragma once

#include <array>
#include <string_view>

#include "statements/statement.h"

namespace fernbook::statements {

// The format by how the file begins: the OFX header or root element, a QIF header line, an
// ISO 20022 document of the bank-to-customer statement message. Only the file's beginning is
// looked at, never text further in, so a CSV file whose cells mention a tag stays a CSV file.
Format recognizeFormat(std::string_view bytes);

// The import mapping's name of the format: one of kFormatNames; "" for none.
std::string_view formatName(Format format);
inline constexpr std::array kFormatNames{"ofx", "qif", "camt053"};

}  // namespace fernbook::statements
