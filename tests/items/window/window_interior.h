// The standard window's own members, for the tests: the window names this
// struct its friend, and each member here hands one of them to a test (a test
// body is a subclass of its fixture, and friendship is not inherited).
// InteriorEstandar::ListView1(w) is w.ListView1; InteriorEstandar::
// GrabarListasPrecios(w, lvw) calls w.GrabarListasPrecios(lvw).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "items/window/frm_ma_articulos.h"

namespace itemstest {

// The standard window, const or not.
template <class V>
concept VentanaEstandar = std::is_same_v<std::remove_const_t<V>, items::ventana::FrmMA_Articulos>;

struct InteriorEstandar {
    using W = items::ventana::FrmMA_Articulos;

    // Controls (const for a const window).
    static auto& SSTab3(VentanaEstandar auto& w) { return w.SSTab3; }
    static auto& lblClase(VentanaEstandar auto& w) { return w.lblClase; }
    static auto& LBLMONEDAPESOS(VentanaEstandar auto& w) { return w.LBLMONEDAPESOS; }
    static auto& ChkRespetaPorcentaje(VentanaEstandar auto& w) { return w.ChkRespetaPorcentaje; }
    static auto& ChkIVA0(VentanaEstandar auto& w) { return w.ChkIVA0; }
    static auto& lblPreciosIva(VentanaEstandar auto& w) { return w.lblPreciosIva; }
    static auto& lblNombreArticulo(VentanaEstandar auto& w) { return w.lblNombreArticulo; }
    static auto& Label7(VentanaEstandar auto& w) { return w.Label7; }
    static auto& LblDescuentos(VentanaEstandar auto& w) { return w.LblDescuentos; }
    static auto& cmdTalles(VentanaEstandar auto& w) { return w.cmdTalles; }
    static auto& TxtCondicionMayor(VentanaEstandar auto& w) { return w.TxtCondicionMayor; }
    static auto& TxtCondicionClase(VentanaEstandar auto& w) { return w.TxtCondicionClase; }
    static auto& TxtCondicionMayor1(VentanaEstandar auto& w) { return w.TxtCondicionMayor1; }
    static auto& TxtCondicionClase1(VentanaEstandar auto& w) { return w.TxtCondicionClase1; }
    static auto& FrmPrecios(VentanaEstandar auto& w) { return w.FrmPrecios; }
    static auto& ListView1(VentanaEstandar auto& w) { return w.ListView1; }
    static auto& lblPrecioSinIVA(VentanaEstandar auto& w) { return w.lblPrecioSinIVA; }
    static auto& lblTipPrecioProv(VentanaEstandar auto& w) { return w.lblTipPrecioProv; }
    static auto& ToolbarCodigo(VentanaEstandar auto& w) { return w.ToolbarCodigo; }
    static auto& Documentos(VentanaEstandar auto& w) { return w.Documentos; }

    // Window state.
    static auto& PasadasPolitica(VentanaEstandar auto& w) { return w.PasadasPolitica; }
    static auto& CostoDesdeFormula(VentanaEstandar auto& w) { return w.CostoDesdeFormula; }
    static auto& ValidaFamilia(VentanaEstandar auto& w) { return w.ValidaFamilia; }
    static auto& UnidadOriginal(VentanaEstandar auto& w) { return w.UnidadOriginal; }
    static auto& DescripcionOriginal(VentanaEstandar auto& w) { return w.DescripcionOriginal; }
    static auto& MantenerValores(VentanaEstandar auto& w) { return w.MantenerValores; }
    static auto& Sentencias(VentanaEstandar auto& w) { return w.Sentencias; }
    static auto& ScriptEjecutado(VentanaEstandar auto& w) { return w.ScriptEjecutado; }
    static auto& CondicionBorradorGrabado(VentanaEstandar auto& w) { return w.CondicionBorradorGrabado; }

    // Routines.
    static void ToolbarCodigo_ButtonClick(W& w, int Button) { w.ToolbarCodigo_ButtonClick(Button); }
    static void cmdTalles_Click(W& w) { w.cmdTalles_Click(); }
    static void BuscaNumeroDisponible(W& w) { w.BuscaNumeroDisponible(); }
    static void RecalculaUtilidades(W& w) { w.RecalculaUtilidades(); }
    static bool GrabarListasPrecios(W& w, QTreeWidget* Lvw) { return w.GrabarListasPrecios(Lvw); }
    static bool GrabarBorradorPrecios(VentanaEstandar auto& w) { return w.GrabarBorradorPrecios(); }
    static void ReplicaBorradorPrecios(W& w) { w.ReplicaBorradorPrecios(); }
};

}  // namespace itemstest
