// The voucher print call on the demo database: the station key of the
// receipts, the call made as the dispatcher makes it, and the demo's forms
// copied into the data folder as quendaril-dbinit copies them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/paths.h"
#include "printing/vouchers/voucher_print_call.h"
#include "printing/vouchers/voucher_print_fixture.h"
#include "session/startup.h"

namespace printcall {

constexpr const char* kSeccion = "CAJA1|ANA";

// What the call left at its hand-over and wrote back to its caller.
struct Entrega {
    bool sigue = false;
    printing::ComprobanteAImprimir c;
    std::string seleccion;
    std::vector<std::string> orden;
    int16_t destino = 0;
    int16_t esContable = 0;
};

// The dispatcher's arguments; tests change what they look at.
struct Llamada {
    Llamada(std::string tc_, std::string clave_, std::string claveReporte_ = {}, int16_t sinFiltro_ = 0,
            std::string seleccion_ = {}, std::vector<std::string> orden_ = {""})
        : tc(std::move(tc_)),
          clave(std::move(clave_)),
          claveReporte(std::move(claveReporte_)),
          sinFiltro(sinFiltro_),
          seleccion(std::move(seleccion_)),
          orden(std::move(orden_)) {}
    std::string tc;
    std::string clave;
    std::string claveReporte;  // "" the voucher type
    int16_t sinFiltro = 0;
    std::string seleccion;
    std::vector<std::string> orden{""};
    std::vector<std::string> parametros{""};
    int16_t destino = 0;
    std::string fechaAsiento;
    std::string formulario;
    int16_t unaCopia = 0;
};

class LlamadaImpresion : public voucherprint::ImpresionComprobante {
protected:
    void SetUp() override {
        ImpresionComprobante::SetUp();
        seccionAnterior_ = session::gSeccionIni;
        session::gSeccionIni = kSeccion;
        // The forms the demo's report table and the default names give.
        for (const char* n : {"FacturaA", "FacturaA_Duplicado", "FacturaB", "NotaCreditoA", "FC-X", "FP-A", "RP_MV_3ros",
                              "STK5", "AutOT"})
            voucherprint::Escribe(home_.file(std::string(n) + ".rpt"), voucherprint::Layout(n));
    }
    void TearDown() override {
        session::gSeccionIni = seccionAnterior_;
        ImpresionComprobante::TearDown();
    }

    static Entrega Prepara(const Llamada& l) {
        Entrega e;
        e.seleccion = l.seleccion;
        e.orden = l.orden;
        e.destino = l.destino;
        e.sigue = printing::PreparaComprobante(l.tc, l.clave, "0", l.claveReporte.empty() ? l.tc : l.claveReporte,
                                               e.orden, e.seleccion, l.parametros, e.destino, l.sinFiltro,
                                               l.fechaAsiento, l.formulario, e.esContable, l.unaCopia, e.c);
        return e;
    }

    static void Imprime(const Llamada& l, int16_t* esContable = nullptr) {
        std::vector<std::string> orden = l.orden;
        std::string seleccion = l.seleccion;
        int16_t destino = l.destino;
        int16_t contable = 0;
        printing::ImprimirComprobante(l.tc, l.clave, "0", l.claveReporte.empty() ? l.tc : l.claveReporte, orden,
                                      seleccion, l.parametros, destino, l.sinFiltro, l.fechaAsiento, l.formulario,
                                      contable, l.unaCopia);
        if (esContable) *esContable = contable;
    }

    // The shipped form into the data folder, as quendaril-dbinit leaves it.
    void FormularioDemo(const std::string& archivo) {
        const std::string origen = platform::ShippedFolder("data/reports") + archivo;
        std::filesystem::copy_file(origen, home_.file(archivo), std::filesystem::copy_options::overwrite_existing);
    }

    // The station's staged lines of a voucher.
    void Renglones(const std::string& tc, const std::string& clave,
                   const std::vector<std::vector<std::string>>& renglones, const std::string& usuario) {
        for (const auto& r : renglones) {
            std::string valores;
            for (const std::string& v : r) valores += ", '" + Doblado(v) + "'";
            Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Columna1, Columna2, "
                    "Columna3, Columna4, Columna5, Columna6) VALUES ('" + Doblado(usuario) + "', '" + tc + "', '" +
                    clave + "', 0, 'IN'" + valores + ")");
        }
    }

    std::string seccionAnterior_;
};

}  // namespace printcall
