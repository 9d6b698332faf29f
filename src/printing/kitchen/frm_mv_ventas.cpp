/*
 * Creates the single hidden form on first request and ties its deletion to the end of the Qt
 * application.
 */
#include "printing/kitchen/frm_mv_ventas.h"

#include <QCoreApplication>

#include <memory>

#include "platform/ui/flex_grid.h"

namespace printing {
namespace {

std::unique_ptr<FrmMvVentas>& Instancia() {
    static std::unique_ptr<FrmMvVentas> forma;
    return forma;
}

void Libera() { Instancia().reset(); }

}  // namespace

FrmMvVentas::FrmMvVentas() : MSFlexGrid3(new platform::ui::FlexGrid(this)) {
    setObjectName("FrmMvVentas");
    setWindowTitle("Form1");
    MSFlexGrid3->setObjectName("MSFlexGrid3");
}

FrmMvVentas::~FrmMvVentas() = default;

FrmMvVentas& gFrmMvVentas() {
    auto& forma = Instancia();
    if (!forma) {
        forma = std::make_unique<FrmMvVentas>();
        // A widget must not outlive the application object. This routine runs while that object is
        // being destroyed, earlier than the static pointer's own destructor.
        qAddPostRoutine(Libera);
    }
    return *forma;
}

}  // namespace printing
