// The retail window's free-code buttons: "1 &libre" clears the window and
// proposes the first free number above 1; "> 10000" the first one above
// 10000, under a notice that can cancel. With no gap both propose one more
// than the greatest numeric code ("> 10000": never 10000 or less).
#include <QPushButton>

#include "database/db_dll.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/vb/resume.h"

namespace items::ventana {

void FrmMA_ArticulosSuper::ConectaBotonesCodigo() {
    connect(cmdlibre, &QPushButton::clicked, this, [this] { cmdlibre_Click(); });
    connect(cmdBuscaHuecos, &QPushButton::clicked, this, [this] { cmdBuscaHuecos_Click(); });
}

void FrmMA_ArticulosSuper::cmdlibre_Click() {
    QWidget* campo = txtFields[0];
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] { Inicializa(); },
        [&] { EscaneaHuecos({.cota = "1", .campo = campo, .soloLibres = true, .respaldo = true}, rs); },
        [&] { database::gDBPrincipal().CierraRecordset(rs); },
        [&] { RellenaCodigo(campo); },
        [&] { campo->setFocus(); },
    });
}

void FrmMA_ArticulosSuper::cmdBuscaHuecos_Click() {
    EscaneaHuecosConCartel({.cota = "010000", .respaldo = true, .minimo = 10000}, true);
}

}  // namespace items::ventana
