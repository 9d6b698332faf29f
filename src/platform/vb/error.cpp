/*
 * Turns whatever exception a routine trapped into the number, description and source of an
 * ErrObject, by rethrowing it and choosing by type. RethrowIfUnwind comes before that in a
 * handler, so an Unwind goes on to the caller.
 */
#include "platform/vb/error.h"

#include <QCoreApplication>

#include <new>

#include "platform/ado/ado.h"
#include "platform/ado/backend.h"

namespace vb {
namespace {

// Run-time errors raised by the program itself carry the program's name, as
// the suite's Err.Source does.
std::string ProgramSource() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationName().toStdString();
    return {};
}

}  // namespace

ErrObject CurrentError(std::exception_ptr e) {
    // No exception gives number 0 and empty texts.
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const Error& err) {  // ado::Error included
        // Error and std::bad_alloc derive from std::exception, so their handlers must stand before
        // the general one.
        return {err.Number(), err.Description(), err.Source()};
    } catch (const ado::BackendError& err) {
        // Without provider errors there is no first one to take.
        if (err.errors().empty()) return {err::kInvalidProcedureCall, err.what(), ProgramSource()};
        const ado::ProviderError& first = err.errors().front();
        return {first.number, first.description, first.source};
    } catch (const std::bad_alloc&) {
        return {7, "Out of memory", ProgramSource()};
    } catch (const std::exception& ex) {
        return {err::kInvalidProcedureCall, ex.what(), ProgramSource()};
    } catch (...) {
        return {440, "Automation error", ProgramSource()};
    }
}

void RethrowIfUnwind() {
    try {
        // Needs an exception in flight; with none, a bare throw ends the program.
        throw;
    } catch (const Unwind&) {
        throw;
    } catch (...) {
    }
}

}  // namespace vb
