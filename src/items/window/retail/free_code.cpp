// The retail window's free-code buttons: "1 &libre" clears the window and
// proposes the first free number above 1; "> 10000" the first one above
// 10000, under a notice that can cancel. With no gap both propose one more
// than the greatest numeric code ("> 10000": never 10000 or less).
#include <QApplication>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/vb/resume.h"
#include "session/progress_notice.h"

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
    QWidget* campo = Campo("idarticulo");
    ado::Recordset rs;
    FinHuecos fin = FinHuecos::SinHueco;
    vb::RunStepsResumeNext({
        [&] {
            session::gCartel().CartelInicio("Buscando Numero disponible", true);
            QApplication::processEvents();
        },
        [&] {
            fin = EscaneaHuecos(
                {.cota = "010000", .campo = campo, .conCartel = true, .respaldo = true, .minimo = 10000}, rs);
        },
    });
    if (fin == FinHuecos::Cancelado) return;
    vb::RunStepsResumeNext({
        [&] { session::gCartel().CartelCerrar(); },
        [&] { database::gDBPrincipal().CierraRecordset(rs); },
        [&] { RellenaCodigo(campo); },
        [&] { campo->setFocus(); },
    });
}

}  // namespace items::ventana
