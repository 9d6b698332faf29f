/*
 * Lays out, searches and sorts the price-list view of an item window, and supplies the pieces
 * needed to save its rows. A DisenoListas says which column holds what, so the same functions
 * serve the standard and the retail layout. What is known about a row beyond its texts sits in
 * data roles of column 0; FilasDeVista gathers texts and roles into plain records, leaving out the
 * last seen check state. The recordset helpers work over the main database connection. The
 * comparison table at the end finds the first price field whose window text differs from the
 * stored value.
 */
#include "items/window/price_list_view.h"

#include "items/window/save_statements.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include "database/db_dll.h"
#include "items/forms/item_window_iface.h"
#include "items/window/save_statements.h"
#include "platform/suite/util_general.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/saved_values.h"

namespace items {

namespace {

using platform::suite::gUtilGeneral;

// Item data roles of column 0.
constexpr int kRolCargados = Qt::UserRole + 1;  // the values as loaded
constexpr int kRolEditada = Qt::UserRole + 2;   // accepted in the row dialog
constexpr int kRolMarca = Qt::UserRole + 3;     // the check state last seen
constexpr int kRolConserva = Qt::UserRole + 4;  // loaded unticked with its price row

QString ValoresDeFila(const QTreeWidgetItem& fila) {
    QStringList v;
    for (int c = collista::kCosto; c <= collista::kMoneda; ++c) v << fila.text(c);
    // The separator keeps the cell limits in the joined text, so "1" and "23" do not compare equal
    // to "12" and "3".
    return v.join(QChar(0x1f));
}

// A text that reads as a number: blanks give 0; digits with an optional sign
// and one decimal point or comma. Anything else (a letter code) is no number.
std::optional<ado::Currency> LeeNumero(const std::string& texto) {
    const std::string t = platform::text::Trim(texto);
    if (t.empty()) return ado::Currency();
    // The point is tried before the comma, so "1.50" and "1,50" both read as 1.5, while "A" fails
    // both and gives nullopt.
    if (auto c = ado::Currency::Parse(t, '.')) return c;
    if (auto c = ado::Currency::Parse(t, ',')) return c;
    return std::nullopt;
}

std::optional<ado::Currency> LeeNumero(const ado::Value& v) {
    // Stored text goes through the same reading as window text, so both sides of a comparison
    // follow one rule.
    if (const std::string* s = v.StringPtr()) return LeeNumero(*s);
    if (v.IsEmpty()) return ado::Currency();
    try {
        return v.ToCurrency();
    } catch (...) {
        vb::RethrowIfUnwind();
        return std::nullopt;
    }
}

}  // namespace

// The initialisers are positional and must follow the member order of DisenoListas. The reference
// stays valid for the whole run, as the object is static.
const DisenoListas& DisenoListasEstandar() {
    static const DisenoListas d{collista::kColumnas, collista::kCosto, collista::kClase1, collista::kMoneda,
                                u" \u00A6 ", collista::kNombre, true, true, true, true,
                                "Debe informar el c\u00f3digo de articulo del proveedor!",
                                &ventana::kFilaListaEstandar};
    return d;
}

const DisenoListas& DisenoListasRetail() {
    // The -1 means there is no cost column. The positions then add up to 13: three leading columns
    // (0 to 2), the eight classes at 3 to 10, the currency at 11 and a last one at 12. Rows are
    // matched by code here, by name in the standard layout.
    static const DisenoListas d{13, -1, 3, 11, u" \u2013 ", collista::kCodigo, false, false, false, false,
                                "Debe informar el Codigo de articulo del proveedor!",
                                &ventana::kFilaListaRetail};
    return d;
}

void ColumnasListaPrecios(QTreeWidget& Lvw, const VentanaArticulos& ventana, const DisenoListas& diseno) {
    QStringList titulos = {"", "Lista de Precios", "Codigo"};
    // Titles and widths are added in step, and the last loop indexes the widths up to
    // diseno.columnas. The layout's count must therefore agree with what is pushed here: 3 + 8 + 2
    // = 13, or 14 with the cost.
    std::vector<int> anchos = {400, 3500, 700};
    if (diseno.costo >= 0) {
        titulos << "COSTO";
        anchos.push_back(1200);
    }
    for (int n = 1; n <= 8; ++n) {
        titulos << QString::fromStdString(ventana.NOM_PCLASE(n));
        anchos.push_back(1200);
    }
    titulos << "Moneda" << "";
    anchos.push_back(700);
    anchos.push_back(0);
    Lvw.setColumnCount(diseno.columnas);
    Lvw.setHeaderLabels(titulos);
    Lvw.setRootIsDecorated(false);
    // A column shown is at least as wide as its title.
    const QFontMetrics medida(Lvw.header()->font());
    // The header margin counts twice, once for each side of the title.
    const int margen = 2 * Lvw.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Lvw.header());
    for (int c = 0; c < diseno.columnas; ++c) {
        int ancho = platform::ui::TwipsToPixels(anchos[static_cast<size_t>(c)]);
        // A width of 0 stays 0, which keeps the untitled last column out of sight.
        if (ancho > 0) ancho = std::max(ancho, medida.horizontalAdvance(titulos.value(c)) + margen);
        Lvw.setColumnWidth(c, ancho);
    }
}

// The name is compared whole, blanks included, but without regard to case. The first match wins
// and -1 means none.
int FilaPorNombre(const QTreeWidget& Lvw, const QString& nombre) {
    for (int i = 0; i < Lvw.topLevelItemCount(); ++i)
        if (Lvw.topLevelItem(i)->text(collista::kNombre).compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A code is compared trimmed on both sides, a name as it stands. With repeated keys the topmost
// row is returned, a result FilasPorClave has to reproduce.
int FilaDeLista(const QTreeWidget& Lvw, const DisenoListas& diseno, const QString& clave) {
    if (diseno.clave == collista::kNombre) return FilaPorNombre(Lvw, clave);
    const QStringView buscada = QStringView(clave).trimmed();
    for (int i = 0; i < Lvw.topLevelItemCount(); ++i) {
        const QString texto = Lvw.topLevelItem(i)->text(diseno.clave);
        if (QStringView(texto).trimmed().compare(buscada, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Indexes the view once so that repeated searches need not walk it. It holds references to the
// view and the layout, so both must outlive it.
FilasPorClave::FilasPorClave(const QTreeWidget& Lvw, const DisenoListas& diseno) : lvw_(Lvw), diseno_(diseno) {
    const int n = lvw_.topLevelItemCount();
    filas_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString k = Clave(lvw_.topLevelItem(i)->text(diseno_.clave));
        // The first row of a repeated key is kept, as the walk in FilaDeLista would find it.
        if (!filas_.contains(k)) filas_.insert(k, i);
    }
}

// Two keys are equal when the view's comparison finds them equal: the code
// trimmed, and each character folded as a comparison without case folds it.
QString FilasPorClave::Clave(const QString& texto) const {
    const QStringView t = diseno_.clave == collista::kNombre ? QStringView(texto) : QStringView(texto).trimmed();
    // Working on whole code points folds a character outside the basic plane as one, not as two
    // surrogate halves.
    QList<uint> puntos = t.toUcs4();
    for (uint& c : puntos) c = QChar::toCaseFolded(static_cast<char32_t>(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(puntos.constData()), puntos.size());
}

int FilasPorClave::Busca(const QString& clave) const {
    const auto f = filas_.constFind(Clave(clave));
    // A key missing from the index is not searched in the view, so a row added later is found only
    // after Agregada has been called.
    if (f == filas_.cend()) return -1;
    // A row whose key someone changed since: the walk decides.
    if (*f >= lvw_.topLevelItemCount()) return FilaDeLista(lvw_, diseno_, clave);
    const QString texto = lvw_.topLevelItem(*f)->text(diseno_.clave);
    const bool igual = diseno_.clave == collista::kNombre
                           ? texto.compare(clave, Qt::CaseInsensitive) == 0
                           : QStringView(texto).trimmed().compare(QStringView(clave).trimmed(), Qt::CaseInsensitive) == 0;
    // The index may be out of date, for example after a sort: if it says row 4 and that row now
    // holds another key, the walk finds the right one.
    return igual ? *f : FilaDeLista(lvw_, diseno_, clave);
}

// Call it right after appending a row, and once for each, since it looks only at the last one.
void FilasPorClave::Agregada() {
    const int i = lvw_.topLevelItemCount() - 1;
    if (i < 0) return;
    const QString k = Clave(lvw_.topLevelItem(i)->text(diseno_.clave));
    if (!filas_.contains(k)) filas_.insert(k, i);
}

std::optional<std::string> CodigoProveedorDeNombre(const QString& nombre, const QString& separador) {
    // The separator is sought without its blanks, so a name that lost the spaces around the mark
    // is still split.
    const QString marca = separador.trimmed();
    const qsizetype p = nombre.indexOf(marca.isEmpty() ? separador : marca);
    if (p < 0) return std::nullopt;
    // The first mark decides. Nothing after it gives an empty code, which is not the same as
    // nullopt, the answer for a name without a mark.
    return platform::text::Trim(nombre.mid(p + (marca.isEmpty() ? separador : marca).size()).toStdString());
}

ado::Recordset AbreFilasLista(const std::string& sql, bool lectura) {
    ado::Recordset rs;
    // Reading needs only one pass forward without locks; otherwise the cursor allows rows to be
    // added, changed or deleted.
    rs.Open(sql, database::gDBPrincipal().gCnn, lectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
            lectura ? ado::adLockReadOnly : ado::adLockOptimistic);
    return rs;
}

// Deletes one row at most, even when the statement returns several; no row is not an error.
void BorraPrimeraFila(const std::string& sql) {
    ado::Recordset rs = AbreFilasLista(sql);
    if (!rs.Eof()) rs.Delete();
    rs.Close();
}

// Leaves the new row pending in rs: Update is not called here, so the caller can still fill in the
// prices and must store it.
void NuevaFilaLista(ado::Recordset& rs, const std::string& lista, const std::string& tipo, const std::string& nombre,
                    const std::string& articulo, const std::string& moneda) {
    rs.AddNew();
    rs("IDLISTA") = ado::Value(lista);
    rs("NOMBRE") = ado::Value(nombre);
    rs("IDARTICULO") = ado::Value(articulo);
    // The VAT flag and the currency are taken from another row of the same list, so its rows agree
    // with each other. Only the first row of a list falls back to no VAT and the currency named in
    // the window.
    ado::Recordset otra = AbreFilasLista(ventana::ConsultaOtraFilaLista(lista, tipo), true);
    if (otra.Eof()) {
        rs("CONIVA") = ado::Value(false);
        rs("IDMONEDA") = ado::Value(CodigoMoneda(moneda));
    } else {
        rs("CONIVA") = otra("CONIVA").GetValue();
        rs("IDMONEDA") = otra("IDMONEDA").GetValue();
    }
    otra.Close();
}

// Looks the currency up by its description, trimmed on both sides. An unknown description gives an
// empty code, which is returned without padding.
std::string CodigoMoneda(const std::string& descripcion) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    rs.Open("SELECT CODIGO FROM TA_MONEDAS WHERE LTRIM(RTRIM(DESCRIPCION)) = " +
                db.SQLTexto(platform::text::Trim(descripcion)),
            db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const std::string codigo = rs.Eof() ? std::string() : platform::text::Trim(gUtilGeneral().ValorNoNulo(rs("CODIGO")).AsText());
    rs.Close();
    // A trimmed code would store "1   " over a row's "   1": same currency, another value.
    return codigo.empty() ? codigo : gUtilGeneral().AnchoFijo(codigo, 4);
}

void RecuerdaValoresCargados(QTreeWidgetItem& fila) { fila.setData(0, kRolCargados, ValoresDeFila(fila)); }

bool FilaSinCambios(const QTreeWidgetItem& fila) {
    const QVariant cargados = fila.data(0, kRolCargados);
    // A row whose values were not remembered has no valid data in the role and counts as changed.
    return cargados.isValid() && cargados.toString() == ValoresDeFila(fila);
}

void MarcaEditadaEnDialogo(QTreeWidgetItem& fila, bool editada) { fila.setData(0, kRolEditada, editada); }
bool EditadaEnDialogo(const QTreeWidgetItem& fila) { return fila.data(0, kRolEditada).toBool(); }

bool MarcaConocida(const QTreeWidgetItem& fila) { return fila.data(0, kRolMarca).toBool(); }
// Tells a row whose check state was not yet recorded from one recorded as unticked; MarcaConocida
// gives false for both.
bool MarcaRegistrada(const QTreeWidgetItem& fila) { return fila.data(0, kRolMarca).isValid(); }
void RecuerdaMarca(QTreeWidgetItem& fila) { fila.setData(0, kRolMarca, fila.checkState(0) == Qt::Checked); }

void ConservaFilaSinTilde(QTreeWidgetItem& fila, bool conserva) { fila.setData(0, kRolConserva, conserva); }
bool FilaSinTildeConservada(const QTreeWidgetItem& fila) { return fila.data(0, kRolConserva).toBool(); }

// The records come in the view's row order, so index i here is row i there until the view is
// sorted or changed.
std::vector<FilaListaPrecios> FilasDeVista(const QTreeWidget& Lvw, const DisenoListas& d) {
    std::vector<FilaListaPrecios> filas;
    for (int i = 0; i < Lvw.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& item = *Lvw.topLevelItem(i);
        // A column of -1, such as the cost in the retail layout, gives an empty text.
        auto texto = [&item](int columna) { return columna >= 0 ? item.text(columna).toStdString() : std::string(); };
        FilaListaPrecios f;
        f.nombre = texto(collista::kNombre);
        f.codigo = texto(collista::kCodigo);
        f.marcada = item.checkState(0) == Qt::Checked;
        f.costo = texto(d.costo);
        // The classes sit in consecutive columns from clase1: in the retail layout class 8 is at 3
        // + 7 = 10.
        for (size_t n = 0; n < f.clases.size(); ++n) f.clases[n] = texto(d.clase1 + static_cast<int>(n));
        f.moneda = texto(d.moneda);
        f.proveedor = CodigoProveedorDeNombre(item.text(collista::kNombre), d.Separador());
        f.sinCambios = FilaSinCambios(item);
        f.editadaEnDialogo = EditadaEnDialogo(item);
        f.sinTildeConservada = FilaSinTildeConservada(item);
        filas.push_back(std::move(f));
    }
    return filas;
}

ado::Value ImporteDeCelda(const std::string& texto) {
    // An empty cell is stored as Null, which keeps "no price" apart from a typed 0.
    if (platform::text::Trim(texto).empty()) return ado::Value(ado::Value::Null);
    return ado::Value(gUtilGeneral().ConvierteMoneda(texto));
}

// The state lives in two properties of the view, with 0 for ascending and 1 for descending. Each
// call flips the order, also when another column is chosen, and the first call sorts descending
// because a missing property counts as 0. Rows change position, so row numbers taken before are no
// longer valid.
void OrdenaPorColumna(QTreeWidget& Lvw, int columna) {
    const int actual = Lvw.property("SortOrder").isValid() ? Lvw.property("SortOrder").toInt() : 0;
    const int nuevo = actual == 0 ? 1 : 0;
    Lvw.setProperty("SortOrder", nuevo);
    Lvw.setProperty("SortKey", columna);
    const Qt::SortOrder orden = nuevo == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    Lvw.header()->setSortIndicatorShown(true);
    Lvw.header()->setSortIndicator(columna, orden);
    Lvw.sortItems(columna, orden);
}

const std::vector<LineaComparacion>& ComparacionPrecios() {
    using M = ModoComparacion;
    // The order matters, because PrimeraDiferenciaPrecios returns the position in this table
    // counted from 1: a change in precio2 alone gives 3. Inserting a line shifts the numbers of
    // those after it. Each line pairs the window's field name with the stored column.
    static const std::vector<LineaComparacion> lineas = {
        {"costo", "Costo", M::Importe},
        {"precio1", "precio1", M::Importe},
        {"precio2", "precio2", M::Importe},
        {"precio3", "precio3", M::Importe},
        {"precio4", "precio4", M::Importe},
        {"precio5", "precio5", M::Importe},
        {"precio6", "precio6", M::Importe},
        {"precio7", "precio7", M::Importe},
        {"precio8", "precio8", M::Importe},
        {"politicaprecios", "PoliticaPrecios", M::Texto},
        {"utilidad", "Utilidad", M::Importe},
        {"dto1", "Dto1", M::Importe},
        {"dto2", "Dto2", M::Importe},
        {"dto3", "Dto3", M::Importe},
        {"dto4", "Dto4", M::Importe},
        {"dto5", "Dto5", M::Importe},
        {"rec1", "Rec1", M::Importe},
        {"rec2", "Rec2", M::Importe},
        {"rec3", "Rec3", M::Importe},
        {"PoliticaPrecios", "PoliticaPrecios", M::ImporteSiNumeros},
        {"Impuestos", "Impuestos", M::Importe},
        {"TasaIva", "TasaIVA", M::Importe},
    };
    return lineas;
}

bool DifiereLinea(const LineaComparacion& linea, const std::string& textoVentana, const ado::Value& guardado) {
    // A stored Null does not count as a difference, whatever the window shows.
    if (guardado.IsNull()) return false;
    switch (linea.modo) {
        case ModoComparacion::Importe:
            return gUtilGeneral().ConvierteMoneda(textoVentana) != guardado.ToCurrency();
        // Case and trailing blanks are ignored; leading blanks do count.
        case ModoComparacion::Texto:
            return !platform::text::IEquals(platform::text::RTrim(textoVentana),
                                            platform::text::RTrim(guardado.AsText()));
        case ModoComparacion::ImporteSiNumeros: {
            const auto ventana = LeeNumero(textoVentana);
            // A blank reads as 0 on the window side, so an empty field equals a stored 0.
            const auto almacenado = LeeNumero(guardado);
            if (!ventana || !almacenado) return true;  // cannot be compared: counts as a change
            return *ventana != *almacenado;
        }
    }
    // Reached only by a mode outside the cases above, which is taken as a change.
    return true;
}

int PrimeraDiferenciaPrecios(const std::function<std::string(const std::string&)>& textoVentana,
                             const std::function<ado::Value(const std::string&)>& valorGuardado) {
    return PrimeraDiferenciaPrecios(ComparacionPrecios(), textoVentana, valorGuardado);
}

// Stops at the first line that differs, so the two callbacks are not asked about the lines after
// it. The result is that line's position from 1, and 0 means no difference, as it does for an
// empty table.
int PrimeraDiferenciaPrecios(const std::vector<LineaComparacion>& lineas,
                             const std::function<std::string(const std::string&)>& textoVentana,
                             const std::function<ado::Value(const std::string&)>& valorGuardado) {
    for (size_t i = 0; i < lineas.size(); ++i)
        if (DifiereLinea(lineas[i], textoVentana(lineas[i].campo), valorGuardado(lineas[i].columna)))
            return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace items
