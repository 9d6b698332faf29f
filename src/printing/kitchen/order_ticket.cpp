/*
 * Prints one voucher by writing text and printer command bytes to the serial port held by the
 * hidden FrmMvVentas form. ImprimeEnComandera makes sure a printer is configured, then runs the
 * stages of Comanda in a fixed order inside vb::Routine: open the port, open both queries, header,
 * lines, footer with cut and close. The stages share the port, the two recordsets and the
 * printer's settings. Most port and database work goes through Paso, where the operator's answer
 * repeats the step, passes over it, or ends the ticket by ExitRoutine; the queries are closed
 * after either ending.
 */
#include "printing/kitchen/order_ticket.h"

#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/ansi_text.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "printing/kitchen/frm_mv_ventas.h"
#include "printing/kitchen/printer_file.h"
#include "printing/kitchen/ticket_lines.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/formatting.h"

namespace printing {
namespace {

using platform::suite::Utf8AAnsi;
using platform::text::Trim;

constexpr const char* kRutina = "ImprimeEnComandera";

// ESC "!" print mode, CR, ESC "a" justification.
std::string Prefijo(char modo, char justificacion) {
    // Built from single characters because the arguments are often zero bytes, which would cut
    // short a string made from a C literal. Prefijo('\x20', '\x01') gives the seven bytes 1B 21 20
    // 0D 1B 61 01.
    return std::string{'\x1B', '!', modo, '\x0D', '\x1B', 'a', justificacion};
}
// The braces keep the closing zero byte, so the string is three bytes long.
const std::string kCorte{'\x1D', 'V', '\x00'};

std::string Texto(const ado::Recordset& rs, const char* campo) {
    return platform::suite::gUtilGeneral().ValorNoNulo(rs(campo)).AsText();
}

ado::Currency Moneda(const ado::Recordset& rs, const char* campo) {
    const ado::Value v = platform::suite::gUtilGeneral().ValorNoNulo(rs(campo));
    if (v.type() == ado::Value::Type::String) return platform::suite::gUtilGeneral().ConvierteMoneda(v.AsText());
    return v.ToCurrency();
}

// Call it inside a Paso: there the error reaches the operator, whereas outside one it would pass
// through vb::Routine to the caller of ImprimeEnComandera.
void ExigeCabecera(const ado::Recordset& cabecera) {
    if (cabecera.State() != ado::adStateOpen || cabecera.Eof())
        throw vb::Error(3021, "El comprobante no tiene cabecera", kRutina);
}

// The bytes of one order row, each element one write; none when the row is
// not on this ticket. The print mode of a two-line detail goes out with the
// row's first line, as the bytes of one line go in one write.
std::vector<std::string> Renglon(const ado::Recordset& rs, bool cocina, bool barra, bool dosLineas) {
    // A description's control bytes become blanks before the line is laid out.
    const std::string descripcion = TextoImprimible(Utf8AAnsi(Texto(rs, "Descripcion")));
    const ado::Currency unitario = Moneda(rs, "Importe");
    ado::Currency cantidad = Moneda(rs, "Cantidad");
    const std::string talle = platform::text::UCase(Texto(rs, "talledefault"));
    if (cocina) {
        // Only what is still to be prepared is printed: 5 ordered with 3 prepared gives 2, and 5
        // with 5 drops the row. The letter may stand anywhere in talledefault, in either case, so
        // an article marked "CB" goes on both the kitchen and the bar ticket.
        cantidad = cantidad - Moneda(rs, "Cantidadpreparada");
        if (cantidad == ado::Currency{} || talle.find('C') == std::string::npos) return {};
    } else if (barra) {
        // The bar counts what is left from a different column than the kitchen. With both flags
        // set this branch is not reached and the ticket is the kitchen's.
        cantidad = cantidad - Moneda(rs, "CANTIDADAFACTURAR");
        if (cantidad == ado::Currency{} || talle.find('B') == std::string::npos) return {};
    }

    std::vector<std::string> envios;
    if (cocina || barra) {
        envios = LineasDePreparacion(descripcion, cantidad);
    } else {
        const std::string corchete = CorcheteRenglon(cantidad, unitario);
        // Only the full ticket shows money: 2 units at 10.00 print 20.00. Kitchen and bar lines
        // are laid out from the description and quantity alone.
        const ado::Currency importe = unitario * cantidad;
        if (dosLineas) {
            envios.push_back(corchete + "\n");
            envios.push_back(LineaImporte(descripcion, importe, 33) + "\n");
        } else {
            envios.push_back(LineaImporte(corchete + " " + descripcion, importe, 33) + "\n");
        }
    }
    if (dosLineas) {
        // front() needs an element, so an empty list gets an empty write to carry the prefix.
        if (envios.empty()) envios.emplace_back();
        envios.front().insert(0, Prefijo('\x00', '\x00'));
    }
    return envios;
}

// One ticket to the kitchen printer: the port, the voucher's header and
// lines, and the bytes sent, step by step. Each step runs under the routine's
// error handler; an error the operator does not retry or pass over closes the
// port.
class Comanda {
public:
    Comanda(const std::string& tipo, const std::string& id, bool cocina, bool barra)
        : TipoComprobante(tipo), IdComprobante(id), Cocina(cocina), Barra(barra), registro(gComandera()) {}

    // The configured serial port, opened; the operator is told and the routine
    // ends when it cannot be.
    void AbrePuerto();
    void LeeComprobante();
    // The business's name and address as configured, the date and time, the
    // table and waiter, the voucher's number and the customer.
    void Encabezado();
    void Renglones();
    // The total (not on a kitchen or bar order), the order's mark, the footer
    // and the paper cut; the port is closed.
    void Pie();
    void CierraConsultas() {
        db.CierraRecordset(cabecera);
        db.CierraRecordset(renglones);
    }

private:
    bool EsComanda() const { return Cocina || Barra; }
    static std::string Valor(const std::string& campo) { return RegistroComandera::Valor(campo); }
    static bool Marca(const std::string& campo) { return RegistroComandera::Marca(campo); }
    // Calls can nest, as when a step calls Linea. If the operator leaves at the inner one, its
    // ExitRoutine passes through the outer RunStep without asking again; if the outer one is
    // retried, its whole body runs again, including lines already sent.
    void Paso(const vb::Step& paso) {
        vb::RunStep(paso, [this](const vb::ErrObject& e) -> vb::Resume {
            const int respuesta = session::RegistraError(e, 18, kRutina);
            if (respuesta != vb::kAnswerRetry && respuesta != vb::kAnswerIgnore) {
                try {
                    puerto.PortOpen(false);
                } catch (const vb::Error&) {
                    // Closing after a failed send: the port is closed all the same.
                }
            }
            return respuesta;
        });
    }
    // One call is one unit of retry: the whole string is sent again, so bytes that belong together
    // should be passed together.
    void Envia(const std::string& bytes) {
        Paso([&] { puerto.Output(bytes); });
    }
    // A line of text: no byte of it is a printer command.
    void Linea(const std::string& texto) { Envia(TextoImprimible(texto) + "\n"); }

    // These two are references to the caller's strings, which must outlive this object; the
    // parameters of ImprimeEnComandera do.
    const std::string& TipoComprobante;
    const std::string& IdComprobante;
    const bool Cocina;
    const bool Barra;
    // A copy taken at construction, so the ticket keeps the same settings from header to footer.
    const RegistroComandera registro;
    MSComm& puerto = gFrmMvVentas().MSComm1;
    database::DB_Dll& db = database::gDBPrincipal();
    ado::Recordset cabecera;
    ado::Recordset renglones;
};

void Comanda::AbrePuerto() {
    // Stays false when setting the port number fails and the operator passes over the error. The
    // block below then raises its own error, so the routine ends with the message instead of
    // opening whatever port was set before.
    bool puertoFijado = false;
    Paso([&] {
        puerto.CommPort(NumeroPuertoComandera(registro.PuertoSerie));
        puertoFijado = true;
    });
    try {
        if (!puertoFijado) throw vb::Error(MSComm::kPuertoInvalido, "Invalid port number", kRutina);
        // Opened outside Paso on purpose of flow: a failure here offers no retry, it shows the
        // message and leaves.
        puerto.PortOpen(true);
    } catch (const vb::Error&) {
        platform::ui::MsgBox("Error de Comunicacion con el Puerto seleccionado (" + registro.PuertoSerie +
                                 ") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO",
                             platform::ui::vbCritical, "Aviso al operador!!");
        throw vb::ExitRoutine();
    }
}

void Comanda::LeeComprobante() {
    const std::string tipo = db.SQLTexto(TipoComprobante);
    const std::string clave = db.SQLTexto(IdComprobante);
    // The two queries are separate steps, so passing over a failed header still lets the lines be
    // read. The parts that need the header check for it later with ExigeCabecera.
    Paso([&] {
        db.AbrirRecordset("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = " + tipo + " AND IDCOMPROBANTE = " + clave,
                          cabecera);
    });
    Paso([&] {
        // The outer join keeps lines whose article is not in Quendaril. They carry no
        // talledefault, so they appear on the full ticket but not on kitchen or bar orders.
        db.AbrirRecordset(
            "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
            "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, V_MV_CpteInsumos.IMPORTE_S_IVA, "
            "V_MV_CpteInsumos.IMPORTE, Quendaril.Pesable, Quendaril.talledefault FROM V_MV_CPTEINSUMOS "
            "LEFT OUTER JOIN dbo.Quendaril ON dbo.V_MV_CpteInsumos.IDARTICULO = dbo.Quendaril.IDARTICULO "
            "WHERE TC = " + tipo + " AND IDCOMPROBANTE = " + clave + " ORDER BY V_MV_CpteInsumos.ID",
            renglones);
    });
}

void Comanda::Encabezado() {
    if (Marca(registro.ImprimeNombre)) {
        Envia(Prefijo('\x20', '\x01'));
        Paso([&] {
            std::string nombre = Valor(registro.TextoNombre);
            if (nombre.empty()) nombre = session::Cfg("NOMBRE");
            Linea(Utf8AAnsi(nombre));
        });
    }
    if (Marca(registro.ImprimeDireccion)) {
        Envia(Prefijo('\x00', '\x01'));
        Paso([&] {
            std::string direccion = Valor(registro.TextoDireccion);
            if (direccion.empty())
                direccion = session::Cfg("CALLE") + " " + session::Cfg("NUMERO") + " - " + session::Cfg("LOCALIDAD");
            Linea(Utf8AAnsi(direccion));
        });
    }
    Envia(Prefijo('\x00', '\x02'));
    Linea("");
    Paso([&] {
        // Date and time come from one reading of the clock, so they agree even if midnight passes
        // between the two calls.
        const ado::DateTime ahora = ado::DateTime::Now();
        Linea(session::FormateaFechaHora(ahora, "dd/mm/yy") + " " + session::FormateaFechaHora(ahora, "hh:mm"));
    });
    Paso([&] {
        ExigeCabecera(cabecera);
        const std::string mozo =
            db.DatosTabla("Merquino", Trim(Texto(cabecera, "IdVendedor")), "NOMBRE", "IdVendedor").AsText();
        // The waiter's name is cut to 15 after the conversion to ANSI; cutting the UTF-8 text
        // could split a character.
        Linea("MESA:" + Utf8AAnsi(Trim(Texto(cabecera, "transporte"))) + "  Mozo:" +
              Trim(Utf8AAnsi(mozo).substr(0, 15)));
    });
    if (Marca(registro.ImprimeNumero)) {
        Envia(Prefijo('\x00', '\x02'));
        // Uses the values passed in, not the header row, so the number prints even when the header
        // could not be read.
        Linea(Utf8AAnsi(TipoComprobante + " " + IdComprobante));
    }
    if (Marca(registro.ImprimeCliente)) {
        Envia(Prefijo('\x00', '\x00'));
        Paso([&] {
            ExigeCabecera(cabecera);
            Linea(Utf8AAnsi(Trim(Texto(cabecera, "Nombre"))));
        });
        Linea("");
        Linea("");
    }
}

void Comanda::Renglones() {
    const bool dosLineas = Marca(registro.DetalleDosLineas);
    for (;;) {
        // Starts as true so that a failed end test the operator passes over ends the loop instead
        // of reading a row of unknown state.
        bool fin = true;
        Paso([&] { fin = renglones.Eof(); });
        if (fin) break;
        std::vector<std::string> envios;
        // The lines are built in one step and sent in others, so retrying a send neither rebuilds
        // the row nor repeats lines already out. If building fails and is passed over, envios
        // stays empty and the row is skipped.
        Paso([&] { envios = Renglon(renglones, Cocina, Barra, dosLineas); });
        for (const auto& bytes : envios) Envia(bytes);
        // Turns true only after MoveNext succeeds. Without it, passing over a failed move would
        // print the same row again and again.
        bool avanzo = false;
        Paso([&] {
            renglones.MoveNext();
            avanzo = true;
        });
        if (!avanzo) break;
    }
}

void Comanda::Pie() {
    Linea("");
    Linea("");
    Envia(Prefijo('\x20', '\x02'));
    if (EsComanda()) {
        // Takes the place of the total, so the ticket keeps the same number of lines.
        Linea("");
    } else {
        Paso([&] {
            ExigeCabecera(cabecera);
            Linea(LineaTotal(Moneda(cabecera, "Importe")));
        });
    }
    Linea("");
    if (Cocina)
        Linea("** COCINA **");
    else if (Barra)
        Linea("** BARRA **");
    Linea("");
    Linea("");
    if (Marca(registro.ImprimePie) && !EsComanda()) {
        Envia(Prefijo('\x00', '\x01'));
        Linea(Utf8AAnsi(Valor(registro.TextoPie)));
    }
    Linea("");
    Linea("");
    Linea("");
    // Goes through Envia because Linea would turn the command's control bytes into blanks.
    Envia(kCorte);
    // Closes the port on the normal path; when the operator leaves earlier, the handler in Paso
    // does it.
    Paso([&] { puerto.PortOpen(false); });
}

}  // namespace

void ImprimeEnComandera(const std::string& TipoComprobante, const std::string& IdComprobante,
                        const std::string& Destino, bool Cocina, bool Barra) {
    // "Comandera : Barra" becomes "Barra", the name looked up below.
    const std::string impresora = Trim(platform::text::IReplace(Destino, "Comandera :", ""));
    bool encontrada = false;
    ObtieneComandera(encontrada, impresora);
    if (!encontrada) {
        platform::ui::MsgBox("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!",
                             platform::ui::vbCritical, "Aviso al operador!!! - 7");
        return;
    }
    // Constructing this creates the hidden form if it does not exist yet, so the Qt application
    // object must already be there.
    Comanda comanda(TipoComprobante, IdComprobante, Cocina, Barra);
    // The result is not used: whoever threw ExitRoutine has already dealt with the operator, and
    // both endings go on to close the queries.
    vb::Routine([&] {
        comanda.AbrePuerto();
        comanda.LeeComprobante();
        comanda.Encabezado();
        comanda.Renglones();
        comanda.Pie();
    });
    comanda.CierraConsultas();
}

}  // namespace printing
