/*
 * Turns a caller's choice of vouchers into a query and stages every voucher found inside one
 * transaction. GeneraAuxiliarComprobantes first checks the lists or the range into a Seleccion,
 * then ValoresDeLaLlamada reads the configuration, and Prepara builds the condition and runs the
 * section builders voucher by voucher. The builders share one Preparacion: its call-wide values
 * stay put while p.cpte is replaced for each voucher. A failed attempt can be repeated, so each
 * one starts with a new Preparacion and the caller's original type.
 */
#include "printing/staging/voucher_staging.h"

#include <cctype>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "printing/staging/staging.h"
#include "printing/vouchers/voucher_key.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace printing {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;

std::string ClaveEstacion() {
    const auto& info = platform::suite::gInfoSistema();
    return info.NombreEquipo() + "|" + info.UsuarioWindows();
}

namespace staging {
namespace {

constexpr const char* kRutina = "GeneraAuxiliarComprobantes";
// Serves both as the value stored for an empty key and as the fallback for an unreadable one. It
// must stay a date that TextoAFecha can read, since the fallback dereferences the result directly.
constexpr const char* kInicioArca = "01/12/2024";

// A whole number, blanks around it allowed, as plain digits ("007" gives "7").
std::optional<std::string> NumeroEntero(std::string_view texto) {
    const std::string t = Trim(texto);
    const bool signo = !t.empty() && (t[0] == '-' || t[0] == '+');
    const std::size_t i = signo ? 1 : 0;
    // Refuses an empty text and a lone sign. The limit of 18 digits keeps std::stoll below from
    // overflowing, as the largest 64-bit value has 19.
    if (i >= t.size() || t.size() - i > 18) return std::nullopt;
    // The cast matters: std::isdigit is undefined for negative char values, which accented letters
    // can have.
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
    const std::string digitos = std::to_string(std::stoll(t.substr(i)));
    // A plus sign is dropped and a negative zero loses its sign: "-007" gives "-7", "+5" gives "5"
    // and "-0" gives "0".
    return t[0] == '-' && digitos != "0" ? "-" + digitos : digitos;
}

// IDs separated by commas, each a whole number not below zero: "12,15".
std::optional<std::string> ListaDeIds(const std::string& lista) {
    std::string resultado;
    std::size_t desde = 0;
    for (;;) {
        const std::size_t coma = lista.find(',', desde);
        const std::string parte =
            Trim(std::string_view(lista).substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
        const std::optional<std::string> n = NumeroEntero(parte);
        // NumeroEntero accepts signs, so they are refused here, "-0" included. Reading front() is
        // valid because a parsed number means the part is not empty. An empty part, as in "12,,15"
        // or after a last comma, fails the parse and refuses the whole list.
        if (!n || parte.front() == '-' || parte.front() == '+') return std::nullopt;
        // Built from the normalized numbers and not from the caller's text: "12, 015" becomes
        // "12,15", which can go into an IN list as it is.
        resultado += (resultado.empty() ? "" : ",") + *n;
        if (coma == std::string::npos) return resultado;
        desde = coma + 1;
    }
}

// Quoted voucher numbers separated by commas ('A','B', an apostrophe inside
// doubled), each quoted again through the data layer.
std::optional<std::string> ListaDeComprobantes(const std::string& lista) {
    const auto& db = gDBPrincipal();
    const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string resultado;
    std::size_t i = 0;
    for (;;) {
        while (i < lista.size() && blanco(lista[i])) ++i;
        // Each round demands an opening apostrophe, so an empty list, a bare word and a comma with
        // nothing after it are all refused.
        if (i >= lista.size() || lista[i] != '\'') return std::nullopt;
        ++i;
        std::string valor;
        for (;;) {
            if (i >= lista.size()) return std::nullopt;  // not closed
            if (lista[i] == '\'') {
                // Two apostrophes in a row stand for one inside the value: 'O''B' is read as O'B.
                // Any other apostrophe closes the value.
                if (i + 1 < lista.size() && lista[i + 1] == '\'') {
                    valor += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            valor += lista[i++];
        }
        resultado += (resultado.empty() ? "" : ",") + db.SQLTexto(valor);
        while (i < lista.size() && blanco(lista[i])) ++i;
        // The only successful way out: the list must end right after a closed value and its
        // trailing blanks. Anything else there must be a comma.
        if (i == lista.size()) return resultado;
        if (lista[i] != ',') return std::nullopt;
        ++i;
    }
}

// The selection as the caller gave it, checked.
struct Seleccion {
    std::string ids;          // checked ListaIds; empty when blank
    std::string comprobantes; // re-quoted ListaComprobantes; empty when not given
    // Wins over ids, which may be filled as well when the caller gives both lists.
    bool porComprobantes = false;
    // The upper one is "0" when the caller leaves it blank.
    std::string complementoDesde, complementoHasta;  // plain numbers (range only)
    // Both empty means no upper bound; only hasta empty means the single voucher in desde.
    std::string desde, hasta;                        // F and T of the range
};

// Called only while the arguments are being checked, before a transaction is open, so the message
// box holds none up while it waits.
void Rechaza(const std::string& que, const std::string& valor) {
    platform::ui::MsgBox("No se puede preparar la impresion: " + que + " no es valida (" + valor + ").",
                         platform::ui::vbOKOnly + platform::ui::vbExclamation, "Aviso al operador");
}

// The station's earlier rows go.
void BorraAuxiliarUsuario(const Preparacion& p) {
    Ejecuta("DELETE FROM Aux_MV_Cpte where USUARIO = " + gDBPrincipal().SQLTexto(Trim(p.estacion)) + " ");
}

// Point of sale, number, letter and complement of a V_MV_CPTE row.
void ContextoDelComprobante(const database::FilaLeida& fila, Preparacion& p) {
    const ClaveComprobante partes = CortaClaveComprobante(Trim(Texto(fila, "IdComprobante")));
    Comprobante& c = p.cpte;
    c.sucursal = partes.sucursal;
    c.numero = partes.numero;
    c.letra = partes.letra;
    c.clave = c.sucursal + c.numero + c.letra;
    // The complement goes into the condition without quotes, so it has to be a plain number; a
    // text that is not one becomes "0".
    const std::optional<std::string> complemento = NumeroEntero(Texto(fila, "IdComplemento"));
    c.complemento = complemento ? *complemento : "0";
    const auto& db = gDBPrincipal();
    // The condition that section builders append to their own SELECT. It starts with " WHERE", so
    // further tests are added with "and".
    c.condicion = " WHERE TC = " + db.SQLTexto(platform::suite::AnchoFijo(p.tc, 4)) +
                  " AND IDCOMPROBANTE = " + db.SQLTexto(Trim(c.clave)) + " AND IDCOMPLEMENTO = " + c.complemento;
}

// The values read once per call, before its transaction (the configuration
// module tells its own failures).
void ValoresDeLaLlamada(Preparacion& p, const Seleccion& s, const std::string& tc) {
    p.entregadoMostrador = session::CfgSi("entregado_mostrador");
    p.noMostrarImportesEnOT = session::CfgSi("NoMostrarImportesEnOT");
    p.robaIvaProforma = session::CfgSi("RobaIvaProforma");
    p.retail = session::CfgSi("RETAIL");
    p.separadorHora = session::Cfg("SeparadorHora");
    p.ignoraImportesCeroEnOC = session::CfgSi("IgnoraImportesCeroEnOC");
    p.modoLogo = ModoLogo(tc, s.ids);
    p.cuit = session::Cfg("CUIT");
    // The logo, looked for once: mapping its path reads the configuration.
    std::string carpeta = Trim(session::Cfg("RutaImagenes"));
    // An empty folder gets no separator, so the path to resolve is then just "logo.jpg".
    if (!carpeta.empty() && carpeta.back() != '\\' && carpeta.back() != '/') carpeta += "\\";
    const std::string logo = session::RutaAbsoluta(carpeta + "logo.jpg");
    // An empty path tells the builders that there is no logo file that can be opened.
    p.archivoLogo = session::PuedeAbrirArchivo(logo) ? logo : std::string();
    // The day the authority's new picture starts; an empty key gets the day
    // the change took effect.
    std::string inicioArca = Trim(session::Cfg("cfgFechaInicioeFacARCA"));
    if (inicioArca.empty()) {
        inicioArca = kInicioArca;
        // Written before the transaction opens, so a rollback of the staging does not take it
        // back.
        session::GrabaDfg("cfgFechaInicioeFacARCA", ado::Value(inicioArca), {}, false, "DATOS", true);
    }
    const std::optional<ado::DateTime> dia = session::TextoAFecha(inicioArca);
    // A configured text that is not a date falls back to kInicioArca. Only the day is kept,
    // without a time.
    p.inicioArca = dia ? dia->DatePart() : *session::TextoAFecha(kInicioArca);
}

// One whole staging inside the caller's transaction. `tc` is the caller's
// type on entry and the type the rows carry on return.
void Prepara(Preparacion& p, const Seleccion& s, std::string& tc, bool Acumular) {
    const auto& db = gDBPrincipal();
    const bool todo = IEquals(Trim(tc), "Todo");
    tc = platform::suite::AnchoFijo(tc, 4);
    std::string condicion;
    if (s.porComprobantes) {
        // The voucher list is tested first because ids may be filled too. Its values were already
        // quoted by ListaDeComprobantes, so they are inserted unchanged.
        condicion = " WHERE TC = " + db.SQLTexto(tc) + " AND IdComprobante IN ( " + s.comprobantes + ")";
    } else if (!s.ids.empty() && todo) {
        condicion = " WHERE ID IN(" + s.ids + ")";
        // One ID names the type; a list of several names none.
        const database::FilasLeidas tipo =
            Lee("SELECT TOP 1 TC FROM V_MV_CPTE WHERE LTRIM(RTRIM(ID)) = " + db.SQLTexto(s.ids));
        tc = tipo.empty() ? std::string() : platform::suite::AnchoFijo(Texto(tipo.front(), "TC"), 4);
    } else if (!s.ids.empty()) {
        condicion = " WHERE TC = " + db.SQLTexto(tc) + " AND ID IN(" + s.ids + ")";
    } else {
        std::string superior;
        // With only desde given, the upper bound repeats the lower one: number >= X and <= X,
        // complement >= 0 and <= 0, which leaves exactly that voucher and complement. With both
        // empty, the lower bound stands alone.
        if (s.desde.empty() && s.hasta.empty()) superior = "";
        else if (s.hasta.empty())
            superior = " AND (IDCOMPROBANTE <= " + db.SQLTexto(s.desde) + " AND IDCOMPLEMENTO <= " +
                       s.complementoDesde + ") ";
        else
            superior = " AND IDCOMPROBANTE <= " + db.SQLTexto(s.hasta) + " AND IDCOMPLEMENTO <= " + s.complementoHasta;
        condicion = " WHERE TC = " + db.SQLTexto(tc) + " AND (IDCOMPROBANTE >= " + db.SQLTexto(s.desde) +
                    " AND IDCOMPLEMENTO >= " + s.complementoDesde + ") " + superior;
    }
    p.tc = tc.empty() ? platform::suite::AnchoFijo(tc, 4) : tc;
    const database::FilasLeidas comprobantes = Lee("SELECT * FROM V_MV_CPTE " + condicion);

    // Runs inside the caller's transaction, so a later failure brings the rows back. It also runs
    // when the query found nothing, which leaves the station without rows.
    if (!Acumular) BorraAuxiliarUsuario(p);

    for (const database::FilaLeida& fila : comprobantes) {
        // A new Comprobante for each row, so that no value of the previous voucher leaks into the
        // next one.
        p.cpte = Comprobante();
        ValoresCabecera(fila, p.tc, p.cpte);
        // Must come before the sections, because they query with the condition set here.
        ContextoDelComprobante(fila, p);
        AgregaFilaEncabezado(p);
        AgregaFilaQR(p, fila);
        AgregaFilasTareas(p);
        AgregaFilasInsumos(p, fila);
        if (IEquals(Trim(p.tc), "RM") && p.retail) AgregaFilasInsumosPendientes(p, fila);
        AgregaFilasOtrosConceptos(p);
        AgregaFilaPieDePagina(p);
        // These updates change rows that are already staged, so they have to stay after the last
        // section is added.
        ActualizaImporteEnLetras(p);
        ActualizaEncabezado(p);
        ActualizaFormaDePago(p);
    }
}

}  // namespace

// Gives "NO" for no logo, or "IZ" or "CE" for its position. The type picks the configuration key
// that switches the logo on, and FORMULARIOS_LOGO_IZQUIERDA then picks the position. The ids go
// into the query as they are, so they must come from ListaDeIds.
std::string ModoLogo(const std::string& tc, const std::string& ids) {
    const auto regla = [](const std::string& clave) -> std::string {
        if (!session::CfgSi(clave)) return "NO";
        return session::CfgSi("FORMULARIOS_LOGO_IZQUIERDA") ? "IZ" : "CE";
    };
    const auto grupo = [](const std::string& t) {
        for (const char* c : {"FC", "NC", "ND", "FCE"})
            if (IEquals(t, c)) return 1;
        for (const char* c : {"FP", "NCFP", "NDFP"})
            if (IEquals(t, c)) return 2;
        return 0;
    };
    const std::string tipo = Trim(tc);
    if (grupo(tipo) == 1) return regla("PrintLogo_FC_NC_ND");
    if (grupo(tipo) == 2) return regla("PrintLogo_Proforma");
    if (IEquals(tipo, "todo")) {
        if (ids.empty()) return "NO";
        // The first row returned decides for the whole list. A type outside both groups gives "NO"
        // here, whereas the same type named directly follows PrintLogo_Otros.
        const database::FilasLeidas filas = Lee("select * from v_mv_cpte WHERE ID IN(" + ids + ")");
        if (filas.empty()) return "NO";
        const int g = grupo(Trim(Texto(filas.front(), "TC")));
        if (g == 1) return regla("PrintLogo_FC_NC_ND");
        if (g == 2) return regla("PrintLogo_Proforma");
        return "NO";
    }
    return regla("PrintLogo_Otros");
}

}  // namespace staging

bool GeneraAuxiliarComprobantes(std::string& TC, const std::string& SucursalDesde, const std::string& NumeroDesde,
                                const std::string& LetraDesde, const std::string& ComplementoDesde,
                                int16_t CantidadFilasTitulo, const std::string& SucursalHasta,
                                const std::string& NumeroHasta, const std::string& LetraHasta,
                                const std::string& ComplementoHasta, const std::string& ListaIds,
                                const std::string& ListaComprobantes, const std::string& FiltroTarea, bool Acumular) {
    using namespace staging;

    // The caller's lists and complements, before any statement.
    Seleccion s;
    // Checked even when ListaComprobantes is given and wins, so a malformed ID list still refuses
    // the call.
    if (!Trim(ListaIds).empty()) {
        const std::optional<std::string> ids = ListaDeIds(ListaIds);
        if (!ids) {
            Rechaza("la lista de IDs de comprobantes", ListaIds);
            return false;
        }
        s.ids = *ids;
    }
    // Not trimmed, unlike ListaIds: a text of blanks only counts as given and is then refused for
    // lacking an opening apostrophe.
    if (!ListaComprobantes.empty()) {
        const std::optional<std::string> lista = ListaDeComprobantes(ListaComprobantes);
        if (!lista) {
            Rechaza("la lista de comprobantes", ListaComprobantes);
            return false;
        }
        s.porComprobantes = true;
        s.comprobantes = *lista;
    } else if (s.ids.empty()) {
        const std::optional<std::string> desde = NumeroEntero(ComplementoDesde);
        // A blank upper complement means "0", but a blank lower one is refused, since every range
        // needs it.
        const std::optional<std::string> hasta =
            Trim(ComplementoHasta).empty() ? std::optional<std::string>("0") : NumeroEntero(ComplementoHasta);
        if (!desde || !hasta) {
            Rechaza("el complemento", desde ? ComplementoHasta : ComplementoDesde);
            return false;
        }
        s.complementoDesde = *desde;
        s.complementoHasta = *hasta;
        // Trimmed after joining, so parts that are all blanks give the empty string that Prepara
        // takes as no bound.
        s.desde = Trim(SucursalDesde + NumeroDesde + LetraDesde);
        s.hasta = Trim(SucursalHasta + NumeroHasta + LetraHasta);
    }

    auto& db = gDBPrincipal();
    const std::string tcDelLlamador = TC;
    for (;;) {
        Preparacion p;
        p.estacion = ClaveEstacion();
        p.filasTitulo = CantidadFilasTitulo;
        p.filtroTarea = FiltroTarea;
        std::string tc = tcDelLlamador;
        vb::ErrObject error;
        bool preparado = false;
        try {
            // Inside the try but ahead of the transaction, so that a failure while reading the
            // logo type is also reported below.
            ValoresDeLaLlamada(p, s, tc);
            db.gCnn.GetErrors().Clear();
            // No box while the transaction is open: the refusal is told after the rollback.
            database::SinCajasAcotado sinCajas(db);
            // Declared after sinCajas and therefore destroyed first: when an exception skips
            // Confirma, the rollback happens while boxes are still held back.
            database::TransaccionAcotada transaccion(db);
            Prepara(p, s, tc, Acumular);
            transaccion.Confirma();
            // Set only after the commit, so a failure in Confirma itself counts as a failed
            // attempt.
            preparado = true;
        } catch (const Rechazo& r) {
            error = r.error;
        } catch (...) {
            // Has to come first, so that an exception it passes on is not turned into an ordinary
            // error.
            vb::RethrowIfUnwind();
            error = vb::CurrentError(std::current_exception());
        }
        // An exception between IniciaFila and InsertaPares can leave pairs behind, which would
        // otherwise get into the first row of a retry.
        session::gParesCampoValor().clear();
        TC = tc;
        if (preparado) return true;
        db.gCnn.GetErrors().Clear();
        // The answer 4 is retry and goes round the loop again with everything rebuilt.
        if (session::RegistraError(error, 18, std::string(kRutina)) != 4) return false;
    }
}

}  // namespace printing
