/*
 * Hands out the list a test has set or, when none is set, one read afresh from Qt on every call.
 */
#include "platform/report/report_printers.h"

#include <QPrinterInfo>

namespace platform::report {
namespace {

// An empty list differs from nullopt: it stands for a station without printers.
std::optional<std::vector<ImpresoraInstalada>>& Fijadas() {
    static std::optional<std::vector<ImpresoraInstalada>> lista;
    return lista;
}

}  // namespace

std::vector<ImpresoraInstalada> ImpresorasInstaladas() {
    if (Fijadas()) return *Fijadas();
    std::vector<ImpresoraInstalada> out;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        out.push_back({p.printerName().toStdString(), std::string(), p.isDefault(), std::string()});
    return out;
}

void FijaImpresorasInstaladas(std::optional<std::vector<ImpresoraInstalada>> lista) { Fijadas() = std::move(lista); }

}  // namespace platform::report
