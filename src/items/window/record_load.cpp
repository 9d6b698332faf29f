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

// The column's value (Null and Empty as they are); fails when the column is
// missing or there is no current row, which abandons the step.
ado::Value Columna(const ado::Recordset& rs, const std::string& nombre) { return rs(nombre).GetValue(); }

// The null-safe value as text.
std::string TextoNZ(const ado::Recordset& rs, const std::string& nombre) {
    const ado::Value v = Columna(rs, nombre);
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText();
}

// The grid row the next loaded record fills: the first row below the titles
// for the first record, a row added at the end for each one after it.
void PasaAFilaSiguiente(platform::ui::FlexGrid& g, bool& primera) {
    if (primera) {
        g.SetRow(1);
    } else {
        g.SetRows(g.Rows() + 1);
        g.SetRow(g.Rows() - 1);
    }
    primera = false;
}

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

// A value shown in a grid cell: numbers in the station's form, texts trimmed.
std::string TextoCelda(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    if (v.type() == ado::Value::Type::Double || v.type() == ado::Value::Type::Currency)
        return TextoPlano(v.ToCurrency());
    return Trim(v.AsText());
}

// Components grid: one row per stored component, each quantity handed to the
// field check as if the user had confirmed it. The automatic-cost box is
// cleared first, so that the setting of the item shown before never rewrites
// the cost loaded here (the item's own setting is read afterwards).
void CargaGrillaInsumos(FrmMA_Articulos& w) {
    using platform::ui::FlexGrid;
    FlexGrid& g = *w.MSFlexGrid2;
    w.InicializaGrids();
    w.chkCosto->setChecked(false);
    auto& db = database::gDBPrincipal();
    const std::string codigo = CodigoDelArticulo(w);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
                      "FROM V_MA_INSUMOS left JOIN Quendaril ON V_MA_INSUMOS.IdArticuloInsumo = Quendaril.IDARTICULO "
                      "WHERE V_MA_INSUMOS.idarticulo = " +
                          db.SQLValue(ado::Value(codigo)).AsText(),
                      rs);
    // A result that could not be opened is left like an empty one.
    if (rs.State() != ado::adStateOpen) return;
    bool primera = true;
    while (!rs.Eof()) {
        vb::RunStepsResumeNext({
            [&] { PasaAFilaSiguiente(g, primera); },
            [&] {
                const int r = g.Rows() - 1;
                const std::string guardado = TextoNZ(rs, "IdArticuloInsumo");
                const std::string recortado = Trim(guardado);
                if (!guardado.empty() && guardado[0] == '*') {
                    g.SetTextMatrix(r, 0, recortado.substr(0, 1));
                    g.SetTextMatrix(r, 1, recortado.substr(1));
                } else {
                    g.SetTextMatrix(r, 0, recortado);
                    g.SetTextMatrix(r, 1, Trim(TextoNZ(rs, "Descripcion")));
                }
            },
            [&] { g.SetTextMatrix(g.Rows() - 1, 2, Trim(TextoNZ(rs, "IdUnidadInsumo"))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 3, TextoCelda(Columna(rs, "Cantidad"))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 4, TextoCelda(Columna(rs, "ClasePR"))); },
            [&] { g.SetCol(3); },
            [&] {
                w.TxtEdit2->setText(QString::fromStdString(TextoCelda(Columna(rs, "Cantidad"))));
                w.TxtEdit2->setProperty("DataField", "INSUMO_Cantidad");
            },
            [&] { w.CampoValida(w.TxtEdit2); },
        });
        rs.MoveNext();
    }
    rs.Close();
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
        db.AbrirRecordset("SELECT * FROM V_MA_ARTCATREL WHERE IDArticulo = " + db.SQLValue(ado::Value(codigo)).AsText(),
                          rs);
    }});
    PonTexto(campo, "");
    std::vector<std::string> codigos;
    if (rs.State() == ado::adStateOpen) {
        while (!rs.Eof()) {
            codigos.push_back(TextoNZ(rs, "idcategoria"));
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

// Tasks grid: one row per task; each row's minutes go through the field check,
// which writes the task's cost.
void CargaGrillaTareas(FrmMA_Articulos& w) {
    using platform::ui::FlexGrid;
    FlexGrid& g = *w.MSFlexGrid4;
    auto& db = database::gDBPrincipal();
    const std::string codigo = CodigoDelArticulo(w);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM V_MA_INSUMOSTAREAS WHERE V_MA_INSUMOSTAREAS.idarticulo = " +
                          db.SQLValue(ado::Value(codigo)).AsText(),
                      rs);
    if (rs.State() != ado::adStateOpen) return;
    bool primera = true;
    while (!rs.Eof()) {
        vb::RunStepsResumeNext({
            [&] { PasaAFilaSiguiente(g, primera); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 0, Trim(TextoNZ(rs, "IDTAREA"))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 1, Trim(TextoNZ(rs, "Descripcion"))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 2, TextoCelda(Columna(rs, "Minutos"))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 3, TextoCelda(Columna(rs, "Segundos"))); },
            [&] {
                w.ActualizaGrillaTareas = false;
                w.txtEdit3->setText(QString::fromStdString(TextoCelda(Columna(rs, "Minutos"))));
                w.txtEdit3->setProperty("DataField", "TAREA_MINUTOS");
                w.CampoActual = w.txtEdit3;
                vb::RunStepsResumeNext({[&] { w.CampoValida(w.txtEdit3); }});
                w.ActualizaGrillaTareas = true;
            },
        });
        rs.MoveNext();
    }
    rs.Close();
}

}  // namespace

void FrmMA_Articulos::CargarRegistro() {
    ++CargasDeRegistro;
    const ado::Recordset& rs = rcsArticulo;
    auto& ug = platform::suite::gUtilGeneral();

    vb::RunStepsResumeNext({
        // 1. Modification flag; the row as read, for the save's check and the price rounding.
        [&] { ArticuloCargado = true; },
        [&] { TomaFilaCargada(rs); },
        // 2. General fields.
        [&] { LlenarCampos(txtFields, rs); },
        // 3. VAT-0 indicator.
        [&] { ChkIVA0->setChecked(EsExentoLey(TextoNZ(rs, "Procedencia"))); },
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
        [&] { TxtCondicionMayor->setText(QString::fromStdString(TextoNZ(rs, "Ancho"))); },
        [&] { TxtCondicionClase->setText(QString::fromStdString(TextoNZ(rs, "Espesor"))); },
        [&] { TxtCondicionMayor1->setText(QString::fromStdString(TextoNZ(rs, "ColorDefault"))); },
        [&] { TxtCondicionClase1->setText(QString::fromStdString(TextoNZ(rs, "SexoDefault"))); },
        // 7. Shelf life.
        [&] { TxtDiasCaducidad->setText(QString::fromStdString(TextoNZ(rs, "Largo"))); },
        // 8. Production flag and the origin field.
        [&] {
            const std::string procedencia = TextoNZ(rs, "Procedencia");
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
        [&] {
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
        },
        // 11. Size, colour and sex or side.
        [&] {
            for (QComboBox* l : {dpdTalle, dpdColor, dpdSexo}) variantes::OlvidaNoListado(l);
            if (!BitEncendido(Columna(rs, "UsaTalle"))) return;
            vb::RunStepsResumeNext({
                [&] { variantes::MuestraTalleOColor(dpdTalle, ListaTalles, Columna(rs, "TalleDefault")); },
                [&] { variantes::MuestraTalleOColor(dpdColor, ListaColores, Columna(rs, "ColorDefault")); },
                [&] { variantes::MuestraSexo(dpdSexo, Columna(rs, "SexoDefault")); },
            });
        },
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
        [&] { PoliticaAnterior = TextoNZ(rs, "PoliticaPrecios"); },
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
                    PonTexto(Campo(c), TextoNZ(rs, c));
                }});
            }
        },
        // 17. Header bar code and the percentage-components flag.
        [&] { PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoCampo("CodigoBarra"))); },
        [&] {
            const ado::Value v = Columna(rs, "InsumosPorPorcentaje");
            bool marcado = false;
            if (!v.IsNull()) marcado = session::TextoABooleano(v.IsEmpty() ? std::string() : v.AsText(), ado::Value(true));
            ChkInsumosPorPorcentaje->setChecked(marcado);
        },
        // 18. Rubro, main bar code and description as loaded.
        [&] { RubroOriginal = TextoNZ(rs, "idRubro"); },
        [&] { CodigoBarraOriginal = TextoNZ(rs, "codigobarra"); },
        [&] { DescripcionOriginal = TextoNZ(rs, "Descripcion"); },
        // 19. Grid headers and the components grid.
        [&] { CargaGrillaInsumos(*this); },
        // 20. Categories.
        [&] { CargaCategorias(*this); },
        // 21. Tasks grid.
        [&] { CargaGrillaTareas(*this); },
        // 22. Sum of the component percentages.
        [&] { SumaPorcentajeInsumos(); },
        // 23. Custom fields.
        [&] { AsignarPersonalizados(MSFlexGrid5, rcsArticulo, true); },
        // 24. Automatic-cost flag.
        [&] {
            const std::string t = TextoNZ(rs, "ActualizaCosto");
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
        [&] {
            auto& db = database::gDBPrincipal();
            const std::string codigo = TextoControl(txtFields[0]);
            const std::string articulo = ug.AnchoFijo(codigo, 25);
            if (!db.ExisteEnTabla("V_TA_DEPOSITO_MM", articulo, "IdArticulo", nullptr, 8, {}, true)) return;
            ado::Recordset mm;
            db.AbrirRecordset("select isnull(sum (minimo),0) as Minimo, isnull(sum (Maximo),0) as Maximo from "
                              "V_TA_DEPOSITO_MM where idarticulo=" +
                                  db.SQLValue(ado::Value(articulo)).AsText(),
                              mm);
            if (mm.State() == ado::adStateOpen && !mm.Eof()) {
                PonTexto(Campo("PuntoPedido"), mm("Minimo").GetValue().AsText());
                PonTexto(Campo("PuntoMaximo"), mm("Maximo").GetValue().AsText());
            } else {
                PonTexto(Campo("PuntoPedido"), "0");
                PonTexto(Campo("PuntoMaximo"), "0");
            }
            if (mm.State() == ado::adStateOpen) mm.Close();
        },
        // 30. Related documents.
        [&] { CargarComprobantesRelacionados(); },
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
        // 32. Usual storage position, when none is stored.
        [&] {
            if (!Trim(TextoCampo("Ubicacion_Habitual")).empty()) return;
            std::string deposito;
            std::vector<std::string> posiciones;
            items::BuscaPosicionArticulo(TextoControl(txtFields[0]), deposito, posiciones, "");
            if (!posiciones.empty() && !posiciones.front().empty())
                PonTexto(Campo("Ubicacion_Habitual"), posiciones.front());
        },
        // The margins again, now with the exempt box as stored (the margins
        // step came before the check boxes); then the price fields as loaded
        // are the accepted ones.
        [&] { RecalculaUtilidades(); },
        [&] { AceptaCamposPrecios(); },
    });
}

void FrmMA_Articulos::CargaImagenArticulo() {
    const ado::Recordset& rs = rcsArticulo;
    const std::string codigo = Trim(TextoNZ(rs, "IdArticulo"));
    const bool tieneRuta = !TextoNZ(rs, "RutaImagen").empty();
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
    auto q = [&](const std::string& t) { return db.SQLValue(ado::Value(t)).AsText(); };
    auto busca = [&](const std::string& condicion) {
        ado::Value tipo(8);
        const ado::Value v = db.DatosTabla("S_TA_EQUIV", articulo, "COEFICIENTE", "IDARTICULO", &tipo, condicion, true);
        return v.IsNull() || v.IsEmpty() ? std::string() : Trim(v.AsText());
    };
    auto directa = [&](const std::string& u) {
        return busca(" IDARTICULO = " + q(articulo) + " AND IDUNIDAD_EQUIV = " + q(base) +
                     " AND IDUNIDAD = " + q(u));
    };
    const std::string compra = unidad("UD_CPRA");
    vb::RunStepsResumeNext({
        [&] { TxtCoeficiente[0]->setText(QString::fromStdString(directa(compra))); },
        [&] {
            if (!TxtCoeficiente[0]->text().isEmpty()) return;
            const std::string inversa = busca(" IDARTICULO = " + q(articulo) + " AND IDUNIDAD = " +
                                              q(base) + " AND IDUNIDAD_EQUIV = " + q(compra));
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
