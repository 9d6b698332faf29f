// The printers installed on this station, as the report engine and the
// voucher print see them: one seam over Qt's printer list.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::report {

struct ImpresoraInstalada {
    std::string nombre;          // the device name
    std::string puerto;          // the port ("" under CUPS, which gives none)
    bool predeterminada = false;
    // Set on printers a test installs: a print on them is written to this PDF.
    std::string archivoPdf;
};

// The installed printers in the system's order.
std::vector<ImpresoraInstalada> ImpresorasInstaladas();

// Replaces the list for a test (nullopt: the system's list again).
void FijaImpresorasInstaladas(std::optional<std::vector<ImpresoraInstalada>> lista);

}  // namespace platform::report
