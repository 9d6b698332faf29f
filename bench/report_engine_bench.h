// The report engine: 5,000 staged voucher lines of a joined layout printed to
// a PDF, against bare sqlite3 reading the same rows and painting the same
// texts on QPdfWriter. Prints one ratio line; false when it is over its limit.
#pragma once

bool RunReportEngineBench();
