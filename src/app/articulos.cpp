#include "app/articulos.h"

#include "database/db_dll.h"
#include "items/services/redondeo.h"
#include "items/window/draft_marks.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include <memory>
#include "platform/vb/resume.h"
#include "session/startup.h"
#include "session/startup_routine.h"
#include "session/user_check.h"

namespace quendaril {

using items::ventana::FrmMA_Articulos;
using platform::text::Trim;

FrmMA_Articulos* Main() {
    using namespace session;
    FrmMA_Articulos* ventana = nullptr;
    vb::ResumeNext([] { AsignaClavesArranque(LineaComando()); });
    // Ends the program itself when the connection or the login fails.
    std::string conexion;
    VerificaConexion(false, "", conexion, 3);
    vb::ResumeNext([] { items::LeeRedondeoArticulos(); });
    // "retail" = "SI" chooses the retail window, whose start-up is not built
    // yet: the standard window opens on both configurations.

    if (!gLlamadaInterna) {
        ventana = new FrmMA_Articulos;
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    auto w = std::make_unique<FrmMA_Articulos>();
    const std::string codigo = Trim(gCodigoInicial);
    vb::RunStepsResumeNext({
        [&] { w->Form_Load(); },
        [&] { items::PonTextoControl(w->txtFields[0], codigo); },
        [&] {
            w->pLlamadaInterna = gLlamadaInterna;
            w->pLlamadaPrecios = gLlamadaPrecios;
            w->pAceptar = false;
            w->pCancelar = false;
        },
        [&] { items::PonTextoControl(w->txtFields[0], codigo); },
    });
    if (gBorrador) {
        vb::RunStepsResumeNext({
            [&] { w->pBorrador = true; },
            [&] {
                for (int t = 1; t <= 4; ++t) w->SSTab1->setTabVisible(t, false);
                w->SSTab2->setTabVisible(0, false);
                w->SSTab2->setTabVisible(2, false);
            },
            [&] { w->ChkLimpiar->setVisible(false); },
            [&] {
                ado::Value tipo(8);
                const ado::Value d = database::gDBPrincipal().DatosTabla("Quendaril", gCodigoInicial, "DESCRIPCION",
                                                                         "IDARTICULO", &tipo, "", true, false);
                w->setWindowTitle(QString::fromStdString(
                    TituloBorrador(codigo, d.IsNull() || d.IsEmpty() ? std::string() : d.AsText())));
            },
            [&] { w->Form_Activate(); },
            // The draft rows hold the code in its stored 25-character form.
            [&] {
                items::ventana::MarcasBorrador marcas;
                items::ventana::MarcaCambiosBorrador(w->txtFields, platform::suite::gUtilGeneral().AnchoFijo(codigo, 25),
                                                     marcas);
            },
        });
    }
    vb::ResumeNext([&] { platform::ui::ShowModal(*w, "frmMA_Articulos"); });
    w.reset();
    // The exit time into this session's access-log row, the shared objects released.
    FinalizaAplicacion();
    return nullptr;
}

}  // namespace quendaril
