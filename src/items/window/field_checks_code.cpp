// The article code field's check: variant codes refused, the code looked up
// by any of its forms, the article loaded or a new one begun (zero-filled
// code, description from the item web service, quick creation for long
// codes), and a used code refused when a new article is saved.
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/quickcreate/frm_art_alta.h"
#include "items/quickcreate/web_description.h"
#include "items/services/article_lookup.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::suite::AnchoFijo;

using platform::text::Trim;

namespace {


}  // namespace

void FrmMA_Articulos::CampoValida_IDArticulo(ValidacionCampo& v) {
    CostoDesdeFormula = false;
    if (CodigoVacio(v)) return;
    std::string primera;
    if (EsCodigoVariante(v.valor, primera)) {
        Rechaza(v, MensajeCodigoVariante(v.valor, primera));
        return;
    }

    auto busca = [&](std::string& codigo) { return BuscaArticuloPorCodigo(codigo); };

    if (EsNuevo && Grabando) {
        std::string codigo = v.valor;
        if (busca(codigo)) {
            CodigoDuplicado = true;
            Rechaza(v, " El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
            return;
        }
    }

    if (busca(v.valor)) {
        ArticuloExistente(v);
    } else {
        ArticuloNuevo(v);
        if (EsNuevo && !Grabando) PonTextoControl(txtFields[1], items::DescripcionPorServicioWeb(v.valor));
    }

    DetalleOn(true);

    // Minimum and maximum kept per warehouse: the article's own limits are not edited.
    auto& db = database::gDBPrincipal();
    if (db.ExisteEnTabla("V_TA_DEPOSITO_MM", AnchoFijo(Trim(TextoControl(txtFields[0])), 25), "IdArticulo")) {
        for (const char* c : {"PuntoPedido", "PuntoMaximo"})
            if (QWidget* campo = Campo(c)) campo->setEnabled(false);
    }

    if (!Grabando) {
        PonCodigoActual(TextoControl(txtFields[0]));
        ColumnasListas(LvwCompras);
        CargarListasPrecios(LvwCompras);
        ColumnasListas(LvwVentas);
        CargarListasPrecios(LvwVentas);
    }

    PoliticaEnabled();
    AplicaPolitica(v);
    if (HayError) return;

    // Quick creation of a long new code.
    if (AbreAltaRapida(UrlWSArticulos, v.valor, EsNuevo, Grabando)) {
        items::quickcreate::FrmArtAlta alta(this);
        alta.txtCodigo->setText(QString::fromStdString(v.valor));
        alta.DesdeConsulta = false;
        platform::ui::ShowModal(alta, "FrmArtAlta");
        if (alta.pAceptar && !Trim(alta.CodArtNuevo).empty()) {
            PonTextoControl(txtFields[0], alta.CodArtNuevo);
            vb::ResumeNext([&] { txtFields[1]->setFocus(); });
            CampoValida(txtFields[0]);
        }
    }
}

void FrmArticulosBase::ArticuloExistente(ValidacionCampo& v) {
    v.valor = Trim(v.valor);
    MarcaExistente();
    if (Grabando) return;
    CargarRegistro();
    // The rows the load checked showed their own messages; the error flag
    // after the code check is the code's own.
    OlvidaError();
}

}  // namespace items::ventana
