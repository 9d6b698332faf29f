// Stock voucher numbers handed out and then taken where they are written:
// inside the posting's write transaction, or as the caller's batch runs.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <utility>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {
namespace {

using platform::text::Trim;
using texto::Ceros;
using texto::ValorNumerico;

// The numbers handed out and not yet taken, oldest first; a station that
// hands out numbers it never posts keeps only the latest.
constexpr std::size_t kEntregadosGuardados = 1000;

// One lock covers both containers. orden holds the key of every entry in libros exactly once, in
// order of first insertion, so the two must be changed together under cerrojo.
struct Entregados {
    std::mutex cerrojo;
    std::map<std::string, LibroDeNumero> libros;
    std::deque<std::string> orden;
};

// The static is built on the first call, which C++ makes safe between threads. The lock is not
// taken here: the caller takes cerrojo before it touches the containers.
Entregados& LosEntregados() {
    static Entregados e;
    return e;
}

// The type is trimmed and upper-cased, so " fc " and "FC" give one key. The number goes in exactly
// as passed, so a difference in its spacing makes another key.
std::string ClaveDeEntregado(const std::string& TC, const std::string& IdComprobante) {
    std::string tc = Trim(TC);
    for (char& c : tc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tc + "|" + IdComprobante;
}

// A 13-character number's parts: branch, number and the letter that names
// the book's columns ("X" for a blank one).
struct Partes {
    std::string sucursal;
    long long numero = 0;
    // PartesDe leaves it upper-cased and never empty.
    std::string letra;
};
// Needs at least 12 characters, as substr throws std::out_of_range when it starts past the end.
// "000100000042" followed by a blank gives branch "0001", number 42 and letter "X".
Partes PartesDe(const std::string& n) {
    Partes p;
    p.sucursal = n.substr(0, 4);
    p.numero = ValorNumerico(n.substr(4, 8));
    p.letra = Trim(n.substr(12, 1));
    if (p.letra.empty()) p.letra = "X";
    for (char& c : p.letra) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return p;
}

// Puts the parts back together with another number. A blank letter does not return as a blank: it
// stays the "X" that PartesDe gave it.
std::string Numero(const Partes& p, long long numero) { return p.sucursal + Ceros(numero, 8) + p.letra; }

// Seconds since the epoch by the station's clock (never below 0).
long long SegundosDelReloj() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return std::max<long long>(s, 0);
}

}  // namespace

// A key handed out again gets the new book but keeps its old place in the queue. Only a new key is
// queued, since a second copy in orden would later evict an entry that is still current.
void RecuerdaNumeroEntregado(const std::string& TC, const std::string& IdComprobante, const LibroDeNumero& Libro) {
    auto& e = LosEntregados();
    const std::lock_guard<std::mutex> cierre(e.cerrojo);
    const std::string clave = ClaveDeEntregado(TC, IdComprobante);
    if (e.libros.insert_or_assign(clave, Libro).second) e.orden.push_back(clave);
    // The oldest key leaves both containers at once. The map entry goes first because its key is
    // read from the front of the queue.
    while (e.orden.size() > kEntregadosGuardados) {
        e.libros.erase(e.orden.front());
        e.orden.pop_front();
    }
}

// Returns a copy made under the lock, so it stays valid if the entry is evicted afterwards. An
// unknown, forgotten or evicted key gives nullopt; finding an entry does not remove it.
std::optional<LibroDeNumero> NumeroEntregado(const std::string& TC, const std::string& IdComprobante) {
    auto& e = LosEntregados();
    const std::lock_guard<std::mutex> cierre(e.cerrojo);
    const auto it = e.libros.find(ClaveDeEntregado(TC, IdComprobante));
    if (it == e.libros.end()) return std::nullopt;
    return it->second;
}

void OlvidaNumeroEntregado(const std::string& TC, const std::string& IdComprobante) {
    auto& e = LosEntregados();
    const std::lock_guard<std::mutex> cierre(e.cerrojo);
    const std::string clave = ClaveDeEntregado(TC, IdComprobante);
    if (e.libros.erase(clave) == 0) return;
    for (auto it = e.orden.begin(); it != e.orden.end(); ++it)
        if (*it == clave) {
            // Erasing invalidates the deque's iterators, so the loop has to end here. Nothing is
            // missed, because a key is queued only once.
            e.orden.erase(it);
            break;
        }
}

// The candidate starts at the proposal and is only ever raised: to the book's next number, to one
// past PasarDe, then to one past the highest stored movement. With a proposal of 42, a book at 45
// and PasarDe at 45 it becomes 46. An empty return means the series has no number left.
std::string TomaNumeroComprobante(const std::string& TC, const std::string& Propuesto, const LibroDeNumero& Libro,
                                  const std::string& PasarDe) {
    // Text too short to split is handed back unchanged, with no read and no write to the book.
    if (Propuesto.size() < 13) return Propuesto;
    auto& db = database::gDBPrincipal();
    const Partes p = PartesDe(Propuesto);
    if (!EsLetraComprobante(p.letra))
        throw vb::Error(vb::err::kInvalidProcedureCall, "La letra '" + p.letra + "' no es una letra de comprobante (" +
                                                             kLetrasComprobante + "): no se toma el numero");
    // Raised below while p.numero keeps the proposal, so the range check can tell whether the
    // number was moved.
    long long numero = p.numero;
    long long hasta = 0;  // the series' last number, 0 for none
    ado::Recordset rs;
    // A read leaves its failure in the connection's errors only.
    const auto lee = [&](const std::string& sentencia) {
        // Errors left by an earlier statement would otherwise be taken for a failure of this read.
        db.gCnn.GetErrors().Clear();
        db.AbrirRecordset(sentencia, rs);
        const ado::Errors& errores = db.gCnn.GetErrors();
        if (errores.Count() > 0) throw vb::Error(errores[0].nativeError, errores[0].description);
    };
    // The book's next number, read under a lock the transaction keeps: a
    // station that takes one of its numbers waits here for this one.
    if (Libro.tabla != LibroDeNumero::Tabla::Ninguna) {
        const bool delSistema = Libro.tabla == LibroDeNumero::Tabla::DelSistema;
        lee(delSistema ? sql::LibroDelSistemaBloqueado(Libro.codigo, Libro.sistema, Libro.talonario, p.letra)
                       : sql::LibroBloqueado(Libro.codigo, Libro.talonario, p.letra));
        // Branches are compared as numbers, so "0001" matches "1". A book that stands at another
        // branch gives neither a number nor a limit.
        if (!rs.Eof() && platform::suite::gUtilGeneral().ConvierteDoble(database::TextoNoNulo(rs("SUCURSAL"))) ==
                             platform::suite::gUtilGeneral().ConvierteDoble(p.sucursal)) {
            // The inner maximum keeps a book at 0 from giving number 0: the lowest it can offer is
            // 1.
            numero = std::max(numero, std::max(ValorNumerico(rs("ULTIMO")), 1LL));
            // The limit binds only a number that was moved. With HASTA at 100, a proposal of 99
            // raised to 100 returns empty, while a proposal of 100 that nothing raised is taken.
            hasta = ValorNumerico(rs("HASTA"));
            if (delSistema) hasta = 0;  // a system book's series has no range of its own here
        }
        db.CierraRecordset(rs);
    }
    if (PasarDe.size() >= 13) {
        const Partes q = PartesDe(PasarDe);
        // PasarDe counts only within the same branch and letter, since other series number
        // independently.
        if (q.sucursal == p.sucursal && q.letra == p.letra) numero = std::max(numero, q.numero + 1);
    }
    // A number a movement of the type already holds goes past the highest one.
    lee(sql::MovimientoDeStock(TC, Numero(p, numero)));
    // Kept in a variable because the same recordset is closed and reused for the next read.
    const bool guardado = !rs.Eof();
    db.CierraRecordset(rs);
    if (guardado) {
        lee(sql::MaximoDeStock(TC, p.sucursal, p.letra));
        // This ULTIMO is a whole voucher number, so its eight digits are cut out; the book's
        // ULTIMO above is read as a plain number. A row can be present with a null value, which
        // leaves the candidate as it is.
        if (!rs.Eof() && !rs("ULTIMO").GetValue().IsNull())
            numero = std::max(numero, ValorNumerico(rs("ULTIMO").GetValue().AsText().substr(4, 8)) + 1);
        db.CierraRecordset(rs);
    }
    // A series stops before its last number.
    if (hasta > 0 && numero != p.numero && numero >= hasta) return {};
    const std::string tomado = Numero(p, numero);
    const std::string registro = RegistraNumeroEnLibro(Libro, tomado);
    // Blank text means the book has nothing to record, and the number is returned without a write.
    if (!Trim(registro).empty()) {
        db.gCnn.GetErrors().Clear();
        db.EjecutaConsultaSQL(registro);
        texto::FallaSiNoCorrio(db);
    }
    return tomado;
}

// ---- Taken as the batch runs ----

std::string TomaNumeroEnLote(const std::string& TC, const std::string& Propuesto, const LibroDeNumero& Libro,
                             const std::string& Marca) {
    // Nothing is executed here. The result is SQL text for the caller's batch, carrying Marca so
    // that NumeroTomadoPorLote can ask afterwards which number was taken.
    const Partes p = PartesDe(Propuesto);
    if (!EsLetraComprobante(p.letra))
        throw vb::Error(vb::err::kInvalidProcedureCall, "La letra '" + p.letra + "' no es una letra de comprobante (" +
                                                             kLetrasComprobante + "): no se toma el numero");
    // NumeroTomadoPorLote brings the type to the same width; the two must agree or the mark is not
    // found.
    const std::string tc4 = platform::suite::AnchoFijo(Trim(TC), 4);
    // Stays empty when the number belongs to no book.
    std::string libro;
    if (Libro.tabla == LibroDeNumero::Tabla::Comprobantes)
        libro = sql::SiguienteDelLibro(Libro.codigo, Libro.talonario, p.letra, p.sucursal);
    else if (Libro.tabla == LibroDeNumero::Tabla::DelSistema)
        libro = sql::SiguienteDelLibroDelSistema(Libro.codigo, Libro.sistema, Libro.talonario, p.letra, p.sucursal);
    return sql::TomaNumeroEnLote(tc4, p.sucursal, p.numero, p.letra, libro, Marca);
}

// The mark begins with the clock's seconds as eight hex digits, so marks sort by age as plain
// text. The process id and a random value keep apart marks made in the same second.
std::string MarcaDeLote() {
    static std::mutex cerrojo;
    // The generator is shared by all threads and is not thread-safe by itself, hence the lock
    // around its use.
    static std::mt19937_64 azar{std::random_device{}() ^
                                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    const std::lock_guard<std::mutex> cierre(cerrojo);
    // Room for 8 hex digits, a process id of up to 10 digits, 16 hex digits, two dashes and the
    // terminator: 37 characters.
    char marca[41];
    std::snprintf(marca, sizeof marca, "%08llx-%d-%016llx", static_cast<unsigned long long>(SegundosDelReloj()),
                  static_cast<int>(::getpid()), static_cast<unsigned long long>(azar()));
    return marca;
}

// Meant for after the batch has run, with the same type and mark. An empty return means no number
// was found under the mark, and then nothing is released.
std::string NumeroTomadoPorLote(const std::string& TC, const std::string& Marca) {
    auto& db = database::gDBPrincipal();
    const std::string tc4 = platform::suite::AnchoFijo(Trim(TC), 4);
    db.gCnn.GetErrors().Clear();
    ado::Recordset rs;
    db.AbrirRecordset(sql::NumeroDeLote(tc4, Marca), rs);
    if (const ado::Errors& errores = db.gCnn.GetErrors(); errores.Count() > 0)
        throw vb::Error(errores[0].nativeError, errores[0].description);
    // Copied out before the recordset is closed.
    const std::string numero = rs.Eof() ? std::string() : database::TextoNoNulo(rs("IDCOMPROBANTE"));
    db.CierraRecordset(rs);
    if (numero.empty()) return {};
    char antes[16];
    // The limit is the clock one day back, in the same eight-digit form that starts each mark, so
    // both compare as text. At second 6553f100 it is 65529f80.
    std::snprintf(antes, sizeof antes, "%08llx", static_cast<unsigned long long>(SegundosDelReloj() - 86400));
    db.EjecutaConsultaSQL(sql::SueltaNumeroDeLote(tc4, Marca) + "\r\n" + sql::SueltaNumerosAnteriores(antes));
    texto::FallaSiNoCorrio(db);
    return numero;
}

}  // namespace vouchers::numeracion
