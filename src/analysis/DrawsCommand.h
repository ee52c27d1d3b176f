#pragma once
// The draw history for scripts: list the stored draws of the working folder's
// game, add one, import a result file. Messages and reports as text; the
// draws file is written by temporary file and rename.
#include <string>
#include <vector>

#include "analysis/DrawCheck.h"
#include "analysis/DrawImport.h"

struct Program;

// Every stored draw, newest first, one file line each. Status 0 with draws,
// 1 without; a note about lines that cannot be read goes in error.
DrawCheckOutcome ListStoredDraws(Program& p);
// words: the date, the drawn numbers, then the bonus numbers marked "+".
// Status 0 stored, 1 stored already, 2 refused.
DrawCheckOutcome AddStoredDraw(Program& p, const std::vector<std::string>& words,
                               DateOrder localeOrder);
// Reads the text from read (fileName names it in the report). Status 0 when
// new draws were stored, 1 when none was new, 2 when it could not be read.
DrawCheckOutcome ImportStoredDraws(Program& p, const std::string& fileName, const BlockSource& read,
                                   DateOrder localeOrder);

// The import's result as lines: draws found, new, refused and why.
std::string ImportReport(const DrawImportResult& result);
