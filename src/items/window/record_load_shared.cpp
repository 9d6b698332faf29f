// The steps of the record load that both item windows run, each in its own
// order (record_load.cpp, retail/record_load.cpp), and the costing of one
// component or task row that the loads and the grids' field checks share.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <stdexcept>
#include <string>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/forms/price_fields.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_panel.h"
#include "items/services/list_price.h"
#include "items/services/unit_equivalences.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/item_window_base.h"
#include "items/window/record_load_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "items/window/record_columns.h"
#include "platform/vb/resume.h"
#include "session/file_helpers.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

using database::TextoNoNulo;

// A set bit: True only for a value that is not Null and reads as true.
bool BitEncendido(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    return v.ToBool();
}

// Throws when the window has no such field. Inside a RunStepsResumeNext step that abandons only
// the step; elsewhere, as in CargaCategorias and CargaStockMinimoMaximo, the exception reaches the
// caller.
void PonTexto(QWidget* campo, const std::string& texto) {
    if (!campo) throw std::runtime_error("campo inexistente");
    PonTextoControl(campo, texto);
}

// The order of the tests matters: callers start from Recordset::Nothing(), so the state is asked
// only of a real recordset and the end only of an open one.
bool HayFila(const ado::Recordset& rs) { return !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof(); }

// A yes/no column into a box: Null unticked, else its text with yes by default.
void MarcaSegunColumna(QCheckBox* caja, const ado::Recordset& rs, const std::string& columna) {
    const ado::Value v = Columna(rs, columna);
    bool marcado = false;
    // True is the default handed to TextoABooleano, so an empty value goes in as blank text with
    // yes to fall back on, while a Null never gets here and stays unticked.
    if (!v.IsNull()) marcado = session::TextoABooleano(v.IsEmpty() ? std::string() : v.AsText(), ado::Value(true));
    caja->setChecked(marcado);
}

// The item's code as the queries of the load use it: the code field's text
// trimmed and fitted to 25 characters.
std::string CodigoDelArticulo(const FrmArticulosBase& w) {
    return platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoControl(w.txtFields[0])), 25);
}

}  // namespace

void FrmArticulosBase::CargaCostoYPrecios() {
    const ado::Recordset& rs = rcsArticulo;
    std::vector<std::string> columnas{"Costo"};
    for (int n = 1; n <= 8; ++n) columnas.push_back("precio" + std::to_string(n));
    for (const auto& c : columnas) {
        // Each column runs as its own step, so one that cannot be read or shown does not keep the
        // remaining prices from loading. A window without the field skips it.
        vb::RunStepsResumeNext({[&] {
            QWidget* campo = Campo(c);
            if (!campo) return;
            // The column's amount, not the text: the record fill writes "."
            // whatever the station's separator. Every stored decimal is shown:
            // the field holds what the save stores.
            PonTexto(campo, TextoArticuloExacto(MonedaNZ(rs, c), static_cast<int>(CantidadDecimales)));
        }});
    }
}

void FrmArticulosBase::CargaProduccion() {
    const std::string procedencia = TextoNoNulo(rcsArticulo, "Procedencia", true);
    // An item of own production shows its origin as the tick: the origin field is locked and its
    // text is not written here. Any other origin is written as text with the box unticked.
    if (EsProduccion(procedencia)) {
        ChkProduccion->setChecked(true);
        if (QWidget* c = Campo("Procedencia")) c->setEnabled(false);
    } else {
        ChkProduccion->setChecked(false);
        PonTexto(Campo("Procedencia"), procedencia);
    }
}

void FrmArticulosBase::CargaMonedaDelArticulo() {
    const ado::Recordset& rs = rcsArticulo;
    // isHidden() is true for a combo hidden on its own account, not for one whose window is merely
    // not on screen yet, so a load before the window shows still sets the currency. A change
    // already under way is left to finish undisturbed.
    if (CmbMoneda->isHidden() || CambiandoMoneda) return;
    const ado::Value m = Columna(rs, "Moneda");
    // atol yields 0 for blanks or text that does not start with a number, which joins Null in
    // selecting no entry below.
    const long n = m.IsNull() ? 0 : std::atol(Trim(m.AsText()).c_str());
    vb::RunStepsResumeNext({[&] {
        // None stored, "0", blanks or a currency the table lacks select no
        // entry: the article shown before never lends its currency to this
        // one's save.
        const int entrada = n >= 1 && n <= CmbMoneda->count() ? static_cast<int>(n - 1) : -1;
        // The click handler is called by hand and only when the entry really changes, so loading
        // an article with the same currency does not run it again.
        if (entrada != CmbMoneda->currentIndex()) {
            CmbMoneda->setCurrentIndex(entrada);
            CmbMoneda_Click();
        }
    }});
    MuestraEquivalenciaPesos();  // every currency: no labels left from another article
}

// Returns whether the article uses sizes. The three lists drop their unlisted entries before that
// test, so an article without sizes also sheds what an earlier one added. Each default is then
// shown in its own step, and a failing one does not stop the others.
bool FrmArticulosBase::CargaTalleColorSexo() {
    const ado::Recordset& rs = rcsArticulo;
    for (QComboBox* l : {dpdTalle, dpdColor, dpdSexo}) variantes::OlvidaNoListado(l);
    if (!BitEncendido(Columna(rs, "UsaTalle"))) return false;
    vb::RunStepsResumeNext({
        [&] { variantes::MuestraTalleOColor(dpdTalle, ListaTalles, Columna(rs, "TalleDefault")); },
        [&] { variantes::MuestraTalleOColor(dpdColor, ListaColores, Columna(rs, "ColorDefault")); },
        [&] { variantes::MuestraSexo(dpdSexo, Columna(rs, "SexoDefault")); },
    });
    return true;
}

// Keeps perishable, lot and size mutually exclusive: the named one stays as it is and the other
// two are unticked, so "UsaLote" clears Perecedero and UsaTalle. Any other column changes nothing.
// The unticking may run the box's own change handler; the retail one calls back here only for a
// ticked box, so the calls do not loop.
void FrmArticulosBase::ExcluyeLotePerecederoTalle(const std::string& Columna) {
    static const char* const kTres[] = {"Perecedero", "UsaLote", "UsaTalle"};
    bool esUna = false;
    for (const char* c : kTres) esUna = esUna || IEquals(Columna, c);
    if (!esUna) return;
    for (const char* c : kTres)
        if (!IEquals(Columna, c))
            if (QCheckBox* b = Check(c)) b->setChecked(false);
}

void FrmArticulosBase::CargaCasillas() {
    for (QCheckBox* chk : ChkFields) {
        // One step per box: a column that fails to read leaves the other boxes to load normally.
        vb::RunStepsResumeNext({[&] {
            if (!chk) return;
            chk->setChecked(BitEncendido(Columna(rcsArticulo, ColumnaDe(chk))));
        }});
    }
}

void FrmArticulosBase::CargaBarrasAdicionales() {
    const ado::Recordset& rs = rcsArticulo;
    auto& ug = platform::suite::gUtilGeneral();
    for (int n = 1; n <= 4; ++n) {
        vb::RunStepsResumeNext({[&] {
            // Read as it stands: a Null leaves what the record fill put there.
            const std::string c = "UMCB" + std::to_string(n);
            const ado::Value v = Columna(rs, c);
            // The throw only ends this step, which is how the field keeps its earlier text; the
            // next unit is still read.
            if (v.IsNull()) throw std::runtime_error(c);
            PonTexto(Campo(c), ug.AnchoFijo(v.AsText(), 4));
        }});
    }
    // Shown as the code reads, without the blanks of its stored width: a
    // field full of blanks would take no typing.
    for (int n = 1; n <= 4; ++n) {
        vb::RunStepsResumeNext({[&] {
            const std::string c = "CODIGOBARRA" + std::to_string(n);
            PonTexto(Campo(c), Trim(TextoNoNulo(rs, c, true)));
        }});
    }
    // The picture panel takes the barcode from the window's field, not from the recordset, so the
    // record fill has to come before this call.
    vb::ResumeNext([&] { PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoCampo("CodigoBarra"))); });
}

void FrmArticulosBase::CargaInsumosPorPorcentaje() {
    MarcaSegunColumna(ChkInsumosPorPorcentaje, rcsArticulo, "InsumosPorPorcentaje");
}

void FrmArticulosBase::CargaActualizaCosto() { MarcaSegunColumna(chkCosto, rcsArticulo, "ActualizaCosto"); }

void FrmArticulosBase::CargaCategorias() {
    auto& db = database::gDBPrincipal();
    const std::string codigo = CodigoDelArticulo(*this);
    QWidget* campo = Campo("IdCategoria");
    ado::Recordset rs;
    // A failed query is swallowed here and leaves the recordset closed, which the state test below
    // turns into an article without categories.
    vb::RunStepsResumeNext({[&] {
        db.AbrirRecordset("SELECT * FROM V_MA_ARTCATREL WHERE IDArticulo = " + db.SQLTexto(codigo), rs);
    }});
    // Blanked before the rows are looked at, so an article without categories does not keep the
    // descriptions of the one shown before.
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
        // A single blank entry stands for no categories; the list is not left empty.
        Categorias.assign(1, std::string());
        return;
    }
    // The codes sit from index 1 with a blank entry at each end: two codes A and B give four
    // entries, "", A, B, "".
    Categorias.assign(codigos.size() + 2, std::string());
    std::string descripciones;
    for (size_t i = 0; i < codigos.size(); ++i) {
        Categorias[i + 1] = codigos[i];
        ado::Value tipo(8);
        const ado::Value d =
            db.DatosTabla("v_ta_categoriaarticulo", codigos[i], "descripcion", "idcategoria", &tipo, {}, true);
        // Every code adds its separator, the last one too and also one without a description: two
        // descriptions read "X, Y, ".
        descripciones += (d.IsNull() || d.IsEmpty() ? std::string() : d.AsText()) + ", ";
    }
    PonTexto(campo, descripciones);
}

void FrmArticulosBase::CierraPreciosSinDerecho(const std::vector<QWidget*>& Controles) {
    // Closed only for a loaded article when the user lacks the price right. A new article keeps
    // its prices open, and a later call opens again what an earlier one closed.
    const bool abierto = !(ArticuloCargado && !ModificaPrecios);
    for (QWidget* c : Controles)
        if (c) c->setEnabled(abierto);
}

// Fills the coefficient boxes of the purchase, stock and transport units and of the four barcode
// units, each against the base unit in IdUnidad. The units are read from the window's fields, so
// those must be filled first. TodasInversas lets all three unit boxes fall back on the inverse
// row, and on "1" when that gives nothing; otherwise only the purchase unit falls back, and it may
// stay blank.
void FrmArticulosBase::CargaCoeficientesUnidades(bool TodasInversas) {
    auto& ug = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    const std::string articulo = ug.AnchoFijo(TextoControl(txtFields[0]), 25);
    const std::string base = ug.AnchoFijo(TextoCampo("IdUnidad"), 4);
    auto unidad = [&](const char* c) { return ug.AnchoFijo(TextoCampo(c), 4); };
    // The unit boxes mostly name the same units (blank ones alike): each
    // pair of units is read once.
    std::map<std::string, std::string> leidos;
    // The whole condition text is the key, so the direct and the inverse query of the same pair
    // are kept apart. A pair without a row is remembered too, as blank text, and is not queried
    // again.
    auto busca = [&](const std::string& condicion) {
        const auto hallado = leidos.find(condicion);
        if (hallado != leidos.end()) return hallado->second;
        ado::Value tipo(8);
        const ado::Value v = db.DatosTabla("S_TA_EQUIV", articulo, "COEFICIENTE", "IDARTICULO", &tipo, condicion, true);
        const std::string coeficiente = v.IsNull() || v.IsEmpty() ? std::string() : Trim(v.AsText());
        leidos.emplace(condicion, coeficiente);
        return coeficiente;
    };
    // The row that goes from unit u to the base unit; its coefficient is shown as stored.
    auto directa = [&](const std::string& u) {
        return busca(" IDARTICULO = " + db.SQLTexto(articulo) + " AND IDUNIDAD_EQUIV = " + db.SQLTexto(base) +
                     " AND IDUNIDAD = " + db.SQLTexto(u));
    };
    // The same pair stored the other way round, base unit to u, so its coefficient has to be
    // inverted before it fits the box.
    auto inversa = [&](const std::string& u) {
        const std::string guardado = busca(" IDARTICULO = " + db.SQLTexto(articulo) + " AND IDUNIDAD = " +
                                           db.SQLTexto(base) + " AND IDUNIDAD_EQUIV = " + db.SQLTexto(u));
        const std::string inverso = CoeficienteInverso(guardado, SeparadorDecimal()[0]);
        return inverso.empty() && TodasInversas ? std::string("1") : inverso;
    };
    const char* unidades[3] = {"UD_CPRA", "UD_STOCK", "UD_TTE"};
    for (size_t k = 0; k < 3; ++k) {
        const std::string u = unidad(unidades[k]);
        QLineEdit* caja = TxtCoeficiente[k];
        vb::RunStepsResumeNext({
            [&] { caja->setText(QString::fromStdString(directa(u))); },
            [&] {
                // Runs second because it relies on what the direct step left in the box: a
                // coefficient found there wins over the inverse. Index 0 is the purchase unit, the
                // only one that gets this far without TodasInversas.
                if (!caja->text().isEmpty() || (k > 0 && !TodasInversas)) return;
                caja->setText(QString::fromStdString(inversa(u)));
            },
        });
    }
    for (int k = 1; k <= 4; ++k) {
        vb::RunStepsResumeNext({[&] {
            const std::string col = "CoefEAN" + std::to_string(k);
            // The box is found by its column name rather than by position, so the order of
            // txtCoefEAN need not follow the unit numbers. A window without that column skips it.
            const int i = IndiceDeCampo(std::vector<QLineEdit*>(txtCoefEAN.begin(), txtCoefEAN.end()), col);
            if (i < 0) return;
            txtCoefEAN[static_cast<size_t>(i)]->setText(
                QString::fromStdString(directa(unidad(("UMCB" + std::to_string(k)).c_str()))));
        }});
    }
}

void FrmArticulosBase::CargaStockMinimoMaximo() {
    auto& ug = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    const std::string articulo = ug.AnchoFijo(TextoControl(txtFields[0]), 25);
    // Without any depot row the two fields keep what they already show.
    if (!db.ExisteEnTabla("V_TA_DEPOSITO_MM", articulo, "IdArticulo", nullptr, 8, {}, true)) return;
    ado::Recordset mm;
    // The limits are added up over the depots: minimums of 5 and 10 show 15 as the reorder point.
    // A sum without grouping gives one row, and isnull turns a sum of nothing but Nulls into 0.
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

void FrmArticulosBase::CargaImagenArticulo(bool LimpiaSinImagen) {
    const ado::Recordset& rs = rcsArticulo;
    const std::string codigo = Trim(TextoNoNulo(rs, "IdArticulo", true));
    const bool tieneRuta = !TextoNoNulo(rs, "RutaImagen", true).empty();
    const std::string carpeta = imagenes::RutaAbsoluta(RutaImagenes);
    PanelImagen1->OlvidaMensaje();
    // With no stored path the earlier picture goes at once; with one it stays until a candidate
    // replaces it or the search ends empty.
    if (!tieneRuta) PanelImagen1->LimpiaImagen();
    // The candidates are tried in the order given and the first file that exists ends the search.
    for (const imagenes::CandidatoImagen& c : imagenes::CandidatosImagen(carpeta, codigo, tieneRuta)) {
        const auto barra = c.ruta.find_last_of('/');
        // The folder and the name are split after the last slash so that only the name is matched
        // regardless of case. Without a slash, npos + 1 wraps to 0: the folder is empty and the
        // whole text is the name.
        const std::string ruta =
            imagenes::BuscaArchivoSinMayusculas(c.ruta.substr(0, barra + 1), c.ruta.substr(barra + 1));
        if (!session::ExisteArchivo(ruta)) continue;
        PanelImagen1->AsignarFoto(ruta);
        // A thumbnail is shown but its path is kept out of the field, which would otherwise be
        // stored as the article's picture.
        if (!c.miniatura) PonTexto(Campo("RutaImagen"), ruta);
        return;
    }
    // A stored path whose picture is gone (a save stopped before its files
    // were in place) shows no picture, not the one shown before.
    if (LimpiaSinImagen || tieneRuta) PanelImagen1->LimpiaImagen();
}

// ---- What the window showed once the article was loaded ----

namespace {
// Both the writing and the lookup of the remembered values go through this key, so "rutaimagen "
// and "RutaImagen" meet in one entry.
std::string ClaveCargada(const std::string& columna) { return platform::text::UCase(Trim(columna)); }
}  // namespace

// Takes the reference that ComoCargado compares against, after dropping the previous article's. It
// belongs after the load steps that write fields: CargaImagenArticulo may put the found path into
// RutaImagen, and an earlier snapshot would make that look like an edit.
void FrmArticulosBase::RecuerdaTextosCargados() {
    OlvidaTextosCargados();
    for (QWidget* c : txtFields) {
        if (!c) continue;
        const std::string columna = ColumnaDe(c);
        if (!columna.empty()) TextosCargados[ClaveCargada(columna)] = TextoControl(c);
    }
    for (QCheckBox* c : ChkFields) {
        if (!c) continue;
        const std::string columna = ColumnaDe(c);
        // A partially ticked box counts as ticked.
        if (!columna.empty()) ChecksCargados[ClaveCargada(columna)] = c->checkState() != Qt::Unchecked;
    }
}

void FrmArticulosBase::OlvidaTextosCargados() {
    TextosCargados.clear();
    ChecksCargados.clear();
}

bool FrmArticulosBase::ComoCargado(const std::string& columna) const {
    const auto it = TextosCargados.find(ClaveCargada(columna));
    // Blanks at the ends do not count as a change: "A1  " and "A1" are equal. A column that was
    // never remembered answers false, so it is treated as changed.
    return it != TextosCargados.end() && Trim(it->second) == Trim(TextoCampo(columna));
}

bool FrmArticulosBase::ImagenPorGrabar() const {
    return EsNuevo || !ArticuloCargado || ImagenModificada || !ComoCargado("RutaImagen");
}

// ---- Rows of the components and tasks grids costed ----

items::PreciosDeLista& FrmArticulosBase::TotalesVentana() {
    // Created at the first request and then kept, so the price lookups of one window share a
    // single object.
    if (!totalesVentana_) totalesVentana_ = std::make_shared<items::PreciosDeLista>();
    return *totalesVentana_;
}

// Costs the current row of the components grid: code in column 0, unit in 2, quantity in 3, class
// in 4, result in 5. It returns false, with Mensaje filled, only when the row's unit has no
// equivalence with the article's. A code that is not found returns true and leaves the row and the
// totals untouched.
bool FrmArticulosBase::CostoInsumo(std::string& Mensaje, bool ConClase, bool Pasar) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const int fila = MSFlexGrid2->Row();
    const int clase = ConClase ? ClaseDeCelda(MSFlexGrid2->TextMatrix(fila, 4)) : 0;
    const ado::Currency cantidad = Importe(MSFlexGrid2->TextMatrix(fila, 3));
    const std::string codigo = Trim(MSFlexGrid2->TextMatrix(fila, 0));
    const std::string unidadFila = MSFlexGrid2->TextMatrix(fila, 2);

    ado::Recordset rs = ado::Recordset::Nothing();
    db.AbrirRecordset("Select * from Quendaril where idarticulo = " + db.SQLTexto(util.AnchoFijo(codigo, 25)), rs);
    if (!HayFila(rs)) {
        db.CierraRecordset(rs);
        return true;
    }
    const bool otraUnidad = !IEquals(Trim(TextoNoNulo(rs, "IdUnidad")), Trim(unidadFila));
    std::string operador, origen;
    double coeficiente = 0;
    if (otraUnidad) {
        bool sinUnidad = false;
        if (!items::IdArticuloTieneEquivalencias(codigo, Trim(unidadFila), operador, origen, coeficiente, sinUnidad)) {
            db.CierraRecordset(rs);
            Mensaje = "No tiene equivalencia informada";
            return false;
        }
    }
    items::ArgsImporteLista a;
    a.ClasePR = static_cast<int16_t>(clase);
    a.CodArticulo = codigo;
    a.TipoLista = "V";
    a.FechaCPte = session::FormateaFechaHora(ado::DateTime::Now(), "dd/mm/yyyy");
    // The combo's index goes back to the stored numbering from 1: the first entry gives "1", no
    // selection gives "0", and a window without the combo uses "1".
    a.MonedaCpte = std::to_string(CmbMoneda ? CmbMoneda->currentIndex() + 1 : 1);
    ado::Currency precio = TotalesVentana().ImporteLista(a);
    // The list price belongs to the article's own unit, so it is converted to the row's unit
    // before the quantity is applied.
    if (otraUnidad) precio = items::AplicaCoeficienteUnidad(precio, operador, coeficiente);
    const ado::Currency linea = CostoLineaInsumo(precio, cantidad);
    // When components go by percentage, column 3 holds a share and not a quantity, so no line cost
    // is written; the totals are still worked out below.
    if (!ChkInsumosPorPorcentaje->isChecked())
        Insumos->PonCelda(MSFlexGrid2, fila, 5, session::FmtMoneda(linea, static_cast<int>(CantidadDecimales), false));
    db.CierraRecordset(rs);
    Insumos->CalculaCostoConInsumos(Pasar);
    return true;
}

void FrmArticulosBase::CostoTarea() {
    auto& db = database::gDBPrincipal();
    const int fila = MSFlexGrid4->Row();
    const std::string tarea = platform::suite::gUtilGeneral().AnchoFijo(Trim(MSFlexGrid4->TextMatrix(fila, 0)), 4);
    ado::Recordset rs = ado::Recordset::Nothing();
    db.AbrirRecordset("Select * from v_ta_tareas where IdTarea = " + db.SQLTexto(tarea), rs);
    if (HayFila(rs)) {
        const auto minutos = MinutosTarea(MSFlexGrid4->TextMatrix(fila, 2));
        const auto segundos = SegundosTarea(MSFlexGrid4->TextMatrix(fila, 3));
        // This asks whether both cells gave a value, not whether it is above zero, so 0 minutes
        // and 30 seconds is costed. If either cell is unusable the old cost stays in column 4.
        if (minutos && segundos) {
            const ado::Currency valor = Importe(TextoNoNulo(rs, "VALORCOSTO"));
            MSFlexGrid4->SetTextMatrix(fila, 4,
                                       session::FmtMoneda(CostoTareaImporte(*minutos, *segundos, valor),
                                                          Reglas().tareaConDecimales ? static_cast<int>(CantidadDecimales) : -1,
                                                          false));
        }
    }
    db.CierraRecordset(rs);
    // Runs even when the task was not found or not costed, so the totals follow whatever the grid
    // now shows.
    Insumos->CalculaCostoConInsumos(false);
}

void FrmArticulosBase::ValidaCantidadInsumo(const std::string& Valor, std::string& Mensaje, bool ConClase,
                                            bool Pasar) {
    const int fila = MSFlexGrid2->Row();
    // A row without a component code has nothing to validate, so even an empty quantity passes.
    if (Trim(MSFlexGrid2->TextMatrix(fila, 0)).empty()) return;
    if (Valor.empty()) {
        Mensaje = " Debe informar la Cantidad!";
        MarcaError();
        return;
    }
    if (!EsNumeroTexto(Valor)) {
        Mensaje = " Campo Cantidad: Ingrese un dato numerico!";
        MarcaError();
        return;
    }
    if (ChkInsumosPorPorcentaje->isChecked()) {
        // The grid still holds the old text of the edited row, so the typed value stands in for it
        // and that row is skipped in the sum. With rows of 60 and 30, retyping the 30 as 40 gives
        // 100, not 130. Row 0 is left out as the heading.
        ado::Currency suma = Importe(Valor);
        for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
            if (r != fila) suma += Importe(MSFlexGrid2->TextMatrix(r, 3));
        switch (EvaluaPorcentajes(suma, Grabando)) {
            case SumaPorcentaje::Mayor:
                Mensaje = " La Suma de los porcentajes es Mayor a 100 %";
                MarcaError();
                return;
            case SumaPorcentaje::Menor:
                Mensaje = " La Suma de los porcentajes es Menor a 100 %";
                MarcaError();
                return;
            case SumaPorcentaje::Correcta:
                // In percentage mode an accepted value is neither written to the grid nor costed
                // here.
                return;
        }
        return;
    }
    // Written before the costing because CostoInsumo takes the quantity from this cell, not from
    // an argument.
    MSFlexGrid2->SetTextMatrix(fila, 3, Valor);
    if (!CostoInsumo(Mensaje, ConClase, Pasar)) MarcaError();
}

void FrmArticulosBase::ValidaMinutosTarea(const std::string& Valor, std::string& Mensaje) {
    if (!MinutosTarea(Valor)) {
        Mensaje = "Debe ingresar un valor numérico!!!";
        MarcaError();
        return;
    }
    // CostoTarea reads the minutes back from the grid, so the cell has to hold the new value
    // first; the seconds come from the same row as they stand.
    MSFlexGrid4->SetTextMatrix(MSFlexGrid4->Row(), 2, Valor);
    CostoTarea();
}

}  // namespace items::ventana
