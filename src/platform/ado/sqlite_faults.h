// Test facility: network faults simulated on embedded (SQLite) databases, so
// that tests can exercise the lost-connection paths of the program. Nothing in
// the program itself calls the setters; with no fault set the back end behaves
// as usual at the cost of one atomic read per operation.
#pragma once

#include <cstdint>
#include <exception>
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

// The statement `n` statements from now (0: the next one) run inside a
// transaction on a connection of `file` fails as SQL Server reports the
// native error number `nativeError` (2627 a duplicate key, 547 a refused
// reference...); the ones before it run. Every statement counts, reads
// included; on the SQLite back end each statement of a batch on its own,
// through the ODBC back end each batch sent. Statements outside transactions
// neither count nor fail. One such fault per file; it is used up when it fires.
void FailStatement(const std::string& file, int n, long nativeError);

// As FailStatement, but the statement throws `raised` instead of failing: a
// way to unwind through a caller's transaction as a prompt nobody answers or
// the program's end does. Shares FailStatement's one slot per file.
void InterruptStatement(const std::string& file, int n, std::exception_ptr raised);

// True while the file's FailStatement or InterruptStatement has not fired yet.
bool StatementFaultPending(const std::string& file);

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
// Counts one statement about to run on the key's file (when inTransaction);
// true when it is the one FailStatement named, with its native number; throws
// when it is the one InterruptStatement named.
bool TakeStatementFault(const std::string& key, bool inTransaction, long& nativeError);

}  // namespace ado::sqlite_faults
