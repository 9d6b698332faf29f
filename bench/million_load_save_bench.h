// Each item window's load and unedited save of one article with 1,000,000
// articles in the table, against the bare statements it ran: one ratio line
// per window; false when a ratio is over its limit or a run went wrong.
#pragma once

bool RunMillionLoadSaveBench();
