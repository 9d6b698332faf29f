// The stock posting of a sale of 200 kit lines of five inputs each, one input
// drawn from two lots, in the immediate mode: the movement rows and the
// inputs discharged under their own number in the posting's transaction.
// Traced and replayed on bare sqlite3 in one transaction in the same run.
// Prints one ratio line; false when it is over its limit.
#pragma once

bool RunInputsDischargeBench();
