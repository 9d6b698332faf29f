// The report-file check: a cached form checked 1,000 times against the bare
// file calls it needs, and a changed 5 MB form copied into the cache against
// QFile::copy. Prints two ratio lines; false when one is over its limit.
#pragma once

bool RunReportFilesBench();
