/*
 * Builds the statements and titles of the sale-price-lists grid, turns result values into cell
 * texts, then recalculates, rounds and formats those texts. The class numbers that ChequeaClases
 * checks name the price columns in SentenciasGrilla, and CargaGrilla gathers the rows of both
 * passes into one string table with the titles in row 0. Later steps find columns partly by title
 * and partly by fixed position, so titles and select lists must keep the same order.
 */
#include "items/window/retail/sale_grid_logic.h"

#include <utility>

#include "items/forms/field_values.h"
#include "items/forms/price_fields.h"
#include "items/services/rounding.h"
#include "items/window/margins.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// Same order as venta, compulsa, sugerido, oferta: Lee and ChequeaClases both use these indexes,
// so a reorder would fill the wrong member or name the wrong key.
const char* const kClaves[4] = {"ClasePrecioVenta", "ClasePrecioCompulsa", "ClasePrecioSugerido", "ClasePrecioOferta"};

std::string PrecioSinAlias(const char* prefijo, const std::string& clase) {
    return std::string(prefijo) + clase + ", ";
}

// The middle of every statement: the real mark-up and the four class prices.
std::string Precios(const ClasesGrilla& c, bool detalle) {
    // The alias serves the joined main statement: class "3" gives " a.PRECIO3, " there and "
    // PRECIO3, " in the detail one.
    const char* p = detalle ? " PRECIO" : " a.PRECIO";
    return std::string(detalle ? " UTILIDAD, " : " a.UTILIDAD, ") + PrecioSinAlias(p, c.venta) +
           PrecioSinAlias(p, c.compulsa) + PrecioSinAlias(p, c.sugerido) + PrecioSinAlias(p, c.oferta);
}

// Characters of a UTF-8 text.
int Largo(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so "Año" takes 4 bytes but counts 3.
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string TextoImporte(const Currency& c) {
    return c.ToString(platform::RegionalEstacion().separadorDecimal);
}

}  // namespace

ClasesGrilla ClasesGrilla::Lee() {
    ClasesGrilla c;
    c.venta = Trim(session::Cfg(kClaves[0]));
    c.compulsa = Trim(session::Cfg(kClaves[1]));
    c.sugerido = Trim(session::Cfg(kClaves[2]));
    c.oferta = Trim(session::Cfg(kClaves[3]));
    c.tituloVenta = session::Cfg("NOM_PCLASE" + c.venta);
    return c;
}

ChequeoClases ChequeaClases(const ClasesGrilla& c) {
    ChequeoClases r;
    const std::string* valores[4] = {&c.venta, &c.compulsa, &c.sugerido, &c.oferta};
    for (const std::string* v : valores)
        if (v->empty()) r.falta = true;
    // A blank class wins over an invalid one: with one blank and another invalid, only `falta` is
    // set and no message is built.
    if (r.falta) return r;
    for (int i = 0; i < 4; ++i) {
        if (AjustesPrecios::NumeroClase(*valores[i]) != 0) continue;
        r.error = "La clase de precio configurada en " + std::string(kClaves[i]) + " (" + *valores[i] +
                  ") no es valida: debe ser un numero de 1 a 8.";
        return r;
    }
    return r;
}

TitulosClases TitulosClases::Lee(const ClasesGrilla& c) {
    TitulosClases t;
    t.compulsa = Trim(session::Cfg("NOM_PCLASE" + c.compulsa));
    t.sugerido = Trim(session::Cfg("NOM_PCLASE" + c.sugerido));
    t.oferta = Trim(session::Cfg("NOM_PCLASE" + c.oferta));
    return t;
}

// CargaGrilla copies cells by position, so this order must match the select lists of
// SentenciasGrilla: 16 columns in the main layout, 12 in the detail one. `ofertaPorDescuento`
// changes only four captions, not the fields selected.
std::vector<std::string> TitulosGrilla(const ClasesGrilla& c, const TitulosClases& t, bool detalle,
                                       bool ofertaPorDescuento) {
    std::vector<std::string> r{"LISTA O GRUPO", "MKTEORICO",        "MK REAL",        c.tituloVenta,
                               t.compulsa + " ", t.sugerido + " ", t.oferta + " ", "Oferta_Desde",
                               "Oferta_Hasta"};
    if (!detalle) {
        if (ofertaPorDescuento)
            r.insert(r.end(), {"Cant. 1", "% Desc. 1", "Cant. 2", "% Desc. 2"});
        else
            r.insert(r.end(), {"CantidadOf2", "Precio9", "CantidadOf3", "Precio10"});
    }
    r.insert(r.end(), {"ConIVA", "", "ID"});
    return r;
}

// The group conditions of the two passes exclude each other, so no price row comes twice. In the
// detail layout the members of `grupo` join the ungrouped lists in the first pass. The group pass
// sorts by GRUPO because CargaGrilla::Fila compares a group only with the row before it. `detalle`
// alone picks the layout.
std::vector<PasadaGrilla> SentenciasGrilla(const ClasesGrilla& c, const std::string& codigo, const std::string& grupo,
                                           bool detalle) {
    const std::string precios = Precios(c, detalle);
    if (!detalle) {
        // The left join keeps lists without quantity prices; their NULL fields become empty cells
        // in TextoCelda.
        const std::string union_ =
            " FROM VT_MA_PRECIOS2 a LEFT JOIN VT_MA_PRECIOS_ARTICULOS b ON a.IdArticulo = b.IdArticulo AND "
            "a.IdLista = b.IdLista AND a.TipoLista=b.TipoLista";
        auto oferta = [](const char* tipo) {
            return std::string(" a.FhOfertaDesde as Oferta_Desde, a.FhOfertaHasta as Oferta_Hasta, "
                               "b.CantidadOf2,b.Precio9,b.CantidadOf3,b.Precio10, a.ConIVA,'") +
                   tipo + "', a.ID ";
        };
        return {
            {"SELECT a.NOMBRE AS [LISTA O GRUPO],a.MKTEORICO," + precios + oferta("L") + union_ +
                 " WHERE a.IDARTICULO = " + codigo +
                 " AND (a.GRUPO IS NULL OR a.GRUPO = '') AND a.TIPOLISTA = 'V' AND a.ACTUALIZABASE <> 1 "
                 "order by a.idlista, a.nombre",
             false},
            {"SELECT a.GRUPO AS [LISTA O GRUPO],a.MKTEORICO," + precios + oferta("G") + union_ +
                 "  WHERE a.IDARTICULO = " + codigo +
                 " AND (NOT a.GRUPO IS NULL AND a.GRUPO <> '') AND a.TIPOLISTA = 'V' AND a.ACTUALIZABASE <> 1 "
                 "order by a.GRUPO, a.nombre",
             true},
        };
    }
    const std::string fechas = " FhOfertaDesde as Oferta_Desde, FhOfertaHasta as Oferta_Hasta, ";
    return {
        {"SELECT NOMBRE AS [LISTA O GRUPO],MKTEORICO," + precios + fechas +
             " ConIVA,'L', ID FROM VT_MA_PRECIOS2 WHERE IDARTICULO = " + codigo +
             " AND (GRUPO IS NULL OR GRUPO = '' OR GRUPO =" + grupo +
             ") AND TIPOLISTA = 'V' AND ACTUALIZABASE <> 1",
         false},
        {"SELECT GRUPO AS [LISTA O GRUPO],MKTEORICO," + precios + fechas +
             " ConIVA,'G', ID FROM VT_MA_PRECIOS2 WHERE IDARTICULO = " + codigo +
             " AND (NOT GRUPO IS NULL AND GRUPO <> '' AND GRUPO<>" + grupo +
             ") AND TIPOLISTA = 'V' AND ACTUALIZABASE <> 1 order by GRUPO, NOMBRE",
         true},
    };
}

// The NULL test comes first, so a missing flag stays empty instead of reading "NO". Doubles go
// through Currency and so share one text form with currency values.
std::string TextoCelda(const ado::Value& v, bool esConIva) {
    using T = ado::Value::Type;
    if (v.IsNull() || v.IsEmpty()) return {};
    if (esConIva) {
        if (v.type() == T::String) return session::TextoABooleano(Trim(v.AsText()), false) ? "SI" : "NO";
        return v.ToBool() ? "SI" : "NO";
    }
    if (v.type() == T::Date) return v.ToDate().DatePart().ToDisplay();
    if (v.type() == T::Double || v.type() == T::Currency) return TextoImporte(v.ToCurrency());
    return Trim(platform::suite::TextoRegional(v, platform::RegionalEstacion().separadorDecimal));
}

CargaGrilla::CargaGrilla() : tabla(2, std::vector<std::string>(10)) {}

// Clearing the group keeps the last name of one pass from suppressing a row of the next. The row
// dropped is the extra one FinPasada added, which leaves one blank row to fill.
void CargaGrilla::IniciaPasada() {
    grupoAnterior_.clear();
    filasEnPasada_ = 0;
    if (titulosEscritos && !tabla.empty()) tabla.pop_back();
}

// Once titles are written, the table's last row is the blank one waiting for data. Groups A, A, B
// put A in row 1, leave row 2 blank for the repeat and put B in row 3. The callback runs before
// the next blank row is added, so it sees the new row last.
void CargaGrilla::Fila(const std::vector<std::string>& celdas, bool grupos, const std::vector<std::string>& titulos,
                       const std::function<void(TablaCeldas&)>& recalcula) {
    const std::string grupo = celdas.empty() ? std::string() : celdas[0];
    ++filasEnPasada_;
    const bool salta = grupos && IEquals(grupo, grupoAnterior_);
    if (!salta) {
        if (!titulosEscritos) {
            for (auto& f : tabla) f.resize(titulos.size());
            tabla[0] = titulos;
            titulosEscritos = true;
        }
        auto& fila = tabla.back();
        for (size_t i = 0; i < celdas.size() && i < fila.size(); ++i) fila[i] = celdas[i];
        if (recalcula) recalcula(tabla);
    }
    if (titulosEscritos) tabla.emplace_back(tabla[0].size());
    if (grupos) grupoAnterior_ = grupo;
}

// Fila has already added one blank row, so two written results in a first pass end as titles, 2
// rows and 2 blanks.
void CargaGrilla::FinPasada() {
    if (filasEnPasada_ > 0) tabla.emplace_back(tabla.empty() ? 10 : tabla[0].size());
}

// Equal titles resolve to the leftmost column, so a sale title shared with another price class
// still finds the sale column.
int ColGrid(const std::vector<std::string>& titulos, const std::string& titulo) {
    const std::string buscado = Trim(titulo);
    for (size_t i = 0; i < titulos.size(); ++i)
        if (IEquals(Trim(titulos[i]), buscado)) return static_cast<int>(i);
    return -1;
}

int IndiceGrid6(const std::vector<std::string>& titulos, const std::string& titulo) {
    const int c = ColGrid(titulos, titulo);
    return c >= 0 ? c : static_cast<int>(titulos.size()) + 1;
}

std::vector<int> LargosColumnas(const TablaCeldas& t) {
    if (t.empty()) return {};
    std::vector<int> largos(t[0].size(), 0);
    for (size_t c = 1; c < largos.size(); ++c) {
        int largo = Largo(t[0][c]);
        for (const auto& fila : t) {
            if (c >= fila.size()) continue;
            const std::string& texto = fila[c];
            if (Largo(texto) > largo) largo = Largo(texto);
            // This resets the length instead of raising it, so row order counts: 14 characters and
            // then "VENTA" give 10, and a later text of 12 gives 12.
            if (IEquals(texto, "VENTA")) largo = 10;
        }
        largos[c] = largo;
    }
    return largos;
}

long AnchoColumna(int largo, const std::function<long(int)>& anchoX) {
    return anchoX(largo) + (largo < 20 ? 100 : -100);
}

// For each row, fila1 chooses the direction from the flags and rewrites at most one cell; the rows
// it priced are rounded in a second loop. While saving, or with an empty table or a zero cost,
// every cell stays as it is.
void CalculaUtilidadGrid(TablaCeldas& t, const CalculoGrilla& k, const vb::ErrorHandler& error) {
    if (k.grabando || t.empty()) return;
    const std::vector<std::string>& titulos = t[0];
    const int venta = ColGrid(titulos, k.tituloVenta);
    const int mkReal = ColGrid(titulos, "MK REAL");
    const int conIva = ColGrid(titulos, "ConIVA");
    if (k.costo == Currency()) return;
    const int decArticulo = static_cast<int>(k.ajustes.cantidadDecimalesArticulos);
    const int decMarkup = k.decimalesMarkup != 0 ? k.decimalesMarkup : decArticulo;
    auto importe = [&](const std::vector<std::string>& fila, int c) {
        return c >= 0 && c < static_cast<int>(fila.size()) ? Importe(fila[c]) : Currency();
    };
    auto escribe = [](std::vector<std::string>& fila, int c, const std::string& texto) {
        // A missing column raises an error here, while `importe` reads it as zero. This write is
        // the last act of each branch, so a row that fails keeps its texts and can be run again.
        if (c < 0 || c >= static_cast<int>(fila.size())) throw vb::Error(381, "Subscript out of range");
        fila[c] = texto;
    };
    // A row's mark-up and price brought into line; true when the price is the
    // one computed here. A blank price or mark-up is missing: nothing is
    // computed from it, and the other cell stays as it stands (a mark-up
    // typed before the article had a cost waits for a price).
    auto fila1 = [&](std::vector<std::string>& fila, size_t r) {
        const Currency C = k.costo, M = importe(fila, mkReal), P = importe(fila, venta);
        // Tests the text, not the amount, because blank and zero differ: with `respetarMKUP`
        // alone, a mark-up of "0" prices the row at cost, while a blank one prices nothing.
        auto blanco = [&](int c) { return c < 0 || c >= static_cast<int>(fila.size()) || Trim(fila[c]).empty(); };
        const bool sinPrecio = blanco(venta), sinMk = blanco(mkReal);
        const std::string iva = conIva >= 0 && conIva < static_cast<int>(fila.size()) ? fila[conIva] : std::string();
        const bool conIvaFila = session::TextoABooleano(iva, true);
        const CamposPrecios& campos = k.campos;
        auto formato = [](const Currency& v, int d) { return session::FmtMoneda(v, d, false); };
        const ReglasUtilidad kRetail{true, false}, kRespetaMarkUp{true, true};
        auto mkDePrecio = [&](const ReglasUtilidad& reglas, int decimales) {
            if (sinPrecio) return false;
            escribe(fila, mkReal,
                    formato(CalPorcUtilidad(campos, k.ajustes, C, reglas.respetaMarkUp ? Currency() : M, P, true,
                                            conIvaFila, reglas),
                            decimales));
            return false;
        };
        auto precioDe = [&](const Currency& precio) {
            escribe(fila, venta, formato(precio, decArticulo));
            return true;
        };
        if (k.colActual == mkReal) {
            // While MK REAL is the current column, no mark-up is derived from a price. Only an
            // edit in progress prices its own row; a negative `filaActual` lets every row with a
            // mark-up through.
            if (!k.editandoMkReal || sinMk || (k.filaActual >= 0 && static_cast<size_t>(k.filaActual) != r)) return false;
            return precioDe(CalPorcUtilidad(campos, k.ajustes, C, M, P, false, conIvaFila, kRetail));
        }
        if (k.respetarMKUP && k.mkDesdePrecio) return mkDePrecio(kRespetaMarkUp, decMarkup);
        // Here the mark-up drives the price: cost 100 with mark-up 0 gives 100 directly, without
        // CalPorcUtilidad. A blank mark-up falls through and is worked out from the price instead.
        if (k.respetarMKUP && !sinMk) {
            if (M != Currency()) return precioDe(CalPorcUtilidad(campos, k.ajustes, C, M, P, true, conIvaFila, kRespetaMarkUp));
            return precioDe(C);
        }
        return mkDePrecio(kRetail, decArticulo);
    };
    std::vector<size_t> calculados;
    const bool completo = vb::Routine([&] {
        for (size_t r = 1; r < t.size(); ++r) {
            if (t[r].empty() || Trim(t[r][0]).empty()) continue;
            bool precio = false;
            if (error)
                vb::RunStep([&] { precio = fila1(t[r], r); }, error);
            else
                precio = fila1(t[r], r);
            if (precio) calculados.push_back(r);
        }
    });
    // A run that was ended also skips the rounding, so prices already written keep their article
    // decimals. Indexing below is in range because `escribe` checked the sale column of these
    // rows.
    if (!completo) return;
    // Only a price worked out here is rounded: a typed or stored one stays.
    for (const size_t r : calculados)
        vb::ResumeNext([&] { t[r][static_cast<size_t>(venta)] = TextoImporte(RedondeaPrecio(Importe(t[r][static_cast<size_t>(venta)]))); });
}

// Works on a copy of the titles and the qualifying rows, then writes back through `donde`: rows 1
// and 4 become rows 1 and 2 of the copy, hence filas[i + 1]. True means that rows qualified, even
// when a zero cost left them unchanged.
bool UtilidadDeFilasConPrecio(TablaCeldas& t, CalculoGrilla k, const vb::ErrorHandler& error) {
    const int venta = t.empty() ? -1 : ColGrid(t[0], k.tituloVenta);
    if (venta < 0) return false;
    TablaCeldas filas{t[0]};
    std::vector<size_t> donde;
    for (size_t r = 1; r < t.size(); ++r)
        if (static_cast<size_t>(venta) < t[r].size() && Importe(t[r][static_cast<size_t>(venta)]) > Currency()) {
            filas.push_back(t[r]);
            donde.push_back(r);
        }
    if (donde.empty()) return false;
    // Steers CalculaUtilidadGrid away from its MK REAL branch, the one place that reads
    // `filaActual`, whose row number does not fit the shorter copy.
    k.colActual = venta;
    CalculaUtilidadGrid(filas, k, error);
    for (size_t i = 0; i < donde.size(); ++i) t[donde[i]] = filas[i + 1];
    return true;
}

void RedondeaPreciosListas(TablaCeldas& t, const std::string& tituloVenta) {
    if (t.empty()) return;
    const int venta = ColGrid(t[0], tituloVenta);
    for (size_t r = 1; r < t.size(); ++r) {
        vb::ResumeNext([&] {
            auto& fila = t[r];
            // Index 2 is MK REAL in both layouts. The return leaves only this row's step, not the
            // loop.
            if (fila.size() <= 2 || Trim(fila[2]).empty()) return;
            if (venta < 0 || venta >= static_cast<int>(fila.size())) return;
            fila[venta] = TextoImporte(RedondeaPrecio(Importe(fila[venta])));
        });
    }
}

void MuestraImportesGrilla(TablaCeldas& t, int decArticulo, int decMarkup, int decMkReal) {
    if (t.empty()) return;
    const std::vector<std::string>& titulos = t[0];
    // A column without an entry is left alone: the name, dates, quantities, flag, kind and ID.
    // Columns 1 to 6 go by position, which holds whatever the class titles say; later ones go by
    // caption, as their place varies with the layout.
    std::vector<std::optional<int>> decimales(titulos.size());
    for (size_t c = 1; c < titulos.size(); ++c) {
        if (c == 1) decimales[c] = decMarkup;  // MKTEORICO
        else if (c == 2) decimales[c] = decMkReal;  // MK REAL
        else if (c <= 6) decimales[c] = decArticulo;
        else
            for (const char* titulo : {"Precio9", "Precio10", "% Desc. 1", "% Desc. 2"})
                if (IEquals(titulos[c], titulo)) decimales[c] = decArticulo;
    }
    for (size_t r = 1; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size() && c < decimales.size(); ++c) {
            std::string& celda = t[r][c];
            if (!decimales[c] || Trim(celda).empty()) continue;
            if (const std::optional<Currency> v = LeeNumeroDeCampo(celda, titulos[c], ColumnaDeImporte("")).valor)
                celda = TextoArticuloExacto(*v, *decimales[c]);
        }
}

void MuestraPreciosGuardados(TablaCeldas& t, const std::string& tituloVenta,
                             const std::function<std::optional<Currency>(const std::string& id)>& guardado) {
    if (t.empty() || t[0].empty()) return;
    const int venta = ColGrid(t[0], tituloVenta);
    if (venta < 0) return;
    for (size_t r = 1; r < t.size(); ++r) {
        auto& fila = t[r];
        // The width test comes first, so back() is never read on an empty row; blank rows drop out
        // for lack of an ID.
        if (fila.size() <= static_cast<size_t>(venta) || Trim(fila.back()).empty()) continue;
        const std::optional<Currency> precio = guardado(Trim(fila.back()));
        if (!precio || Trim(fila[venta]).empty()) continue;
        vb::ResumeNext([&] {
            // If rounding turns 10.37 into 10.40, a cell showing 10.40 returns to 10.37, while one
            // showing 10.50 differs by more than the rounding and stays.
            if (Importe(fila[venta]) != *precio && Importe(fila[venta]) == RedondeaPrecio(*precio))
                fila[venta] = TextoImporte(*precio);
        });
    }
}

Flete CalculaFlete(const ado::Value& descripcion, const ado::Value& tipo, const ado::Value& importe,
                   const std::string& kilos, const std::string& m3) {
    auto& util = platform::suite::gUtilGeneral();
    Flete f;
    const std::string tipoTexto = util.ValorNoNulo(tipo).AsText();
    // Type "M" charges by volume, any other by weight. With amount 150 and volume "2" the charge
    // is 300, and the caption ends in "(M 150 X 2)", quoting the quantity as typed.
    const std::string& cantidad = IEquals(tipoTexto, "M") ? m3 : kilos;
    const ado::Value valor = util.ValorNoNulo(importe);
    const Currency monto = valor.AsText().empty() ? Currency() : valor.ToCurrency();
    f.precio2 = TextoImporte(util.ConvierteMoneda(cantidad) * monto);
    f.leyenda = util.ValorNoNulo(descripcion).AsText() + " (" + tipoTexto + " " + TextoImporte(monto) + " X " +
                cantidad + ")";
    return f;
}

}  // namespace items::ventana
