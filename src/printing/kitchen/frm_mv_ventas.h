// The sales voucher form of the suite, never shown here: it hosts the serial
// port of the order tickets and the grid the voucher totals read.
#pragma once

#include <QWidget>

#include "printing/kitchen/serial_port.h"

namespace platform::ui {
class FlexGrid;
}

namespace printing {

class FrmMvVentas : public QWidget {
    Q_OBJECT
public:
    FrmMvVentas();
    ~FrmMvVentas() override;

    MSComm MSComm1;
    platform::ui::FlexGrid* MSFlexGrid3;
};

// The one instance, made hidden on first use; it stays until the application
// object goes.
FrmMvVentas& gFrmMvVentas();

}  // namespace printing
