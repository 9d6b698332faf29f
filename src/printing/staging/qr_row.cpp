// The voucher's picture row of AUX_MV_CPTEQR: its QR code, the tax
// authority's picture and the company logo.
#include <exception>
#include <optional>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "printing/staging/qr_generator.h"
#include "printing/staging/staging.h"
#include "printing/vouchers/voucher_text.h"
#include "session/file_field.h"
#include "session/startup.h"

namespace printing::staging {

using database::gDBPrincipal;
using platform::text::Trim;

namespace {

// The voucher's date; none when it holds no date.
std::optional<ado::DateTime> FechaDe(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    if (v.type() == ado::Value::Type::Date) return v.ToDate().DatePart();
    const std::optional<ado::DateTime> f = ado::DateTime::ParseIso(Trim(v.AsText()));
    if (f) return f->DatePart();
    return std::nullopt;
}

std::string SinSeparadores(std::string texto) {
    return platform::suite::gUtilGeneral().QuitaCaracteres(texto, "-", " ", "/");
}

// The number of a part of the voucher key ("0003" -> 3).
int32_t Numero(const std::string& texto) {
    return static_cast<int32_t>(platform::suite::LecturaNumerica(Trim(texto)));
}

// The amount as the station writes it ("1250,54" with a decimal comma).
std::string TextoLocal(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return "0";
    try {
        return v.ToCurrency().ToString(platform::RegionalEstacion().separadorDecimal);
    } catch (...) {
        vb::RethrowIfUnwind();
        return "0";
    }
}

// The rate of currency `codigo` (2 to 5) of the last rate row of the day, as
// a fixed text of six decimals; none without a row or a rate.
std::optional<std::string> Cotizacion(const std::string& codigo, const ado::DateTime& dia) {
    if (codigo.size() != 1 || codigo[0] < '2' || codigo[0] > '5') return std::nullopt;
    const std::string fecha = "'" + dia.ToSqlDate() + "'";
    const database::FilasLeidas filas =
        Lee("SELECT top 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = " + fecha +
            " AND ID = (SELECT MAX(ID) AS ELID FROM TA_COTIZACION WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = " + fecha + " )");
    if (filas.empty()) return std::nullopt;
    const ado::Value tasa = database::ValorDe(filas.front(), "MONEDA" + codigo);
    if (tasa.IsNull() || tasa.IsEmpty()) return std::nullopt;
    return FormatoNumeroFijo(TextoLocal(tasa), 13, 6);
}

// A refusal the connection holds raises Rechazo.
void Comprueba() {
    const ado::Errors& errores = gDBPrincipal().gCnn.GetErrors();
    if (errores.Count() > 0) throw Rechazo{{errores[0].nativeError, errores[0].description, errores[0].source}};
}

// The file's bytes into the row's column, whole or in pieces.
void Archivo(ado::Recordset& rs, const char* columna, const std::string& ruta, bool porPartes) {
    ado::Field campo = rs(columna);
    if (porPartes) session::GrabaArchivoEnCampoPorPartes(campo, ruta);
    else session::GrabaArchivoEnCampo(campo, ruta);
}

}  // namespace

void AgregaFilaQR(const Preparacion& p, const database::FilaLeida& cpte) {
    GeneradorQR qr;
    qr.crearArchivo();

    const std::optional<ado::DateTime> dia = FechaDe(database::ValorDe(cpte, "FECHA"));
    std::string moneda = "PES";
    std::variant<int16_t, std::string> ctz = int16_t{1};
    std::string codigo = Trim(p.cpte.moneda);
    if (codigo.empty() || codigo == "0") codigo = "1";
    if (codigo != "1") {
        moneda = "DOL";
        if (dia)
            if (const std::optional<std::string> tasa = Cotizacion(codigo, *dia)) ctz = *tasa;
    }
    bool fce = p.cpte.esFCE;
    std::string letra = p.cpte.letra;
    const std::string resultado = qr.GenerarImagen(
        1, dia ? dia->ToSqlDateTime().substr(0, 10) : std::string(), SinSeparadores(p.cuit), Numero(p.cpte.sucursal),
        CodigoAfipComprobante(p.tc, letra, fce), Numero(p.cpte.numero),
        FormatoNumeroFijo(TextoLocal(database::ValorDe(cpte, "Importe")), 13, 2), moneda, ctz,
        CodigoAfipDocumento(Texto(cpte, "documentotipo")), SinSeparadores(Texto(cpte, "DOCUMENTONUMERO")), "A",
        p.cpte.cae);

    const std::string autoridad = platform::DataFolder() + (dia && p.inicioArca <= *dia ? "ARCA.PNG" : "AFIP.PNG");
    const std::string& logo = p.archivoLogo;
    const bool hayLogo = !logo.empty();

    auto& db = gDBPrincipal();
    Ejecuta("DELETE FROM AUX_MV_CPTEQR WHERE TC = " + db.SQLTexto(p.tc) + " AND IDCOMPROBANTE = " +
            db.SQLTexto(p.cpte.clave));
    ado::Recordset rs;
    db.AbrirRecordset("SELECT TOP 0 * FROM AUX_MV_CPTEQR", rs, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic);
    Comprueba();
    try {
        rs.AddNew();
        rs("Usuario") = ado::Value(session::gSeccionIni);
        rs("TC") = ado::Value(p.tc);
        rs("IdComprobante") = ado::Value(p.cpte.clave);
        rs("muestra_logo") = ado::Value(hayLogo ? p.modoLogo : std::string("NO"));
        if (Trim(resultado).empty()) {
            rs("QR_AFIP") = ado::Value(ado::Bytes());
            rs("IMG_AFIP") = ado::Value(ado::Bytes());
        } else {
            Archivo(rs, "QR_AFIP", resultado, false);
            Archivo(rs, "IMG_AFIP", autoridad, true);
        }
        if (hayLogo && p.modoLogo != "NO") Archivo(rs, "LOGO_EMPRESA", logo, true);
        rs.Update();
    } catch (...) {
        vb::RethrowIfUnwind();
        // The refused row is dropped before the recordset closes.
        try {
            rs.CancelUpdate();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        db.CierraRecordset(rs);
        Comprueba();
        throw;
    }
    Comprueba();
    db.CierraRecordset(rs);
}

}  // namespace printing::staging
