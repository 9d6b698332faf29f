// A prepared voucher and what its print needs: form files in a folder of their
// own, the sub-report layouts, the test printers, the staged lines of an
// order from the staff canteen, and the engine's journal.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/report_printers.h"
#include "platform/suite/briv_print.h"
#include "printing/vouchers/voucher_print.h"
#include "session/config_fixture.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/forwarding_operator.h"
#include "support/pdf_text.h"
#include "support/test_db.h"

namespace voucherprint {

// A form over the staged lines: the copy label in its header, one line per
// staged row with its article and text.
inline std::string Layout(const std::string& titulo) {
    return "titulo: " + titulo +
           "\n"
           "origen: AUX_MV_CPTE\n"
           "orden: ID\n"
           "cabecera: Copia {Encabezado}\n"
           "columna: Articulo | IDARTICULO | 12\n"
           "columna: Detalle | Columna1 | 30\n";
}

inline void Escribe(const std::string& archivo, const std::string& texto) {
    std::ofstream f(archivo, std::ios::binary);
    f << texto;
}

using testsupport::OperadorConGancho;

constexpr const char* kPedido = "000100000900X";
constexpr const char* kEstacion = "CAJA1|ana";

class ImpresionComprobante : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        platform::suite::LiberaMotorReportes();
        Motor().RutaReportes = reportes_.path();
        session::gCadenaODBC = db_.connectionString();
        for (const char* sub : {"RP_CPTESER", "RP_CpteObs", "OPGSR", "opSub"})
            Escribe(reportes_.file(std::string(sub) + ".qrl"), Layout(sub));
        platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{
            {"Mostrador", "", true, formas_.file("mostrador.pdf")},
            {"COCINA", "", false, formas_.file("cocina.pdf")},
            {"BARRA", "", false, formas_.file("barra.pdf")},
        });
    }

    void TearDown() override {
        for (const auto& i : Motor().Impresiones())
            if (!i.archivo.empty() && i.archivo.rfind(formas_.path(), 0) != 0) std::remove(i.archivo.c_str());
        platform::report::FijaImpresorasInstaladas(std::nullopt);
        platform::suite::LiberaMotorReportes();
        session::gCadenaODBC.clear();
        ConBaseDeDatos::TearDown();
    }

    static platform::suite::MotorReportes& Motor() { return platform::suite::gMotorReportes(); }
    static const std::vector<platform::suite::ImpresionRegistrada>& Impresiones() { return Motor().Impresiones(); }

    // A form file of the folder, returned by its path.
    std::string Forma(const std::string& nombre) {
        const std::string ruta = formas_.file(nombre);
        Escribe(ruta, Layout(nombre));
        return ruta;
    }

    // The order: four lines staged for the station (two kitchen articles, one
    // of them with a numeric code, a drink and a cable), in unit `unidad`.
    void Pedido(const std::string& unidad = "   7") {
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, UNEGOCIO) VALUES ('" +
                std::string(kPedido) + "', 'NP', '1001', 'TITO ROMERO', '20240312', '" + unidad + "')");
        int secuencia = 0;
        for (const auto& [articulo, detalle] : ArticulosDelPedido()) {
            ++secuencia;
            Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
                    "CANTIDAD) VALUES ('NP', '" + std::string(kPedido) + "', 0, '" + articulo + "', " +
                    std::to_string(secuencia) + ", '" + detalle + "', 1)");
            Renglon(articulo, detalle);
        }
        // Another station's staging of the same order is never printed here.
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, IDARTICULO, Columna1) VALUES "
                "('CAJA2|luis', 'NP', '" + std::string(kPedido) + "', 0, 'COC-MILANESA', 'DE OTRA CAJA')");
    }
    static std::vector<std::pair<std::string, std::string>> ArticulosDelPedido() {
        return {{"COC-MILANESA", "MILANESA NAPOLITANA"},
                {"                        9", "YERBA MATE SUAVE"},
                {"BAR-AGUA500", "AGUA MINERAL"},
                {"                        7", "CABLE UNIPOLAR"}};
    }
    void Renglon(const std::string& articulo, const std::string& detalle) {
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, IDARTICULO, Columna1) VALUES ('" +
                std::string(kEstacion) + "', 'NP', '" + kPedido + "', 0, '" + Doblado(articulo) + "', '" +
                Doblado(detalle) + "')");
    }
    static std::string Doblado(std::string t) {
        for (size_t p = t.find('\''); p != std::string::npos; p = t.find('\'', p + 2)) t.insert(p, 1, '\'');
        return t;
    }

    // A voucher ready to print: one copy on the printer "Mostrador", the forms
    // F1 to F4 for copies 1 to 4, the company formulas.
    printing::ComprobanteAImprimir Comprobante(const std::string& tc = "FC") {
        printing::ComprobanteAImprimir c;
        c.TC = tc;
        c.NroComprobante = kPedido;
        c.ClaveReporte = tc;
        c.ArchivosCopia = {Forma("F1.rpt"), Forma("F2.rpt"), Forma("F3.rpt"), Forma("F4.rpt")};
        c.ArchivoReporte = c.ArchivosCopia[0];
        c.Formulas = {"NombreEmpresa = 'Ferreteria D'Angelo'", "CUIT= 'CUIT:30-71234567-9'", ""};
        c.FormulaSeleccion = "{AUX_MV_CPTE.TC} = '" + tc + "' AND {AUX_MV_CPTE.USUARIO} = '" + kEstacion + "'";
        c.Destino = Motor().DestinoImpresora();
        c.Impresora = "Mostrador|";
        c.Copias = 1;
        c.DestinoDefault = "Impresora";
        c.NombreEmpresa = "Ferreteria D'Angelo";
        c.IngresosBrutos = "921-765432-1";
        c.InicioActividades = "01/03/2009";
        c.Direccion = "Av. Pellegrini 1450 (2000) Rosario - Santa Fe Tel:0341 4400000";
        c.FormulasSubreporte = {"Direccion = 'Av. Pellegrini 1450'", " Localidad= 'Rosario'", "CodigoPostal= '2000'",
                                "Telefono= 'Telefono:0341 4400000'"};
        return c;
    }

    // Prints; the engine keeps no formula line of the voucher afterwards.
    void Imprime(printing::ComprobanteAImprimir& c) {
        printing::ImprimeComprobantePreparado(c);
        EXPECT_THAT(Motor().LineasFormulas(), testing::IsEmpty());
    }

    // The reports of the journal's prints, by their file name.
    static std::vector<std::string> Reportes() {
        std::vector<std::string> r;
        for (const auto& i : Impresiones()) r.push_back(i.reporte.substr(i.reporte.find_last_of('/') + 1));
        return r;
    }
    static std::string Formula(const platform::suite::ImpresionRegistrada& i, const std::string& nombre) {
        const auto f = i.formulas.find(nombre);
        return f == i.formulas.end() ? "<ninguna>" : f->second;
    }

    // Scripts `n` screen previews, each closed, counting them in `vistas`.
    void Previas(int n, int* vistas = nullptr) {
        for (int k = 0; k < n; ++k)
            op_.OnModal("frmVistaPrevia", [vistas](QDialog& d) {
                if (vistas) ++*vistas;
                testsupport::GuardaTextoDeVista(d);
                return 1;
            });
    }

    static std::string PreguntaImpresora(const std::string& nombre) {
        return "La impresora configurada para este comprobante no esta disponible:\r\n" + nombre +
               "\r\n\r\nDebe reconfigurarse desde Utilidades > Configuracion de impresion de comprobantes (lo debe "
               "hacer un administrador).\r\n\r\nSi = Reintentar\r\nNo = Ver el comprobante en pantalla\r\nCancelar = "
               "No imprimir";
    }
    void ContestaImpresora(int respuesta, const std::string& nombre) {
        op_.AnswerMsgBox(respuesta)
            .Text(PreguntaImpresora(nombre))
            .Title("No se pudo imprimir el comprobante")
            .Style(platform::ui::vbYesNoCancel + platform::ui::vbExclamation);
    }
    void FaltaFormulario(const std::string& archivo) {
        op_.AnswerMsgBox(platform::ui::vbOK)
            .Text("No se encuentra el Formulario " + archivo)
            .Title("Atencion")
            .Style(platform::ui::vbInformation);
    }

    testsupport::TestFolder reportes_;
    testsupport::TestFolder formas_;
    testsupport::TestFolder home_;
    testsupport::EnvGuard envHome_{"QUENDARIL_HOME", home_.path()};
    testsupport::EnvGuard sinLogs_{"QUENDARIL_LOGS", nullptr};
};

}  // namespace voucherprint
