// The benchmark statement's rows (statement_generator.h) in the banks' own formats: an OFX 1.x
// SGML file, an OFX 2.x XML file and a CAMT.053.001.08 document, each entry with an id of its
// own, so that the readers and the import can be timed on the same rows as the CSV export.
#pragma once

#include <string>

#include "apperror/result.h"
#include "statement_generator.h"

namespace fernbook::bench {

enum class StatementFormat { kOfxSgml, kOfxXml, kCamt053 };

std::string statementText(const GeneratedRows& rows, StatementFormat format);

Result<GeneratedStatement> writeStatementAs(const std::string& path, const StatementShape& shape,
                                            StatementFormat format);

}  // namespace fernbook::bench
