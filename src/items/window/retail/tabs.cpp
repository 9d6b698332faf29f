// The retail window's own steps on a tab change: "Datos" loads the price
// history while the bottom panel is open; "Listas" fills the two list views
// on its first visit after each clearing or load of another article; the
// prices sub-tab is filled.
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "controls/codesearch/code_search.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace {
constexpr int kTabDatos = 2;
constexpr int kTabListas = 3;
}  // namespace

void FrmMA_ArticulosSuper::PestanaElegida(int Tab) {
    if (Tab == kTabDatos) {
        if (FrmPrecios->isEnabled()) CmdPreciosHis_Click();
        return;
    }
    if (Tab != kTabListas) return;
    vb::RunStepsResumeNext({
        [&] {
            QPalette p = LblMensajeLista->palette();
            p.setColor(QPalette::Window, Qt::white);
            LblMensajeLista->setAutoFillBackground(true);
            LblMensajeLista->setPalette(p);
        },
        [&] {
            if (ListasCargadas) throw vb::ExitRoutine();
            ListasCargadas = true;
        },
        [&] { ColumnasListas(LvwCompras); },
        [&] { CargarListasPrecios(LvwCompras); },
        [&] { ColumnasListas(LvwVentas); },
        [&] { CargarListasPrecios(LvwVentas); },
    });
}

void FrmMA_ArticulosSuper::ListasDeOtroArticulo() {
    ListasCargadas = false;
    if (SSTab1 && SSTab1->currentIndex() == kTabListas) PestanaElegida(kTabListas);
}

void FrmMA_ArticulosSuper::SubpestanaPrecios() { DatosTab1(); }

void FrmMA_ArticulosSuper::OcultaBusquedasCodigo() {
    BusquedaCodigo1->setVisible(false);
    BusquedaCodigo2->setVisible(false);
}

}  // namespace items::ventana
