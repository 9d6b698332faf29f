// UtilGeneral: the date selection and the windows' set-up calls.
#include "platform/suite/util_general.h"

#include <QWidget>

#include <optional>

#include "platform/ui/operator.h"

namespace platform::suite {

void UtilGeneral::SeleccionarFecha(std::string& fecha) const {
    std::optional<ui::CalendarDate> inicial;
    try {
        if (!ado::Value(fecha).AsText().empty()) {
            const ado::DateTime::Parts p = ado::Value(fecha).ToDate().ToParts();
            inicial = ui::CalendarDate{p.year, p.month, p.day};
        }
    } catch (const vb::Error&) {
        // Not a date: the calendar opens on today.
    }
    const std::optional<ui::CalendarDate> elegida = ui::DateBox("Seleccione la fecha", inicial);
    fecha = elegida ? ado::DateTime::FromParts(elegida->year, elegida->month, elegida->day).ToDisplay()
                    : std::string();
}

void UtilGeneral::PreparaVentana(QWidget& /*ventana*/, int /*opcion*/) const {}

void UtilGeneral::InicioAplicacion(int /*opcion*/, const ado::Value& /*adicional*/) const {}

}  // namespace platform::suite
