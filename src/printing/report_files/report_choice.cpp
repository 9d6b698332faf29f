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

}  // namespace

std::string NombreReporte(const std::string& Clave, const std::string& OmitirEstacion, FormulariosPorCopia& Archivos,
                          const std::string& IdComprobante) {
    auto& db = database::gDBPrincipal();
    const vb::ErrorHandler manejador = [](const vb::ErrObject& e) -> vb::Resume {
        return session::RegistraError(e, 18, std::string("NombreReporte$"));
    };
    const auto paso = [&](const vb::Step& s) { vb::RunStep(s, manejador); };

    const std::string id = Trim(IdComprobante);
    std::string principal, equipo, usuario, tipoBase, claveReporte, claveBusqueda;
    ado::Value fechaComprobante;
    bool electronico = false, primeraHallada = false;
    ado::Recordset rs;

    // The copies handed out for this print: a later form's new copy never
    // purges one of them.
    std::vector<std::string> entregadas;
    const auto verifica = [&](const std::string& archivo) {
        return VerificaArchivoReporte(archivo, claveReporte, &entregadas);
    };
    const auto columna = [&](const std::string& nombre) { return rs(nombre).GetValue().AsText(); };
    const auto buscaFila = [&](const std::string& clave) {
        db.AbrirRecordset("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = " + db.SQLTexto(Trim(clave)), rs);
        return !rs.Eof();
    };
    // Rule R: Archivo for the main form and copy 1; a blank later column
    // repeats the copy before it.
    const auto tomaFila = [&] {
        principal = verifica(columna("Archivo"));
        Archivos[0] = verifica(columna("Archivo"));
        for (std::size_t k = 1; k < Archivos.size(); ++k) {
            const std::string v = columna("Archivo" + std::to_string(k + 1));
            Archivos[k] = Trim(v).empty() ? Archivos[k - 1] : verifica(v);
        }
    };
    const auto todas = [&](const std::string& nombre) {
        for (std::string& a : Archivos) a = nombre;
    };

    vb::Routine([&] {
        // Station and voucher.
        paso([&] {
            auto& info = platform::suite::gInfoSistema();
            equipo = ValorDeEstacion(info.NombreEquipo(), "COMPUTERNAME");
            usuario = ValorDeEstacion(info.UsuarioWindows(), "USERNAME");
        });
        paso([&] {
            const std::size_t guion = Clave.find('-');
            tipoBase = guion == std::string::npos ? std::string() : Clave.substr(0, guion);
        });
        paso([&] {
            db.AbrirRecordset("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=" + db.SQLTexto(tipoBase) +
                                  " AND IDCOMPROBANTE=" + db.SQLTexto(id),
                              rs);
            electronico = !rs.Eof();
            if (electronico) fechaComprobante = rs("Fecha_CPTE").GetValue();
            rs.Close();
        });
        paso([&] {
            claveReporte = Clave;
            if (IEquals(Clave, "EEFC-E") || IEquals(Clave, "EENC-E") || IEquals(Clave, "EEND-E"))
                claveReporte = Clave.substr(2);
        });
        paso([&] {
            claveBusqueda = Trim(OmitirEstacion).empty() ? equipo + "|" + usuario + "|" + claveReporte : claveReporte;
        });

        // The report table.
        bool hallada = false;
        paso([&] {
            if ((hallada = buscaFila(claveBusqueda))) {
                primeraHallada = true;
                tomaFila();
            }
        });
        if (!hallada) paso([&] {
            if ((hallada = buscaFila(claveReporte))) tomaFila();
        });
        if (!hallada && IEquals(claveReporte, "LiqOpg")) paso([&] {
            db.AbrirRecordset("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' ", rs);
            if ((hallada = !rs.Eof())) {
                principal = verifica(columna("Archivo"));
                for (std::size_t k = 0; k < Archivos.size(); ++k)
                    Archivos[k] = verifica(columna(k == 0 ? std::string("Archivo") : "Archivo" + std::to_string(k + 1)));
            }
        });
        if (!hallada) paso([&] {
            principal = verifica({});
            for (std::string& a : Archivos) a = verifica({});
        });

        // Delivery notes of letter R: the RM-R form of the unit or of the
        // configured folder, taken as it is.
        if (IEquals(Trim(tipoBase), "RM") && !id.empty() && std::toupper(static_cast<unsigned char>(id.back())) == 'R') {
            std::string unidad;
            paso([&] {
                unidad = Trim(db.DatosTabla("V_MV_CPTE", id, "UNEGOCIO", "IDCOMPROBANTE", nullptr,
                                            " TC='RM' AND IDCOMPROBANTE=" + db.SQLTexto(id))
                                  .AsText());
            });
            if (!unidad.empty()) {
                bool filaUnidad = false;
                std::string ruta;
                paso([&] {
                    db.AbrirRecordset("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=" +
                                          db.SQLTexto(platform::suite::AnchoFijo(unidad, 4)),
                                      rs);
                    filaUnidad = !rs.Eof();
                    ruta = filaUnidad ? Trim(columna("ruta_reporte")) : std::string();
                    rs.Close();
                });
                if (filaUnidad && !ruta.empty()) {
                    paso([&] {
                        const std::string formulario = FormularioEnCarpeta(ruta, "RM-R.rpt");
                        if (session::ExisteArchivo(formulario)) todas(formulario);
                    });
                } else {
                    paso([&] {
                        const std::string configurada = Trim(session::Cfg(kRutaFormulariosEfactura));
                        if (configurada.empty()) return;
                        const std::string formulario = FormularioEnCarpeta(configurada, "RM-R.rpt");
                        if (!session::ExisteArchivo(formulario)) return;
                        principal = formulario;
                        todas(formulario);
                    });
                }
            }
        }

        // Electronic vouchers: the form of the unit's or the configured folder.
        if (electronico) {
            std::string inicioQR, carpeta;
            paso([&] {
                inicioQR = Trim(session::Cfg("FechaInicioeFacQR"));
                if (inicioQR.empty()) inicioQR = "01/03/2021";
            });
            const auto reglaF = [&] {
                const std::string propia = Trim(session::Cfg(equipo + "_" + kRutaFormulariosEfactura));
                return propia.empty() ? Trim(session::Cfg(kRutaFormulariosEfactura)) : propia;
            };
            paso([&] {
                if (id.empty()) {
                    carpeta = reglaF();
                    return;
                }
                db.AbrirRecordset("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=" +
                                      db.SQLTexto(Trim(id.substr(0, 4))),
                                  rs);
                if (rs.Eof()) {
                    carpeta = primeraHallada ? std::string() : reglaF();
                } else if (!Verdadero(rs("usaefc").GetValue())) {
                    carpeta = reglaF();
                } else {
                    carpeta = Trim(columna("ruta_reporte"));
                    if (carpeta.empty()) carpeta = reglaF();
                }
                rs.Close();
            });
            if (!carpeta.empty()) paso([&] {
                std::string archivo = "e" + claveReporte + ".RPT";
                if (Fecha(inicioQR) > Fecha(fechaComprobante)) archivo = IReplace(archivo, ".RPT", "_SINQR.RPT");
                const std::string nombre = verifica(CarpetaConfigurada(carpeta) + archivo);
                principal = nombre;
                todas(nombre);
            });
        }
        if (rs.State() == ado::adStateOpen) rs.Close();
    });
    return principal;
}

}  // namespace printing
