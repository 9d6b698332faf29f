// The statement export to Excel: 100,000 rows of 12 columns (texts, amounts,
// dates) from the statement to the closed file, against libxlsxwriter writing
// the same cells with the same formats and workbook options from memory.
// Prints one ratio line; false when it is over its limit.
#pragma once

bool RunExcelExportBench();
