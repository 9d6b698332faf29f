/*
 * Prints a prepared voucher through the suite's shared report engine. The run loads the formulas,
 * settles destination and printer, and then takes one route: order printer, a form per copy, or a
 * single named form. Every report leaves through Envia, and engine and database work runs in Paso,
 * which offers a retry on failure. The engine's DestinoReporte is shared state: once the operator
 * switches to preview, the later prints follow. The voucher is held by reference, so a settled
 * Destino and Copias reach the caller.
 */
#include "printing/vouchers/voucher_print.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "printing/kitchen/order_ticket.h"
#include "printing/vouchers/printer_settings.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"
#include "session/startup_values.h"

namespace printing {
namespace {

using namespace platform::text;

constexpr const char* kRutina = "ImprimirComprobante";

bool EnLista(const std::string& valor, std::initializer_list<std::string_view> lista) {
    return platform::text::IEqualsAny(valor, lista);
}

// The copy label of a copy number: from the fourth on it stays TRIPLICADO.
std::string EtiquetaCopia(int copia) {
    switch (copia) {
        case 1: return "ORIGINAL";
        case 2: return "DUPLICADO";
        default: return "TRIPLICADO";
    }
}

// The form's file, at the path a stored Windows path maps to.
bool ExisteFormulario(const std::string& archivo) {
    if (Trim(archivo).empty()) return false;
    // With an error code the test answers false for an unreachable path instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(session::MapeaRutaWindows(archivo), ec);
}

void AvisaFormularioFaltante(const std::string& archivo) {
    platform::ui::MsgBox("No se encuentra el Formulario " + archivo, platform::ui::vbInformation, "Atencion");
}

// "name|port" split at its first "|"; a text without "|" is the name alone.
std::pair<std::string, std::string> PartesImpresora(const std::string& texto) {
    const std::string t = Trim(texto);
    // Only the first bar splits, so "Laser|LPT1|x" gives the name "Laser" and the port "LPT1|x".
    const auto p = t.find('|');
    if (p == std::string::npos) return {t, {}};
    return {Trim(t.substr(0, p)), Trim(t.substr(p + 1))};
}

// One print of the voucher: the optional formulas and sub-reports given.
struct Impresion {
    // The arrays are positional: Envia passes each slot to the engine in order, and an empty
    // string marks a slot that is not used.
    std::string archivo;
    std::array<std::string, 5> formulas;
    std::array<std::string, 3> subreportes;
};

class Impresor {
public:
    explicit Impresor(ComprobanteAImprimir& c) : c_(c), motor_(platform::suite::gMotorReportes()) {}

    // The order matters: formulas are loaded before any report is sent, and the destination is
    // settled before EnImpresora is asked. Leaving through ExitRoutine skips the rest, including
    // Cierre.
    void Imprime() {
        Paso([&] { motor_.FormulasReporte(c_.Formulas, 0); });
        Paso([&] { FijaDestino(); });
        if (EnImpresora()) SeleccionaImpresora(c_.Impresora);
        // Zero is what a missing set-up row yields, and it still means one print. A negative
        // number is left alone and makes the copy loop print nothing.
        if (c_.Copias == 0) c_.Copias = 1;

        const std::string& texto = c_.DestinoDefault;
        if (IEquals(texto, "Selectivo")) {
            // Printed elsewhere in the suite: nothing here.
        } else if (IEquals(texto, "Controlador Fiscal:") && !IEquals(database::NombreEjecutable(), "Lobrecin")) {
            // The fiscal printer belongs to another program of the suite.
        } else if (IContains(texto, "Comandera")) {
            // This route is chosen by a part of the text, not by equality, since DestinoDefault is
            // also handed on whole to the order printer.
            PasaAComandera();
        } else if (IEquals(Trim(c_.Formulario), "Todos") || Trim(c_.Formulario).empty()) {
            ImprimeCopias();
        } else {
            ImprimeFormulario();
        }
        Paso([&] { motor_.Cierre(30); });
    }

private:
    // Runs one piece of work under the error box. A retry runs the whole lambda again, so a step
    // that fills a list must clear it first; an ignored error leaves the step's results as far as
    // they got.
    void Paso(const vb::Step& paso) {
        vb::RunStep(paso, [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, kRutina); });
    }

    bool EnImpresora() const { return motor_.DestinoReporte == motor_.DestinoImpresora(); }
    bool EnPantalla() const { return motor_.DestinoReporte == motor_.DestinoPantalla(); }

    void FijaDestino() {
        // -1 stands for a destination not chosen yet; any other value from the caller wins over
        // DestinoDefault. A text that matches none of the names, such as one for the order
        // printer, ends as 0.
        if (c_.Destino == -1) {
            const std::string& t = c_.DestinoDefault;
            if (IEquals(t, "Pantalla") || IEquals(t, "Ninguno")) c_.Destino = motor_.DestinoPantalla();
            else if (IEquals(t, "Impresora")) c_.Destino = motor_.DestinoImpresora();
            else if (IEquals(t, "E-M@ail")) c_.Destino = motor_.DestinoEMail();
            if (c_.Destino == -1) c_.Destino = 0;
        }
        motor_.DestinoReporte = c_.Destino;
    }

    // The printer of `texto` when it is installed; else the operator retries,
    // previews this and every later print, or gives up the whole print.
    void SeleccionaImpresora(const std::string& texto) {
        std::string nombre;
        std::string puerto;
        Paso([&] { std::tie(nombre, puerto) = PartesImpresora(texto); });
        // Leaves by break with a printer or the preview chosen, or by ExitRoutine. The question
        // stays outside Paso, so the operator's answer is not taken for an error.
        for (;;) {
            // Reset on each round; if the lookup fails and the error is ignored, it stays false
            // and the operator is asked.
            bool instalada = false;
            Paso([&] {
                std::string encontrada;
                instalada = BuscaImpresora(nombre, encontrada, puerto);
                // From here on the installed device name is used, which may carry another
                // redirection suffix than the configured one.
                if (instalada) nombre = encontrada;
            });
            if (instalada) break;
            const int respuesta = platform::ui::MsgBox(
                "La impresora configurada para este comprobante no esta disponible:\r\n" + nombre +
                    "\r\n\r\nDebe reconfigurarse desde Utilidades > Configuracion de impresion de comprobantes "
                    "(lo debe hacer un administrador).\r\n\r\nSi = Reintentar\r\nNo = Ver el comprobante en "
                    "pantalla\r\nCancelar = No imprimir",
                platform::ui::vbYesNoCancel + platform::ui::vbExclamation, "No se pudo imprimir el comprobante");
            if (respuesta == platform::ui::vbYes) continue;
            // Cancel gives up the whole voucher, not just this copy: the exception passes through
            // the copy loop up to vb::Routine.
            if (respuesta != platform::ui::vbNo) throw vb::ExitRoutine();
            // The change is made in the engine, not in c_.Destino. EnImpresora is false
            // afterwards, so later copies and section prints do not ask again.
            motor_.DestinoReporte = motor_.DestinoPantalla();
            nombre.clear();
            puerto.clear();
            break;
        }
        // Also runs after the switch to preview, with both texts empty, so the engine does not
        // keep the missing printer's name and port.
        Paso([&] {
            motor_.NombreImpresora(nombre);
            motor_.EstableceImpresora(nombre);
            motor_.PuertoImpresora = puerto;
        });
    }

    // The selection is a separate argument because the section prints narrow it while the copies
    // use the voucher's own.
    void Envia(const Impresion& i, const std::string& seleccion) {
        Paso([&] {
            motor_.ImprimirReporte(i.archivo, c_.CamposOrden, seleccion, session::gCadenaODBC, i.formulas[0],
                                   i.formulas[1], i.formulas[2], i.formulas[3], i.formulas[4], i.subreportes[0],
                                   i.subreportes[1], i.subreportes[2]);
        });
    }
    void Envia(const Impresion& i) { Envia(i, c_.FormulaSeleccion); }

    bool EsT3oLQ() const { return EnLista(Trim(c_.TC), {"T3", "LQ"}); }

    // The forms of work orders and commission settlements: the company name
    // and the address formulas, no sub-report.
    Impresion ConDatosDeEmpresa(const std::string& archivo) {
        Impresion i{archivo, {}, {}};
        // Reading the setting is a step of its own: if it fails and is ignored, the form still
        // prints without the company name.
        Paso([&] { i.formulas[0] = "Empresa='" + session::Cfg("Nombre") + "'"; });
        // The four address formulas move up one slot, as slot 0 holds the company name.
        for (size_t k = 0; k < 4; ++k) i.formulas[k + 1] = c_.FormulasSubreporte[k];
        return i;
    }

    std::array<std::string, 5> FormulasElectronicas(const std::string& etiqueta) const {
        // The names on the left are the form's fields, and several carry other content here:
        // Localidad takes the gross income text, CodigoPostal the copy label. Renaming one would
        // break its link with the form.
        return {"NombreEmpresa='" + c_.NombreEmpresa + "'", "Localidad='Ingresos Brutos: " + c_.IngresosBrutos + "'",
                "Direccion='Inicio de Actividades: " + c_.InicioActividades + "'", "Encabezado='" + c_.Direccion + "'",
                "CodigoPostal='" + etiqueta + "' "};
    }

    static std::array<std::string, 5> SoloEncabezado(const std::string& etiqueta) {
        // The label sits in the fourth slot, the same one that Encabezado has in
        // FormulasElectronicas.
        return {"", "", "", "Encabezado = '" + etiqueta + "'", ""};
    }

    void ImprimeCopias() {
        int indice = 0;
        std::string anterior;
        for (int copia = 1; copia <= c_.Copias; ++copia) {
            // The printer is looked up again before each copy, so one that vanishes between two
            // copies is noticed.
            if (EnImpresora()) SeleccionaImpresora(c_.Impresora);
            // The fourth form serves all further copies: six copies use forms 1, 2, 3, 4, 4, 4.
            indice = std::min(indice + 1, 4);
            const std::string archivo = c_.ArchivosCopia[static_cast<size_t>(indice - 1)];
            ImprimeCopia(copia, archivo, anterior);
            // Updated even when the copy was not printed, so the comparison is always with the
            // copy just before.
            anterior = archivo;
        }
    }

    void ImprimeCopia(int copia, const std::string& archivo, const std::string& anterior) {
        if (EsT3oLQ()) {
            if (!ExisteFormulario(archivo)) AvisaFormularioFaltante(archivo);
            else Envia(ConDatosDeEmpresa(archivo));
            return;
        }
        // These reports print from ArchivoReporte instead of the copy's form, so a missing form
        // must not stop them.
        const bool retenciones = EnLista(Trim(c_.ClaveReporte), {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"});
        if (!ExisteFormulario(archivo) && !retenciones) {
            AvisaFormularioFaltante(archivo);
            return;
        }
        // Consecutive copies on one form show one preview.
        if (EnPantalla() && !anterior.empty() && IEquals(archivo, anterior)) return;

        const std::string tc = Trim(c_.TC);
        // The order of the tests decides: a type in this list gets its sub-reports even when the
        // voucher is electronic.
        if (EnLista(tc, {"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"})) {
            Envia({archivo, {}, {"RP_CPTESER", "", "RP_CpteObs"}});
        } else if (retenciones) {
            Envia({c_.ArchivoReporte, {}, {}});
        } else if (EnLista(tc, {"OPG", "PG"})) {
            // Starts false, so a setting that cannot be read prints the form without the
            // sub-report.
            bool conSubreporte = false;
            Paso([&] { conSubreporte = session::CfgSi("ImpresionPagosConSubReporte"); });
            Envia({archivo, {}, {conSubreporte ? "OPGSR" : "", "", ""}});
        } else if (IEquals(tc, "OP")) {
            Envia({archivo, {}, {"opSub", "", ""}});
        } else if (c_.EsElectronica) {
            Envia({archivo, FormulasElectronicas(EtiquetaCopia(copia)), {}});
        } else {
            const std::string etiqueta = EtiquetaCopia(copia);
            Envia({archivo, SoloEncabezado(etiqueta), {}});
            // Runs inside the copy loop, so each copy of an order repeats its section prints with
            // that copy's label. A preview skipped above skips them too.
            if (IEquals(tc, "NP")) ImprimeSecciones(archivo, etiqueta);
        }
    }

    void ImprimeFormulario() {
        const std::string& archivo = c_.Formulario;
        // One missing form ends this route; Copias plays no part here, and a single print is sent.
        if (!ExisteFormulario(archivo)) {
            AvisaFormularioFaltante(archivo);
            return;
        }
        if (EsT3oLQ()) {
            Envia(ConDatosDeEmpresa(archivo));
            return;
        }
        const std::string tc = Trim(c_.TC);
        if (EnLista(tc, {"RMC", "OC", "FCC", "NCC", "LNCC", "LNDC", "NDC", "FPC"}))
            Envia({archivo, {}, {"RP_CPTESER", "", "RP_CpteObs"}});
        else if (EnLista(c_.ArchivoReporte, {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"}))
            Envia({c_.ArchivoReporte, {}, {}});
        else if (c_.EsElectronica)
            Envia({archivo, FormulasElectronicas(""), {}});
        else
            Envia({archivo, {}, {}});
    }

    void PasaAComandera() {
        const std::string tc = Trim(c_.TC);
        // Any type beginning with "PE" is passed on as plain "PE"; the two flags keep what that
        // drops, so "PECO" goes as "PE" with cocina true.
        const bool pedido = IStartsWith(tc, "PE");
        const bool cocina = IEquals(tc, "PECO");
        const bool barra = IEquals(tc, "PEBA") || IEquals(tc, "PEBR");
        Paso([&] { ImprimeEnComandera(pedido ? "PE" : c_.TC, c_.NroComprobante, c_.DestinoDefault, cocina, barra); });
    }

    // ---- Per-section prints of an order ----

    struct Regla {
        std::string impresora;  // Valor
        std::string secciones;  // ValorAux
    };

    // " campo='c1' or campo='c2'" for the codes of a comma list that are not blank.
    static std::string Condicion(const std::string& lista, const std::string& campo) {
        auto& db = database::gDBPrincipal();
        std::string r;
        for (const std::string& codigo : platform::text::Partes(lista, ",")) {
            // Skipping blank codes lets "01,,02" work and makes a list of commas alone give an
            // empty condition.
            if (Trim(codigo).empty()) continue;
            if (!r.empty()) r += " or ";
            r += " " + campo + "=" + db.SQLTexto(platform::suite::AnchoFijo(Trim(codigo), 4));
        }
        return r;
    }

    // The condition of a rule's sections, "" when it names none.
    static std::string CondicionSecciones(const std::string& secciones) {
        // The text must hold a bar, which ImprimeSecciones checks. Without one, p + 1 would wrap
        // to 0 and the whole text would be read as both lists.
        const auto p = secciones.find('|');
        std::string rubros = Condicion(secciones.substr(0, p), "idrubro");
        if (!Trim(rubros).empty()) rubros = " (" + rubros + ") ";
        const std::string unidades = Condicion(secciones.substr(p + 1), "unegocio");
        // An empty side sets no limit: "01,02|05" asks for either idrubro and that unegocio, "01|"
        // for the idrubro alone, and "|" gives no condition. The brackets keep each "or" from
        // reaching past its own list.
        if (Trim(unidades).empty()) return rubros;
        if (Trim(rubros).empty()) return " (" + unidades + ") ";
        return rubros + " and (" + unidades + ") ";
    }

    // The codes of the order's articles of those sections, as stored (a
    // right-aligned number keeps its leading blanks), each once.
    std::vector<std::string> ArticulosDeSecciones(const std::string& condicion) {
        auto& db = database::gDBPrincipal();
        std::vector<std::string> codigos;
        Paso([&] {
            // A retry runs this step from the top, and codes from a broken first pass must not
            // remain.
            codigos.clear();
            ado::Recordset rs;
            db.AbrirRecordset(
                "SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, c.idrubro "
                " from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on a.TC=b.TC and a.IDCOMPROBANTE = b.IDCOMPROBANTE "
                "and a.IDCOMPLEMENTO = b.IDCOMPLEMENTO "
                " LEFT JOIN Quendaril c ON b.IDARTICULO=c.IDARTICULO WHERE a.TC=" + db.SQLTexto(c_.TC) +
                    " and a.IDCOMPROBANTE=" + db.SQLTexto(c_.NroComprobante) + "  and " + condicion,
                rs);
            if (rs.State() != ado::adStateOpen) return;  // the data layer told the operator
            for (; !rs.Eof(); rs.MoveNext()) {
                const std::string codigo = platform::text::RTrim(database::TextoNoNulo(rs, "IDARTICULO"));
                if (Trim(codigo).empty()) continue;  // an order without lines
                // The linear search keeps the order of first appearance, and one article on
                // several lines is named once in the selection.
                if (std::find(codigos.begin(), codigos.end(), codigo) == codigos.end()) codigos.push_back(codigo);
            }
            db.CierraRecordset(rs);
        });
        return codigos;
    }

    // FormulaSeleccion narrowed to the staged lines of those articles.
    std::string SeleccionDeArticulos(const std::vector<std::string>& codigos) const {
        auto& db = database::gDBPrincipal();
        std::string condicion;
        for (const std::string& codigo : codigos)
            condicion += (condicion.empty() ? "" : " OR ") + std::string("{AUX_MV_CPTE.IDARTICULO} = ") +
                         db.SQLTexto(codigo);
        // The brackets are needed because AND binds tighter than OR: without them, only the first
        // article would be tied to the voucher's own selection.
        condicion = "(" + condicion + ")";
        return Trim(c_.FormulaSeleccion).empty() ? condicion : c_.FormulaSeleccion + " AND " + condicion;
    }

    void ImprimeSecciones(const std::string& archivo, const std::string& etiqueta) {
        auto& db = database::gDBPrincipal();
        std::vector<Regla> reglas;
        // The rules are read into memory and the recordset closed before the loop runs further
        // queries and prints.
        Paso([&] {
            reglas.clear();
            ado::Recordset rs;
            db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'", rs);
            if (rs.State() != ado::adStateOpen) return;
            for (; !rs.Eof(); rs.MoveNext())
                reglas.push_back({database::TextoNoNulo(rs, "Valor"), database::TextoNoNulo(rs, "ValorAux")});
            db.CierraRecordset(rs);
        });
        for (const Regla& regla : reglas) {
            const std::string secciones = Trim(regla.secciones);
            if (secciones.find('|') == std::string::npos) continue;
            const std::string condicion = CondicionSecciones(secciones);
            // A rule without codes is passed over; its empty condition would also leave the
            // article query ending in a bare "and".
            if (Trim(condicion).empty()) continue;
            const std::vector<std::string> codigos = ArticulosDeSecciones(condicion);
            // With no matching article there is nothing to send, and the printer is not looked up,
            // so the operator is not asked about one that is not needed.
            if (codigos.empty()) continue;
            // Leaves the engine on the rule's printer; the copy loop selects the voucher's printer
            // again before the next copy.
            if (EnImpresora()) SeleccionaImpresora(regla.impresora);
            Envia({archivo, SoloEncabezado(etiqueta), {}}, SeleccionDeArticulos(codigos));
        }
    }

    ComprobanteAImprimir& c_;
    platform::suite::MotorReportes& motor_;
};

// Drops the voucher's formula lines from the engine however the print ends.
class SinFormulasAlSalir {
public:
    SinFormulasAlSalir() = default;
    // The engine outlives this print, so formulas left in it would show up in the next report.
    ~SinFormulasAlSalir() { platform::suite::gMotorReportes().FormulasReporte({}, 0); }
    SinFormulasAlSalir(const SinFormulasAlSalir&) = delete;
    SinFormulasAlSalir& operator=(const SinFormulasAlSalir&) = delete;
};

}  // namespace

void ImprimeComprobantePreparado(ComprobanteAImprimir& c) {
    // Declared first, so it is destroyed last, and it also clears the formulas when an exception
    // leaves this function.
    const SinFormulasAlSalir limpieza;
    Impresor impresor(c);
    // Gives the ExitRoutine thrown on Cancel a place to end, as that is a normal way out and not
    // an error for the caller.
    vb::Routine([&] { impresor.Imprime(); });
}

}  // namespace printing
