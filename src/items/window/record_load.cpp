// The record load of the standard item window: fills every field, check box,
// combo and picture from the current row of rcsArticulo, step by step in
// skip-on-error mode (a failing step is abandoned, the load goes on), and the
// unit-equivalence coefficients.
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_panel.h"
#include "items/services/storage_positions.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_fields.h"
#include "items/window/record_load_logic.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

using database::TextoNoNulo;

// The column's value (Null and Empty as they are); fails when the column is
// missing or there is no current row, which abandons the step.
ado::Value Columna(const ado::Recordset& rs, const std::string& nombre) { return rs(nombre).GetValue(); }

ado::Currency MonedaNZ(const ado::Recordset& rs, const std::string& nombre) {
    const ado::Value v = Columna(rs, nombre);
    return v.IsNull() || v.IsEmpty() ? ado::Currency() : v.ToCurrency();
}

// A set bit: True only for a value that is not Null and reads as true.
bool BitEncendido(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    return v.ToBool();
}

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

// The item's code as the queries of the load use it: the code field's text
// trimmed and fitted to 25 characters.
std::string CodigoDelArticulo(const FrmMA_Articulos& w) {
    return platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoControl(w.txtFields[0])), 25);
}

// Categories: the codes into Categorias (empty entries at both ends, as the
// save reads them) and their descriptions, each followed by ", ", into the
// field IdCategoria. An item without categories leaves one empty entry.
void CargaCategorias(FrmMA_Articulos& w) {
    auto& db = database::gDBPrincipal();
    const std::string codigo = CodigoDelArticulo(w);
    QWidget* campo = w.Campo("IdCategoria");
    ado::Recordset rs;
    vb::RunStepsResumeNext({[&] {
        db.AbrirRecordset("SELECT * FROM V_MA_ARTCATREL WHERE IDArticulo = " + db.SQLTexto(codigo),
                          rs);
    }});
    PonTexto(campo, "");
    std::vector<std::string> codigos;
    if (rs.State() == ado::adStateOpen) {
        while (!rs.Eof()) {
            codigos.push_back(TextoNoNulo(rs, "idcategoria", true));
            rs.MoveNext();
        }
        rs.Close();
    }
    if (codigos.empty()) {
        w.Categorias.assign(1, std::string());
        return;
    }
    w.Categorias.assign(codigos.size() + 2, std::string());
    std::string descripciones;
    for (size_t i = 0; i < codigos.size(); ++i) {
        w.Categorias[i + 1] = codigos[i];
        ado::Value tipo(8);
        const ado::Value d =
            db.DatosTabla("v_ta_categoriaarticulo", codigos[i], "descripcion", "idcategoria", &tipo, {}, true);
        descripciones += (d.IsNull() || d.IsEmpty() ? std::string() : d.AsText()) + ", ";
    }
    PonTexto(campo, descripciones);
}

}  // namespace

void FrmMA_Articulos::CargarRegistro() {
    ++CargasDeRegistro;
    const ado::Recordset& rs = rcsArticulo;

    vb::RunStepsResumeNext({
        // 1. Modification flag; the row as read, for the save's check and the price rounding.
        [&] { ArticuloCargado = true; },
        [&] { TomaFilaCargada(rs); },
        // 2. General fields.
        [&] { LlenarCampos(txtFields, rs); },
        // 3. VAT-0 indicator.
        [&] { ChkIVA0->setChecked(EsExentoLey(TextoNoNulo(rs, "Procedencia", true))); },
        // 4.-7. Cost, class prices, dates, conditional prices and shelf life.
        [&] { CargaPreciosYFechas(); },
        // 8. Production flag and the origin field.
        [&] {
            const std::string procedencia = TextoNoNulo(rs, "Procedencia", true);
            if (EsProduccion(procedencia)) {
                ChkProduccion->setChecked(true);
                if (QWidget* c = Campo("Procedencia")) c->setEnabled(false);
            } else {
                ChkProduccion->setChecked(false);
                PonTexto(Campo("Procedencia"), procedencia);
            }
        },
        // 9. Margins of the eight classes.
        [&] { RecalculaUtilidades(); },
        // 10. Currency.
        [&] { CargaMonedaDelArticulo(); },
        // 11. Size, colour and sex or side.
        [&] { CargaTalleColorSexo(); },
        // 12. The check boxes, each change running its reaction.
        [&] {
            for (QCheckBox* chk : ChkFields) {
                vb::RunStepsResumeNext({[&] {
                    if (!chk) return;
                    chk->setChecked(BitEncendido(Columna(rs, DataFieldDe(chk))));
                }});
            }
        },
        // 13. Cost kept for the save.
        [&] { CostoCargado = MonedaNZ(rs, "Costo"); },
        // 14. Picture.
        [&] { CargaImagenArticulo(); },
        // 15. Cost and price policy as loaded.
        [&] { CostoAnterior = MonedaNZ(rs, "Costo"); },
        [&] { CostoOriginal = MonedaNZ(rs, "Costo"); },
        [&] { PoliticaAnterior = TextoNoNulo(rs, "PoliticaPrecios", true); },
        // 16.-17. Base unit, the units, the extra bar codes and the header bar code.
        [&] { CargaUnidadesYCodigosBarra(); },
        // 17. The percentage-components flag.
        [&] {
            const ado::Value v = Columna(rs, "InsumosPorPorcentaje");
            bool marcado = false;
            if (!v.IsNull()) marcado = session::TextoABooleano(v.IsEmpty() ? std::string() : v.AsText(), ado::Value(true));
            ChkInsumosPorPorcentaje->setChecked(marcado);
        },
        // 18. Rubro, main bar code and description as loaded.
        [&] { RubroOriginal = TextoNoNulo(rs, "idRubro", true); },
        [&] { CodigoBarraOriginal = TextoNoNulo(rs, "codigobarra", true); },
        [&] { DescripcionOriginal = TextoNoNulo(rs, "Descripcion", true); },
        // 19.-22. Components, categories and tasks.
        [&] { CargaInsumosCategoriasYTareas(); },
        // 23. Custom fields.
        [&] { AsignarPersonalizados(MSFlexGrid5, rcsArticulo, true); },
        // 24. Automatic-cost flag.
        [&] {
            const std::string t = TextoNoNulo(rs, "ActualizaCosto", true);
            chkCosto->setChecked(!t.empty() && session::TextoABooleano(t, ado::Value(true)));
        },
        // 25. Prices closed to a user without the price right.
        [&] {
            const bool abierto = !(ArticuloCargado && !ModificaPrecios);
            FrmPrecios->setEnabled(abierto);
            CmdAumentoGlobal->setEnabled(abierto);
        },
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
        [&] { AceptaCamposPrecios(); },
    });
}

// The cost and the eight class prices, the dates of the last cost change and of
// creation, the two conditional quantity prices and the shelf life, each step
// on its own.
void FrmMA_Articulos::CargaPreciosYFechas() {
    const ado::Recordset& rs = rcsArticulo;
    vb::RunStepsResumeNext({
        // 4. Cost and the eight class prices.
        [&] {
            std::vector<std::string> columnas{"Costo"};
            for (int n = 1; n <= 8; ++n) columnas.push_back("precio" + std::to_string(n));
            for (const auto& c : columnas) {
                vb::RunStepsResumeNext({[&] {
                    QWidget* campo = Campo(c);
                    if (!campo) return;
                    // The column's amount, not the text: the record fill writes
                    // "." whatever the station's separator. Every stored
                    // decimal is shown: the field holds what the save stores.
                    PonTexto(campo, TextoArticuloExacto(MonedaNZ(rs, c), static_cast<int>(CantidadDecimales)));
                }});
            }
        },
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

// The stored currency chosen in its list.
void FrmMA_Articulos::CargaMonedaDelArticulo() {
    const ado::Recordset& rs = rcsArticulo;
    if (CmbMoneda->isHidden() || CambiandoMoneda) return;
    const ado::Value m = Columna(rs, "Moneda");
    if (m.IsNull()) return;
    const long n = std::atol(Trim(m.AsText()).c_str());
    vb::RunStepsResumeNext({[&] {
        const int entrada = static_cast<int>(n - 1);
        if (entrada < 0 || entrada >= CmbMoneda->count()) throw std::out_of_range("Moneda");
        if (entrada != CmbMoneda->currentIndex()) {
            CmbMoneda->setCurrentIndex(entrada);
            CmbMoneda_Click();
        }
    }});
    ValorEnPesos();  // every currency: no labels left from another article
}

// Size, colour and sex or side of an article that uses sizes.
void FrmMA_Articulos::CargaTalleColorSexo() {
    const ado::Recordset& rs = rcsArticulo;
    for (QComboBox* l : {dpdTalle, dpdColor, dpdSexo}) variantes::OlvidaNoListado(l);
    if (!BitEncendido(Columna(rs, "UsaTalle"))) return;
    vb::RunStepsResumeNext({
        [&] { variantes::MuestraTalleOColor(dpdTalle, ListaTalles, Columna(rs, "TalleDefault")); },
        [&] { variantes::MuestraTalleOColor(dpdColor, ListaColores, Columna(rs, "ColorDefault")); },
        [&] { variantes::MuestraSexo(dpdSexo, Columna(rs, "SexoDefault")); },
    });
}

// The base unit as loaded, the units and the extra bar codes, and the main bar
// code in the picture panel's header.
void FrmMA_Articulos::CargaUnidadesYCodigosBarra() {
    const ado::Recordset& rs = rcsArticulo;
    auto& ug = platform::suite::gUtilGeneral();
    vb::RunStepsResumeNext({
        // 16. Base unit, the units and the extra bar codes.
        [&] {
            const ado::Value u = Columna(rs, "IdUnidad");
            if (u.IsNull()) throw std::runtime_error("IdUnidad");
            UnidadOriginal = u.AsText();
        },
        [&] {
            for (int n = 1; n <= 4; ++n) {
                vb::RunStepsResumeNext({[&] {
                    const std::string c = "UMCB" + std::to_string(n);
                    const ado::Value v = Columna(rs, c);
                    if (v.IsNull()) throw std::runtime_error(c);
                    PonTexto(Campo(c), ug.AnchoFijo(v.AsText(), 4));
                }});
            }
            for (int n = 1; n <= 4; ++n) {
                vb::RunStepsResumeNext({[&] {
                    const std::string c = "CODIGOBARRA" + std::to_string(n);
                    PonTexto(Campo(c), TextoNoNulo(rs, c, true));
                }});
            }
        },
        // Header bar code.
        [&] { PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoCampo("CodigoBarra"))); },
    });
}

// The components tab: grid headers and components, categories, tasks and the
// sum of the component percentages.
void FrmMA_Articulos::CargaInsumosCategoriasYTareas() {
    const ado::Recordset& rs = rcsArticulo;
    vb::RunStepsResumeNext({
        // 19. Grid headers and the components grid.
        [&] { Insumos->CargaGrillaInsumos(); },
        // 20. Categories.
        [&] { CargaCategorias(*this); },
        // 21. Tasks grid.
        [&] { Insumos->CargaGrillaTareas(); },
        // 22. Sum of the component percentages.
        [&] { SumaPorcentajeInsumos(); },
    });
}

// Minimum and maximum stock: the sums over the deposits.
void FrmMA_Articulos::CargaStockMinimoMaximo() {
    auto& ug = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    const std::string codigo = TextoControl(txtFields[0]);
    const std::string articulo = ug.AnchoFijo(codigo, 25);
    if (!db.ExisteEnTabla("V_TA_DEPOSITO_MM", articulo, "IdArticulo", nullptr, 8, {}, true)) return;
    ado::Recordset mm;
    db.AbrirRecordset("select isnull(sum (minimo),0) as Minimo, isnull(sum (Maximo),0) as Maximo from "
                      "V_TA_DEPOSITO_MM where idarticulo=" +
                          db.SQLTexto(articulo),
                      mm);
    if (mm.State() == ado::adStateOpen && !mm.Eof()) {
        PonTexto(Campo("PuntoPedido"), mm("Minimo").GetValue().AsText());
        PonTexto(Campo("PuntoMaximo"), mm("Maximo").GetValue().AsText());
    } else {
        PonTexto(Campo("PuntoPedido"), "0");
        PonTexto(Campo("PuntoMaximo"), "0");
    }
    if (mm.State() == ado::adStateOpen) mm.Close();
}

// The margin fields of the cigarette and supplier-list classes hidden.
void FrmMA_Articulos::OcultaUtilidadesDeClases() {
    const ado::Recordset& rs = rcsArticulo;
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

void FrmMA_Articulos::CargaImagenArticulo() {
    const ado::Recordset& rs = rcsArticulo;
    const std::string codigo = Trim(TextoNoNulo(rs, "IdArticulo", true));
    const bool tieneRuta = !TextoNoNulo(rs, "RutaImagen", true).empty();
    const std::string carpeta = imagenes::RutaAbsoluta(RutaImagenes);
    if (!tieneRuta) PanelImagen1->LimpiaImagen();
    for (const imagenes::CandidatoImagen& c : imagenes::CandidatosImagen(carpeta, codigo, tieneRuta)) {
        const auto barra = c.ruta.find_last_of('/');
        const std::string ruta =
            imagenes::BuscaArchivoSinMayusculas(c.ruta.substr(0, barra + 1), c.ruta.substr(barra + 1));
        if (!session::ExisteArchivo(ruta)) continue;
        PanelImagen1->AsignarFoto(ruta);
        if (!c.miniatura) PonTexto(Campo("RutaImagen"), ruta);
        return;
    }
}

void FrmMA_Articulos::CargaCoeficientesUnidades() {
    auto& ug = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    const std::string articulo = ug.AnchoFijo(TextoControl(txtFields[0]), 25);
    const std::string base = ug.AnchoFijo(TextoCampo("IdUnidad"), 4);
    auto unidad = [&](const char* c) { return ug.AnchoFijo(TextoCampo(c), 4); };
    auto busca = [&](const std::string& condicion) {
        ado::Value tipo(8);
        const ado::Value v = db.DatosTabla("S_TA_EQUIV", articulo, "COEFICIENTE", "IDARTICULO", &tipo, condicion, true);
        return v.IsNull() || v.IsEmpty() ? std::string() : Trim(v.AsText());
    };
    auto directa = [&](const std::string& u) {
        return busca(" IDARTICULO = " + db.SQLTexto(articulo) + " AND IDUNIDAD_EQUIV = " + db.SQLTexto(base) +
                     " AND IDUNIDAD = " + db.SQLTexto(u));
    };
    const std::string compra = unidad("UD_CPRA");
    vb::RunStepsResumeNext({
        [&] { TxtCoeficiente[0]->setText(QString::fromStdString(directa(compra))); },
        [&] {
            if (!TxtCoeficiente[0]->text().isEmpty()) return;
            const std::string inversa = busca(" IDARTICULO = " + db.SQLTexto(articulo) + " AND IDUNIDAD = " +
                                              db.SQLTexto(base) + " AND IDUNIDAD_EQUIV = " + db.SQLTexto(compra));
            TxtCoeficiente[0]->setText(QString::fromStdString(CoeficienteInverso(inversa, SeparadorDecimal()[0])));
        },
        [&] { TxtCoeficiente[1]->setText(QString::fromStdString(directa(unidad("UD_STOCK")))); },
        [&] { TxtCoeficiente[2]->setText(QString::fromStdString(directa(unidad("UD_TTE")))); },
        [&] {
            for (int k = 1; k <= 4; ++k) {
                vb::RunStepsResumeNext({[&] {
                    const std::string col = "CoefEAN" + std::to_string(k);
                    const int i = IndiceDeCampo(std::vector<QLineEdit*>(txtCoefEAN.begin(), txtCoefEAN.end()), col);
                    if (i < 0) return;
                    txtCoefEAN[static_cast<size_t>(i)]->setText(
                        QString::fromStdString(directa(unidad(("UMCB" + std::to_string(k)).c_str()))));
                }});
            }
        },
    });
}

}  // namespace items::ventana
