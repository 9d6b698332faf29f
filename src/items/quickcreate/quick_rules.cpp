/*
 * Gathers rules that need no window: price and margin arithmetic, options read from settings text,
 * picture names, the older service's answer, the bar code lookup and the cells of an offer row.
 * The functions keep no state of their own and take their values as arguments, except for the
 * station's decimal sign and the main database connection, which are asked for on each call.
 * Amounts stay in Currency throughout, so they carry four decimals and each multiplication or
 * division may round. Rates and margins are percentages, 21 meaning 21%.
 */
#include "items/quickcreate/quick_rules.h"

#include <cstdio>
#include <cstdlib>

#include "database/db_dll.h"
#include "items/quickcreate/json/json_parser.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::quickcreate {

using ado::Currency;
using platform::text::IStartsWith;
using platform::text::Trim;

namespace {
const Currency kCien = Currency::FromInt(100);
const Currency kUno = Currency::FromInt(1);
char Separador() { return platform::RegionalEstacion().separadorDecimal; }
}  // namespace

std::optional<Currency> PrecioDesdeUtilidad(Currency costo, Currency utilidad, Currency tasa, bool conIva) {
    if (utilidad <= Currency()) return std::nullopt;
    // The product is taken before the division by 100. Cost 100 with margin 50 gives 100 + 5000 /
    // 100 = 150, and a 21% rate then makes it 150 x 1.21 = 181.50.
    Currency precio = costo + (costo * utilidad) / kCien;
    if (conIva) precio = precio * (kUno + tasa / kCien);
    return precio;
}

std::string TextoUtilidadDesdePrecio(Currency precio, Currency costo, Currency tasa, bool conIva, int decimales) {
    // From here on `precio` is the net price, so the margin and the last comparison both leave VAT
    // out: 181.50 at 21% becomes 150, which over a cost of 100 is a margin of 50.
    if (conIva) precio = precio / (kUno + tasa / kCien);
    // Has to come before the division by the cost.
    if (costo == Currency()) return "0";
    Currency margen = kCien * precio / costo - kCien;
    // Rounded to the amount decimals, halves to even, as the amount format does.
    margen = *Currency::Parse(session::FmtMoneda(margen, decimales, false), Separador());
    // A price equal to the cost or below it shows "0", not a negative margin.
    if (!(costo < precio)) return "0";
    return margen.ToString(Separador());
}

Currency PrecioEnFormaIva(Currency precio, bool origenConIva, bool destinoConIva, Currency tasa) {
    if (origenConIva == destinoConIva) return precio;
    // At 21% the factor is 1.21, so 121 with VAT becomes 100 without. Going there and back may
    // differ in the fourth decimal, because each way rounds.
    const Currency factor = kUno + tasa / kCien;
    return destinoConIva ? precio * factor : precio / factor;
}

bool ListaConIva(const ado::Value& conIva) {
    if (conIva.IsNull() || conIva.IsEmpty()) return true;
    if (conIva.type() == ado::Value::Type::Bool) return conIva.ToBool();
    return session::TextoABooleano(conIva.AsText(), ado::Value(true));
}

int DigitosCodigoBalanza(const std::string& tipoEan) {
    int n = 0;
    for (char c : Trim(tipoEan))
        if (c == 'C' || c == 'c') ++n;
    return n == 0 ? 5 : n;
}

std::string ClaseVentaDe(const std::string& valor) {
    const std::string v = Trim(valor);
    if (v.size() == 1 && v[0] >= '1' && v[0] <= '8') return v;
    return "1";
}

std::string NombreImagenServicio(const std::string& imageName, bool normaliza) {
    std::string nombre = imageName;
    // Both kinds of slash end a folder part, whichever system wrote the name.
    const size_t barra = nombre.find_last_of("/\\");
    if (barra != std::string::npos) nombre = nombre.substr(barra + 1);
    // "." and ".." name folders, so they count as no name. The cut below needs no such test: it
    // leaves both of them empty.
    if (!normaliza) return Trim(nombre).empty() || nombre == "." || nombre == ".." ? std::string() : nombre;
    // Cuts at the first dot, not the last: "fotos/a.b.png" becomes "a.b.png" above and "a.jpg" at
    // the end. A name that starts with a dot leaves nothing and gives "".
    nombre = nombre.substr(0, nombre.find('.'));
    if (Trim(nombre).empty()) return {};
    return nombre + ".jpg";
}

RespuestaServicioArticulos LeeRespuestaServicioArticulos(const std::string& cuerpo) {
    RespuestaServicioArticulos r;
    const std::string t = Trim(cuerpo);
    const JsonValue json = ParseJson(std::string_view(t));
    // Points at the value to read: the body itself, or the first element of an array (Item counts
    // from 1). An empty array points at the static empty value, which is no dictionary, so the
    // answer comes back with `legible` false.
    const JsonValue* objeto = &json;
    static const JsonValue kNada;
    if (json.EsColeccion()) objeto = json.Coleccion().Count() > 0 ? &json.Coleccion().Item(1) : &kNada;
    r.vacia = t.empty() || (json.EsColeccion() && json.Coleccion().Count() == 0);
    if (!objeto->EsDiccionario()) return r;
    r.legible = true;
    const JsonDictionary& d = objeto->Diccionario();
    // Only texts and numbers are taken; a value of another kind, such as a nested object, leaves
    // its field "".
    auto texto = [&](std::u16string_view clave) {
        const JsonValue& v = d.Item(clave);
        return v.tipo() == JsonValue::Tipo::Texto || v.tipo() == JsonValue::Tipo::Numero ? v.ComoTextoUtf8()
                                                                                         : std::string();
    };
    r.descripcion = texto(u"descripcion");
    r.descRubro = texto(u"descRubro");
    r.descMarca = texto(u"descMarca");
    r.descUnidad = texto(u"descUnidad");
    return r;
}

std::string SentenciaArticuloPorCodigoBarras(const std::string& codigo) {
    const database::DB_Dll& db = database::gDBPrincipal();
    const std::string t = Trim(codigo);
    const std::string ancho = platform::suite::gUtilGeneral().AnchoFijo(t, 25);
    return "SELECT * FROM Quendaril WHERE codigobarra IN (" + db.SQLTexto(ancho) + ", " +
           db.SQLTexto(t) + ")";
}

bool AbreArticuloPorCodigoBarras(ado::Recordset& rs, const std::string& codigo) {
    database::gDBPrincipal().AbrirRecordset(SentenciaArticuloPorCodigoBarras(codigo), rs);
    // The order matters: the state is asked only of a recordset that exists, and Eof only of an
    // open one.
    return !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
}

std::array<std::string, 6> CeldasOferta(const ProductPrice& oferta) {
    std::array<std::string, 6> c;
    c[0] = oferta.commerce;
    const ado::DateTime::Parts p = oferta.priceDate.ToParts();
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%02d/%02d/%02d", p.day, p.month, p.year % 100);
    c[1] = fecha;
    // Rounded first, so that the sign and the digits come from the same amount: -0.004 becomes 0
    // and shows no minus.
    const Currency precio = oferta.currentPrice.Round(2);
    // Raw() counts ten-thousandths, so dividing by 100 gives cents: 1234.5 is 12345000 raw, 123450
    // cents, printed as 1234, the decimal sign and 50. The sign is printed apart, because -0.50
    // has a whole part of 0 that could not carry it.
    const int64_t centavos = std::llabs(precio.Raw() / 100);
    char importe[40];
    std::snprintf(importe, sizeof importe, "%s%lld%c%02lld", precio < Currency() ? "-" : "",
                  static_cast<long long>(centavos / 100), Separador(), static_cast<long long>(centavos % 100));
    c[2] = std::string("$ ") + importe;
    c[3] = std::to_string(oferta.availableQuantity);
    c[4] = oferta.isAvailable ? "SI" : "NO";
    c[5] = oferta.url;
    return c;
}

bool EsDireccionWeb(const std::string& url) {
    // Trimmed for the test only; the caller's text keeps its spaces.
    const std::string u = Trim(url);
    return IStartsWith(u, "http://") || IStartsWith(u, "https://");
}

}  // namespace items::quickcreate
