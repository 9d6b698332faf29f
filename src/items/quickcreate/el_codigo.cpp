/*
 * Turns a description into its catalogue code, and when the description is not stored yet, works
 * out the next code and inserts the row. ElCodigo cleans the text and picks a path by table name:
 * code bands for types, rubros and units, two digits per level for families, running numbers for
 * colours and sizes, and a fixed letter for sex and side words, which needs no database. The next
 * code is derived from the highest one stored, read through Maximo, and rows are added through
 * Inserta. An empty result means that no code was obtained, be it for a full range, a refused
 * insert, a blank text or an unknown table.
 */
#include "items/quickcreate/el_codigo.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

using platform::text::IEquals;
using platform::text::Trim;

// Longest code a band may give; a candidate with more characters means the band has run out.
constexpr std::size_t kLargoBanda = 4;
const char* const kSeparadorFamilias = "\xC3\xBF";  // "ÿ", the character 255

// The whole number a code part holds: blanks around are ignored and nothing
// counts 0; any other text raises a type mismatch.
long long Entero(const std::string& t) {
    const std::string s = Trim(t);
    if (s.empty()) return 0;
    long long v = 0;
    for (char c : s) {
        // The size test comes before the multiplication, so the value cannot overflow a long long.
        // A sign or a decimal separator raises the error too.
        if (c < '0' || c > '9' || v > 100000000000LL) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
        v = v * 10 + (c - '0');
    }
    return v;
}

// Pads but never cuts: 8 at width 2 gives "08", while 100 gives "100". CodigoDeFamilia relies on
// that extra digit to notice a full level.
std::string ConCeros(long long v, int ancho) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", ancho, v);
    return buf;
}

// The first column of the first row of a query; nullopt when no row came back.
std::optional<ado::Value> Maximo(const std::string& sql) {
    // The query must name its column "Maximo". MAX without grouping returns one row holding NULL
    // when nothing matches, so callers test for a null value as well as for nullopt.
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(sql, rs);
    std::optional<ado::Value> r;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) r = rs("Maximo").GetValue();
    gDBPrincipal().CierraRecordset(rs);
    return r;
}

// Runs the insert; when the database refused it, its first error goes to the
// operator (or to the caller) and the result is false.
bool Inserta(const std::string& sql, std::string* errorNoMostrado) {
    // The failure flag belongs to the last statement run, so it is read straight after the insert.
    // The caller's string is written only on failure and keeps its old content on success.
    auto& db = gDBPrincipal();
    db.EjecutaConsultaSQL(sql);
    if (!db.UltimaSentenciaFallo()) return true;
    const ado::Errors& errores = db.gCnn.GetErrors();
    // A truncation's entry is dropped by the data-access class; its text is
    // the server's own.
    const std::string descripcion =
        errores.Count() > 0 ? errores[0].description : "String or binary data would be truncated.";
    if (errorNoMostrado)
        *errorNoMostrado = descripcion;
    else
        platform::ui::MsgBox(descripcion);
    return false;
}

// ---- Types, rubros and units ----

// The candidate code of the band of codes that begin with `p`: "" when the
// band is full (or, for the blank band, empty).
std::string CandidatoBanda(const std::string& tabla, const std::string& columna, char p) {
    // A digit band is a plain number: empty gives "1000", and a highest code of "1041" gives
    // "1042". In a letter band the number follows the letter: empty gives "A1", and "A007" gives
    // "A8", which CodigoPorBandas pads afterwards.
    const std::optional<ado::Value> maximo =
        Maximo("SELECT MAX(" + columna + ") AS Maximo From " + tabla + " WHERE (SUBSTRING(" + columna + ", 1, 1) = '" +
               std::string(1, p) + "') ");
    if (!maximo) return {};
    const bool digito = p >= '1' && p <= '9';
    std::string candidato;
    if (maximo->IsNull() || maximo->IsEmpty()) {
        // The blank band is only continued, never started; when it holds no codes the search goes
        // on to band "1".
        if (p == ' ') return {};
        candidato = digito ? std::string(1, p) + "000" : std::string(1, p) + "1";
    } else {
        std::string m = maximo->ToString();
        if (p == ' ')
            candidato = " " + (gUtilGeneral().ConvierteMoneda(m) + ado::Currency::FromInt(1)).ToString();
        else if (digito)
            candidato = std::to_string(Entero(m) + 1);
        else
            candidato = std::string(1, p) + std::to_string(Entero(m.substr(1)) + 1);
    }
    // "A999" leads to "A1000" and "9999" to "10000"; both have five characters, so those bands
    // count as full.
    return candidato.size() > kLargoBanda ? std::string() : candidato;
}

// The next code by bands: the blank band, then "1" to "9", "A" to "Z" and "a"
// to "z"; a digit band's code that overflowed into the next digit is dropped.
std::string CodigoPorBandas(const std::string& tabla, const std::string& columna) {
    // The first band that yields a usable code wins, and later bands are not queried.
    std::string codigo = CandidatoBanda(tabla, columna, ' ');
    char banda = ' ';
    for (char p = '1'; p <= '9'; ++p) {
        if (!codigo.empty()) {
            // With "1999" as highest code, band "1" proposes "2000". Its first character is not
            // "1", so it is dropped and band "2" is asked for its own highest code. After band "9"
            // no such check is needed, since "10000" is already refused for its length.
            if (codigo[0] != banda)
                codigo.clear();
            else
                break;
        }
        if (codigo.empty()) {
            codigo = CandidatoBanda(tabla, columna, p);
            banda = p;
        }
    }
    std::vector<char> letras;
    for (char p = 'A'; p <= 'Z'; ++p) letras.push_back(p);
    for (char p = 'a'; p <= 'z'; ++p) letras.push_back(p);
    for (char p : letras) {
        // Tests the candidate of the previous pass, so a code from the blank or digit bands leaves
        // here on the first turn, and "A8" on the turn for "B". Padding makes it "A008"; without
        // it the text maximum would rank "A9" above "A10" and numbering would stall.
        if (!codigo.empty()) return codigo.substr(0, 1) + ConCeros(Entero(codigo.substr(1)), 3);
        codigo = CandidatoBanda(tabla, columna, p);
    }
    return codigo;
}

struct Clase {
    const char* tipo;        // the kind, as the callers name it
    const char* columna;     // the code column
    bool rellena;            // code padded to 4
    const char* insercion;   // "(idtipo,descripcion) values("
};

// The insert text is appended directly to the table name, and its columns must stay in the order
// code, description, because CodigoDeTabla supplies the two values in that order.
const Clase kClases[] = {
    {"v_ta_tipoarticulo", "IdTipo", false, "(idtipo,descripcion) values("},
    {"v_ta_rubros", "IdRubro", true, "(idrubro,descripcion) values("},
    {"v_ta_unidad", "IdUnidad", true, "(idUnidad,descripcion) values("},
};

// A description already stored returns its code and inserts nothing, so repeated calls with the
// same text do not add rows.
std::string CodigoDeTabla(const std::string& tabla, const Clase& clase, const std::string& valor,
                          std::string* errorNoMostrado) {
    ado::Recordset rs;
    if (gDBPrincipal().ExisteEnTabla(tabla, valor, "descripcion", &rs, 8, {}, true)) {
        const std::string codigo = rs(clase.columna).GetValue().AsText();
        gDBPrincipal().CierraRecordset(rs);
        return codigo;
    }
    gDBPrincipal().CierraRecordset(rs);
    std::string codigo = CodigoPorBandas(tabla, clase.columna);
    if (codigo.empty()) return {};  // every band is full
    if (clase.rellena) codigo = gUtilGeneral().AnchoFijo(codigo, 4);
    if (!Inserta("insert into " + tabla + clase.insercion + gDBPrincipal().SQLTexto(codigo) + "," + gDBPrincipal().SQLTexto(valor) + ")",
                 errorNoMostrado))
        return {};
    return codigo;
}

// ---- Families ----

std::vector<std::string> Niveles(const std::string& valor) {
    // Always gives at least one entry: a text without separator comes back whole, and a separator
    // at the end adds an empty last level.
    std::vector<std::string> r;
    std::size_t desde = 0;
    for (;;) {
        const std::size_t p = valor.find(kSeparadorFamilias, desde);
        r.push_back(valor.substr(desde, p == std::string::npos ? std::string::npos : p - desde));
        if (p == std::string::npos) return r;
        // The separator takes two bytes in UTF-8, hence the step of 2.
        desde = p + 2;
    }
}

// Walks the levels from the top, two digits of code for each, so a third-level code such as
// "010203" begins with its parent "0102". A level that is found or inserted becomes the parent of
// the next, and the code of the last level reached is returned.
std::string CodigoDeFamilia(const std::string& tabla, std::string& valor, std::string* errorNoMostrado) {
    const std::vector<std::string> niveles = Niveles(valor);
    std::string padre, resultado;
    for (std::size_t i = 0; i < niveles.size(); ++i) {
        const std::string texto = Trim(niveles[i]);
        // The caller's text is overwritten at each level, so it ends up holding only the last
        // level's description, trimmed.
        valor = texto;
        if (texto.empty()) continue;
        const int ancho = static_cast<int>(2 * (i + 1));
        const std::string largo = " and len(ltrim(rtrim(idfamilia))) = " + std::to_string(ancho);
        ado::Recordset rs;
        if (gDBPrincipal().ExisteEnTabla(tabla, texto, "descripcion", &rs, 8, " where Descripcion = " + gDBPrincipal().SQLTexto(texto) + largo,
                               true)) {
            resultado = rs("IdFamilia").GetValue().AsText();
            gDBPrincipal().CierraRecordset(rs);
            padre = resultado;
            continue;
        }
        gDBPrincipal().CierraRecordset(rs);
        std::string codigo;
        const std::string cola = " LEN(LTRIM(RTRIM(Idfamilia))) = " + std::to_string(ancho) + " ";
        if (!padre.empty()) {
            const std::optional<ado::Value> m =
                Maximo("SELECT MAX(Idfamilia) AS Maximo From " + tabla + " WHERE substring(idfamilia,1," +
                       std::to_string(padre.size()) + ") = " + gDBPrincipal().SQLTexto(padre) + " and" + cola);
            if (!m || m->IsNull() || m->IsEmpty())
                codigo = padre + "01";
            else
                codigo = padre + ConCeros(Entero(Trim(m->ToString()).substr(padre.size())) + 1, 2);
            // After "0199" the number becomes 100 and the code "01100", five characters instead of
            // four.
            if (codigo.size() != padre.size() + 2) return {};  // the level is full
        } else {
            const std::optional<ado::Value> m =
                Maximo("SELECT MAX(Idfamilia) AS Maximo From " + tabla + " WHERE" + cola);
            // At the top level "07" is followed by "08", and an empty table starts at "01"; after
            // "99" comes "100", which the length test below refuses.
            codigo = ConCeros(!m || m->IsNull() || m->IsEmpty() ? 1 : Entero(m->ToString()) + 1, ancho);
            if (codigo.size() != static_cast<std::size_t>(ancho)) return {};
        }
        codigo = Trim(codigo);
        if (!Inserta("insert into " + tabla + "(idfamilia,descripcion) values(" + gDBPrincipal().SQLTexto(codigo) + "," + gDBPrincipal().SQLTexto(texto) +
                         ")",
                     errorNoMostrado))
            return {};
        resultado = padre = codigo;
    }
    return resultado;
}

// ---- Colours and sizes ----

std::string CodigoDeCatalogo(const std::string& prefijo, const std::string& insercion, const std::string& valor,
                             std::string* errorNoMostrado) {
    // In these TA_CONFIGURACION rows Valor holds the name and Descripcion the code, while the key
    // is the prefix, "_ART_" and the name. The prefix keeps the numbering of colours and sizes
    // apart.
    const std::string nombre = Trim(valor);
    if (nombre.empty()) return {};
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset("SELECT * FROM TA_CONFIGURACION WHERE VALOR = " + gDBPrincipal().SQLTexto(nombre) + " AND CLAVE LIKE '" +
                            prefijo + "_ART_%'",
                        rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const std::string codigo = rs("Descripcion").GetValue().AsText();
        gDBPrincipal().CierraRecordset(rs);
        return codigo;
    }
    gDBPrincipal().CierraRecordset(rs);
    const std::optional<ado::Value> m =
        Maximo("SELECT MAX(DESCRIPCION) AS Maximo From TA_CONFIGURACION WHERE CLAVE LIKE '" + prefijo + "_ART_%' ");
    long long numero = 1;
    if (m && !m->IsNull() && !m->IsEmpty()) {
        const std::string maximo = m->ToString();
        // The first character of the highest code is left out and Entero ignores the blanks around
        // the rest. An empty text is passed whole, because substr(1) on it would throw.
        numero = Entero(maximo.empty() ? maximo : maximo.substr(1)) + 1;
    }
    const std::string codigo = gUtilGeneral().AnchoFijo(std::to_string(numero), 25);
    if (!Inserta(insercion + gDBPrincipal().SQLTexto(prefijo + "_ART_" + nombre) + "," + gDBPrincipal().SQLTexto(nombre) + "," + gDBPrincipal().SQLTexto(codigo) + ")",
                 errorNoMostrado))
        return {};
    return codigo;
}

// ---- Sex and side words ----

std::string LetraDeSexo(const std::string& palabra) {
    // Compares whole words, ignoring letter case, so "men" gives "M" but "Masc" matches nothing.
    // Everything unmatched, an empty text included, gives "U".
    struct Grupo {
        const char* letra;
        std::vector<const char*> palabras;
    };
    static const Grupo kGrupos[] = {
        {"M", {"M", "MASCULINO", "MAN", "MEN"}},
        {"F", {"F", "FEMENINO", "FEMALE"}},
        {"D", {"D", "DERECHO", "DERECHA"}},
        {"I", {"I", "IZQUIERDO", "IZQUIERDA"}},
    };
    for (const Grupo& g : kGrupos)
        for (const char* p : g.palabras)
            if (IEquals(palabra, p)) return g.letra;
    return "U";
}

}  // namespace

// The caller's text is changed in place: first cleaned, so that lookup and insert use the same
// text, and for families then reduced to the last level. Table names are matched without regard to
// case, and an unknown one returns an empty code.
std::string ElCodigo(const std::string& tabla, std::string& valor, std::string* errorNoMostrado) {
    valor = gUtilGeneral().QuitaCaracteres(valor, "'", "\"", ",");
    for (const Clase& c : kClases)
        if (IEquals(tabla, c.tipo)) return CodigoDeTabla(tabla, c, valor, errorNoMostrado);
    if (IEquals(tabla, "v_ta_familias")) return CodigoDeFamilia(tabla, valor, errorNoMostrado);
    if (IEquals(tabla, "Color"))
        return CodigoDeCatalogo("COLOR", "insert into TA_CONFIGURACION(Grupo,Clave,Valor,Descripcion) values('DATOS',",
                                valor, errorNoMostrado);
    if (IEquals(tabla, "Talle"))
        return CodigoDeCatalogo("TALLE",
                                "insert into TA_CONFIGURACION (Grupo,Clave,Valor,Descripcion) values('DATOS',", valor,
                                errorNoMostrado);
    if (IEquals(tabla, "Sexo")) return LetraDeSexo(valor);
    return {};
}

}  // namespace items::quickcreate
