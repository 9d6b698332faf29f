// The check of a voucher number against its book, and the recording of a
// used number in its book and in the control table.
#include <cctype>
#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {
namespace {

using platform::text::IEquals;
using platform::text::Trim;
using texto::EnteroInicial;
using texto::ValorNumerico;

// The letter as it names the book's columns.
std::string LetraDeColumna(const std::string& letra) {
    // The result is joined into column names such as A_NRO_DESDE, so " a" and "A" must both give
    // "A". The cast to unsigned char is needed because toupper is undefined for negative char
    // values.
    std::string l = Trim(letra);
    for (char& c : l) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return l;
}

bool FlagDeLibro(const ado::Field& campo) { return session::TextoABooleano(database::TextoNoNulo(campo), true); }

// The voucher date as a day (day first); error 13 for a text that is no date.
ado::DateTime DiaDelComprobante(const std::string& fecha) {
    const auto f = session::TextoAFecha(Trim(fecha));
    if (!f) throw vb::Error(vb::err::kTypeMismatch, "La fecha del comprobante no es una fecha: " + fecha);
    // The time is dropped so that a voucher made late on the expiry day still compares equal to
    // that day.
    return f->DatePart();
}

// The external type's verdict, or the book of the
// branch and letter that holds the number and that book's range and expiry.
bool ValidaEnElLibro(const std::string& TC, const std::string& tc4, const std::string& Sucursal, long numero,
                     const std::string& L, std::string& Mensaje, const std::string& FechaComprobante, bool esExterno,
                     bool resultado, ado::Recordset& rs) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    // An external type is judged by type and letter alone, and its verdict replaces the one passed
    // in. FCC with letter R or X is refused, FCC with letter A accepted; no book is read and rs
    // stays unopened.
    if (esExterno) {
        resultado = !((L == "R" || L == "X") && texto::EsTipo(TC, {"FCC", "NDC", "NCC"}));
    } else {
        db.AbrirRecordset(sql::LibrosDeSucursal(tc4, L, util.ConvierteMoneda(Sucursal).ToString('.')), rs);
        // Walks the books of the branch and letter and leaves the matching book's number in
        // gTalonarioActual. The walk goes on after a match, so of two books whose ranges overlap
        // the later row wins. A number that no book holds leaves the global as it was, which is
        // why the range is tested again below.
        for (; !rs.Eof(); rs.MoveNext()) {
            const ado::Value& ext = rs("Externo").GetValue();
            esExterno = !ext.IsNull() && session::TextoABooleano(ext.AsText(), true);
            const long long desde = ValorNumerico(rs(L + "_NRO_DESDE"));
            const long long hasta = ValorNumerico(rs(L + "_NRO_HASTA"));
            // An external book, or one that lets its numbering be changed and has both bounds at
            // 0, has no range to compare, so the search stops there.
            if (esExterno || (FlagDeLibro(rs("Modificanumeracion")) && desde == 0 && hasta == 0)) break;
            // Both bounds belong to the range: a book from 100 to 199 holds 100 and 199.
            if (numero >= desde && numero <= hasta)
                gTalonarioActual = static_cast<int16_t>(ValorNumerico(rs("Talonario")));
        }
        db.AbrirRecordset(sql::Libro(tc4, gTalonarioActual), rs);
        if (rs.Eof()) {
            Mensaje = "Debe configurar la numeracioN de Comprobantes";
            return false;
        }
        const long long desde = ValorNumerico(rs(L + "_NRO_DESDE"));
        const long long hasta = ValorNumerico(rs(L + "_NRO_HASTA"));
        // The same exemption as in the walk: such a book accepts the number without looking at
        // expiry or range.
        if (esExterno || (FlagDeLibro(rs("Modificanumeracion")) && desde == 0 && hasta == 0)) {
            resultado = true;
        } else {
            const std::string control = std::to_string(gTalonarioActual);
            if (!Trim(FechaComprobante).empty()) {
                const auto vence = texto::FechaDeVencimiento(rs("Vence" + L));
                // The expiry day itself is still valid: a book that expires on the 10th takes a
                // voucher of the 10th and refuses one of the 11th. The voucher date is parsed just
                // when the book has an expiry, so a text that is no date raises its error in that
                // case alone.
                if (vence && *vence < DiaDelComprobante(FechaComprobante)) {
                    resultado = false;
                    Mensaje = "El rango de numeracion del comprobante " + TC + " Control nro: " + control +
                              " se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante " + TC;
                }
            }
            // Adds the broken bound to the message and turns the verdict false. Both calls below
            // test the verdict first, so at most one bound is reported, and none after an expired
            // book or a number that was not positive.
            const auto limite = [&](const char* nombre, const std::string& columna) {
                Mensaje += "\rEl Nomero de comprobante (" + std::to_string(numero) + ") no respeta el parametro " +
                           nombre + " del comprobante (" + database::TextoNoNulo(rs(columna)) +
                           ") , Nro de Control: " + control;
                resultado = false;
            };
            if (resultado && numero < desde) limite("NRO DESDE", L + "_NRO_DESDE");
            if (resultado && numero > hasta) limite("NRO HASTA", L + "_NRO_HASTA");
            // Added whether or not a check failed; the caller empties the message when the verdict
            // is true.
            Mensaje += "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";
        }
    }
    return resultado;
}

}  // namespace

// A blank letter passes because callers turn it into "X" afterwards. They run this test before
// putting the letter into a column name, so a new letter here also needs its own set of columns in
// the books.
bool EsLetraComprobante(const std::string& Letra) {
    const std::string l = Trim(Letra);
    if (l.empty()) return true;
    for (const char* c : {"A", "B", "C", "E", "R", "X", "M"})
        if (IEquals(l, c)) return true;
    return false;
}

// Besides the verdict this changes state the callers use: a blank Letra becomes "X", and
// gTalonarioActual is set to the book whose range holds the number. ConsultaComprobante calls it
// for that second effect.
bool ValidaNumeracionComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                                 std::string& Letra, std::string& Mensaje, const std::string& FechaComprobante) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string tc4 = util.AnchoFijo(Trim(TC), 4);
    // Leading digits are enough: "00000057" gives 57 and "12A" gives 12. A text that starts with
    // no number gives 0, which begins as a refusal.
    const long numero = EnteroInicial(Numero);
    bool resultado = numero > 0;

    if (!EsLetraComprobante(Letra)) {
        Mensaje = std::string(" La letra Informada no es Valida, la misma debe ser ") + kLetrasComprobante;
        return false;
    }
    if (Trim(Letra).empty()) Letra = "X";
    const std::string L = LetraDeColumna(Letra);

    const std::string externo = db.DatosTabla("V_TA_CPTE", TC, "EXTERNO", "CODIGO").AsText();
    bool esExterno = !externo.empty() && session::TextoABooleano(externo, true);

    ado::Recordset rs;
    // The recordset belongs to this function, so it is closed on the failing path too before the
    // same error goes on to the caller.
    try {
        resultado = ValidaEnElLibro(TC, tc4, Sucursal, numero, L, Mensaje, FechaComprobante, esExterno, resultado, rs);
    } catch (...) {
        vb::ResumeNext([&] { db.CierraRecordset(rs); });
        throw;
    }
    db.CierraRecordset(rs);
    if (resultado) Mensaje.clear();
    return resultado;
}

namespace {

// The station's clock as the book's stamp.
std::string SelloDeLaEstacion() {
    return session::FormateaFechaHora(ado::DateTime::Now(), session::FormatoFechaHora());
}

// A failed step of recording a number leaves the book where it was: a busy
// database is offered again in words, any other error goes to the suite's
// handling (`registrado` true again when the clerk retries).
vb::Resume ErrorAlRegistrar(const vb::ErrObject& e, long long siguiente, const std::string& NumeroSiguiente,
                            const std::string& TC, bool& registrado) {
    auto& db = database::gDBPrincipal();
    registrado = false;
    // The caller hands over the next number, so the used one is one less: 58 is reported as 57.
    // While siguiente is still 0 the number has not been read, and the text is shown as it came.
    const std::string usado = siguiente > 0 ? std::to_string(siguiente - 1) : Trim(NumeroSiguiente);
    if (database::BaseOcupada(db.gCnn.GetErrors(), e)) {
        // Emptied before the retry so that the repeated step does not find this failure still in
        // the collection.
        db.gCnn.GetErrors().Clear();
        if (!database::ReintentaBaseOcupada("el uso del número " + usado + " en el talonario del comprobante " +
                                            Trim(TC)))
            return vb::Resume::Leave();
        registrado = true;
        return vb::Resume::Retry();
    }
    const int respuesta = db.TratamientoErrores(e, {}, "ConsultaComprobante");
    if (respuesta == vb::kAnswerRetry) registrado = true;
    return respuesta;
}

}  // namespace

// Records that the number before NumeroSiguiente was used. The steps find the book through
// ValidaNumeracionComprobante, try the type's own book, then the book of the given system, and
// report a type with no book. With SoloSQL the statements are left in SQL for the caller to run;
// otherwise the book is moved here. The result is false when a step failed and was not retried.
bool ConsultaComprobante(std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                         const std::string& NumeroSiguiente, std::string& Letra, bool SoloSQL, std::string& SQL,
                         bool Contable, bool SinActualizar) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    // TC is replaced by its numbering type during the steps; the destructor gives the caller's
    // value back on every way out, exceptions included.
    struct Restaura {
        std::string& tc;
        std::string original;
        ~Restaura() { tc = original; }
    } restaura{TC, TC};
    ado::Recordset rs;
    std::string tc4;
    std::string L;
    std::string numero;  // NumeroSiguiente's digits
    long long siguiente = 0;
    bool valido = false;
    bool hecho = false;  // the book was handled, or nothing is to be recorded
    bool libro = false;  // a book row is open in rs
    bool registrado = true;  // no step failed

    // The control row of the used number, for the open book.
    const auto control = [&] {
        // Reads Sistema from the open row, so it must run before rs is closed. It appends to SQL,
        // and it records the used number: with siguiente 58 the control row is for 57.
        if (IEquals(Trim(database::TextoNoNulo(rs("Sistema"))), "Contable") || Contable || texto::EsTipo(TC, {"OC"}))
            SQL += sql::ControlDeNumero(util.AnchoFijo(TC, 4), std::llround(util.ConvierteMoneda(Sucursal).ToDouble()),
                                        siguiente - 1, L);
    };
    // The book moved forward at once, stamped with the station's clock: one
    // statement, whose condition leaves a book another station moved past
    // the number since it was read where it stands.
    const auto mueveAhora = [&](const std::string& sentencia) {
        // The order matters: FallaSiNoCorrio raises the first error in the collection, so an older
        // one left there would be taken for a failure of this statement.
        db.gCnn.GetErrors().Clear();
        db.EjecutaConsultaSQL(sentencia);
        texto::FallaSiNoCorrio(db);
    };
    const auto otraSucursal = [&] {
        // Compared as numbers, so a book branch of "3" matches "0003".
        return util.ConvierteDoble(database::TextoNoNulo(rs(L + "_SUC_DEFAULT"))) != util.ConvierteDoble(Sucursal);
    };

    vb::RunSteps(
        {
            [&] {
                TC = ObtieneTCNumeracion(TC);
                tc4 = util.AnchoFijo(Trim(TC), 4);
            },
            [&] {
                // The letter names columns and the number goes into the statements as it is.
                if (!EsLetraComprobante(Letra))
                    throw vb::Error(vb::err::kInvalidProcedureCall,
                                    "La letra '" + Letra + "' no es una letra de comprobante (" +
                                        kLetrasComprobante + "): no se registra el numero");
                const auto n = platform::suite::NumeroEntero(NumeroSiguiente);
                if (!n)
                    throw vb::Error(vb::err::kTypeMismatch, "El numero '" + NumeroSiguiente +
                                                                "' no es un numero entero: no se registra el numero");
                siguiente = *n;
                numero = std::to_string(siguiente);
                // Set last, so a refused letter or number leaves it false and the later steps do
                // nothing even if the error handling goes on to them.
                valido = true;
            },
            [&] {
                if (!valido) return;
                std::string mensaje;
                // Called for the book it leaves in gTalonarioActual, which the next steps open;
                // the verdict and the message are not used.
                ValidaNumeracionComprobante(TC, Sucursal, numero, Letra, mensaje, {});
            },
            [&] {
                if (!valido) return;
                // Repeated here in case the check failed before it filled the letter: an empty L
                // would give column names without a letter.
                if (Trim(Letra).empty()) Letra = "X";
                L = LetraDeColumna(Letra);
            },
            [&] {
                if (!valido) return;
                db.AbrirRecordset(sql::Libro(tc4, gTalonarioActual), rs, db.gCnn);
                libro = !rs.Eof();
            },
            [&] {
                if (!valido || !libro) return;
                // Set before the branch test: a book found for another branch is left alone, yet
                // it still keeps the later steps from trying the system book or reporting a
                // missing one.
                hecho = true;
                if (otraSucursal()) return;
                bool actualizar = true;
                const ado::Value& ultimo = rs(L + "_ULTIMO_NRO").GetValue();
                // Keeps the book from going back. For siguiente 58 a stored 57 is moved forward,
                // while a stored 58 or more stays; a Null counts as not yet used and is moved.
                if (!ultimo.IsNull() && ValorNumerico(ultimo.AsText()) + 1 > siguiente) actualizar = false;
                if (SoloSQL) {
                    // The assignment replaces what SQL held and the control row is then appended.
                    // When the book stays put, the control row is added to the caller's existing
                    // text.
                    if (actualizar && !SinActualizar) SQL = sql::MueveLibro(util.AnchoFijo(TC, 4), L, numero, gTalonarioActual);
                    control();
                } else if (actualizar) {
                    const int talonario = gTalonarioActual;
                    // The row just read is closed before its book is updated.
                    db.CierraRecordset(rs);
                    mueveAhora(sql::MueveLibro(tc4, L, numero, talonario, SelloDeLaEstacion()));
                }
            },
            [&] {
                // Reached with work to do when the type's own book gave no row. Unlike the step
                // above, it does not compare the stored last number here before moving the book.
                if (!valido || hecho) return;
                db.AbrirRecordset(sql::LibroDelSistema(tc4, Trim(Sistema), gTalonarioActual), rs, db.gCnn);
                if (rs.Eof()) return;
                hecho = true;
                if (otraSucursal()) return;
                if (SoloSQL) {
                    SQL = sql::MueveLibroDelSistema(tc4, Trim(Sistema), L, numero, gTalonarioActual);
                    control();
                } else {
                    const int talonario = gTalonarioActual;
                    db.CierraRecordset(rs);
                    mueveAhora(
                        sql::MueveLibroDelSistema(tc4, Trim(Sistema), L, numero, talonario, SelloDeLaEstacion()));
                }
            },
            [&] {
                // Neither book was found. The operator is told when the type has no book at all;
                // if its first book is external, there is nothing to record and SQL is emptied.
                if (!valido || hecho) return;
                db.AbrirRecordset(sql::LibrosDelTipo(tc4), rs);
                if (rs.Eof())
                    platform::ui::MsgBox(
                        "Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado",
                        platform::ui::vbOKOnly + platform::ui::vbCritical, "ATENCION");
                else if (FlagDeLibro(rs("Externo")))
                    SQL.clear();
            },
        },
        [&](const vb::ErrObject& e) {
            return ErrorAlRegistrar(e, siguiente, NumeroSiguiente, TC, registrado);
        });
    // Closes what the SoloSQL, other-branch and failed paths leave open.
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    return registrado;
}

namespace {

// The statements that record a number in its book: the number itself, or
// (with `marca`) the one the batch takes under that mark as it runs.
std::string SentenciasDelLibro(const LibroDeNumero& Libro, const std::string& IdComprobante, const std::string& tc4,
                               const std::string* marca) {
    // The identifier is four characters of branch, eight of number and one of letter:
    // "000300000057A" gives 0003, 57 and A. A shorter one, or a voucher numbered from no book,
    // gives an empty text.
    if (Libro.tabla == LibroDeNumero::Tabla::Ninguna || IdComprobante.size() < 13) return {};
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string sucursal = IdComprobante.substr(0, 4);
    const long long numero = ValorNumerico(IdComprobante.substr(4, 8));
    std::string letra = IdComprobante.substr(12, 1);
    if (Trim(letra).empty()) letra = "X";
    if (!EsLetraComprobante(letra))
        throw vb::Error(vb::err::kInvalidProcedureCall, "La letra '" + letra + "' no es una letra de comprobante (" +
                                                             kLetrasComprobante + "): no se registra el numero");
    const std::string L = LetraDeColumna(letra);
    const std::string siguiente = std::to_string(numero + 1);
    const bool delSistema = Libro.tabla == LibroDeNumero::Tabla::DelSistema;
    ado::Recordset rs;
    db.AbrirRecordset(delSistema ? sql::LibroDelSistema(Libro.codigo, Libro.sistema, Libro.talonario)
                                 : sql::Libro(Libro.codigo, Libro.talonario),
                      rs);
    std::string sentencias;
    // A book that is gone, or whose default branch is another one, gives no statements.
    if (!rs.Eof() &&
        util.ConvierteDoble(database::TextoNoNulo(rs(L + "_SUC_DEFAULT"))) == util.ConvierteDoble(sucursal)) {
        // With a mark the final number is not known yet, so the statement is given the mark in
        // place of siguiente.
        if (marca)
            sentencias = sql::MueveLibroAlTomado(delSistema ? "TA_Comprobantes" : "V_TA_CPTE", Libro.codigo,
                                                 delSistema ? Libro.sistema : std::string(), Libro.talonario, L, tc4,
                                                 *marca);
        else if (delSistema)
            sentencias = sql::MueveLibroDelSistema(Libro.codigo, Libro.sistema, L, siguiente, Libro.talonario);
        else
            sentencias = sql::MueveLibro(Libro.codigo, L, siguiente, Libro.talonario);
        // Control rows go with books of V_TA_CPTE, not with system books. They take the used
        // number, 57 in the example, while the book moves to 58.
        if (!delSistema &&
            (IEquals(Trim(database::TextoNoNulo(rs("Sistema"))), "Contable") || texto::EsTipo(Libro.codigo, {"OC"})))
            sentencias += marca ? sql::ControlDelTomado(Libro.codigo, sucursal, L, tc4, *marca)
                                : sql::ControlDeNumero(Libro.codigo,
                                                       std::llround(util.ConvierteMoneda(sucursal).ToDouble()),
                                                       numero, L);
    }
    db.CierraRecordset(rs);
    return sentencias;
}

}  // namespace

std::string RegistraNumeroEnLibro(const LibroDeNumero& Libro, const std::string& IdComprobante) {
    // Without a mark the type is not read, so it is passed empty.
    return SentenciasDelLibro(Libro, IdComprobante, {}, nullptr);
}

std::string RegistraNumeroTomadoEnLibro(const LibroDeNumero& Libro, const std::string& TC,
                                        const std::string& Propuesto, const std::string& Marca) {
    // Propuesto supplies the branch and letter that pick the book; its number does not reach the
    // statements, but the text must still have its 13 characters.
    return SentenciasDelLibro(Libro, Propuesto, platform::suite::AnchoFijo(Trim(TC), 4), &Marca);
}

}  // namespace vouchers::numeracion
