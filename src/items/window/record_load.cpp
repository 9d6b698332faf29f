// The record load of the standard item window: fills every field, check box,
// combo and picture from the current row of rcsArticulo, step by step in
// skip-on-error mode (a failing step is abandoned, the load goes on), and the
// unit-equivalence coefficients.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_panel.h"
#include "items/services/storage_positions.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/record_load_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "items/window/record_columns.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

using database::TextoNoNulo;

void PonTexto(QWidget* campo, const std::string& texto) {
    if (!campo) throw std::runtime_error("campo inexistente");
    PonTextoControl(campo, texto);
}

std::string FechaComoTexto(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    if (v.type() == ado::Value::Type::Date) return v.ToDate().ToDisplay();
    if (auto d = ado::DateTime::ParseIso(v.AsText())) return d->ToDisplay();
    return v.AsText();
}

}  // namespace

void FrmMA_Articulos::CargarRegistro() {
    ++CargasDeRegistro;
    const ado::Recordset& rs = rcsArticulo;
    // The cost and the components cost as stored: looking is no edit.
    Insumos->CargandoArticulo = true;
    struct Fin {
        componentes::PestanaInsumos* p;
        ~Fin() { p->CargandoArticulo = false; }
    } fin{Insumos};

    vb::RunStepsResumeNext({
        // 1. Modification flag; the row as read, for the save's check and the price rounding.
        [&] { MarcaCargado(); },
        [&] { TomaFilaCargada(rs); },
        // 2. General fields.
        [&] { LlenarCampos(txtFields, rs, [this](const QWidget* c) { return ColumnaDe(c); }); },
        // 3. VAT-0 indicator.
        [&] { ChkIVA0->setChecked(EsExentoLey(TextoNoNulo(rs, "Procedencia", true))); },
        // 4.-7. Cost, class prices, dates, conditional prices and shelf life.
        [&] { CargaPreciosYFechas(); },
        // 8. Production flag and the origin field.
        [&] { CargaProduccion(); },
        // 9. Margins of the eight classes.
        [&] { RecalculaUtilidades(); },
        // 10. Currency.
        [&] { CargaMonedaDelArticulo(); },
        // 11. Size, colour and sex or side.
        [&] { CargaTalleColorSexo(); },
        // 12. The check boxes, each change running its reaction.
        [&] { CargaCasillas(); },
        // 13. Cost kept for the save.
        [&] { CostoCargado = MonedaNZ(rs, "Costo"); },
        // 14. Picture.
        [&] { CargaImagenArticulo(false); },
        // 15. Cost and price policy as loaded.
        [&] { CostoAnterior = MonedaNZ(rs, "Costo"); },
        [&] { CostoOriginal = MonedaNZ(rs, "Costo"); },
        [&] { PoliticaAnterior = TextoNoNulo(rs, "PoliticaPrecios", true); },
        // 16.-17. Base unit, the units, the extra bar codes and the header bar code.
        [&] { CargaUnidadesYCodigosBarra(); },
        // 17. The percentage-components flag.
        [&] { CargaInsumosPorPorcentaje(); },
        // 18. Rubro, main bar code and description as loaded.
        [&] { RubroOriginal = TextoNoNulo(rs, "idRubro", true); },
        [&] { CodigoBarraOriginal = TextoNoNulo(rs, "codigobarra", true); },
        [&] { DescripcionOriginal = TextoNoNulo(rs, "Descripcion", true); },
        // 19.-22. Components, categories and tasks.
        [&] { CargaInsumosCategoriasYTareas(); },
        // 23. Custom fields.
        [&] { AsignarPersonalizados(MSFlexGrid5, rcsArticulo, true); },
        // 24. Automatic-cost flag.
        [&] { CargaActualizaCosto(); },
        // 25. Prices closed to a user without the price right.
        [&] { CierraPreciosSinDerecho({FrmPrecios, CmdAumentoGlobal}); },
        // 26. Price history, when the prices are open.
        [&] {
            // The frame's own state (its tab may still be closed while loading).
            if (FrmPrecios->isEnabledTo(FrmPrecios->parentWidget())) CmdPreciosHis_Click();
            else VaciaHistorialPrecios();  // no rows of the article shown before
        },
        // 27. Cost from components and tasks.
        [&] { CalculaCostoConInsumos(); },
        // 28. Unit-equivalence coefficients.
        [&] { CargaCoeficientesUnidades(); },
        // 29. Minimum and maximum stock: the sums over the deposits.
        [&] { CargaStockMinimoMaximo(); },
        // 30. Related documents.
        [&] { CargarComprobantesRelacionados(); },
        // 31. Margin fields of the cigarette and supplier-list classes hidden.
        [&] { OcultaUtilidadesDeClases(); },
        // 32. Usual storage position, when none is stored.
        [&] { CargaUbicacionHabitual(); },
        // The margins again, now with the exempt box as stored (the margins
        // step came before the check boxes); then the price fields as loaded
        // are the accepted ones.
        [&] { RecalculaUtilidades(); },
        [&] { MuestraImportes(); },
        [&] { AceptaCamposPrecios(); },
        // What the window shows now is the article as loaded: the save
        // writes only what differs from it.
        [&] { RecuerdaTextosCargados(); },
    });
}

// The cost and the eight class prices, the dates of the last cost change and of
// creation, the two conditional quantity prices and the shelf life, each step
// on its own.
void FrmMA_Articulos::CargaPreciosYFechas() {
    const ado::Recordset& rs = rcsArticulo;
    vb::RunStepsResumeNext({
        // 4. Cost and the eight class prices.
        [&] { CargaCostoYPrecios(); },
        // 5. Dates of the last cost change and of creation.
        [&] {
            for (const char* c : {"FhUltimoCosto", "FhAlta"}) {
                vb::RunStepsResumeNext({[&] {
                    auto* e = qobject_cast<QLineEdit*>(Campo(c));
                    if (!e) return;
                    e->setMaxLength(20);
                    e->setText(QString::fromStdString(FechaComoTexto(Columna(rs, c))));
                }});
            }
        },
        // 6. The two conditional quantity prices.
        [&] { TxtCondicionMayor->setText(QString::fromStdString(TextoNoNulo(rs, "Ancho", true))); },
        [&] { TxtCondicionClase->setText(QString::fromStdString(TextoNoNulo(rs, "Espesor", true))); },
        [&] { TxtCondicionMayor1->setText(QString::fromStdString(TextoNoNulo(rs, "ColorDefault", true))); },
        [&] { TxtCondicionClase1->setText(QString::fromStdString(TextoNoNulo(rs, "SexoDefault", true))); },
        // 7. Shelf life.
        [&] { TxtDiasCaducidad->setText(QString::fromStdString(TextoNoNulo(rs, "Largo", true))); },
    });
}

// The base unit as loaded, the units and the extra bar codes, and the main bar
// code in the picture panel's header.
void FrmMA_Articulos::CargaUnidadesYCodigosBarra() {
    const ado::Recordset& rs = rcsArticulo;
    vb::RunStepsResumeNext({
        // 16. Base unit, the units and the extra bar codes.
        [&] {
            const ado::Value u = Columna(rs, "IdUnidad");
            if (u.IsNull()) throw std::runtime_error("IdUnidad");
            UnidadOriginal = u.AsText();
        },
        // The bar-code units, the extra bar codes and the header bar code.
        [&] { CargaBarrasAdicionales(); },
    });
}

// The components tab: grid headers and components, categories, tasks and the
// sum of the component percentages.
void FrmMA_Articulos::CargaInsumosCategoriasYTareas() {
    vb::RunStepsResumeNext({
        // 19. Grid headers and the components grid.
        [&] { Insumos->CargaGrillaInsumos(); },
        // 20. Categories.
        [&] { CargaCategorias(); },
        // 21. Tasks grid.
        [&] { Insumos->CargaGrillaTareas(); },
        // 22. Sum of the component percentages.
        [&] { SumaPorcentajeInsumos(); },
    });
}

// The margin fields of the cigarette and supplier-list classes hidden.
void FrmMA_Articulos::OcultaUtilidadesDeClases() {
    vb::RunStepsResumeNext({
        // 31. Margin fields of the cigarette and supplier-list classes hidden.
        [&] {
            if (ClasePrecioCigarrillo > 0)
                if (QWidget* c = Campo("Utl_P" + std::to_string(ClasePrecioCigarrillo))) c->setVisible(false);
        },
        [&] {
            const long clase = std::atol(Trim(ClasePrecioListaProv).c_str());
            if (clase > 0 && clase <= 8)
                if (QWidget* c = Campo("Utl_P" + Trim(ClasePrecioListaProv)); c && !c->isHidden()) c->setVisible(false);
        },
    });
}

// The usual storage position, when none is stored.
void FrmMA_Articulos::CargaUbicacionHabitual() {
    if (!Trim(TextoCampo("Ubicacion_Habitual")).empty()) return;
    std::string deposito;
    std::vector<std::string> posiciones;
    items::BuscaPosicionArticulo(TextoControl(txtFields[0]), deposito, posiciones, "");
    if (!posiciones.empty() && !posiciones.front().empty())
        PonTexto(Campo("Ubicacion_Habitual"), posiciones.front());
}

}  // namespace items::ventana
