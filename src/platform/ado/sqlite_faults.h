// Test facility: network faults simulated on embedded (SQLite) databases, so
// that tests can exercise the lost-connection paths of the program. Nothing in
// the program itself calls the setters; with no fault set the back end behaves
// as usual at the cost of one atomic read per operation.
#pragma once

#include <cstdint>
#include <string>

namespace ado::sqlite_faults {

// Breaks the link of every connection now open on `file`: their next
// operations fail as SQL Server's provider fails on a dropped link (native 11,
// state 08S01, hr::kUnspecified) and Alive() turns false, until they are closed
// and opened again. Connections opened afterwards work.
void BreakLink(const std::string& file);

// Lets `statements` more statements run inside transactions on connections of
// `file`, then breaks the link as BreakLink does just before the next one: a
// way to lose the link between two statements of a caller's transaction,
// whatever it reads before. 0 breaks it before the first statement run in a
// transaction.
void BreakLinkInTransaction(const std::string& file, int statements);

// The next `count` attempts to open `file` fail as a server that does not
// answer (native 17, state 08001, hr::kUnspecified); 0 lets openings through.
void FailOpens(const std::string& file, int count);

// Openings of `file` still to fail.
int PendingFailedOpens(const std::string& file);

// Clears every fault.
void Reset();

// ---- Used by the SQLite back end ----
// True while any fault is set.
bool Active();
// The name under which a file's faults are kept.
std::string Key(const std::string& file);
// Number of BreakLink calls so far for the key: a connection opened at an
// earlier count is broken.
uint64_t LinkBreaks(const std::string& key);
// Called by a back end before it runs a statement on the key's file: inside a
// transaction, counts down a pending BreakLinkInTransaction and breaks the
// link when it runs out.
void StatementStarting(const std::string& key, bool inTransaction);
// Consumes one pending failed opening of the key; false when none is pending.
bool TakeFailedOpen(const std::string& key);

}  // namespace ado::sqlite_faults
