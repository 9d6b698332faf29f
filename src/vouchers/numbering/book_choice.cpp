// The choice of the voucher book of a type and the next number of its series.
#include <optional>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/company.h"
#include "session/formatting.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {

int16_t gTalonarioActual = 0;

namespace {

using platform::text::IEquals;
using platform::text::Trim;
using texto::Ceros;
using texto::EsTipo;
using texto::ValorNumerico;

// True when the voucher date passes the series' expiry: no date, no expiry,
// or the date (read day first) not after the expiry day.
bool DentroDeVencimiento(const std::string& fechaComprobante, const ado::Field& vence) {
    if (Trim(fechaComprobante).empty()) return true;
    if (Trim(database::TextoNoNulo(vence)).empty()) return true;
    const ado::DateTime fecha = ado::Value(Trim(fechaComprobante)).ToDate().DatePart();
    const ado::Value& v = vence.GetValue();
    const ado::DateTime limite =
        (v.type() == ado::Value::Type::Date ? v.ToDate() : ado::Value(Trim(v.AsText())).ToDate()).DatePart();
    return fecha <= limite;
}

// The user's branch (marked "*" for a filter) and letter for the counter's
// voucher types, when no branch is given and the user has one other than "0000".
void SucursalDelUsuario(const std::string& TC, std::string& Sucursal, std::string& Letra) {
    if (!EsTipo(TC, {"OT", "FC", "NC", "ND"}) || !Trim(Sucursal).empty()) return;
    ado::Recordset usuario;
    if (!session::AbreRegistroPorCampo("TA_Usuarios", database::gUsuarioSistema(), "Nombre", &usuario, 8, {}, true))
        return;
    const std::string sucot = Trim(database::TextoNoNulo(usuario("sucot")));
    const std::string letot = Trim(database::TextoNoNulo(usuario("letot")));
    usuario.Close();
    if (sucot.empty() || sucot == "0000") return;
    Sucursal = "*" + sucot;
    if (!letot.empty()) Letra = letot;
}

// The branch and number a book row offers, and the book; kept from the last
// row whose expiry passed, for when no row is chosen.
struct Reserva {
    std::string sucursal, numero;
    int libro = 0;
};

// The caller's values a book row fills when it is chosen.
struct Eleccion {
    const std::string& TC;
    std::string& Sucursal;
    std::string& Numero;
    std::string& Letra;
    bool& ModificaNumeracion;
    const std::string& FechaComprobante;
    std::string& NroHasta;
    int* Talonario;
    bool agotado = false;
    std::optional<Reserva> reserva;
};

// One book row: its letter (the row's first when it lacks the one asked,
// except for "OT"), then exhausted, expired, of another branch or chosen.
// True when chosen.
bool EligeFila(const ado::Recordset& rs, Eleccion& e) {
    const ado::Value& letras = rs("Letras").GetValue();
    if (!letras.IsNull()) {
        const std::string ls = letras.AsText();
        if (!platform::text::IContains(ls, Trim(e.Letra)) && !EsTipo(e.TC, {"OT"}))
            e.Letra = ls.substr(0, ls.empty() ? 0 : 1);
    }
    if (Trim(e.Letra).empty()) e.Letra = "X";
    const std::string L = Trim(e.Letra);
    const long long ultimo = ValorNumerico(rs(L + "_ULTIMO_NRO"));
    const long long hasta = ValorNumerico(rs(L + "_NRO_HASTA"));
    if (ultimo >= hasta) {
        e.agotado = true;
        return false;
    }
    if (!DentroDeVencimiento(e.FechaComprobante, rs("Vence" + L))) return false;
    const long long suc = ValorNumerico(rs(L + "_SUC_DEFAULT"));
    const std::string numero = Ceros(ultimo == 0 ? 1 : ultimo, 8);
    e.reserva = Reserva{Ceros(suc, 4), numero, static_cast<int>(ValorNumerico(rs("Talonario")))};
    if (EsTipo(e.TC, {"FP", "FC", "NC", "ND", "OT", "PR"}) && !Trim(e.Sucursal).empty() &&
        suc != ValorNumerico(e.Sucursal))
        return false;
    e.Sucursal = Ceros(suc, 4);
    e.Numero = numero;
    e.NroHasta = Ceros(hasta, 8);
    gTalonarioActual = static_cast<int16_t>(ValorNumerico(rs("Talonario")));
    if (e.Talonario) *e.Talonario = gTalonarioActual;
    e.ModificaNumeracion = session::TextoABooleano(database::TextoNoNulo(rs("Modificanumeracion")), true);
    e.agotado = false;
    return true;
}

}  // namespace

std::string AvisoTalonariosAgotados(const std::string& TC) {
    return "Todos los talonarios del comprobante " + TC +
           " se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante " + TC;
}

void Obtener_Nro_Comprobante_Contable(std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, std::string& FechaComprobante,
                                      std::string& UnidadNegocio, std::string& NroHasta, bool SinAvisoAgotado,
                                      int* Talonario) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const auto manejador = [&db](const vb::ErrObject& e) {
        return db.TratamientoErrores(e, {}, "Obtener_Nro_Comprobante_Contable");
    };
    const std::string tc4 = util.AnchoFijo(Trim(TC), 4);
    ado::Recordset rs;
    std::string filtro;
    Eleccion eleccion{TC, Sucursal, Numero, Letra, ModificaNumeracion, FechaComprobante, NroHasta, Talonario};

    vb::RunSteps(
        {
            [&] { SucursalDelUsuario(TC, Sucursal, Letra); },
            [&] {
                if (Trim(Letra).empty()) Letra = "X";
            },
            [&] {
                const std::string l = Trim(Letra);
                if (l.size() > 1 && l[0] == '*') {
                    Letra = l.substr(1);
                    filtro = sql::FiltroLetras(Letra);
                }
            },
            [&] {
                const std::string s = Trim(Sucursal);
                if (s.size() > 1 && s[0] == '*') {
                    Sucursal = s.substr(1);
                    filtro = sql::FiltroSucursal(Sucursal);
                    db.AbrirRecordset(sql::SondeoSucursal(tc4, filtro), rs);
                    if (rs.Eof()) filtro.clear();
                    db.CierraRecordset(rs);
                }
            },
            [&] {
                if (Trim(UnidadNegocio).empty())
                    db.AbrirRecordset(sql::Talonarios(tc4, filtro), rs);
                else
                    db.AbrirRecordset(sql::TalonariosDeUnidad(tc4, util.AnchoFijo(UnidadNegocio, 4), filtro), rs);
            },
            [&] {
                if (rs.Eof() && !Trim(UnidadNegocio).empty()) db.AbrirRecordset(sql::TalonariosSinFiltro(tc4), rs);
            },
            [&] {
                if (!rs.Eof()) return;
                // No book at all: the first number of branch 1, letter X.
                Sucursal = "0001";
                Numero = "00000001";
                Letra = "X";
                throw vb::ExitRoutine();
            },
            [&] {
                bool elegido = false;
                while (!elegido && !rs.Eof()) {
                    vb::RunStep([&] { elegido = EligeFila(rs, eleccion); }, manejador);
                    if (!elegido) vb::RunStep([&] { rs.MoveNext(); }, manejador);
                }
            },
            [&] { Letra = Trim(Letra); },
            [&] {
                if (!Trim(Numero).empty()) return;
                const std::optional<Reserva>& reserva = eleccion.reserva;
                Sucursal = reserva ? reserva->sucursal : std::string();
                Numero = reserva ? reserva->numero : std::string();
                if (reserva && Talonario) *Talonario = reserva->libro;
            },
            [&] {
                if (eleccion.agotado && !SinAvisoAgotado && !IEquals(database::NombreEjecutable(), "Drelkamor"))
                    platform::ui::MsgBox(AvisoTalonariosAgotados(TC), platform::ui::vbOKOnly);
            },
        },
        manejador);
    db.CierraRecordset(rs);
}

}  // namespace vouchers::numeracion
