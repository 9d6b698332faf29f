// Entering cells of the retail window's sale grid: each entry runs the two
// queries of the competitor survey and offer panel over 1,000,000 price rows,
// against the same two statements on bare sqlite3: prints one ratio line;
// false when over the limit or when the panel did not show as it should.
#pragma once

bool RunSurveyPanelBench();
