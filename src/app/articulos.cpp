#include "app/articulos.h"

#include <QCheckBox>
#include <QTabWidget>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/window/draft_marks.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/suite/util_general.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include <memory>
#include <optional>
#include "items/window/window_variant.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/progress_notice.h"
#include "session/startup.h"
#include "session/startup_routine.h"
#include "session/user_check.h"

namespace quendaril {

using items::ventana::FrmArticulosBase;
using items::ventana::FrmMA_Articulos;
using items::ventana::FrmMA_ArticulosSuper;
using platform::text::Trim;

namespace {

// The window the configuration "retail" asks for ("SI", in any case: the
// retail window).
std::unique_ptr<FrmArticulosBase> VentanaConfigurada() {
    bool retail = false;
    vb::ResumeNext([&] { retail = session::CfgSi("retail", "DATOS"); });
    if (retail) return std::make_unique<FrmMA_ArticulosSuper>();
    return std::make_unique<FrmMA_Articulos>();
}

// Draft mode's caption: the code and the article's description.
void TituloBorrador(FrmArticulosBase& w, const std::string& codigo) {
    ado::Value tipo(8);
    const ado::Value d = database::gDBPrincipal().DatosTabla("Quendaril", session::gCodigoInicial, "DESCRIPCION",
                                                             "IDARTICULO", &tipo, "", true, false);
    w.setWindowTitle(QString::fromStdString(
        session::TituloBorrador(codigo, d.AsText())));
}

}  // namespace

FrmArticulosBase* Main() {
    using namespace session;
    // Keys typed while start-up connects land on its notice, then the
    // program's only window: they are the clerk's first code, held and handed
    // to the item window once it shows.
    std::optional<platform::ui::TeclasRetenidas> tecleado(std::in_place);
    vb::ResumeNext([] { AsignaClavesArranque(LineaComando()); });
    // Ends the program itself when the connection or the login fails.
    std::string conexion;
    {
        struct AvisoConTeclado {
            AvisoConTeclado() { gCartel().TomaElTeclado(true); }
            ~AvisoConTeclado() { gCartel().TomaElTeclado(false); }
        } aviso;
        VerificaConexion(false, "", conexion, 3);
    }
    vb::ResumeNext([] { items::LeeRedondeoArticulos(); });

    std::unique_ptr<FrmArticulosBase> w = VentanaConfigurada();
    if (!gLlamadaInterna) {
        w->Form_Load();
        w->show();
        tecleado->Suelta(*w);
        return w.release();
    }
    // A window opened by another program holds its code already.
    tecleado.reset();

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
    auto* estandar = dynamic_cast<FrmMA_Articulos*>(w.get());
    if (gBorrador && !estandar) {
        // The retail window hides no tab and marks nothing; its first
        // activation loads the article.
        vb::RunStepsResumeNext({
            [&] { w->pBorrador = true; },
            [&] { w->ChkLimpiar->setVisible(false); },
            [&] { TituloBorrador(*w, codigo); },
        });
    } else if (gBorrador) {
        vb::RunStepsResumeNext({
            [&] { w->pBorrador = true; },
            [&] {
                for (int t = 1; t <= 4; ++t) w->SSTab1->setTabVisible(t, false);
                w->SSTab2->setTabVisible(0, false);
                w->SSTab2->setTabVisible(2, false);
            },
            [&] { w->ChkLimpiar->setVisible(false); },
            [&] { TituloBorrador(*w, codigo); },
            [&] { w->Form_Activate(); },
            // The draft rows hold the code in its stored 25-character form.
            [&] {
                items::ventana::MarcasBorrador marcas;
                items::ventana::MarcaCambiosBorrador(w->txtFields, platform::suite::gUtilGeneral().AnchoFijo(codigo, 25),
                                                     marcas);
            },
        });
    }
    vb::ResumeNext([&] { platform::ui::ShowModal(*w, w->Variante().nombre); });
    w.reset();
    // The exit time into this session's access-log row, the shared objects released.
    FinalizaAplicacion();
    return nullptr;
}

}  // namespace quendaril
