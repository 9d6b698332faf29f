// The discharge of a voucher's inputs: which lines and inputs move, by how
// much, from which lots, and their rows under the internal voucher "PE".
#include "vouchers/stock/inputs_discharge.h"

#include <cmath>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/services/unit_equivalences.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::descarga_insumos {

namespace {

using platform::text::IEquals;
using platform::text::Trim;

// Grid columns the discharge reads.
enum Col : int {
    kCodigo = 0, kDescripcion = 1, kUnidad = 5, kDeposito = 6, kCantidad = 8, kUDEquiv = 11, kCantEquiv = 12,
    kCpteOrigen = 37, kCosto = 41, kUnidadBase = 44, kPorPorcentaje = 71, kCantidadBase = 77, kUsaCantUD = 79,
};

std::string Ancho(const std::string& texto, int ancho) { return platform::suite::AnchoFijo(Trim(texto), ancho); }
std::string Texto(const std::string& valor) { return database::gDBPrincipal().SQLTexto(valor); }
std::string Numero(double valor) { return database::gDBPrincipal().SQLImporte(ado::Value(valor)); }
// The amount passes through the currency type, so it keeps at most four decimals.
double Importe(const std::string& celda) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(celda).ToDouble();
}
// A grid without the column reads as blank, so the optional high columns can be asked for on a
// narrower grid. The row is not checked.
std::string Celda(const platform::ui::GrillaCeldas& grid, int fila, int col) {
    return col < grid.Cols() ? grid.TextMatrix(fila, col) : std::string();
}

// A column of the article's row of the item view, as text ("" for none).
std::string DelArticulo(const std::string& articulo, const char* columna, const char* clave, bool recorta) {
    auto& db = database::gDBPrincipal();
    ado::Value tipo = 8;
    return platform::suite::gUtilGeneral()
        .ValorNoNulo(db.DatosTabla("Quendaril", articulo, columna, clave, &tipo, {}, recorta, false))
        .AsText();
}

// The sequence number as a whole number's text.
std::string TextoSecuencia(double s) {
    // A whole sequence such as 3.0 is written "3"; 2.5 goes through the SQL number format.
    if (s == std::floor(s)) return std::to_string(static_cast<long long>(s));
    return Numero(s);
}

// The text with its apostrophes taken out.
std::string SinApostrofes(const std::string& texto) {
    return platform::suite::gUtilGeneral().Reemplaza(texto, "'", "");
}

// One pass over the grid. Corre picks the lines that have inputs; FilaPropia and FilasDeInsumo
// each fill a Fila, and Escribe turns it into an INSERT. With `c_.ejecuta` set, statements run at
// once; without it they are appended to `*c_.sqlTemp` for a later batch. The number, its book and
// the batch mark are kept from row to row, so an object serves a single run.
class Corrida {
public:
    // Grid and context are held by reference and must outlive the run. Writing a row needs
    // `secuencia` and `cuenta` to point somewhere, and `sqlTemp` too when `ejecuta` is empty.
    Corrida(const platform::ui::GrillaCeldas& grid, Contexto& c, int signo, int corrida)
        : grid_(grid), c_(c), signo_(signo), corrida_(corrida) {}
    void Corre();

private:
    struct Fila {
        std::string articulo;        // the row's article code
        std::string descripcion;
        // Without a value the NroLote column is left out of the statement altogether, not written
        // as blank.
        std::optional<std::string> lote;
        std::string idUnidad;        // a literal: text or NULL
        const char* columnaUd = "CantidadUd";
        double cantidad = 0;
        double cantidadUd = 0;
        std::string unidadBase;
        double equivalencia = 1;
        double costo = 0;
    };
    std::string Deposito(int fila) const;
    // The caller's hook, run after lookups and number calls so that it can step in before their
    // results are used. It is optional.
    void Verifica() const {
        if (c_.verifica) c_.verifica();
    }
    std::string CuentaDe(const Linea& l, const std::string& insumo);
    void Escribe(int fila, const Linea& l, const Fila& r, const std::string& insumo);
    void FilaPropia(int fila, const Linea& l);
    void FilasDeInsumo(int fila, const Linea& l, Insumo in);

    // The run's "PE" number, taken with its first row: inside the posting's
    // transaction, or as the caller's batch runs (under `marca_`).
    void TomaNumero();

    const platform::ui::GrillaCeldas& grid_;
    Contexto& c_;
    int signo_;
    int corrida_;
    std::string numero_;  // proposed, then taken
    bool tomado_ = false;
    // Filled only in batch mode; it ties the run's INSERTs to the number the batch took.
    std::string marca_;
    numeracion::LibroDeNumero libro_;
};

// Called by Escribe before each row, but it acts on the first only, so a run that writes no row
// takes no number. It must come before the first INSERT, which in batch mode reads the number
// recorded under `marca_`.
void Corrida::TomaNumero() {
    if (tomado_) return;
    tomado_ = true;
    if (c_.ejecuta) {
        // The number taken replaces the proposed one, since the two may differ.
        numero_ = numeracion::TomaNumeroComprobante("PE", numero_, libro_, c_.pasarDe);
        Verifica();
        if (Trim(numero_).empty()) throw SinNumero{numeracion::AvisoTalonariosAgotados("PE")};
        c_.numeroAnterior = numero_;
        return;
    }
    marca_ = numeracion::MarcaDeLote();
    *c_.sqlTemp += "\r" + numeracion::TomaNumeroEnLote("PE", numero_, libro_, marca_);
}

// Returns a finished SQL literal, either quoted text or NULL, so the caller must not quote it
// again. Run 1 uses the destination; other runs read the row's own cell, then fall back on the
// context's deposits.
std::string Corrida::Deposito(int fila) const {
    if (corrida_ == 1) return c_.destino.empty() ? "NULL" : Texto(Ancho(c_.destino, 4));
    // The map already holds literals, which go out as they stand. A row missing from it falls
    // through to the grid's cell.
    if (corrida_ == 2 && c_.origenPorFila) {
        const auto it = c_.origenPorFila->find(fila);
        if (it != c_.origenPorFila->end()) return it->second;
    }
    std::string d = Trim(Celda(grid_, fila, kDeposito));
    if (d.empty()) {
        if (c_.depositoDelGrid)
            d = c_.depositoDefault;
        else
            return c_.deposito.empty() ? "NULL" : Texto(Ancho(c_.deposito, 4));
    }
    return Texto(Ancho(d, 4));
}

// The supplier account: for a blend the posting's argument, else the copy the
// rows left; "PorDefault" resolves to the article's supplier (the blend's own
// article, or the input). An empty account is "NULL".
std::string Corrida::CuentaDe(const Linea& l, const std::string& insumo) {
    // This is a reference to the caller's variable: an account resolved here stays for the plain
    // lines that follow, while a blend line starts again from the argument.
    std::string& copia = *c_.cuenta;
    if (l.porPorcentaje) copia = Trim(c_.cuentaArgumento);
    if (IEquals(Trim(copia), "PorDefault"))
        copia = Trim(DelArticulo(Ancho(l.porPorcentaje ? l.articulo : insumo, 25), "CUENTAPROVEEDOR", "IDARTICULO",
                                 true));
    if (Trim(copia).empty()) copia = "NULL";
    return Trim(copia);
}

// Takes the number first, then gathers field and literal pairs and builds one INSERT from them.
// The sequence rises by one per row, so the order of calls is the order of the rows.
void Corrida::Escribe(int fila, const Linea& l, const Fila& r, const std::string& insumo) {
    TomaNumero();
    // The list is shared by the session; pairs left by an earlier statement would enter this row
    // if it were not cleared.
    auto& pares = session::gParesCampoValor();
    pares.clear();
    // The second argument goes into the statement as SQL, so plain text has to pass through Texto
    // and numbers through Numero.
    auto agrega = [&](const char* campo, std::string literal) { pares.push_back({campo, std::move(literal)}); };
    *c_.secuencia += 1;
    agrega("TC", Texto(Ancho("PE", 4)));
    // Taken as the batch runs, the number is read back from where it was recorded.
    agrega("IdComprobante", c_.ejecuta ? Texto(numero_) : std::string("IDCOMPROBANTE"));
    if (!c_.compras) agrega("IdComplemento", c_.complemento);
    agrega("Secuencia", TextoSecuencia(*c_.secuencia));
    agrega("Fecha", Texto(c_.fecha));
    agrega("IdDeposito", Deposito(fila));
    agrega("IdArticulo", Texto(Ancho(r.articulo, 25)));
    agrega("Descripcion", Texto(r.descripcion));
    if (r.lote) agrega("NroLote", Texto(Trim(*r.lote)));
    agrega("IdUnidad", r.idUnidad);
    agrega(r.columnaUd, Numero(r.cantidadUd));
    agrega("IdUnidadBase", Texto(Ancho(r.unidadBase, 4)));
    agrega("equiv_udbase", Numero(r.equivalencia));
    agrega("Cantidad", Numero(r.cantidad));
    if (!Trim(session::gCaja).empty()) agrega("IdCaja", Texto(Ancho(session::gCaja, 4)));
    const std::string cuenta = CuentaDe(l, insumo);
    if (!IEquals(cuenta, "NULL")) agrega("CuentaProveedor", Texto(cuenta));
    // Apostrophes go first, so a reason that arrives already quoted, 'NULL' included, is compared
    // and quoted as plain text.
    const std::string motivo = Trim(SinApostrofes(c_.motivo));
    agrega("IdMotivoStock", motivo.empty() || IEquals(motivo, "NULL") ? std::string("NULL") : Texto(Ancho(motivo, 4)));
    agrega("PrecioVenta", Numero(0));
    agrega("Importe_S_iva", Numero(0));
    agrega("Costo", Numero(r.costo));
    // Each row written overwrites the caller's variable, so the last one decides what the caller
    // finds there.
    if (c_.tcOrigenDelGrid && c_.tcOrigen) {
        const std::string col37 = Celda(grid_, fila, kCpteOrigen);
        *c_.tcOrigen = Trim(col37.substr(0, 4));
    }
    agrega("Tc_Origen", Texto(c_.tc));
    // `numeroSql`, when given, is an SQL expression and goes in unquoted; otherwise the number is
    // written as text.
    agrega("IdComprobante_Origen", c_.numeroSql.empty() ? Texto(c_.sucNroLetra) : c_.numeroSql);
    // Input rows carry the article of the grid line, not their own, which ties them to the line
    // that used them.
    agrega("ControladoPor", Texto(l.articulo));
    agrega("Unegocio", IEquals(Trim(session::gUnidadNegocio), "Null") || Trim(session::gUnidadNegocio).empty()
                           ? std::string("NULL")
                           : Texto(Ancho(session::gUnidadNegocio, 4)));
    agrega("ARTMONEDA", Texto(Ancho(c_.artMoneda, 4)));
    agrega("ARTCOTIZACION", Numero(c_.artCotizacion));
    std::string sentencia = "INSERT INTO Drelkamor";
    // At once, the number is known and goes in as a value. In the batch the row is an INSERT fed
    // by a selection, so IDCOMPROBANTE above names a column read from the number recorded under
    // `marca_`.
    if (c_.ejecuta) {
        session::ArmaValores(sentencia, pares, true);
        c_.ejecuta(sentencia);
    } else {
        session::ArmaSeleccion(sentencia, pares, true);
        *c_.sqlTemp += "\r" + sentencia + numeracion::sql::DelNumeroDeLote(Ancho("PE", 4), marca_);
    }
}

// A blend's own article: it enters what its inputs leave, so both its
// quantities carry the sign opposite to the posting's.
void Corrida::FilaPropia(int fila, const Linea& l) {
    Fila r;
    r.articulo = l.articulo;
    r.descripcion = Trim(Celda(grid_, fila, kDescripcion));
    r.idUnidad = Texto(Ancho(Celda(grid_, fila, kUnidad), 4));
    // With a sign of -1 and a line of 10, the blend enters 10 while its inputs leave with negative
    // quantities.
    r.cantidad = -signo_ * l.cantidad;
    double ud = 0;
    // The unit quantity has three sources in order of preference: the base quantity when the row's
    // flag asks for it, the equivalent quantity when the context confirms it, and the plain
    // quantity. The base unit is taken from the matching column.
    if (session::TextoABooleano(Trim(Celda(grid_, fila, kUsaCantUD)), true)) {
        r.columnaUd = "CantidadUD";
        ud = platform::suite::gUtilGeneral().ConvierteDoble(Trim(Celda(grid_, fila, kCantidadBase)));
        r.unidadBase = Celda(grid_, fila, kUnidadBase);
    } else if (c_.confirmaUDEquiv) {
        r.columnaUd = "CantidadUD";
        ud = platform::suite::gUtilGeneral().ConvierteDoble(Trim(Celda(grid_, fila, kCantEquiv)));
        r.unidadBase = Celda(grid_, fila, kUDEquiv);
    } else {
        ud = Importe(Celda(grid_, fila, kCantidad));
        r.unidadBase = Celda(grid_, fila, kUnidadBase);
    }
    r.cantidadUd = -signo_ * ud;
    r.costo = Importe(Celda(grid_, fila, kCosto));
    Escribe(fila, l, r, l.articulo);
}

// The input is taken by value because its code may be rewritten below. One input gives one row, or
// one row per lot.
void Corrida::FilasDeInsumo(int fila, const Linea& l, Insumo in) {
    Fila r;
    if (!in.libre) {
        std::string codigo = in.codigo, descripcion, unidad, lote;
        ado::Recordset rs;
        bool directo = false;
        double cantidad = 0;
        ado::Currency total;
        int aviso = 0;
        // Only the code and the yes or no answer are used afterwards; the other output arguments
        // are there because the call needs them.
        const bool existe = items::ExisteArticulo(codigo, rs, true, directo, descripcion, {}, unidad, {}, cantidad,
                                                  total, lote, {}, aviso);
        Verifica();
        // An input whose article is not found is passed over without a row, and the rest of the
        // line goes on.
        if (!existe) return;
        // The lookup may rewrite the code. `in.listado` keeps the listed one, which still serves
        // for the description, the cost and the supplier account.
        in.codigo = codigo;
        r.descripcion = Trim(DelArticulo(in.listado, "DESCRIPCION", "IDARTICULO", true));
    } else {
        r.descripcion = in.descripcionLibre;
    }
    r.articulo = in.codigo;
    r.costo = Importe(DelArticulo(in.listado, "Costo", "idarticulo", true));
    Verifica();
    r.unidadBase = l.unidad;
    r.idUnidad = in.unidad.empty() ? std::string("NULL") : Texto(Ancho(in.unidad, 4));

    std::string operador;
    double coeficiente = 0;
    bool convierte = false;
    // Equal units need no conversion. When they differ and no equivalence is found, the quantity
    // is written unchanged with an equivalence of 1.
    if (!IEquals(l.unidad, in.unidad)) {
        std::string origen = in.unidad;
        bool sinUnidad = false;
        convierte = items::IdArticuloTieneEquivalencias(Ancho(in.codigo, 25), l.unidad, operador, origen,
                                                        coeficiente, sinUnidad);
    }
    // The sign is applied here, before the conversion. With q = 24, a sign of -1, operator "*" and
    // coefficient 12, the row gets Cantidad -24, a unit quantity of -2 and an equivalence of 12.
    auto escribe = [&](std::optional<std::string> lote, double q) {
        r.lote = std::move(lote);
        r.cantidad = q * signo_;
        const EnUnidad ud = convierte ? ConvierteAUnidadDeLinea(r.cantidad, operador, coeficiente)
                                      : EnUnidad{r.cantidad, 1};
        r.cantidadUd = ud.cantidad;
        r.equivalencia = ud.coeficiente;
        Escribe(fila, l, r, in.listado);
    };

    std::vector<numeracion::ItemCantidad> lotes;
    const std::string deposito = c_.depositoDelGrid ? std::string("ELDELGRID") : c_.deposito;
    // The quantity is passed before the posting's sign is applied, and the lots come back with the
    // share each one supplies.
    const bool conLotes = numeracion::ArticuloTieneLotes(in.codigo, deposito, lotes, in.cantidad);
    Verifica();
    if (conLotes) {
        for (const auto& p : PartesDeLotes(lotes))
            escribe(p.lote.empty() ? std::nullopt : std::optional<std::string>(p.lote), p.cantidad);
    } else {
        escribe(std::nullopt, in.cantidad);
    }
}

// Walks the data rows from 1, row 0 being the heading. A line gets rows only if it has a code and
// a quantity, its article's PROCEDENCIA is not PRODUCCION, and it has inputs.
void Corrida::Corre() {
    // A voucher's only run numbers its rows from 1; a transfer's runs go on
    // from the movement rows.
    if (corrida_ == 0) *c_.secuencia = 0;
    for (int fila = 1; fila < grid_.Rows(); ++fila) {
        const auto l = LineaDeGrid(grid_, fila);
        if (!l) continue;
        // Keyed in the stored width: a numeric code is right-aligned.
        const std::string procedencia = Trim(DelArticulo(Ancho(l->articulo, 25), "PROCEDENCIA", "IDARTICULO", false));
        Verifica();
        if (IEquals(procedencia, "PRODUCCION")) continue;
        std::vector<numeracion::ItemCantidad> lista;
        const bool conInsumos = numeracion::IdArticuloTieneInsumos(l->articulo, lista, false);
        Verifica();
        if (!conInsumos) continue;
        // Runs at the first line with inputs, and the proposal then holds for the whole run. A
        // grid without such lines asks for no number.
        if (numero_.empty()) {
            // Proposed here, taken with the first row.
            std::string tc = "PE", suc = "0001", letra = "X";
            numero_ = numeracion::AsignarNumeroComprobante(tc, suc, letra, true, &libro_);
            Verifica();
            if (Trim(numero_).empty()) throw SinNumero{numeracion::AvisoTalonariosAgotados(tc)};
        }
        // The blend's row precedes those of its inputs and so gets the lower sequence number.
        if (l->porPorcentaje) FilaPropia(fila, *l);
        for (const auto& in : InsumosDeLinea(lista, l->cantidad, l->porPorcentaje)) FilasDeInsumo(fila, *l, in);
    }
    // These statements must come last: the mark is released only after the INSERTs and the book's
    // update have used it. A number that was proposed but not taken leaves nothing to record.
    if (tomado_ && !c_.ejecuta) {
        // The batch records the number it took in the book it came from; at
        // once, taking the number moved the book already.
        const std::string sql = numeracion::RegistraNumeroTomadoEnLibro(libro_, "PE", numero_, marca_);
        *c_.sqlTemp += "\r" + sql + "\r" + numeracion::sql::SueltaNumeroDeLote(Ancho("PE", 4), marca_);
    }
}

}  // namespace

// The four voucher types are refused whatever the flags say. For the others the answer is the
// opposite of `DescargaInsumosProduccion`, except that program Sernaluk is also refused when
// `CargaInsumosProduccion` is on.
bool DescargaCorresponde(const std::string& TC, bool DescargaInsumosProduccion, bool CargaInsumosProduccion,
                         const std::string& Programa) {
    const std::string tc = Trim(TC);
    if (IEquals(tc, "OP") || IEquals(tc, "SPL") || IEquals(tc, "AJP") || IEquals(tc, "AJN")) return false;
    if (CargaInsumosProduccion && IEquals(Programa, "Sernaluk")) return false;
    return !DescargaInsumosProduccion;
}

// A row with a zero quantity or an empty code is no line at all, and Corre skips it.
std::optional<Linea> LineaDeGrid(const platform::ui::GrillaCeldas& grid, int fila) {
    if (Importe(Celda(grid, fila, kCantidad)) == 0 || Celda(grid, fila, kCodigo).empty()) return std::nullopt;
    Linea l;
    l.articulo = Trim(Celda(grid, fila, kCodigo));
    l.cantidad = Importe(Celda(grid, fila, kCantidad));
    l.unidad = Trim(Celda(grid, fila, kUnidad));
    const std::string p = Trim(Celda(grid, fila, kPorPorcentaje));
    l.porPorcentaje = !p.empty() && session::TextoABooleano(p, true);
    // A blend is measured by its base quantity when that is above zero: with 2 in the quantity
    // column and 50 in the base column, the line counts 50.
    if (l.porPorcentaje && Importe(Celda(grid, fila, kCantidadBase)) > 0)
        l.cantidad = Importe(Celda(grid, fila, kCantidadBase));
    return l;
}

// Scales the article's input list to the line. For 50 of a blend, an input listed as 30 gives 50 *
// 30 / 100 = 15; for 2 of an ordinary article, an input listed as 3 gives 6.
std::vector<Insumo> InsumosDeLinea(const std::vector<numeracion::ItemCantidad>& lista, double Q, bool porPorcentaje) {
    std::vector<Insumo> r;
    for (const auto& e : lista) {
        const std::string codigo = numeracion::NormalizaSerieLote(ado::Value(e.Codigo));
        if (codigo.empty()) continue;
        Insumo in;
        in.listado = codigo;
        in.codigo = codigo;
        // "*Corte" becomes a free input with code "*" and description "Corte", and skips the
        // article lookup. A lone "*" is too short for this and is treated as an ordinary code.
        if (codigo.size() > 1 && codigo[0] == '*') {
            in.libre = true;
            in.codigo = "*";
            in.descripcionLibre = codigo.substr(1);
        }
        in.unidad = numeracion::NormalizaSerieLote(ado::Value(e.IdUnidad));
        in.cantidad = Q * e.Cantidad;
        if (porPorcentaje) in.cantidad /= 100;
        r.push_back(std::move(in));
    }
    return r;
}

// Only a part of exactly zero is dropped; negative parts are kept.
std::vector<ParteDeLote> PartesDeLotes(const std::vector<numeracion::ItemCantidad>& lotes) {
    std::vector<ParteDeLote> r;
    for (const auto& e : lotes) {
        if (e.Cantidad == 0) continue;
        r.push_back({numeracion::NormalizaSerieLote(ado::Value(e.Codigo)), e.Cantidad});
    }
    return r;
}

// With operator "*" and coefficient 12, 24 becomes 2; with "/", 2 becomes 24. The zero test
// prevents a division by zero, and that case, like an unknown operator, returns the quantity
// unchanged with a coefficient of 1.
EnUnidad ConvierteAUnidadDeLinea(double cantidad, const std::string& operador, double coeficiente) {
    if (operador == "*" && coeficiente != 0) return {cantidad / coeficiente, coeficiente};
    if (operador == "/") return {cantidad * coeficiente, coeficiente};
    return {cantidad, 1};
}

// Each call makes a fresh run with its own number and mark. `signo` multiplies the inputs'
// quantities; `corrida` is 0 to restart the sequence, 1 to use the destination deposit and 2 to
// use the deposits given by row.
void Descarga(const platform::ui::GrillaCeldas& grid, Contexto& c, int signo, int corrida) {
    Corrida(grid, c, signo, corrida).Corre();
}

}  // namespace vouchers::descarga_insumos
