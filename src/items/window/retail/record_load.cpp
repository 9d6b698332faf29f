// The retail window's record load: the shared steps of the load in the retail
// order with the retail window's own (the size frame, the remembered values,
// the policy field emptied, "Aplicar" shown with the automatic cost, the
// prices sub-tab's header), each step in skip-on-error mode: a failing step is
// abandoned without a message and the load goes on. It writes nothing to the
// database.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/pictures/picture_panel.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "items/window/record_columns.h"

namespace items::ventana {


namespace {

using database::TextoNoNulo;

}  // namespace

void FrmMA_ArticulosSuper::CargarRegistro() {
    ++CargasDeRegistro;
    const ado::Recordset& rs = rcsArticulo;
    // While loading, nothing of the price chain is re-derived.
    const bool cargandoAntes = CargandoRegistro;
    CargandoRegistro = true;
    OlvidaLoCargado();
    vb::RunStepsResumeNext({
        // General fields, the cost and the class prices, origin, currency.
        [&] { MarcaCargado(); },
        [&] { ImporteNeto.reset(); },
        [&] { FilaCargada = database::LeeFila(rs); },
        [&] { FrmTalleColorSexo->hide(); },
        // Nothing of the article shown before: its survey panel.
        [&] { FrmCompulsa->hide(); },

        [&] { LlenarCampos(txtFields, rs, [this](const QWidget* c) { return ColumnaDe(c); }); },
        [&] { PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoCampo("CodigoBarra"))); },
        [&] { CargaCostoYPrecios(); },
        // A class without a stored price shows none (no 0 to work a margin from).
        [&] {
            for (int n = 1; n <= 8; ++n)
                if (rs("precio" + std::to_string(n)).GetValue().IsNull()) PonTextoControl(Campo("precio" + std::to_string(n)), "");
        },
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
        [&] { Insumos->CostoInsumosCargado = Insumos->lblCosto->text().toStdString(); },
        [&] { MuestraImportes(); },
        // A load shows the stored grid: nothing typed before it is kept.
        [&] { CeldasCargadas.clear(); },
        [&] { DatosTab1(); },
    });
    CargandoRegistro = cargandoAntes;
    if (!CargandoRegistro) RecuerdaLoCargado();
}

namespace {

// The fields the price chain reads: what it re-derives follows from them.
const char* const kCadenaPrecios[] = {
    "COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8", "DTO1", "DTO2",
    "DTO3", "DTO4", "DTO5", "DTO6", "DTO7", "DTO8", "DTO9", "REC1", "REC2", "REC3", "IMPUESTOS", "PORCSEGURO",
    "TASAIVA", "UTILIDAD", "CUENTAPROVEEDOR", "FHDTODESDE", "FHDTOHASTA", "KILOS", "M3", "IDTARIFAFLETE",
    "POLITICAPRECIOS"};

}  // namespace

void FrmMA_ArticulosSuper::RecuerdaLoCargado() {
    OlvidaLoCargado();
    RecuerdaTextosCargados();
    DiasCargados = TxtDiasCaducidad ? TxtDiasCaducidad->text().toStdString() : std::string();
    MonedaCargada = CmbMoneda ? CmbMoneda->currentIndex() : -1;
}

void FrmMA_ArticulosSuper::OlvidaLoCargado() {
    OlvidaTextosCargados();
    MonedaCargada = -1;
}

bool FrmMA_ArticulosSuper::CadenaPreciosIntacta() const {
    if (CargandoRegistro) return true;
    if (!ArticuloCargado || TextosCargados.empty()) return false;
    for (const char* c : kCadenaPrecios)
        if (Campo(c) && !ComoCargado(c)) return false;
    const auto exento = ChecksCargados.find("EXENTO");
    const QCheckBox* caja = Check("Exento");
    return exento == ChecksCargados.end() || !caja || exento->second == (caja->checkState() != Qt::Unchecked);
}

}  // namespace items::ventana
