// The retail window's code field: an empty code refused only while saving an
// article that has a description, the zero filling, a used code refused when
// a new article is saved, the article loaded or a new one begun, the stock
// limits kept per depot, the price policy, the prices sub-tab, and the quick
// creation of a long code that is not found.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/quickcreate/frm_art_alta.h"
#include "items/services/article_lookup.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// The article of a typed code (any of its forms) into `rs`; the code becomes
// the stored one.
bool ArticuloDelCodigo(std::string& codigo, ado::Recordset& rs) {
    std::string descripcion, unidad, lote;
    bool directo = true;
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    return items::ExisteArticulo(codigo, rs, true, directo, descripcion, "", unidad, "", cantidad, importe, lote, "",
                                 aviso);
}

}  // namespace

void FrmMA_ArticulosSuper::CampoValida_IDArticulo(ValidacionCampo& v) {
    if (v.valor.empty()) {
        if (Grabando && !Trim(TextoCampo("Descripcion")).empty()) {
            Rechaza(v, " Debe informar el Codigo!");
        } else {
            v.termina = true;
        }
        return;
    }
    if (RellenarCodigo && AnchoCodigo > 0) {
        v.valor = CodigoAlAncho(Trim(TextoControl(txtFields[0])), RellenarCodigo, AnchoCodigo);
        PonTextoControl(txtFields[0], v.valor);
    }
    if (LblArt) LblArt->setText(QString::fromStdString(v.valor));

    // While saving, the lookups read into rows of their own: the row the load
    // read (and what it kept, the cost the save compares) stays as loaded.
    ado::Recordset propio = ado::Recordset::Nothing();
    if (EsNuevo && Grabando) {
        std::string codigo = v.valor;
        if (ArticuloDelCodigo(codigo, propio)) {
            CodigoDuplicado = true;
            Rechaza(v, " El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
            return;
        }
    }

    // A code not found stays as typed (the lookup may have rewritten it).
    const std::string tecleado = v.valor;
    const bool encontrado = Grabando ? ArticuloDelCodigo(v.valor, propio) : BuscaArticuloPorCodigo(v.valor);
    if (encontrado) {
        const ado::Recordset& fila = Grabando ? propio : rcsArticulo;
        if (LblArt)
            LblArt->setText(QString::fromStdString(
                Trim(v.valor) + " " + platform::suite::gUtilGeneral().ValorNoNulo(fila("Descripcion")).AsText()));
        ArticuloExistente(v);
        if (!Grabando) ListasDeOtroArticulo();
    } else {
        v.valor = tecleado;
        ArticuloNuevo(v);
    }
    if (!propio.IsNothing()) database::gDBPrincipal().CierraRecordset(propio);

    DetalleOn(true);

    // Order point and maximum kept per depot: the article's own are not edited.
    auto& db = database::gDBPrincipal();
    if (db.ExisteEnTabla("V_TA_DEPOSITO_MM",
                         platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25),
                         "IdArticulo")) {
        for (const char* c : {"PuntoPedido", "PuntoMaximo"})
            if (QWidget* campo = Campo(c)) campo->setEnabled(false);
    }

    PoliticaEnabled();

    if (Grabando) return;
    if (SSTab2 && SSTab2->currentIndex() == 1 && ArticuloCargado) {
        DatosTab1();
        Insumos->CalculaCostoConInsumos(false);
        Enfocar("TASAIVA");
    } else if (EsNuevo && SSTab2) {
        SSTab2->setCurrentIndex(0);
    }

    // Quick creation of a long new code.
    if (EsNuevo && platform::text::CharCount(v.valor) >= 12) {
        items::quickcreate::FrmArtAlta alta(this);
        alta.txtCodigo->setText(QString::fromStdString(v.valor));
        alta.DesdeConsulta = false;
        platform::ui::ShowModal(alta, "FrmArtAlta");
        if (alta.pAceptar && !Trim(alta.CodArtNuevo).empty()) {
            PonTextoControl(Campo("Idarticulo"), alta.CodArtNuevo);
            vb::ResumeNext([&] { txtFields[1]->setFocus(); });
            CampoValida(txtFields[0]);
        }
    }
}

}  // namespace items::ventana
