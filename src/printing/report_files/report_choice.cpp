#include "printing/report_files/report_choice.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "printing/report_files/report_file_check.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"
#include "session/formatting.h"

namespace printing {
namespace {

using platform::text::IEquals;
using platform::text::IReplace;
using platform::text::Trim;

constexpr const char* kRutaFormulariosEfactura = "RUTA_FORMULARIOS_EFACTURA";

// A station value, else the environment variable.
std::string ValorDeEstacion(const std::string& valor, const char* variable) {
    const std::string v = Trim(valor);
    if (!v.empty()) return v;
    const char* e = std::getenv(variable);
    return e ? Trim(e) : std::string();
}

// A configured folder, mapped, with its trailing separator.
std::string CarpetaConfigurada(const std::string& carpeta) {
    std::string ruta = session::MapeaRutaWindows(Trim(carpeta));
    return platform::suite::gUtilGeneral().RutaConBarra(ruta);
}

// The form of that name in the folder, matched without regard to case.
std::string FormularioEnCarpeta(const std::string& carpeta, const std::string& archivo) {
    return session::BuscaArchivoSinMayusculas(CarpetaConfigurada(carpeta), archivo);
}

// "1" or true, as a flag column holds it.
bool Verdadero(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Bool) return v.ToBool();
    if (v.IsNumeric()) {
        const double n = v.ToDouble();
        return n == 1 || n == -1;
    }
    return IEquals(Trim(v.AsText()), "true");
}

// A date stored or configured as a date or as dd/mm/yyyy text; a text that is
// not a date raises a type mismatch.
ado::DateTime Fecha(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Date) return v.ToDate();
    if (const std::optional<ado::DateTime> f = session::TextoAFecha(Trim(v.AsText()))) return *f;
    throw vb::Error(13, "No coinciden los tipos: '" + v.AsText() + "' no es una fecha", "NombreReporte");
}

// One choice of forms: the station and voucher it is made for, what the
// report table and the unit's folders give, step by step. Each step runs
// under the routine's error handler; an error skips the rest of its step.
class EleccionDeReporte {
public:
    EleccionDeReporte(const std::string& clave, const std::string& omitirEstacion, FormulariosPorCopia& archivos,
                      const std::string& idComprobante)
        : Clave(clave), OmitirEstacion(omitirEstacion), Archivos(archivos), id(Trim(idComprobante)) {}

    // The station and user, the voucher's base type, whether it is electronic
    // (and its date), the report's key and the station's key.
    void LeeEstacionYComprobante();
    // The station's row of the report table, else the report's own, else the
    // payment order's for "LiqOpg"; no row checks the empty name.
    void BuscaEnTabla();
    // Delivery notes of letter R: the RM-R form of the unit or of the
    // configured folder, taken as it is.
    void FormularioDeRemitoR();
    // Electronic vouchers: the form of the unit's or the configured folder.
    void FormularioElectronico();
    void Cierra() {
        if (rs.State() == ado::adStateOpen) rs.Close();
    }

    std::string principal;

private:
    void Paso(const vb::Step& s) {
        vb::RunStep(s, [](const vb::ErrObject& e) -> vb::Resume {
            return session::RegistraError(e, 18, std::string("NombreReporte$"));
        });
    }
    std::string Verifica(const std::string& archivo) {
        return VerificaArchivoReporte(archivo, claveReporte, &entregadas);
    }
    std::string Columna(const std::string& nombre) { return rs(nombre).GetValue().AsText(); }
    bool BuscaFila(const std::string& clave) {
        db.AbrirRecordset("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = " + db.SQLTexto(Trim(clave)), rs);
        return !rs.Eof();
    }
    // Rule R: Archivo for the main form and copy 1; a blank later column
    // repeats the copy before it.
    void TomaFila() {
        principal = Verifica(Columna("Archivo"));
        Archivos[0] = Verifica(Columna("Archivo"));
        for (std::size_t k = 1; k < Archivos.size(); ++k) {
            const std::string v = Columna("Archivo" + std::to_string(k + 1));
            Archivos[k] = Trim(v).empty() ? Archivos[k - 1] : Verifica(v);
        }
    }
    void Todas(const std::string& nombre) {
        for (std::string& a : Archivos) a = nombre;
    }
    // The station's own folder of electronic forms, else the shared one.
    std::string CarpetaElectronica() const {
        const std::string propia = Trim(session::Cfg(equipo + "_" + kRutaFormulariosEfactura));
        return propia.empty() ? Trim(session::Cfg(kRutaFormulariosEfactura)) : propia;
    }
    std::string CarpetaDeUnidad();

    const std::string& Clave;
    const std::string& OmitirEstacion;
    FormulariosPorCopia& Archivos;
    const std::string id;
    database::DB_Dll& db = database::gDBPrincipal();
    std::string equipo, usuario, tipoBase, claveReporte, claveBusqueda;
    ado::Value fechaComprobante;
    bool electronico = false, primeraHallada = false;
    ado::Recordset rs;
    // The copies handed out for this print: a later form's new copy never
    // purges one of them.
    std::vector<std::string> entregadas;
};

void EleccionDeReporte::LeeEstacionYComprobante() {
    Paso([&] {
        auto& info = platform::suite::gInfoSistema();
        equipo = ValorDeEstacion(info.NombreEquipo(), "COMPUTERNAME");
        usuario = ValorDeEstacion(info.UsuarioWindows(), "USERNAME");
    });
    Paso([&] {
        const std::size_t guion = Clave.find('-');
        tipoBase = guion == std::string::npos ? std::string() : Clave.substr(0, guion);
    });
    Paso([&] {
        db.AbrirRecordset("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=" + db.SQLTexto(tipoBase) +
                              " AND IDCOMPROBANTE=" + db.SQLTexto(id),
                          rs);
        electronico = !rs.Eof();
        if (electronico) fechaComprobante = rs("Fecha_CPTE").GetValue();
        rs.Close();
    });
    Paso([&] {
        claveReporte = Clave;
        if (IEquals(Clave, "EEFC-E") || IEquals(Clave, "EENC-E") || IEquals(Clave, "EEND-E"))
            claveReporte = Clave.substr(2);
    });
    Paso([&] {
        claveBusqueda = Trim(OmitirEstacion).empty() ? equipo + "|" + usuario + "|" + claveReporte : claveReporte;
    });
}

void EleccionDeReporte::BuscaEnTabla() {
    bool hallada = false;
    Paso([&] {
        if ((hallada = BuscaFila(claveBusqueda))) {
            primeraHallada = true;
            TomaFila();
        }
    });
    if (!hallada) Paso([&] {
        if ((hallada = BuscaFila(claveReporte))) TomaFila();
    });
    if (!hallada && IEquals(claveReporte, "LiqOpg")) Paso([&] {
        db.AbrirRecordset("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' ", rs);
        if ((hallada = !rs.Eof())) {
            principal = Verifica(Columna("Archivo"));
            for (std::size_t k = 0; k < Archivos.size(); ++k)
                Archivos[k] = Verifica(Columna(k == 0 ? std::string("Archivo") : "Archivo" + std::to_string(k + 1)));
        }
    });
    if (!hallada) Paso([&] {
        principal = Verifica({});
        for (std::string& a : Archivos) a = Verifica({});
    });
}

void EleccionDeReporte::FormularioDeRemitoR() {
    if (!IEquals(Trim(tipoBase), "RM") || id.empty() || std::toupper(static_cast<unsigned char>(id.back())) != 'R')
        return;
    std::string unidad;
    Paso([&] {
        unidad = Trim(db.DatosTabla("V_MV_CPTE", id, "UNEGOCIO", "IDCOMPROBANTE", nullptr,
                                    " TC='RM' AND IDCOMPROBANTE=" + db.SQLTexto(id))
                          .AsText());
    });
    if (unidad.empty()) return;
    bool filaUnidad = false;
    std::string ruta;
    Paso([&] {
        db.AbrirRecordset(
            "SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=" + db.SQLTexto(platform::suite::AnchoFijo(unidad, 4)), rs);
        filaUnidad = !rs.Eof();
        ruta = filaUnidad ? Trim(Columna("ruta_reporte")) : std::string();
        rs.Close();
    });
    if (filaUnidad && !ruta.empty()) {
        Paso([&] {
            const std::string formulario = FormularioEnCarpeta(ruta, "RM-R.rpt");
            if (session::ExisteArchivo(formulario)) Todas(formulario);
        });
    } else {
        Paso([&] {
            const std::string configurada = Trim(session::Cfg(kRutaFormulariosEfactura));
            if (configurada.empty()) return;
            const std::string formulario = FormularioEnCarpeta(configurada, "RM-R.rpt");
            if (!session::ExisteArchivo(formulario)) return;
            principal = formulario;
            Todas(formulario);
        });
    }
}

// The folder of the voucher's point of sale: the unit's report folder when it
// uses electronic forms and names one, else the station's or shared folder;
// none for a point of sale without unit after a station row was found.
std::string EleccionDeReporte::CarpetaDeUnidad() {
    if (id.empty()) return CarpetaElectronica();
    db.AbrirRecordset("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=" + db.SQLTexto(Trim(id.substr(0, 4))), rs);
    std::string carpeta;
    if (rs.Eof()) {
        carpeta = primeraHallada ? std::string() : CarpetaElectronica();
    } else if (!Verdadero(rs("usaefc").GetValue())) {
        carpeta = CarpetaElectronica();
    } else {
        carpeta = Trim(Columna("ruta_reporte"));
        if (carpeta.empty()) carpeta = CarpetaElectronica();
    }
    rs.Close();
    return carpeta;
}

void EleccionDeReporte::FormularioElectronico() {
    if (!electronico) return;
    std::string inicioQR, carpeta;
    Paso([&] {
        inicioQR = Trim(session::Cfg("FechaInicioeFacQR"));
        if (inicioQR.empty()) inicioQR = "01/03/2021";
    });
    Paso([&] { carpeta = CarpetaDeUnidad(); });
    if (carpeta.empty()) return;
    Paso([&] {
        std::string archivo = "e" + claveReporte + ".RPT";
        if (Fecha(inicioQR) > Fecha(fechaComprobante)) archivo = IReplace(archivo, ".RPT", "_SINQR.RPT");
        const std::string nombre = Verifica(CarpetaConfigurada(carpeta) + archivo);
        principal = nombre;
        Todas(nombre);
    });
}

}  // namespace

std::string NombreReporte(const std::string& Clave, const std::string& OmitirEstacion, FormulariosPorCopia& Archivos,
                          const std::string& IdComprobante) {
    EleccionDeReporte eleccion(Clave, OmitirEstacion, Archivos, IdComprobante);
    vb::Routine([&] {
        eleccion.LeeEstacionYComprobante();
        eleccion.BuscaEnTabla();
        eleccion.FormularioDeRemitoR();
        eleccion.FormularioElectronico();
        eleccion.Cierra();
    });
    return eleccion.principal;
}

}  // namespace printing
