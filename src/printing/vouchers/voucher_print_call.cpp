/*
 * Fills a ComprobanteAImprimir from a voucher type, its key and the caller's options, then hands
 * it to the print. PreparaComprobante drives one Preparacion through its stages in a fixed order:
 * the trimmed type, key and letter come first, then the system test whose stock flag the later
 * stages read, then company formulas, printer set-up, report with selection, and footer. The
 * stages write straight into the caller's struct, mostly in steps that can be retried or ignored
 * one by one. An accounting voucher leaves after the second stage with its entries printed.
 */
#include "printing/vouchers/voucher_print_call.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "printing/report_files/report_choice.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/payment_breakdown.h"
#include "printing/vouchers/printer_settings.h"
#include "printing/vouchers/voucher_entries.h"
#include "session/company.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/startup.h"
#include "session/value_helpers.h"

namespace printing {
// Apart from the print's own helpers, which share batches with these.
namespace llamada {
namespace {

using platform::text::IEquals;
using platform::text::Trim;

// The name errors are reported under, both by the steps and by the overflow raised in
// CopiasElectronicas.
constexpr const char* kRutina = "ImprimirComprobante";

// Only valor is trimmed, so list entries must be written without outer blanks. Case is ignored,
// which is why "AutOt" can be listed in mixed case.
bool EnLista(const std::string& valor, std::initializer_list<std::string_view> lista) {
    return platform::text::IEqualsAny(Trim(valor), lista);
}

// The report names that PorTipo treats apart: "OPG" then skips its lookup, and "PG" looks up the
// name itself instead of "LiqOPG".
bool EsRetencion(const std::string& archivo) { return EnLista(archivo, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"}); }

// The amount as the footer shows it: nothing for zero, else its plain text
// with the station's decimal sign.
std::string TextoImporte(ado::Currency importe) {
    if (importe.Raw() == 0) return {};
    const std::string separador = session::SeparadorDecimal();
    // The test for an empty separator matters because element 0 of an empty string is a null
    // character, which would end up inside the formula line.
    return importe.ToString(separador.empty() ? '.' : separador[0]);
}

// The working values of one print call, stage by stage.
class Preparacion {
public:
    // c is held by reference, so it must outlive this object. Any nonzero sinFiltro counts as
    // true, -1 included.
    Preparacion(ComprobanteAImprimir& c, const std::string& complemento, int16_t sinFiltro)
        : c_(c), db_(database::gDBPrincipal()), complemento_(complemento), sinFiltro_(sinFiltro != 0) {}

    // The systems the voucher belongs to; true when it is an accounting one (its entries
    // printed).
    bool Contable(int16_t& esContable, const std::string& fechaAsiento, const std::string& formulario) {
        Paso([&] {
            // The flag is only raised here and never cleared: a caller that passes it nonzero gets
            // the entries printed whatever the type.
            if (Sistema("CONTABLE") || EnLista(tc_, {"NCPE", "RN"})) esContable = -1;
        });
        // Settled before the accounting test because Empresa and ReporteYSeleccion read it. It
        // stays false when the step fails and is ignored.
        Paso([&] { esStock_ = Sistema("STOCK"); });
        if (esContable == 0) return false;
        Paso([&] {
            ImprimeAsientosComprobante(tc_, c_.NroComprobante, fechaAsiento,
                                       IEquals(formulario, "Asientos con Centro de Costo"));
        });
        // True also when the entries failed and the operator chose to ignore it, so an accounting
        // voucher never goes on to a report.
        return true;
    }

    // The company header and the formulas of the form.
    void Empresa(const std::vector<std::string>& parametros) {
        std::string unidad;
        // Types outside this list keep an empty unit, which is what DatosEmpresaUnidad then
        // receives.
        if (EnLista(tc_, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "NDFP", "FP", "NP", "GF", "TK", "TKFC",
                          "CB", "CBFP", "CBCT", "OPG", "PG", "REC"}))
            Paso([&] { unidad = UnidadDelComprobante(); });

        std::string cuit, condicionIva;
        // The outputs are blanked inside the step, so a retry starts from empty values and not
        // from what a failed call left behind.
        Paso([&] {
            std::string puntoDeVenta, domicilio;
            c_.NombreEmpresa.clear();
            cuit.clear();
            c_.InicioActividades.clear();
            c_.IngresosBrutos.clear();
            condicionIva.clear();
            session::DatosEmpresaUnidad(unidad, c_.NombreEmpresa, cuit, c_.InicioActividades, c_.IngresosBrutos,
                                        condicionIva, puntoDeVenta, domicilio);
        });
        Paso([&] {
            // The blanks, brackets, dash and "Tel:" are fixed and stay even when a setting is
            // empty. "Calle 9", "120", "5000", "Centro", "Norte" and "555" give "Calle 9 120
            // (5000) Centro - Norte Tel:555".
            c_.Direccion = Dato("CALLE") + " " + Dato("NUMERO") + " (" + Dato("CPOSTAL") + ") " + Dato("Localidad") +
                           " - " + Dato("PROVINCIA") + " Tel:" + Dato("TELEFONO");
        });

        // The list starts with one empty element because Agrega writes into the last one; an empty
        // vector would break it.
        c_.Formulas = {""};
        const bool irOStock = IEquals(tc_, "IR") || esStock_;
        if (!irOStock) {
            Paso([&] {
                Agrega("NombreEmpresa = '" + c_.NombreEmpresa + "'");
                Agrega("Direccion = '" + c_.Direccion + "'");
            });
            // Locality, postal code and telephone each have their own step, so ignoring a failure
            // loses one line and keeps the others.
            Paso([&] { Agrega("Localidad= '" + session::Cfg("LOCALIDAD") + "'"); });
            Paso([&] { Agrega("CodigoPostal= '" + session::Cfg("CPOSTAL") + "'"); });
            Paso([&] { Agrega("Telefono= 'Telefono:" + Dato("TELEFONO") + "'"); });
        }
        // Filled for every voucher outside stock, including "IR", which got none of the company
        // lines above.
        if (!esStock_) {
            Paso([&] {
                c_.FormulasSubreporte = {"Direccion = '" + c_.Direccion + "'",
                                         " Localidad= '" + session::Cfg("LOCALIDAD") + "'",
                                         "CodigoPostal= '" + session::Cfg("CPOSTAL") + "'",
                                         "Telefono= 'Telefono:" + Dato("TELEFONO") + "'"};
            });
        }
        // The caller's key is tested, not a looked-up report, since the lookup runs in a later
        // stage.
        if (!EnLista(c_.ClaveReporte, {"STK5", "STK7", "RMC", "STK5CLIENTE"}) && !EnLista(tc_, {"T3", "IR"}) &&
            !esStock_) {
            // The description is read before Agrega touches the list, so a failed lookup leaves no
            // half-made line; if it is ignored, the CUIT line still follows.
            Paso([&] { Agrega("Condicion IVA= 'IVA:" + DescripcionCondicionIva(condicionIva) + "'"); });
            Agrega("CUIT= 'CUIT:" + cuit + "'");
        }
        // Parameters come after the company lines in the caller's order; a stock voucher takes
        // none.
        if (!esStock_)
            for (const std::string& p : parametros) Agrega(p);
    }

    // The printer, copies and lines of the voucher type; electronic copies.
    void ImpresoraYCopias(int16_t unaCopia) {
        Paso([&] {
            std::string estacion;
            // "PEC" borrows the printer set-up of "PE". The copies read here are provisional, as
            // the two tests below may replace them.
            ObtieneImpresoraComprobante(IEquals(tc_, "PEC") ? "PE" : tc_, letra_, c_.Impresora, c_.Copias,
                                        c_.Lineas, c_.DestinoDefault, estacion);
        });
        Paso([&] {
            if (!db_.ExisteEnTabla("V_MV_CPTE_ELECTRONICOS", tc_, "TC", nullptr, 8,
                                   " TC=" + db_.SQLTexto(tc_) + " AND IDCOMPROBANTE=" + db_.SQLTexto(c_.NroComprobante)))
                return;
            // The count is worked out before the flag is set: if the text overflows and the error
            // is ignored, the set-up's copies stay and the voucher is not marked electronic.
            c_.Copias = CopiasElectronicas(session::Cfg("copias_efactura"));
            c_.EsElectronica = true;
        });
        // Comes last so that a single copy wins over both the set-up and the electronic count.
        if (unaCopia != 0) c_.Copias = 1;
    }

    // The report file and its record selection.
    void ReporteYSeleccion() {
        if (esStock_) {
            Paso([&] {
                AgregaCondicion(" {Drelkamor.TC} = " + Q(tc_));
                if (!sinFiltro_) AgregaCondicion("{Drelkamor.IDCOMPROBANTE} = " + Q(clave_) + " ");
                Orden0({});
            });
            Busca("STK5");
        }
        // Runs for stock vouchers too, so a type listed there can replace the "STK5" report and
        // add to the selection built above.
        PorTipo();
    }

    // The invoice footer: its payments.
    void Pie() {
        if (!EnLista(tc_, {"FC", "FP"})) return;
        ado::Currency efectivo, tarjeta, otros, cheque;
        std::string lEfectivo, lTarjeta, lOtros, lCheque, leyenda;
        // If this step is ignored, the footer is still added from whatever labels and amounts were
        // filled, at worst blanks and zeros.
        Paso([&] {
            ObtieneMediosDePagoFactura(tc_, c_.NroComprobante, efectivo, tarjeta, lEfectivo, lTarjeta, lOtros, otros,
                                       lCheque, cheque);
        });
        Paso([&] { leyenda = session::Cfg("LEYENDACOMPROBANTES"); });
        Paso([&] {
            Agrega(PieDePaginaFactura(lEfectivo, efectivo, lTarjeta, tarjeta, lOtros, otros, lCheque, cheque, leyenda));
        });
    }

    // Must run before every other stage, which all read these fields. The letter is found by
    // position, so it is taken from the untrimmed key: "000100000012A" gives "A", and a key under
    // 13 characters gives none.
    void Inicia() {
        tc_ = Trim(c_.TC);
        clave_ = Trim(c_.NroComprobante);
        letra_ = c_.NroComprobante.size() >= 13 ? c_.NroComprobante.substr(12, 1) : std::string();
        tc4_ = platform::suite::AnchoFijo(c_.TC, 4);
    }

private:
    // A retry runs the whole lambda again, so calls that can fail belong ahead of anything that
    // appends to a list or text.
    void Paso(const vb::Step& paso) {
        vb::RunStep(paso, [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, kRutina); });
    }

    // A formula line into the last element, which stays the empty one.
    void Agrega(const std::string& linea) {
        // {""} becomes {linea, ""}: the closing empty element is filled and a new one added.
        c_.Formulas.back() = linea;
        c_.Formulas.emplace_back();
    }

    // A literal of the selection formula.
    std::string Q(const std::string& valor) const { return db_.SQLTexto(valor); }

    // The caller's selection is kept and narrowed: an empty or blank one takes the condition as it
    // is, and "A" followed by "B" becomes "A AND B".
    void AgregaCondicion(const std::string& condicion) {
        std::string& f = c_.FormulaSeleccion;
        f += Trim(f).empty() ? condicion : " AND " + condicion;
    }

    void Orden0(const std::string& campo) {
        // The caller may pass an empty list, so element 0 is created before it is written. Further
        // elements are left alone.
        if (c_.CamposOrden.empty()) c_.CamposOrden.emplace_back();
        c_.CamposOrden[0] = campo;
    }

    // True when V_TA_CPTE has a row with this voucher code under the given system.
    bool Sistema(const char* sistema) {
        return db_.ExisteEnTabla("V_TA_CPTE", tc_, "CODIGO", nullptr, 8,
                                 "CODIGO=" + db_.SQLTexto(tc_) + " AND SISTEMA='" + sistema + "'");
    }

    std::string UnidadDelComprobante() {
        ado::Recordset rs;
        db_.AbrirRecordset("Select UNegocio from v_mv_cpte WHERE TC = " + db_.SQLTexto(tc_) +
                               " AND IDCOMPROBANTE = " + db_.SQLTexto(c_.NroComprobante),
                           rs);
        if (rs.State() != ado::adStateOpen) return {};  // the data layer told the operator
        // No matching row gives an empty unit. The text is copied out before the recordset is
        // closed.
        const std::string unidad = rs.Eof() ? std::string() : database::TextoNoNulo(rs, "UNegocio");
        db_.CierraRecordset(rs);
        return unidad;
    }

    static std::string Dato(const char* clave) { return Trim(session::Cfg(clave)); }

    std::string DescripcionCondicionIva(const std::string& codigo) {
        // A blank code skips the table, and the formula then reads "IVA:" with nothing after it.
        if (Trim(codigo).empty()) return {};
        ado::Value numerico = 3;
        return db_.DatosTabla("TA_CONDIVA", codigo, "DESCRIPCION", "Codigo", &numerico, {}, true, false).AsText();
    }

    // ArchivoReporte and the copy forms from the report `nombre`.
    void Busca(const std::string& nombre, const std::string& estacion = {}, const std::string& clave = {}) {
        // One lookup sets both the main report and the copy forms. When it throws and is ignored,
        // ArchivoReporte keeps its earlier value, at first the caller's ClaveReporte.
        Paso([&] { c_.ArchivoReporte = NombreReporte(nombre, estacion, c_.ArchivosCopia, clave); });
    }
    // Type "FC" with letter "A" looks up "FC-A"; without a letter the name ends in the dash.
    void BuscaPorTipoYLetra(const std::string& clave = {}) { Busca(tc_ + "-" + letra_, {}, clave); }

    // The complement goes in without quotes, so it must be a number. USUARIO limits the print to
    // this station's rows, which needs estacionUsuario_ to be set first.
    std::string CondicionClaveVenta() const {
        return "{V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " AND {V_MV_CPTE.IDCOMPLEMENTO} = " + complemento_ +
               " AND {Aux_MV_CPte.USUARIO} = " + Q(estacionUsuario_);
    }

    // The forms of "OT2": each name's last four characters made "2.rpt".
    void FormulariosOT2() {
        const auto cambia = [](std::string& archivo) {
            // "FC-A.rpt" loses ".rpt" and becomes "FC-A2.rpt". Names under four characters, such
            // as an empty copy form, stay as they are.
            if (archivo.size() >= 4) archivo = archivo.substr(0, archivo.size() - 4) + "2.rpt";
        };
        cambia(c_.ArchivoReporte);
        for (std::string& a : c_.ArchivosCopia) cambia(a);
    }

    // The first matching branch decides, and a type in no branch keeps the report and selection it
    // came with. Branches that call AgregaCondicion narrow the caller's selection, while those
    // that assign FormulaSeleccion discard it.
    void PorTipo() {
        Paso([&] { estacionUsuario_ = ClaveEstacion(); });
        // "T3" and "LQ" pass this to the lookup as the station, and the "OPG", "PG" and "CB"
        // groups match USUARIO against it; CondicionClaveVenta uses estacionUsuario_ instead.
        const std::string& seccion = session::gSeccionIni;
        if (EnLista(tc_, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "NDFP", "FP", "NP", "GF", "TK", "TKFC",
                          "REC", "EEFC", "EENC", "EEND"})) {
            BuscaPorTipoYLetra(clave_);
            // Comes after the lookup because it renames the forms the lookup has just found.
            if (EnLista(c_.ClaveReporte, {"OT2"})) FormulariosOT2();
            AgregaCondicion(" {V_MV_CPTE.TC} = " + Q(tc4_));
            if (!sinFiltro_) AgregaCondicion(CondicionClaveVenta());
        } else if (EnLista(tc_, {"OP"})) {
            BuscaPorTipoYLetra();
            AgregaCondicion(" {V_MV_CPTE.TC} = " + Q(tc4_));
            if (!sinFiltro_) AgregaCondicion("{V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " ");
            Orden0("+{V_Mv_CpteInsumos.Id}");
        } else if (EnLista(tc_, {"PE"})) {
            // Adds no condition: the caller's selection alone picks the records, and its first
            // sort field is cleared.
            Busca("ParteConsumoPE");
            Orden0({});
        } else if (EnLista(tc_, {"IR"})) {
            Busca("IR-OC");
            AgregaCondicion(" {Drelkamor.TC} = 'IR'");
            if (!sinFiltro_) AgregaCondicion("{Drelkamor.IDCOMPROBANTE} = " + Q(clave_) + " ");
            Orden0({});
        } else if (EnLista(tc_, {"PEC", "PECO", "PEBA", "PEBR"})) {
            Busca(IEquals(tc_, "PEC")    ? "COMANDA"
                  : IEquals(tc_, "PECO") ? "COMANDA_COCINA"
                  : IEquals(tc_, "PEBA") ? "COMANDA_BAR"
                                         : "COMANDA_BAR2");
            // Needs DestinoDefault, which ImpresoraYCopias has filled by now.
            if (IEquals(tc_, "PEC")) Paso([&] { DestinoComanda(); });
            // All four order types print the records of a "PE" voucher, and the key goes in
            // whatever sinFiltro_ says.
            AgregaCondicion("{V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " AND {V_MV_CPTE.TC} = 'PE'");
        } else if (EnLista(tc_, {"T3"})) {
            Busca("RP_MV_3ros", seccion);
            // Without the key filter the caller's selection stays untouched.
            if (!sinFiltro_)
                c_.FormulaSeleccion =
                    "({v_mv_cpte.tc} = 'OT') and (" + ("{V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " ") + ")";
        } else if (EnLista(tc_, {"LQ"})) {
            Busca("RP_Liq_Com", seccion);
            c_.FormulaSeleccion = "{V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " AND {V_MV_CPTE.TC} = 'OT'";
        } else if (EnLista(tc_, {"STK5", "STK7"})) {
            // A report already set to "STK5CLIENTE" is kept; otherwise the lookup by type and
            // letter decides.
            if (!EnLista(c_.ArchivoReporte, {"STK5CLIENTE"})) BuscaPorTipoYLetra();
        } else if (EnLista(tc_, {"OPG"})) {
            // Remembered before the lookup overwrites ArchivoReporte, because the same answer
            // later decides whether the USUARIO condition is added.
            const bool busca = !EsRetencion(c_.ArchivoReporte);
            if (busca) BuscaPorTipoYLetra();
            c_.FormulaSeleccion = "{V_MV_CPTE.TC} = " + Q(tc4_);
            if (!sinFiltro_)
                AgregaCondicion(" {V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) +
                                (busca ? " and {AUX_MV_CPTE.USUARIO} = " + Q(seccion) : std::string()));
        } else if (EnLista(tc_, {"PG", "PGFP"})) {
            if (EsRetencion(c_.ArchivoReporte)) {
                Busca(Trim(c_.ArchivoReporte));
                c_.FormulaSeleccion = "{V_MV_CPTE.TC} = " + Q(tc4_);
                if (!sinFiltro_) AgregaCondicion(" {V_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_));
            } else {
                Busca("LiqOPG");
                // This report selects on AUX_MV_CPTE, so the section is added even without the key
                // filter, to keep to its own rows.
                c_.FormulaSeleccion = "{AUX_MV_CPTE.TC} = " + Q(tc4_);
                AgregaCondicion("{AUX_MV_CPTE.USUARIO} = " + Q(seccion));
                if (!sinFiltro_)
                    AgregaCondicion(" {AUX_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) +
                                    " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = " + complemento_);
            }
        } else if (EnLista(tc_, {"CB", "CBCT", "CBFP"})) {
            BuscaPorTipoYLetra();
            AgregaCondicion(" {AUX_MV_CPTE.TC} = " + Q(tc4_));
            AgregaCondicion(" {AUX_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = " +
                            complemento_);
            AgregaCondicion(" {AUX_MV_CPTE.USUARIO} = " + Q(seccion));
            // Replaces the whole sort list, where Orden0 would change only its first element.
            c_.CamposOrden = {""};
        } else if (EnLista(tc_, {"AutOt"})) {
            Busca("AutOT");
            // Every copy uses the main form, overwriting the copy forms the lookup returned.
            for (std::string& a : c_.ArchivosCopia) a = c_.ArchivoReporte;
            AgregaCondicion(" {V_MV_CPTE.TC} = " + Q(platform::suite::AnchoFijo("OT", 4)));
            if (!sinFiltro_) AgregaCondicion(CondicionClaveVenta());
            Orden0("+{Aux_Mv_Cpte.ID}");
        } else if (EnLista(tc_, {"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"})) {
            BuscaPorTipoYLetra();
            // Compares with the trimmed type, unlike the V_MV_CPTE branches, which use the
            // four-wide tc4_.
            AgregaCondicion("{C_MV_CPTE.IDCOMPROBANTE} = " + Q(clave_) + " AND {C_MV_CPTE.TC} = " + Q(tc_));
        }
    }

    // An order to the kitchen: the printer when the set-up says so, else the
    // screen.
    void DestinoComanda() {
        // For the printer both the voucher's Destino and the engine's are set; for the screen only
        // the engine's, and Destino goes on as the caller gave it.
        auto& motor = platform::suite::gMotorReportes();
        if (IEquals(c_.DestinoDefault, "Impresora")) {
            c_.Destino = motor.DestinoImpresora();
            motor.DestinoReporte = motor.DestinoImpresora();
        } else {
            motor.DestinoReporte = motor.DestinoPantalla();
        }
    }

    ComprobanteAImprimir& c_;
    database::DB_Dll& db_;
    const std::string complemento_;
    const bool sinFiltro_;
    std::string tc_;      // the type, trimmed
    std::string tc4_;     // the type in the voucher tables' width
    std::string clave_;   // the key, trimmed
    std::string letra_;   // character 13 of the key
    // Set at the start of PorTipo, ahead of the branches that build CondicionClaveVenta.
    std::string estacionUsuario_;
    bool esStock_ = false;
};

}  // namespace
}  // namespace llamada

using llamada::Preparacion;

std::string PieDePaginaFactura(const std::string& LeyendaEfectivo, ado::Currency ImporteEfectivo,
                               const std::string& LeyendaTarjeta, ado::Currency ImporteTarjeta,
                               const std::string& LeyendaOtros, ado::Currency ImporteOtros,
                               const std::string& LeyendaCheque, ado::Currency ImporteCheque,
                               const std::string& Leyenda) {
    std::string prefijo = "Su pago: ";
    if ((platform::text::Trim(LeyendaEfectivo) + platform::text::Trim(LeyendaTarjeta) + platform::text::Trim(LeyendaOtros) + platform::text::Trim(LeyendaCheque)).empty())
        prefijo.clear();
    std::string leyenda = platform::text::Trim(Leyenda);
    if (!leyenda.empty()) {
        // The sum is tested, not each amount, so 50 and -50 count as no payment. With payments,
        // "Gracias" becomes "-> (Gracias)" after the blanks; without them it stands bare and "Su
        // pago: " goes.
        if ((ImporteEfectivo + ImporteTarjeta + ImporteOtros + ImporteCheque).Raw() != 0)
            leyenda = std::string(22, ' ') + "-> (" + leyenda + ")";
        else
            prefijo.clear();
    }
    // The seven blanks between labels and amounts are always written, so an unused payment kind
    // leaves only spaces.
    return "PieDePagina = '" + prefijo + LeyendaEfectivo + " " + llamada::TextoImporte(ImporteEfectivo) + " " +
           LeyendaTarjeta + " " + llamada::TextoImporte(ImporteTarjeta) + " " + LeyendaOtros + " " +
           llamada::TextoImporte(ImporteOtros) + " " + LeyendaCheque + " " + llamada::TextoImporte(ImporteCheque) + leyenda + "'";
}

int CopiasElectronicas(const std::string& valor) {
    // After rounding, the raw value is a whole multiple of kScale and the division is exact: 2.5
    // gives 2, 3.5 gives 4, and 0.5 gives 0 and so one copy. Negative counts pass through.
    const int64_t entero =
        platform::suite::gUtilGeneral().ConvierteMoneda(valor).RoundHalfEven(0).Raw() / ado::Currency::kScale;
    if (entero < -32768 || entero > 32767) throw vb::Error(6, "Desbordamiento", llamada::kRutina);
    return entero == 0 ? 1 : static_cast<int>(entero);
}

bool PreparaComprobante(const std::string& TC, const std::string& NroComprobante, const std::string& Complemento,
                        const std::string& ClaveReporte, std::vector<std::string>& CamposOrden,
                        std::string& FormulaSeleccion, const std::vector<std::string>& Parametros, int16_t& Destino,
                        int16_t SinFiltroComprobante, const std::string& FechaAsiento, const std::string& Formulario,
                        int16_t& EsContable, int16_t UnaCopia, ComprobanteAImprimir& c) {
    c = ComprobanteAImprimir{};
    c.TC = TC;
    c.NroComprobante = NroComprobante;
    c.ClaveReporte = ClaveReporte;
    // The starting value, which stays when no lookup replaces it.
    c.ArchivoReporte = ClaveReporte;
    c.CamposOrden = CamposOrden;
    c.FormulaSeleccion = FormulaSeleccion;
    c.Destino = Destino;
    c.Formulario = Formulario;

    Preparacion p(c, Complemento, SinFiltroComprobante);
    bool seguir = false;
    vb::Routine([&] {
        p.Inicia();
        if (p.Contable(EsContable, FechaAsiento, Formulario)) return;
        p.Empresa(Parametros);
        p.ImpresoraYCopias(UnaCopia);
        p.ReporteYSeleccion();
        p.Pie();
        // Reached only when every stage has run; an accounting voucher or an operator giving up
        // leaves it false.
        seguir = true;
    });
    // Written back even when the call ends early, so the caller sees the changes made up to that
    // point.
    CamposOrden = c.CamposOrden;
    FormulaSeleccion = c.FormulaSeleccion;
    Destino = static_cast<int16_t>(c.Destino);
    return seguir;
}

void ImprimirComprobante(const std::string& TC, const std::string& NroComprobante, const std::string& Complemento,
                         const std::string& ClaveReporte, std::vector<std::string>& CamposOrden,
                         std::string& FormulaSeleccion, const std::vector<std::string>& Parametros, int16_t& Destino,
                         int16_t SinFiltroComprobante, const std::string& FechaAsiento, const std::string& Formulario,
                         int16_t& EsContable, int16_t UnaCopia) {
    ComprobanteAImprimir c;
    if (!PreparaComprobante(TC, NroComprobante, Complemento, ClaveReporte, CamposOrden, FormulaSeleccion, Parametros,
                            Destino, SinFiltroComprobante, FechaAsiento, Formulario, EsContable, UnaCopia, c))
        return;
    ImprimeComprobantePreparado(c);
    // Written a second time because the print may have settled a destination of -1.
    Destino = static_cast<int16_t>(c.Destino);
}

}  // namespace printing
