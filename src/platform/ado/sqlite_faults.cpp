/*
 * Keeps a process-wide table of simulated faults, one entry per database file, which setters fill
 * and the back end's queries consume. Setters and the pending checks take a file name and pass it
 * through Key; the functions that run per statement or opening expect a finished key and look it
 * up as given. One mutex guards the table, while an atomic flag tells callers without locking
 * whether a setter has run since the last Reset.
 */
#include "platform/ado/sqlite_faults.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace ado::sqlite_faults {
namespace {

struct Fault {
    // A running count rather than a flag: a connection can compare it with the count at its
    // opening, so later connections are unaffected.
    uint64_t breaks = 0;
    int failOpens = 0;
    int statementsBeforeBreak = -1;  // -1: no break pending
    int statementsBeforeFault = -1;  // -1: no statement fault pending
    long faultNative = 0;
    std::exception_ptr interrupt;  // thrown by the statement instead of failing
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Fault> faults;
    std::atomic<bool> active{false};
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

// weakly_canonical accepts a path whose file does not exist yet; if it fails, the name is used
// exactly as spelled.
std::string Key(const std::string& file) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : p.string();
}

void BreakLink(const std::string& file) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    ++r.faults[Key(file)].breaks;
    r.active = true;
}

void BreakLinkInTransaction(const std::string& file, int statements) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.faults[Key(file)].statementsBeforeBreak = statements < 0 ? 0 : statements;
    r.active = true;
}

void StatementStarting(const std::string& key, bool inTransaction) {
    if (!inTransaction) return;
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.faults.find(key);
    if (it == r.faults.end() || it->second.statementsBeforeBreak < 0) return;
    // The post-decrement tests the old value: from 2, two statements pass, the third sees 0 and
    // breaks the link, and the resulting -1 disarms the countdown.
    if (it->second.statementsBeforeBreak-- == 0) ++it->second.breaks;
}

void FailOpens(const std::string& file, int count) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.faults[Key(file)].failOpens = count < 0 ? 0 : count;
    r.active = true;
}

int PendingFailedOpens(const std::string& file) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.faults.find(Key(file));
    return it == r.faults.end() ? 0 : it->second.failOpens;
}

void FailStatement(const std::string& file, int n, long nativeError) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    Fault& f = r.faults[Key(file)];
    f.statementsBeforeFault = n < 0 ? 0 : n;
    f.faultNative = nativeError;
    // Drops an exception left by InterruptStatement, which TakeStatementFault would otherwise
    // throw in place of this error.
    f.interrupt = nullptr;
    r.active = true;
}

void InterruptStatement(const std::string& file, int n, std::exception_ptr raised) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    Fault& f = r.faults[Key(file)];
    f.statementsBeforeFault = n < 0 ? 0 : n;
    f.faultNative = 0;
    f.interrupt = std::move(raised);
    r.active = true;
}

bool StatementFaultPending(const std::string& file) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.faults.find(Key(file));
    return it != r.faults.end() && it->second.statementsBeforeFault >= 0;
}

bool TakeStatementFault(const std::string& key, bool inTransaction, long& nativeError) {
    if (!inTransaction) return false;
    auto& r = Reg();
    std::exception_ptr interrupt;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.faults.find(key);
        if (it == r.faults.end() || it->second.statementsBeforeFault < 0) return false;
        if (it->second.statementsBeforeFault-- != 0) return false;
        nativeError = it->second.faultNative;
        // Emptying the slot here lets the exception be rethrown after the lock is released, so
        // unwinding code can call back into these functions without deadlock.
        interrupt = std::exchange(it->second.interrupt, nullptr);
    }
    if (interrupt) std::rethrow_exception(interrupt);
    return true;
}

void Reset() {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.faults.clear();
    r.active = false;
}

// Stays true after faults are used up, until Reset. Relaxed order is enough because the table
// itself is read under the mutex.
bool Active() { return Reg().active.load(std::memory_order_relaxed); }

uint64_t LinkBreaks(const std::string& key) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.faults.find(key);
    return it == r.faults.end() ? 0 : it->second.breaks;
}

bool TakeFailedOpen(const std::string& key) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.faults.find(key);
    if (it == r.faults.end() || it->second.failOpens <= 0) return false;
    --it->second.failOpens;
    return true;
}

}  // namespace ado::sqlite_faults
