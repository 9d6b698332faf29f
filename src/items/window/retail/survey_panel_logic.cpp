/*
 * Turns a price row's identifier into two queries and the rows they find into label texts.
 * IdentificadorFilaPrecio vets the grid text, the two Sentencia functions append it to their
 * SELECT, and the caller runs each query and hands the open recordset to the matching reader. A
 * reader gives no value when there is no row or the link is 0, and the caller then shows the
 * Vacia() captions. The readers neither move nor close the recordset.
 */
#include "items/window/retail/survey_panel_logic.h"

#include <cstdio>

#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// A date as people read it (dd/mm/yyyy); a value that is no date as its text.
std::string TextoFecha(const ado::Value& v) {
    const ado::Value valor = platform::suite::gUtilGeneral().ValorNoNulo(v);
    // A real date is formatted directly. Text is parsed and reformatted if it reads as a date,
    // else returned trimmed, so an odd value still shows.
    if (valor.type() == ado::Value::Type::Date) return valor.ToDate().DatePart().ToDisplay();
    const std::string texto = Trim(valor.AsText());
    if (const auto fecha = session::TextoAFecha(texto)) return fecha->DatePart().ToDisplay();
    return texto;
}

std::string Texto(const ado::Recordset& rs, const char* columna) {
    return platform::suite::gUtilGeneral().ValorNoNulo(rs(columna).GetValue()).AsText();
}

// The link's identifier; 0 for none (Null too).
long Enlace(const ado::Recordset& rs, const char* columna) {
    const ado::Value& v = rs(columna).GetValue();
    // Null and Empty are tested before the conversion, so a missing link becomes the same 0 the
    // readers take as no link.
    return v.IsNull() || v.IsEmpty() ? 0 : static_cast<long>(v.ToDouble());
}

}  // namespace

std::optional<std::string> IdentificadorFilaPrecio(const std::string& texto) {
    const std::string t = Trim(texto);
    // Digits only, because the statements append the result unquoted after `ID=`. " 1234 " gives
    // "1234", while "-3", "12.5" and an eleven-digit text give none.
    if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return t;
}

std::string SentenciaCompulsa(const std::string& id) {
    // With the inner join, a price row without a matching survey for the same article yields no
    // row at all, which TextosDeCompulsa meets as Eof.
    return std::string("SELECT Tormiral.idcompulsa,v_mv_compulsa.fechacarga,v_mv_compulsa.usuario,"
                       "v_mv_compulsa.competidor1,v_mv_compulsa.competidor2,v_mv_compulsa.competidor3,"
                       "v_mv_compulsa.compulsa1,v_mv_compulsa.compulsa2,v_mv_compulsa.compulsa3,"
                       "v_mv_compulsa.observaciones") +
           " FROM Tormiral inner join v_mv_compulsa on Tormiral.idcompulsa= v_mv_compulsa.idcompulsa and "
           "Tormiral.idarticulo= v_mv_compulsa.idarticulo WHERE Tormiral.ID=" +
           id;
}

std::string SentenciaOferta(const std::string& id) {
    return std::string("SELECT Tormiral.idInsert,v_mv_insert.VigenciaDesde,v_mv_insert.VigenciaHasta ,"
                       "v_mv_insert.PrecioOferta ") +
           " FROM Tormiral inner join v_mv_insert on Tormiral.idinsert= v_mv_insert.idinsert and "
           "Tormiral.idarticulo= v_mv_insert.idarticulo WHERE Tormiral.ID=" +
           id;
}

TextosCompulsa TextosCompulsa::Vacia() {
    TextosCompulsa t;
    t.numero = t.fechaCarga = t.usuario = t.observaciones = "...";
    for (int i = 0; i < 3; ++i) {
        t.competidores[static_cast<size_t>(i)] = "Competidor " + std::to_string(i + 1) + "....:";
        t.precios[static_cast<size_t>(i)] = "...";
    }
    return t;
}

std::optional<TextosCompulsa> TextosDeCompulsa(const ado::Recordset& rs) {
    if (rs.Eof()) return std::nullopt;
    const long id = Enlace(rs, "idcompulsa");
    if (id == 0) return std::nullopt;
    TextosCompulsa t;
    char numero[24];
    // 1234 becomes "00001234"; a number longer than eight digits is kept whole, and 24 characters
    // hold even a 64-bit long.
    std::snprintf(numero, sizeof numero, "%08ld", id);
    t.numero = numero;
    t.fechaCarga = TextoFecha(rs("fechacarga").GetValue());
    t.usuario = Texto(rs, "usuario");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string nombre = Trim(Texto(rs, ("competidor" + n).c_str()));
        // This fallback, such as "Competidor 2", lacks the dots and colon of the Vacia() caption.
        t.competidores[static_cast<size_t>(i)] = nombre.empty() ? "Competidor " + n : nombre;
        const ado::Value precio = platform::suite::gUtilGeneral().ValorNoNulo(rs(("compulsa" + n).c_str()).GetValue());
        // A price stored as text is passed on as text; any other type goes through Currency first.
        t.precios[static_cast<size_t>(i)] = precio.type() == ado::Value::Type::String
                                                ? session::FmtMoneda(precio.AsText(), -1, false)
                                                : session::FmtMoneda(precio.ToCurrency(), -1, false);
    }
    t.observaciones = Texto(rs, "observaciones");
    return t;
}

TextosOferta TextosOferta::Vacia() { return {"Oferta Desde....:", "Oferta Hasta....:", "0.00"}; }

std::optional<TextosOferta> TextosDeOferta(const ado::Recordset& rs) {
    if (rs.Eof()) return std::nullopt;
    if (Enlace(rs, "IdInsert") == 0) return std::nullopt;
    TextosOferta t;
    t.desde = "Oferta Desde....: " + TextoFecha(rs("VigenciaDesde").GetValue());
    // The price's caption ends this text because the price label holds the number alone and is
    // laid out just after this one.
    t.hasta = "Oferta Hasta....: " + TextoFecha(rs("VigenciaHasta").GetValue()) + "    Precio Oferta ..: ";
    const ado::Value& precio = rs("PrecioOferta").GetValue();
    // The exception reaches MostrarCompulsaOferta, which hides the whole panel, even when the
    // survey part was already filled.
    if (precio.IsNull() || precio.IsEmpty()) throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
    const ado::Currency importe = precio.type() == ado::Value::Type::String
                                      ? platform::suite::gUtilGeneral().ConvierteMoneda(precio.AsText())
                                      : precio.ToCurrency();
    t.precio = importe.ToString(platform::RegionalEstacion().separadorDecimal);
    return t;
}

}  // namespace items::ventana
