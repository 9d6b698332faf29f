// The retail window's record load: the shared steps of the load in the retail
// order with the retail window's own (the size frame, the remembered values,
// the policy field emptied, "Aplicar" shown with the automatic cost, the
// prices sub-tab's header), each step in skip-on-error mode: a failing step is
// abandoned without a message and the load goes on. It writes nothing to the
// database.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/components/pestana_insumos.h"
#include "items/pictures/picture_panel.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/util_controles.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "items/window/record_columns.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

using database::TextoNoNulo;

}  // namespace

void FrmMA_ArticulosSuper::CargarRegistro() {
    ++CargasDeRegistro;
    const ado::Recordset& rs = rcsArticulo;
    vb::RunStepsResumeNext({
        // General fields, the cost and the class prices, origin, currency.
        [&] { ArticuloCargado = true; },
        [&] { ImporteNeto.reset(); },
        [&] { FilaCargada = database::LeeFila(rs); },
        [&] { FrmTalleColorSexo->hide(); },
        // Nothing of the article shown before: its survey panel.
        [&] { FrmCompulsa->hide(); },

        [&] { LlenarCampos(txtFields, rs); },
        [&] { PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoCampo("CodigoBarra"))); },
        [&] { CargaCostoYPrecios(); },
        [&] { CargaProduccion(); },
        [&] { CargaMonedaDelArticulo(); },
        // Size, colour and sex, with their frame, of an article that uses sizes.
        [&] {
            if (CargaTalleColorSexo()) FrmTalleColorSexo->show();
        },
        [&] { CargaCasillas(); },
        [&] { CodigoArtProveedorCargado = TextoNoNulo(rs, "CodigoArtProveedor", true); },
        [&] { CargaImagenArticulo(true); },
        // The values the field checks and the save compare with.
        [&] {
            CostoAnterior = MonedaNZ(rs, "Costo");
            CostoCargado = CostoAnterior;
            CostoOriginal = CostoAnterior;
        },
        [&] { PoliticaAnterior = TextoNoNulo(rs, "PoliticaPrecios", true); },
        [&] {
            const ado::Value u = rs("IdUnidad").GetValue();
            if (u.IsNull()) throw std::runtime_error("IdUnidad");
            UnidadCargada = u.AsText();
        },
        [&] { CargaBarrasAdicionales(); },
        [&] { TxtDiasCaducidad->setText(QString::fromStdString(TextoNoNulo(rs, "Largo", true))); },
        [&] { RubroCargado = TextoNoNulo(rs, "idRubro", true); },
        [&] { CodigoBarraCargado = TextoNoNulo(rs, "codigobarra", true); },
        [&] { DescripcionCargada = TextoNoNulo(rs, "Descripcion", true); },
        // Components mode, components, categories and tasks. The automatic
        // cost of the article shown before never rewrites this one's prices
        // while its rows are costed; both grids are built anew for every load.
        [&] { CargaInsumosPorPorcentaje(); },
        [&] { chkCosto->setChecked(false); },
        [&] {
            Insumos->InsumosCargados = false;
            Insumos->CargarInsumos();
        },
        [&] { CargaCategorias(); },
        [&] { Insumos->CargaGrillaTareas(); },
        [&] { Insumos->SumaPorcentajeInsumos(); },
        [&] { AsignarPersonalizados(MSFlexGrid5, rcsArticulo, true); },
        [&] { CargaActualizaCosto(); },
        [&] { CierraPreciosSinDerecho({FrmCosto, FrmPrecios, CmdAumentoGlobal}); },
        // The price history of this article on the "Datos" tab showing, else none.
        [&] {
            if (SSTab1->currentIndex() == 2 && FrmPrecios->isEnabled()) CmdPreciosHis_Click();
            else VaciaHistorialPrecios();
        },
        [&] { Insumos->CalculaCostoConInsumos(false); },
        // Unit coefficients, stock limits and the closing steps.
        [&] { CargaCoeficientesUnidades(true); },
        [&] { CargaStockMinimoMaximo(); },
        // The retail save keeps the policy empty; PoliticaAnterior keeps the code.
        [&] { PonTextoControl(Campo("PoliticaPrecios"), ""); },
        [&] { Insumos->MuestraAplicar(); },
        [&] { Insumos->CalculaCostoConInsumos(false); },
        [&] { DatosTab1(); },
    });
}

}  // namespace items::ventana
