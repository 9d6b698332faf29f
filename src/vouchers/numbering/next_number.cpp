// The next number of a voucher type checked against the stored vouchers, the
// entry of a voucher number, and the whole number of a stock voucher.
#include <cctype>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {
namespace {

using platform::text::Trim;
using texto::Ceros;
using texto::EsTipo;
using texto::ValorNumerico;

// Characters 5 to 12 of a stored IDCOMPROBANTE: its number.
std::string NumeroDe(const std::string& idComprobante) {
    return idComprobante.size() > 4 ? idComprobante.substr(4, 8) : std::string();
}

// The highest number a MAX query gives in its column ULTIMO: the whole
// voucher number's characters 5 to 12 (`deIdComprobante`) or the number
// itself; false when it gives no row or a Null.
bool LeeUltimo(database::DB_Dll& db, ado::Recordset& rs, const std::string& sentencia, bool deIdComprobante,
               long long& ultimo) {
    db.AbrirRecordset(sentencia, rs);
    if (rs.Eof() || rs("ULTIMO").GetValue().IsNull()) return false;
    const std::string valor = rs("ULTIMO").GetValue().AsText();
    ultimo = ValorNumerico(deIdComprobante ? NumeroDe(valor) : valor);
    return true;
}

// The number moved past the highest one of its branch and letter stored in
// `tabla` (MV_VIAJES or Drelkamor), when the number itself is stored there.
void PasaLosGuardados(database::DB_Dll& db, ado::Recordset& rs, const std::string& tabla, const std::string& TC,
                      const std::string& Sucursal, std::string& Numero, const std::string& Letra) {
    db.AbrirRecordset(sql::ComprobanteGuardado(tabla, TC, Sucursal + Numero + Letra), rs);
    if (rs.Eof()) return;
    long long ultimo = 0;
    if (LeeUltimo(db, rs, sql::MaximoGuardado(tabla, TC, Sucursal, Letra), true, ultimo) &&
        ValorNumerico(Numero) <= ultimo)
        Numero = Ceros(ultimo + 1, 8);
}

// The number past the highest entry of its branch and letter; for card
// collections also past their highest sales voucher.
void PasaLosAsientos(database::DB_Dll& db, ado::Recordset& rs, const std::string& TC, const std::string& Sucursal,
                     std::string& Numero, const std::string& Letra) {
    long long ultimo = 0;
    if (!LeeUltimo(db, rs, sql::MaximoAsiento(TC, Sucursal, Letra), false, ultimo)) {
        Numero = "00000001";
        return;
    }
    Numero = Ceros(ultimo + 1, 8);
    if (!EsTipo(TC, {"CBFP"})) return;
    // A number equal to the highest stored sales voucher is taken too.
    long long venta = 0;
    if (LeeUltimo(db, rs, sql::MaximoGuardado("V_MV_CPTE", TC, Sucursal, Letra), true, venta) &&
        ValorNumerico(Numero) <= venta)
        Numero = Ceros(venta + 1, 8);
}

// The number past the highest purchase order of its branch and letter.
void PasaLasCompras(database::DB_Dll& db, ado::Recordset& rs, const std::string& TC, const std::string& Sucursal,
                    std::string& Numero, const std::string& Letra) {
    long long ultimo = 0;
    Numero = LeeUltimo(db, rs, sql::MaximoCompra(TC, Sucursal, Letra), false, ultimo) ? Ceros(ultimo + 1, 8)
                                                                                        : "00000001";
}

const std::vector<std::string>& TiposSinControl() {
    static const std::vector<std::string> t = {"OPG", "PG",   "FC", "NC", "ND",   "NP",   "GF",   "PR",
                                               "RM",  "TK",   "TKFC", "FP", "VJ", "EEFC", "EEND", "EENC",
                                               "IR",  "VS",   "SI", "AJP", "AJN", "TRP"};
    return t;
}

}  // namespace

void Obtener_Nro_Comprobante(std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool Consultar, const std::string& /*Reservado*/,
                             std::string& UnidadNegocio, bool SinTipoNumeracion, bool SinAvisoAgotado,
                             int* Talonario) {
    if (Trim(TC).empty()) return;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    const std::string delLlamador = TC;
    vb::RunSteps(
        {
            [&] {
                if (!SinTipoNumeracion) TC = ObtieneTCNumeracion(TC);
            },
            [&] {
                std::string sinFecha;
                std::string hasta;
                Obtener_Nro_Comprobante_Contable(TC, Sucursal, Numero, Letra, ModificaNumeracion, sinFecha,
                                                 UnidadNegocio, hasta, SinAvisoAgotado, Talonario);
            },
            [&] { TC = delLlamador; },
            [&] {
                if (!Consultar) throw vb::ExitRoutine();
            },
            [&] {
                if (EsTipo(TC, {"VJ"})) {
                    PasaLosGuardados(db, rs, "MV_VIAJES", TC, Sucursal, Numero, Letra);
                    return;
                }
                if (EsTipo(TC, {"AJP", "AJN", "VS", "IR", "TR"})) {
                    PasaLosGuardados(db, rs, "Drelkamor", TC, Sucursal, Numero, Letra);
                    return;
                }
                std::string textoAsiento;
                if (ObtieneAsientoComprobante(TC, Sucursal, Numero, Letra, textoAsiento, {}, true)) {
                    PasaLosAsientos(db, rs, TC, Sucursal, Numero, Letra);
                } else if (EsTipo(TC, TiposSinControl())) {
                } else if (EsTipo(TC, {"OC"})) {
                    db.AbrirRecordset(sql::ComprobanteGuardado("C_MV_CPTE", TC, Sucursal + Numero + Letra), rs);
                    if (!rs.Eof()) PasaLasCompras(db, rs, TC, Sucursal, Numero, Letra);
                } else {
                    db.EjecutaConsultaSQL(sql::BorraControl(TC, Sucursal, Numero, Letra));
                }
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "Obtener_Nro_Comprobante"); });
    TC = delLlamador;
    db.CierraRecordset(rs);
}

bool ObtieneAsientoComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                               const std::string& Letra, std::string& TextoAsiento, const std::string& Cuenta,
                               bool SinBloqueo) {
    if (EsTipo(TC, {"OC"})) return false;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(sql::AsientoDelComprobante(platform::suite::gUtilGeneral().AnchoFijo(TC, 4), Sucursal, Numero,
                                                 Letra, Cuenta, SinBloqueo),
                      rs);
    if (rs.Eof()) {
        db.CierraRecordset(rs);
        return false;
    }
    TextoAsiento = Ceros(ValorNumerico(rs("Mes_Operativo")), 2) + " - " + Ceros(ValorNumerico(rs("numero asiento")), 6);
    db.CierraRecordset(rs);
    return true;
}

namespace {

// The number of a type without books of its own in V_TA_CPTE from its first
// book of system "STOCK" in TA_Comprobantes: the letter's next number (0
// counting as 1) and its branch, when the book has one. False when there is
// no such book.
bool NumeroDelLibroDeStock(database::DB_Dll& db, ado::Recordset& rs, const std::string& tc4, std::string& Sucursal,
                           std::string& numero, std::string& Letra, LibroDeNumero& libro) {
    db.AbrirRecordset(sql::LibrosDelSistema(tc4, "STOCK"), rs);
    if (rs.Eof()) return false;
    if (Trim(Letra).empty()) Letra = "X";
    if (!EsLetraComprobante(Letra))
        throw vb::Error(vb::err::kInvalidProcedureCall,
                        "La letra '" + Letra + "' no es una letra de comprobante (" + kLetrasComprobante + ")");
    Letra = Trim(Letra);
    std::string L = Letra;
    for (char& c : L) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const long long ultimo = ValorNumerico(rs(L + "_ULTIMO_NRO"));
    if (!rs(L + "_SUC_DEFAULT").GetValue().IsNull())
        Sucursal = Ceros(ValorNumerico(rs(L + "_SUC_DEFAULT")), 4);
    else
        Sucursal = Ceros(Trim(Sucursal).empty() ? 1 : ValorNumerico(Sucursal), 4);
    numero = Ceros(ultimo <= 0 ? 1 : ultimo, 8);
    libro.tabla = LibroDeNumero::Tabla::DelSistema;
    libro.codigo = tc4;
    libro.sistema = "STOCK";
    libro.talonario = static_cast<int>(ValorNumerico(rs("TALONARIO")));
    return true;
}

}  // namespace

std::string AsignarNumeroComprobante(std::string& TC, std::string& Sucursal, std::string& Letra,
                                     bool SinAvisoAgotado, LibroDeNumero* Libro) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    std::string numero;
    std::string resultado;
    std::string tc4;
    bool conLibros = false;
    LibroDeNumero libro;
    vb::RunSteps(
        {
            [&] {
                tc4 = platform::suite::gUtilGeneral().AnchoFijo(Trim(ObtieneTCNumeracion(TC)), 4);
                db.AbrirRecordset(sql::LibrosDelTipo(tc4), rs);
                conLibros = !rs.Eof();
                db.CierraRecordset(rs);
            },
            [&] {
                if (!conLibros && NumeroDelLibroDeStock(db, rs, tc4, Sucursal, numero, Letra, libro)) return;
                bool modifica = false;
                int talonario = 0;
                Obtener_Nro_Comprobante(TC, Sucursal, numero, Letra, modifica, true, {}, session::gUnidadNegocio,
                                        false, SinAvisoAgotado, &talonario);
                if (conLibros && talonario > 0) {
                    libro.tabla = LibroDeNumero::Tabla::Comprobantes;
                    libro.codigo = tc4;
                    libro.talonario = talonario;
                }
            },
            [&] {
                // Every series used up: no number to give.
                if (Trim(numero).empty()) throw vb::ExitRoutine();
            },
            [&] {
                db.AbrirRecordset(sql::MovimientoDeStock(TC, Sucursal + numero + Letra), rs);
                if (rs.Eof()) return;
                long long ultimo = 0;
                numero = LeeUltimo(db, rs, sql::MaximoDeStock(TC, Sucursal, Letra), true, ultimo)
                             ? Ceros(ultimo + 1, 8)
                             : "00000001";
            },
            [&] {
                resultado = Sucursal + numero + Letra;
                if (Libro) *Libro = libro;
                RecuerdaNumeroEntregado(TC, resultado, libro);
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "AsignarNumeroComprobante"); });
    db.CierraRecordset(rs);
    return resultado;
}

}  // namespace vouchers::numeracion
