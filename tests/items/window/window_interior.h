// The standard window's own members, for the tests: the window names this
// struct its friend, and each member here hands one of them to a test (a test
// body is a subclass of its fixture, and friendship is not inherited).
// InteriorEstandar::ListView1(w) is w.ListView1; InteriorEstandar::
// GrabarListasPrecios(w, lvw) calls w.GrabarListasPrecios(lvw).
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "items/window/frm_ma_articulos.h"
#include "items/window/item_window_base.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"

namespace itemstest {

// The shared base's own members, for the tests: the base names this struct
// its friend. InteriorBase::HayError(w) is w.HayError (as a plain value the
// test may set); InteriorBase::CampoValida_IdRubro(w, v) calls
// w.CampoValida_IdRubro(v), the window's override where it has one.
template <class V>
concept VentanaBase = std::derived_from<std::remove_const_t<V>, items::ventana::FrmArticulosBase>;

// The struct holds only aliases and static functions, so tests call through its name and never
// need an object of it. Its friendship is with FrmArticulosBase alone, which is why the retail and
// standard windows have structs of their own below. The aliases republish nested types of the base
// under public names: C++ checks access on the name used, so a test may write
// InteriorBase::FinHuecos even where B::FinHuecos would be refused to it. Each function takes the
// window first and goes through Base(w).
struct InteriorBase {
    using B = items::ventana::FrmArticulosBase;
    using PedidoHuecos = B::PedidoHuecos;
    using FinHuecos = B::FinHuecos;
    using ConsultasListas = B::ConsultasListas;
    using ConfirmacionCosto = B::ConfirmacionCosto;

    // The window as the base (const for a const window).
    template <VentanaBase V>
    static auto& Base(V& w) {
        // The branch has to be if constexpr. With a plain if, both returns would take part in
        // deducing auto, one giving const B and the other B, and the function would not compile. A
        // FrmMA_ArticulosSuper comes back as B&, a const FrmMA_Articulos as const B&. The result
        // is the same object seen as its base, not a copy, so virtual calls made through it still
        // reach the window's override.
        if constexpr (std::is_const_v<V>)
            return static_cast<const B&>(w);
        else
            return static_cast<B&>(w);
    }

    // What is on screen, whether a check refused, whether a save runs, the code saved last.
    static auto& CodigoActual(VentanaBase auto& w) { return Base(w).CodigoActual.valor_; }
    // The reference is to the valor_ inside the member, not to the member itself, so a test can
    // compare or assign it like a plain variable. Assigning it changes this one flag;
    // ArticuloCargado and CodigoActual stay as they were, and a test that needs a consistent set
    // has to put each of them.
    static auto& EsNuevo(VentanaBase auto& w) { return Base(w).EsNuevo.valor_; }
    // Setting this flag loads nothing: the recordset behind rcsArticulo and the texts in the
    // fields keep what they had. A test that raises it by hand must also prepare the row and texts
    // that the routine under test will read.
    static auto& ArticuloCargado(VentanaBase auto& w) { return Base(w).ArticuloCargado.valor_; }
    // A test that raises this to imitate a save in progress has to lower it again itself before it
    // goes on with the same window, since the accessor gives a bare reference and no guard that
    // would restore the old value.
    static auto& Grabando(VentanaBase auto& w) { return Base(w).Grabando.valor_; }
    // Put it to false before running a second check in the same test. A value left true by the
    // first check, or by the test, would otherwise be read as a refusal by the second one.
    static auto& HayError(VentanaBase auto& w) { return Base(w).HayError.valor_; }

    // Controls, window state and settings.
    static auto& CargasDeRegistro(VentanaBase auto& w) { return Base(w).CargasDeRegistro; }
    // The reference points into the window and lives no longer than it does. The fixture's Abre
    // puts a new window in w_ and so destroys the one before, and TearDown resets w_; a reference
    // taken earlier must not be used after either of them. Write auto& in the test to keep the
    // link, because plain auto copies the member where its type can be copied.
    static auto& ListaTalles(VentanaBase auto& w) { return Base(w).ListaTalles; }
    static auto& ListaColores(VentanaBase auto& w) { return Base(w).ListaColores; }
    static auto& PanelImagen1(VentanaBase auto& w) { return Base(w).PanelImagen1; }
    // This flag is handed over as declared, without the valor_ step that CodigoActual, EsNuevo,
    // ArticuloCargado, Grabando and HayError need. If the member is ever wrapped in the same way
    // as those five, this accessor must gain the .valor_ too, or tests that assign a plain value
    // may stop compiling.
    static auto& CambiandoMoneda(VentanaBase auto& w) { return Base(w).CambiandoMoneda; }
    static auto& posicionMonedaMostrada_(VentanaBase auto& w) { return Base(w).posicionMonedaMostrada_; }
    static auto& CmdBaseMaestra(VentanaBase auto& w) { return Base(w).CmdBaseMaestra; }
    // This gives the button, and cmdDV_Click further down gives its handler. Going through the
    // button also exercises its connection and its enabled state; calling the handler wrapper runs
    // the code directly, whatever state the button is in. Choose according to which of the two the
    // test is meant to prove.
    static auto& cmdDV(VentanaBase auto& w) { return Base(w).cmdDV; }
    static auto& cmdAltaNLC(VentanaBase auto& w) { return Base(w).cmdAltaNLC; }
    static auto& cmdNLCCancelar(VentanaBase auto& w) { return Base(w).cmdNLCCancelar; }
    static auto& lblMensajeError(VentanaBase auto& w) { return Base(w).lblMensajeError; }
    static auto& MarcandoListas(VentanaBase auto& w) { return Base(w).MarcandoListas; }
    static auto& ChkFields(VentanaBase auto& w) { return Base(w).ChkFields; }
    static auto& lblDesc(VentanaBase auto& w) { return Base(w).lblDesc; }
    // On a const window the member is seen as const. Where a member is a raw pointer that makes
    // only the pointer const, so a test can still change the control it points at.
    static auto& lblLabels(VentanaBase auto& w) { return Base(w).lblLabels; }
    static auto& txtCoefEAN(VentanaBase auto& w) { return Base(w).txtCoefEAN; }
    static auto& TxtCoeficiente(VentanaBase auto& w) { return Base(w).TxtCoeficiente; }
    static auto& LblUsuario(VentanaBase auto& w) { return Base(w).LblUsuario; }
    static auto& CmdUnidadesDeMedida(VentanaBase auto& w) { return Base(w).CmdUnidadesDeMedida; }
    static auto& CmdAumentoGlobal(VentanaBase auto& w) { return Base(w).CmdAumentoGlobal; }
    static auto& CmdArtSimilares(VentanaBase auto& w) { return Base(w).CmdArtSimilares; }
    static auto& CmdPreciosHis(VentanaBase auto& w) { return Base(w).CmdPreciosHis; }
    static auto& cmbNLCMoneda(VentanaBase auto& w) { return Base(w).cmbNLCMoneda; }
    static auto& dpdTalle(VentanaBase auto& w) { return Base(w).dpdTalle; }
    static auto& dpdColor(VentanaBase auto& w) { return Base(w).dpdColor; }
    static auto& dpdSexo(VentanaBase auto& w) { return Base(w).dpdSexo; }
    static auto& frmNLCFrame(VentanaBase auto& w) { return Base(w).frmNLCFrame; }
    // Grids 1, 2, 4 and 5 are reached here because they belong to the shared base. Numbers 3 and 6
    // are the retail window's and are found in InteriorRetail, so a helper written for both
    // windows can't use those two.
    static auto& MSFlexGrid1(VentanaBase auto& w) { return Base(w).MSFlexGrid1; }
    static auto& MSFlexGrid2(VentanaBase auto& w) { return Base(w).MSFlexGrid2; }
    static auto& MSFlexGrid4(VentanaBase auto& w) { return Base(w).MSFlexGrid4; }
    static auto& MSFlexGrid5(VentanaBase auto& w) { return Base(w).MSFlexGrid5; }
    // LvwCompras and LvwVentas come from the base and exist in both windows, while ListView1 is
    // the standard window's alone and is reached through InteriorEstandar.
    static auto& LvwCompras(VentanaBase auto& w) { return Base(w).LvwCompras; }
    static auto& LvwVentas(VentanaBase auto& w) { return Base(w).LvwVentas; }
    static auto& cmdMarcarC(VentanaBase auto& w) { return Base(w).cmdMarcarC; }
    static auto& cmdDesMarcarC(VentanaBase auto& w) { return Base(w).cmdDesMarcarC; }
    static auto& cmdMarcarV(VentanaBase auto& w) { return Base(w).cmdMarcarV; }
    static auto& cmdDesMarcarV(VentanaBase auto& w) { return Base(w).cmdDesMarcarV; }
    static auto& cmdNuevaListaCompras(VentanaBase auto& w) { return Base(w).cmdNuevaListaCompras; }
    static auto& UtilBriv1(VentanaBase auto& w) { return Base(w).UtilBriv1; }
    static auto& BusquedaCodigo1(VentanaBase auto& w) { return Base(w).BusquedaCodigo1; }
    static auto& BvDbGrid1(VentanaBase auto& w) { return Base(w).BvDbGrid1; }
    static auto& sbStatusBar(VentanaBase auto& w) { return Base(w).sbStatusBar; }
    static auto& Insumos(VentanaBase auto& w) { return Base(w).Insumos; }
    // TxtEdit2, txtEdit3 and txtEdit are three separate members, and the capital letter belongs to
    // the first name only. C++ names are case-sensitive, so the accessors have to repeat the
    // window's spelling exactly.
    static auto& TxtEdit2(VentanaBase auto& w) { return Base(w).TxtEdit2; }
    static auto& txtEdit3(VentanaBase auto& w) { return Base(w).txtEdit3; }
    static auto& txtEdit(VentanaBase auto& w) { return Base(w).txtEdit; }
    static auto& ChkProduccion(VentanaBase auto& w) { return Base(w).ChkProduccion; }
    static auto& chkCosto(VentanaBase auto& w) { return Base(w).chkCosto; }
    static auto& ChkInsumosPorPorcentaje(VentanaBase auto& w) { return Base(w).ChkInsumosPorPorcentaje; }
    static auto& lblCosto(VentanaBase auto& w) { return Base(w).lblCosto; }
    static auto& lblTareas(VentanaBase auto& w) { return Base(w).lblTareas; }
    static auto& lblAcumPorcentaje(VentanaBase auto& w) { return Base(w).lblAcumPorcentaje; }
    static auto& TxtDiasCaducidad(VentanaBase auto& w) { return Base(w).TxtDiasCaducidad; }
    // It must be a reference, because tests fill the recordset in place: CargaRetail passes
    // InteriorBase::rcsArticulo(w) to AbrirRecordset as the recordset to open, and the window then
    // loads from that same object. A copy would leave the window with its former row.
    static auto& rcsArticulo(VentanaBase auto& w) { return Base(w).rcsArticulo; }
    static auto& TablaActiva(VentanaBase auto& w) { return Base(w).TablaActiva; }
    // The return type is auto& on purpose. With decltype(auto), as the routine wrappers use,
    // returning the unparenthesised member would give its declared type by value: for a bool
    // member the test would receive a copy, and in the window the flag would never change.
    static auto& EsBaja(VentanaBase auto& w) { return Base(w).EsBaja; }
    // ConDetalle sets this to true before it calls DetalleOn(true), so that opening the detail
    // already finds the right to change prices. Set it after that call and the detail has been
    // opened with the former value.
    static auto& ModificaPrecios(VentanaBase auto& w) { return Base(w).ModificaPrecios; }
    static auto& UsaConsultaPorCodigo(VentanaBase auto& w) { return Base(w).UsaConsultaPorCodigo; }
    static auto& Categorias(VentanaBase auto& w) { return Base(w).Categorias; }
    static auto& IndiceCampo(VentanaBase auto& w) { return Base(w).IndiceCampo; }
    static auto& CampoActual(VentanaBase auto& w) { return Base(w).CampoActual; }
    static auto& CostoAnterior(VentanaBase auto& w) { return Base(w).CostoAnterior; }
    static auto& CostoOriginal(VentanaBase auto& w) { return Base(w).CostoOriginal; }
    static auto& CostoCargado(VentanaBase auto& w) { return Base(w).CostoCargado; }
    static auto& PoliticaAnterior(VentanaBase auto& w) { return Base(w).PoliticaAnterior; }
    static auto& ImagenModificada(VentanaBase auto& w) { return Base(w).ImagenModificada; }
    static auto& CodigoDuplicado(VentanaBase auto& w) { return Base(w).CodigoDuplicado; }
    static auto& NumeroMoneda(VentanaBase auto& w) { return Base(w).NumeroMoneda; }
    static auto& ClasePrecioVenta(VentanaBase auto& w) { return Base(w).ClasePrecioVenta; }
    static auto& ValidacionFinal(VentanaBase auto& w) { return Base(w).ValidacionFinal; }
    static auto& FechaElegida(VentanaBase auto& w) { return Base(w).FechaElegida; }
    static auto& YaActivada(VentanaBase auto& w) { return Base(w).YaActivada; }
    static auto& lbltitulo(VentanaBase auto& w) { return Base(w).lbltitulo; }
    static auto& RutaImagenes(VentanaBase auto& w) { return Base(w).RutaImagenes; }
    // ConDetalle puts 2 here before opening the detail. The number of decimals is apart from the
    // separator: the separator comes from the station's locale, which a test reads with the
    // fixture's S().
    static auto& CantidadDecimales(VentanaBase auto& w) { return Base(w).CantidadDecimales; }
    static auto& DigitosCodigoBalanza(VentanaBase auto& w) { return Base(w).DigitosCodigoBalanza; }
    static auto& ClasePrecioListaProv(VentanaBase auto& w) { return Base(w).ClasePrecioListaProv; }
    static auto& NoModPreciosDesdeMaestro(VentanaBase auto& w) { return Base(w).NoModPreciosDesdeMaestro; }
    // CuentaContableDefecto and CuentaContableCDefecto differ by a single C and are two members. A
    // wrong pick still compiles if their types agree, so check the name when a test on default
    // accounts gives an odd result.
    static auto& CuentaContableDefecto(VentanaBase auto& w) { return Base(w).CuentaContableDefecto; }
    static auto& CuentaContableCDefecto(VentanaBase auto& w) { return Base(w).CuentaContableCDefecto; }
    // RellenarCodigo, with the final r, is a member and comes back as a reference. RellenaCodigo
    // further down calls a method. Neither accessor calls the other: assigning the member here
    // runs no filling of the code.
    static auto& RellenarCodigo(VentanaBase auto& w) { return Base(w).RellenarCodigo; }
    // Assigning a setting here changes this window's copy and nothing else. The fixture's
    // Configura works the other way: it rewrites the row in TA_CONFIGURACION and resets the
    // session's configuration, without touching a window's members itself. Use Configura before
    // Abre to test how a setting is read, and this kind of accessor to test what a setting causes.
    static auto& AnchoCodigo(VentanaBase auto& w) { return Base(w).AnchoCodigo; }
    static auto& UsaComodato(VentanaBase auto& w) { return Base(w).UsaComodato; }
    static auto& Clase2ConIVA(VentanaBase auto& w) { return Base(w).Clase2ConIVA; }
    static auto& CotizaBolsas(VentanaBase auto& w) { return Base(w).CotizaBolsas; }
    static auto& ClasePrecioCigarrillo(VentanaBase auto& w) { return Base(w).ClasePrecioCigarrillo; }
    static auto& TrabajoAutorizado(VentanaBase auto& w) { return Base(w).TrabajoAutorizado; }

    // Routines.
    static decltype(auto) AceptaCampo(VentanaBase auto& w, auto&&... a) {
        // Inside the wrapper each argument has a name and would count as an lvalue. The forward
        // gives back what the caller passed: a variable goes on as a reference, so a method that
        // writes to its parameter changes the test's variable, and a temporary goes on as an
        // rvalue, so a move-only argument can pass. The rest of the routine wrappers, apart from
        // those of InteriorEstandar, repeat this pattern.
        return Base(w).AceptaCampo(std::forward<decltype(a)>(a)...);
    }
    // decltype(auto) returns exactly what the method returns. Plain auto would turn a returned
    // reference into a copy, and auto& would not compile for a method that returns void or a fresh
    // value. This lets one form serve routines of different kinds without writing their return
    // types here.
    static decltype(auto) ActivacionPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).ActivacionPrecios(std::forward<decltype(a)>(a)...);
    }
    // The arguments themselves carry no constraint, and the return type is known only once the
    // body has been compiled. A call with arguments the method can't take is therefore an error
    // inside this body, not a failed match, and a requires expression can't be used to probe
    // whether such a call would be valid.
    static decltype(auto) ActualizaCoeficientes(VentanaBase auto& w, auto&&... a) {
        return Base(w).ActualizaCoeficientes(std::forward<decltype(a)>(a)...);
    }
    // The pack may be empty. With only the window given, the method is called with no arguments
    // and its own default arguments apply, which would not happen if the wrapper listed the
    // parameters and passed them all.
    static decltype(auto) AgregaFilasListas(VentanaBase auto& w, auto&&... a) {
        return Base(w).AgregaFilasListas(std::forward<decltype(a)>(a)...);
    }
    // These wrappers are templates over the window's type, so the compiler looks for the method
    // only when a test makes the call. Renaming a method in the window breaks the tests that use
    // its wrapper, while a wrapper that no test calls goes on compiling with the old name.
    static decltype(auto) ArticuloExistente(VentanaBase auto& w, auto&&... a) {
        return Base(w).ArticuloExistente(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ArticuloNuevo(VentanaBase auto& w, auto&&... a) {
        return Base(w).ArticuloNuevo(std::forward<decltype(a)>(a)...);
    }
    // If the method is overloaded, the wrapper covers the whole set under that name, and the types
    // of the forwarded arguments choose the overload just as in a direct call on the base.
    static decltype(auto) BarridoDeCampos(VentanaBase auto& w, auto&&... a) {
        return Base(w).BarridoDeCampos(std::forward<decltype(a)>(a)...);
    }
    // Forwarding has two limits that a direct call doesn't have. A braced list such as {} can't be
    // passed, as auto&& has no type to deduce from it; name the type instead. A literal 0 arrives
    // as an int, so a pointer parameter needs nullptr. A string literal still converts to
    // std::string, since the conversion takes place in the inner call.
    static decltype(auto) BuscaArticuloPorCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).BuscaArticuloPorCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) BusquedaCodigo1_CodigoSeleccionado(VentanaBase auto& w, auto&&... a) {
        return Base(w).BusquedaCodigo1_CodigoSeleccionado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) BusquedaCodigo1_LostFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).BusquedaCodigo1_LostFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) BvDbGrid1_MSFlexGridKeyPress(VentanaBase auto& w, auto&&... a) {
        return Base(w).BvDbGrid1_MSFlexGridKeyPress(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) BvDbGrid1_MsFlexGridDblClick(VentanaBase auto& w, auto&&... a) {
        return Base(w).BvDbGrid1_MsFlexGridDblClick(std::forward<decltype(a)>(a)...);
    }
    // InteriorRetail has a wrapper of the same name. This one looks the method up in the base and
    // sees the base's overloads and default arguments; the retail one starts from the retail
    // class. If the method is virtual, both end in the retail override on a retail window, so this
    // wrapper is no way to reach the base's body there.
    static decltype(auto) CadenaPreciosCampo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CadenaPreciosCampo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoEnfocado(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoEnfocado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoSinCambios(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoSinCambios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_CodigoArtProveedor(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_CodigoArtProveedor(std::forward<decltype(a)>(a)...);
    }
    // The CampoValida_ wrappers in this struct accept either window. Those for the cost, the
    // price, the description and the IVA rate, among others, are in InteriorRetail and take only
    // the retail window: passing the standard one fails its VentanaSuper constraint at compile
    // time.
    static decltype(auto) CampoValida_CodigosBarra(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_CodigosBarra(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_CoefEAN(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_CoefEAN(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Coeficientes(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_Coeficientes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_CuentaContable(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_CuentaContable(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_CuentaProveedor(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_CuentaProveedor(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Descuentos(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_Descuentos(std::forward<decltype(a)>(a)...);
    }
    // The access check is made against the base's declaration, so this call compiles even if the
    // retail window declares its own version as private. It is the form to use in a test written
    // once for both windows.
    static decltype(auto) CampoValida_GrillaVentas(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_GrillaVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_IdRubro(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_IdRubro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_IdUnidad(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_IdUnidad(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_InsumoCantidad(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_InsumoCantidad(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_InsumoIDUnidad(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_InsumoIDUnidad(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_TareaIDArticulo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_TareaIDArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_TareaMinutos(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_TareaMinutos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_TareaSegundos(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_TareaSegundos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Unidades(VentanaBase auto& w, auto&&... a) {
        return Base(w).CampoValida_Unidades(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CamposConEventos(VentanaBase auto& w, auto&&... a) {
        return Base(w).CamposConEventos(std::forward<decltype(a)>(a)...);
    }
    // The wrapper prepares nothing before the call. A test that runs one Carga routine alone gets
    // that piece of the load only, and the row, texts or settings the routine reads must already
    // be in the window.
    static decltype(auto) CargaActualizaCosto(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaActualizaCosto(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaBarrasAdicionales(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaBarrasAdicionales(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaCasillas(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaCasillas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaCategorias(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaCategorias(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaCoeficientesUnidades(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaCoeficientesUnidades(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaCombosTalleColor(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaCombosTalleColor(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaCostoYPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaCostoYPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaImagenArticulo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaImagenArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaInsumosPorPorcentaje(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaInsumosPorPorcentaje(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaMonedaDelArticulo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaMonedaDelArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaProduccion(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaProduccion(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaStockMinimoMaximo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaStockMinimoMaximo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargaTalleColorSexo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargaTalleColorSexo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CargarListasPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargarListasPrecios(std::forward<decltype(a)>(a)...);
    }
    // Only the arguments after the window are passed on. The row to load is not among what this
    // wrapper supplies: it has to be current in rcsArticulo beforehand, as CargaRetail makes it
    // for the retail window before using that window's own wrapper.
    static decltype(auto) CargarRegistro(VentanaBase auto& w, auto&&... a) {
        return Base(w).CargarRegistro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CeldaVentasConfirmada(VentanaBase auto& w, auto&&... a) {
        return Base(w).CeldaVentasConfirmada(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ChkLimpiar_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).ChkLimpiar_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CierraPreciosSinDerecho(VentanaBase auto& w, auto&&... a) {
        return Base(w).CierraPreciosSinDerecho(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmbMoneda_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmbMoneda_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmbMoneda_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmbMoneda_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmbMoneda_KeyPress(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmbMoneda_KeyPress(std::forward<decltype(a)>(a)...);
    }
    // The call returns when the handler returns. If a handler shows a modal dialog, that is after
    // the dialog has closed, so the answer has to be arranged before the call and can't be given
    // on the line after it.
    static decltype(auto) CmdArtSimilares_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmdArtSimilares_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmdAumentoGlobal_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmdAumentoGlobal_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmdBaseMaestra_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmdBaseMaestra_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmdPreciosHis_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmdPreciosHis_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CmdUnidadesDeMedida_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).CmdUnidadesDeMedida_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CodigoVacio(VentanaBase auto& w, auto&&... a) {
        return Base(w).CodigoVacio(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ColEdit(VentanaBase auto& w, auto&&... a) {
        return Base(w).ColEdit(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ColumnasListas(VentanaBase auto& w, auto&&... a) {
        return Base(w).ColumnasListas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoBorrar(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoBorrar(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoCancelar(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoCancelar(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoCerrar(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoCerrar(std::forward<decltype(a)>(a)...);
    }
    // ComandoGrabar and GrabarRegistro are separate points of entry. Calling GrabarRegistro
    // directly does not run ComandoGrabar first, so a test that starts there has to set up for
    // itself whatever state the command would have left.
    static decltype(auto) ComandoGrabar(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoGrabar(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoNuevo(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoNuevo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoPlanilla(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoPlanilla(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComandoReporte(VentanaBase auto& w, auto&&... a) {
        return Base(w).ComandoReporte(std::forward<decltype(a)>(a)...);
    }
    // In Qt a plain connect made twice gives two connections, and one click then runs the slot
    // twice. Take care with this and the other Conecta wrappers on a window that has already been
    // wired: a handler that seems to act twice may only have been connected twice.
    static decltype(auto) ConectaBotonesComunes(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConectaBotonesComunes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaEventosCampos(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConectaEventosCampos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaPersonalizados(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConectaPersonalizados(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaPestanaListas(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConectaPestanaListas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaPestanas(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConectaPestanas(std::forward<decltype(a)>(a)...);
    }
    // The result can be taken with auto. Where a test has to spell the nested type, for a variable
    // or a parameter, it goes by the alias InteriorBase::ConfirmacionCosto at the top of the
    // struct.
    static decltype(auto) ConfirmaCostoParaGrabar(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConfirmaCostoParaGrabar(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeBotonesNuevaLista(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeBotonesNuevaLista(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeBusquedaYBarraEstado(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeBusquedaYBarraEstado(std::forward<decltype(a)>(a)...);
    }
    // The fixture's Abre returns a window whose constructor has run, and Form_Load too where the
    // window has it. Calling a Construye routine on it adds to that state rather than starting
    // from an empty window, and references to controls taken before the call should be taken again
    // after it.
    static decltype(auto) ConstruyeCampos(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeCampos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeCasillas(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeCasillas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeCoeficientes(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeCoeficientes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeCombosTalleColorSexo(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeCombosTalleColorSexo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeEditorPersonalizados(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeEditorPersonalizados(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeFormulario(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeFormulario(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeMarcoVentana(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeMarcoVentana(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePestanaInsumos(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyePestanaInsumos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePestanaPlanilla(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyePestanaPlanilla(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeSSTab1(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConstruyeSSTab1(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConsultaCampo(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConsultaCampo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConsultasListasPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).ConsultasListasPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ControlCodigosBarra(VentanaBase auto& w, auto&&... a) {
        return Base(w).ControlCodigosBarra(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ControlDigitoEAN(VentanaBase auto& w, auto&&... a) {
        return Base(w).ControlDigitoEAN(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CostoInsumo(VentanaBase auto& w, auto&&... a) {
        return Base(w).CostoInsumo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CostoTarea(VentanaBase auto& w, auto&&... a) {
        return Base(w).CostoTarea(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) DescripcionFamilia(VentanaBase auto& w, auto&&... a) {
        return Base(w).DescripcionFamilia(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) DetalleOnBotones(VentanaBase auto& w, auto&&... a) {
        return Base(w).DetalleOnBotones(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) DetalleOnPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).DetalleOnPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EditorVentas(VentanaBase auto& w, auto&&... a) {
        return Base(w).EditorVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EnfocaRechazado(VentanaBase auto& w, auto&&... a) {
        return Base(w).EnfocaRechazado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EnterEnCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).EnterEnCodigo(std::forward<decltype(a)>(a)...);
    }
    // EscaneaHuecos and EscaneaHuecosConCartel are two methods with a wrapper each. The aliases
    // PedidoHuecos and FinHuecos let a test build or compare values of those nested types without
    // access to the base.
    static decltype(auto) EscaneaHuecos(VentanaBase auto& w, auto&&... a) {
        return Base(w).EscaneaHuecos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EscaneaHuecosConCartel(VentanaBase auto& w, auto&&... a) {
        return Base(w).EscaneaHuecosConCartel(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ExcluyeLotePerecederoTalle(VentanaBase auto& w, auto&&... a) {
        return Base(w).ExcluyeLotePerecederoTalle(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ExisteEnFila(VentanaBase auto& w, auto&&... a) {
        return Base(w).ExisteEnFila(std::forward<decltype(a)>(a)...);
    }
    // Running this does not end the window's life: w_ in the fixture still owns it, and TearDown
    // will hide and destroy it afterwards. The window must therefore be left in a state in which
    // both can still happen.
    static decltype(auto) Form_Unload(VentanaBase auto& w, auto&&... a) {
        return Base(w).Form_Unload(std::forward<decltype(a)>(a)...);
    }
    // When a window overrides this method and it is virtual, the override is what runs, but
    // default arguments are taken from the base's declaration, because they are chosen by the
    // static type. InteriorRetail::GrabarRegistro takes them from the retail class.
    static decltype(auto) GrabarRegistro(VentanaBase auto& w, auto&&... a) {
        return Base(w).GrabarRegistro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) GrillaVentas(VentanaBase auto& w, auto&&... a) {
        return Base(w).GrillaVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) GuardaEditoresAbiertos(VentanaBase auto& w, auto&&... a) {
        return Base(w).GuardaEditoresAbiertos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ImporteDeLista(VentanaBase auto& w, auto&&... a) {
        return Base(w).ImporteDeLista(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) InicializaDetalleAntes(VentanaBase auto& w, auto&&... a) {
        return Base(w).InicializaDetalleAntes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LeeConfiguracionVentana(VentanaBase auto& w, auto&&... a) {
        return Base(w).LeeConfiguracionVentana(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LeeMascaraBalanza(VentanaBase auto& w, auto&&... a) {
        return Base(w).LeeMascaraBalanza(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LeeRutaImagenes(VentanaBase auto& w, auto&&... a) {
        return Base(w).LeeRutaImagenes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LimitaLargosDeCampos(VentanaBase auto& w, auto&&... a) {
        return Base(w).LimitaLargosDeCampos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LlenaFilaLista(VentanaBase auto& w, auto&&... a) {
        return Base(w).LlenaFilaLista(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) LlenaFilaMarcada(VentanaBase auto& w, auto&&... a) {
        return Base(w).LlenaFilaMarcada(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) Lvw_ColumnClick(VentanaBase auto& w, auto&&... a) {
        return Base(w).Lvw_ColumnClick(std::forward<decltype(a)>(a)...);
    }
    // Calling the handler ticks nothing. The row must already have the check state the handler is
    // to find, so a test sets the box first and calls this after, or lets the control's own signal
    // do both.
    static decltype(auto) Lvw_ItemCheck(VentanaBase auto& w, auto&&... a) {
        return Base(w).Lvw_ItemCheck(std::forward<decltype(a)>(a)...);
    }
    // The base has handlers for seven events of this grid: Click, DblClick, EnterCell, GotFocus,
    // KeyDown, KeyPress and LeaveCell. Calling one sends no event to the grid and does not move
    // its current cell. Select the cell first, or the handler works on the one that was current
    // before.
    static decltype(auto) MSFlexGrid5_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_DblClick(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_DblClick(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_EnterCell(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_EnterCell(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_KeyPress(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_KeyPress(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid5_LeaveCell(VentanaBase auto& w, auto&&... a) {
        return Base(w).MSFlexGrid5_LeaveCell(std::forward<decltype(a)>(a)...);
    }
    // MantenerValoresAlLimpiar and RestauraMantenerValores are the base's and work through this
    // struct, while the member MantenerValores is the standard window's and is read through
    // InteriorEstandar.
    static decltype(auto) MantenerValoresAlLimpiar(VentanaBase auto& w, auto&&... a) {
        return Base(w).MantenerValoresAlLimpiar(std::forward<decltype(a)>(a)...);
    }
    // The Marca routines run the window's own code for a change of state. Assigning EsNuevo or
    // ArticuloCargado through the accessors above skips that code and changes one value. Use the
    // routine to test the change, and the accessor to force a state or to read the outcome.
    static decltype(auto) MarcaCargado(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcaCargado(std::forward<decltype(a)>(a)...);
    }
    // To see what MarcaError leaves behind, read HayError(w) after the call. Setting HayError to
    // true by hand gives the flag without running this method.
    static decltype(auto) MarcaError(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcaError(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MarcaExistente(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcaExistente(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MarcaNuevo(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcaNuevo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MarcaSinArticulo(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcaSinArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MarcarLista(VentanaBase auto& w, auto&&... a) {
        return Base(w).MarcarLista(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MuestraChecksSegunConfiguracion(VentanaBase auto& w, auto&&... a) {
        return Base(w).MuestraChecksSegunConfiguracion(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MuestraEquivalenciaPesos(VentanaBase auto& w, auto&&... a) {
        return Base(w).MuestraEquivalenciaPesos(std::forward<decltype(a)>(a)...);
    }
    // On a const window Base gives a const reference, so this compiles only if NombreCampo is a
    // const method. That holds for each routine wrapper here that takes a constrained auto&: the
    // constraint lets a const window in, and the method's own signature decides.
    static decltype(auto) NombreCampo(VentanaBase auto& w, auto&&... a) {
        return Base(w).NombreCampo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) OcultaBusquedasCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).OcultaBusquedasCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) OcultaDescuentos(VentanaBase auto& w, auto&&... a) {
        return Base(w).OcultaDescuentos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) OlvidaCamposPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).OlvidaCamposPrecios(std::forward<decltype(a)>(a)...);
    }
    // The counterpart of MarcaError. Between two checks a test can call this instead of writing
    // false into HayError, when it wants the window's own way of forgetting a refusal to run.
    static decltype(auto) OlvidaError(VentanaBase auto& w, auto&&... a) {
        return Base(w).OlvidaError(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PanelBajoPlanilla(VentanaBase auto& w, auto&&... a) {
        return Base(w).PanelBajoPlanilla(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PasosDeGrabacion(VentanaBase auto& w, auto&&... a) {
        return Base(w).PasosDeGrabacion(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PestanaElegida(VentanaBase auto& w, auto&&... a) {
        return Base(w).PestanaElegida(std::forward<decltype(a)>(a)...);
    }
    // This goes through the window's method, whereas assigning CodigoActual(w) writes the stored
    // value directly. After either one, the text in the code field is a separate matter: the
    // fixture puts it with PonTextoControl on txtFields[0].
    static decltype(auto) PonCodigoActual(VentanaBase auto& w, auto&&... a) {
        return Base(w).PonCodigoActual(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PorcentajesInsumosValidos(VentanaBase auto& w, auto&&... a) {
        return Base(w).PorcentajesInsumosValidos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PreparaBusquedaCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).PreparaBusquedaCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RecalculoFinal(VentanaBase auto& w, auto&&... a) {
        return Base(w).RecalculoFinal(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RecargaArticulo(VentanaBase auto& w, auto&&... a) {
        return Base(w).RecargaArticulo(std::forward<decltype(a)>(a)...);
    }
    // If the method returns a reference, plain auto in the test copies the object, and changes to
    // that copy never reach the window. Declare the variable as auto& or const auto& to work on
    // the one the window returns.
    static decltype(auto) Reglas(VentanaBase auto& w, auto&&... a) {
        return Base(w).Reglas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RellenaCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).RellenaCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ReportaInexistente(VentanaBase auto& w, auto&&... a) {
        return Base(w).ReportaInexistente(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ResaltaPrecio1(VentanaBase auto& w, auto&&... a) {
        return Base(w).ResaltaPrecio1(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RestauraMantenerValores(VentanaBase auto& w, auto&&... a) {
        return Base(w).RestauraMantenerValores(std::forward<decltype(a)>(a)...);
    }
    // The wrapper runs the handler and does not itself select a page. Where the handler reads the
    // tab control's current page, the test must have selected it before the call.
    static decltype(auto) SSTab1_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).SSTab1_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) SSTab2_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).SSTab2_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) SeleccionaCodigo(VentanaBase auto& w, auto&&... a) {
        return Base(w).SeleccionaCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) SubpestanaPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).SubpestanaPrecios(std::forward<decltype(a)>(a)...);
    }
    // The retail window has TablaCampoValida under the same name and also RamasCampoValida, both
    // reached through InteriorRetail. A test of what the retail window adds should start there,
    // since this wrapper sees only what the base declares.
    static decltype(auto) TablaCampoValida(VentanaBase auto& w, auto&&... a) {
        return Base(w).TablaCampoValida(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TeclaALaBarra(VentanaBase auto& w, auto&&... a) {
        return Base(w).TeclaALaBarra(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TeclasMonedaCargadas(VentanaBase auto& w, auto&&... a) {
        return Base(w).TeclasMonedaCargadas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TerminaFormLoad(VentanaBase auto& w, auto&&... a) {
        return Base(w).TerminaFormLoad(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TildeDelUsuario(VentanaBase auto& w, auto&&... a) {
        return Base(w).TildeDelUsuario(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TotalesVentana(VentanaBase auto& w, auto&&... a) {
        return Base(w).TotalesVentana(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TxtCoeficiente_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).TxtCoeficiente_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TxtCoeficiente_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).TxtCoeficiente_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TxtCoeficiente_LostFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).TxtCoeficiente_LostFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TxtDiasCaducidad_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).TxtDiasCaducidad_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TxtDiasCaducidad_LostFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).TxtDiasCaducidad_LostFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) UnidadPorDefecto(VentanaBase auto& w, auto&&... a) {
        return Base(w).UnidadPorDefecto(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) VaciaHistorialPrecios(VentanaBase auto& w, auto&&... a) {
        return Base(w).VaciaHistorialPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) VaciaPersonalizados(VentanaBase auto& w, auto&&... a) {
        return Base(w).VaciaPersonalizados(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ValidaAlSalirHacia(VentanaBase auto& w, auto&&... a) {
        return Base(w).ValidaAlSalirHacia(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ValidaCantidadInsumo(VentanaBase auto& w, auto&&... a) {
        return Base(w).ValidaCantidadInsumo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ValidaMinutosTarea(VentanaBase auto& w, auto&&... a) {
        return Base(w).ValidaMinutosTarea(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ValorAdmitido(VentanaBase auto& w, auto&&... a) {
        return Base(w).ValorAdmitido(std::forward<decltype(a)>(a)...);
    }
    // In Qt this handler is told of a change that has already taken place. Calling it with an
    // event made by the test reports a change without making one, so the window's real state, such
    // as being active or not, stays as it was and must be put in place separately if the handler
    // looks at it.
    static decltype(auto) changeEvent(VentanaBase auto& w, auto&&... a) {
        return Base(w).changeEvent(std::forward<decltype(a)>(a)...);
    }
    // A direct call gives the handler its event and nothing more. In Qt it is QWidget::close that
    // hides the window when the event stays accepted. A test reads the handler's decision from the
    // event's isAccepted(); an event starts out accepted, so a refusal shows as a call to ignore()
    // having cleared it.
    static decltype(auto) closeEvent(VentanaBase auto& w, auto&&... a) {
        return Base(w).closeEvent(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdAltaNLC_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).cmdAltaNLC_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdDV_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).cmdDV_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdNLCCancelar_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).cmdNLCCancelar_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdNuevaListaCompras_Click(VentanaBase auto& w, auto&&... a) {
        return Base(w).cmdNuevaListaCompras_Click(std::forward<decltype(a)>(a)...);
    }
    // In Qt a filter that returns true stops the event, and one that returns false lets it go on
    // to the watched object. Called directly there is no delivery to stop: the boolean is the
    // whole result, and the watched object does not receive the event even when the answer is
    // false.
    static decltype(auto) eventFilter(VentanaBase auto& w, auto&&... a) {
        return Base(w).eventFilter(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtCoefEAN_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtCoefEAN_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtCoefEAN_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtCoefEAN_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtCoefEAN_LostFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtCoefEAN_LostFocus(std::forward<decltype(a)>(a)...);
    }
    // txtEdit has wrappers for GotFocus, KeyDown and KeyPress. The retail window's own editor,
    // txtEditV, has the same three and a Validate as well.
    static decltype(auto) txtEdit_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtEdit_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtEdit_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtEdit_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtEdit_KeyPress(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtEdit_KeyPress(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtFields_Change(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_Change(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtFields_GotFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_GotFocus(std::forward<decltype(a)>(a)...);
    }
    // The fixture's EnterCodigo shows the call: index 0 for the code field, a variable holding 13
    // for Enter, and 0. The key is a named variable, so it can bind to a non-const reference
    // parameter; the two literals arrive as temporaries and could not. The text has to be in the
    // field before the call, as the key alone types nothing.
    static decltype(auto) txtFields_KeyDown(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtFields_KeyPress(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_KeyPress(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtFields_KeyUp(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_KeyUp(std::forward<decltype(a)>(a)...);
    }
    // Calling this does not take the focus away from the field. If the handler asks which control
    // has the focus, it finds the one that had it before the call.
    static decltype(auto) txtFields_LostFocus(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_LostFocus(std::forward<decltype(a)>(a)...);
    }
    // The fixture's Pon leaves a text in a field with no check run, so a test that wants the
    // handler's reaction calls this wrapper after it. For a parameter the handler writes to, pass
    // a named variable and read it when the call returns.
    static decltype(auto) txtFields_Validate(VentanaBase auto& w, auto&&... a) {
        return Base(w).txtFields_Validate(std::forward<decltype(a)>(a)...);
    }
};

// The retail window's own members, for the tests: the window names this
// struct its friend. InteriorRetail::MSFlexGrid6(w) is w.MSFlexGrid6;
// InteriorRetail::GrabarListasPrecios(w, lvw) calls w.GrabarListasPrecios(lvw).
template <class V>
concept VentanaSuper = std::derived_from<std::remove_const_t<V>, items::ventana::FrmMA_ArticulosSuper>;

// The retail window adds members that the base doesn't have and has its own versions of some that
// it does. As friendship with the base gives no access to the private members of a derived class,
// the retail window needs this second friend. A test of that window uses both structs on the same
// object, as CargaRetail does: InteriorBase for the recordset and InteriorRetail for the load.
struct InteriorRetail {
    using R = items::ventana::FrmMA_ArticulosSuper;

    // The window as the retail window (const for a const window).
    template <VentanaSuper V>
    static auto& Retail(V& w) {
        // As in InteriorBase::Base, the choice must be made at compile time for the return type to
        // be deduced. Here the cast stops at the retail class, so a name is looked up there first
        // and in the shared base only if the retail class doesn't declare it.
        if constexpr (std::is_const_v<V>)
            return static_cast<const R&>(w);
        else
            return static_cast<R&>(w);
    }

    // Controls, window state and settings.
    static auto& ImporteDescuento(VentanaSuper auto& w) { return Retail(w).ImporteDescuento; }
    static auto& ImporteNeto(VentanaSuper auto& w) { return Retail(w).ImporteNeto; }
    static auto& PrecioNeto(VentanaSuper auto& w) { return Retail(w).PrecioNeto; }
    // The accessor opens nothing. A test that reads a row through it must first have run the code
    // that opens the recordset, or opened it itself in place, as CargaRetail does with
    // rcsArticulo.
    static auto& RsPolitica(VentanaSuper auto& w) { return Retail(w).RsPolitica; }
    static auto& cmdexcelprecios(VentanaSuper auto& w) { return Retail(w).cmdexcelprecios; }
    static auto& lblHistorial(VentanaSuper auto& w) { return Retail(w).lblHistorial; }
    // The retail and the standard window have each their own member of this name, and the base
    // struct offers none. A helper for both windows has to choose between InteriorRetail and
    // InteriorEstandar by the window's type.
    static auto& Sentencias(VentanaSuper auto& w) { return Retail(w).Sentencias; }
    // FilaCargada, PreciosCargados, TextosCargados, ChecksCargados, DiasCargados, MonedaCargada
    // and CeldasCargadas are separate members. Changing one through its accessor leaves the rest
    // as they were, so a test that fakes a loaded article by hand must put every one that the
    // compared routine reads.
    static auto& FilaCargada(VentanaSuper auto& w) { return Retail(w).FilaCargada; }
    static auto& PreciosCargados(VentanaSuper auto& w) { return Retail(w).PreciosCargados; }
    static auto& TextosCargados(VentanaSuper auto& w) { return Retail(w).TextosCargados; }
    static auto& ChecksCargados(VentanaSuper auto& w) { return Retail(w).ChecksCargados; }
    static auto& DiasCargados(VentanaSuper auto& w) { return Retail(w).DiasCargados; }
    static auto& MonedaCargada(VentanaSuper auto& w) { return Retail(w).MonedaCargada; }
    static auto& CeldasCargadas(VentanaSuper auto& w) { return Retail(w).CeldasCargadas; }
    // CargandoRegistro is the retail window's and CargasDeRegistro is the base's; the names are
    // close but the members are different. This one is returned as declared, with no .valor_ step.
    static auto& CargandoRegistro(VentanaSuper auto& w) { return Retail(w).CargandoRegistro; }
    static auto& MarcasBorradorPrecios(VentanaSuper auto& w) { return Retail(w).MarcasBorradorPrecios; }
    static auto& FrmTalleColorSexo(VentanaSuper auto& w) { return Retail(w).FrmTalleColorSexo; }
    static auto& FrmCosto(VentanaSuper auto& w) { return Retail(w).FrmCosto; }
    static auto& LblDesc1(VentanaSuper auto& w) { return Retail(w).LblDesc1; }
    static auto& FrmCompulsa(VentanaSuper auto& w) { return Retail(w).FrmCompulsa; }
    static auto& txtToolsTips(VentanaSuper auto& w) { return Retail(w).txtToolsTips; }
    static auto& ImgToolTips(VentanaSuper auto& w) { return Retail(w).ImgToolTips; }
    static auto& FrmPrecios(VentanaSuper auto& w) { return Retail(w).FrmPrecios; }
    // The retail window's counterpart in this struct to the base's MSFlexGrid5. On a retail window
    // both accessors compile, since it inherits the base's grids, so a test must be sure which
    // grid the code under test works on.
    static auto& MSFlexGrid6(VentanaSuper auto& w) { return Retail(w).MSFlexGrid6; }
    // The only accessor here that follows a pointer: it returns the object FleteSeguro points to,
    // so tests write a dot and not an arrow. Nothing is checked before the dereference, so the
    // object must already exist when this is called.
    static auto& FleteSeguro(VentanaSuper auto& w) { return *Retail(w).FleteSeguro; }
    static auto& EscapePulsado(VentanaSuper auto& w) { return Retail(w).EscapePulsado; }
    // txtEditV is the retail window's editor and txtEdit is the base's, still reachable on the
    // same window through InteriorBase. Text put in one does not appear in the other by way of
    // these accessors.
    static auto& txtEditV(VentanaSuper auto& w) { return Retail(w).txtEditV; }
    static auto& FrmOcultos(VentanaSuper auto& w) { return Retail(w).FrmOcultos; }
    static auto& MSFlexGrid3(VentanaSuper auto& w) { return Retail(w).MSFlexGrid3; }
    static auto& TxtDesde(VentanaSuper auto& w) { return Retail(w).TxtDesde; }
    static auto& LblInsumos2(VentanaSuper auto& w) { return Retail(w).LblInsumos2; }
    static auto& CmdFicha(VentanaSuper auto& w) { return Retail(w).CmdFicha; }
    static auto& cmdVerComprobante(VentanaSuper auto& w) { return Retail(w).cmdVerComprobante; }
    static auto& cmdExcelfh(VentanaSuper auto& w) { return Retail(w).cmdExcelfh; }
    static auto& cmdlibre(VentanaSuper auto& w) { return Retail(w).cmdlibre; }
    static auto& cmdBuscaHuecos(VentanaSuper auto& w) { return Retail(w).cmdBuscaHuecos; }
    static auto& LblMensajeLista(VentanaSuper auto& w) { return Retail(w).LblMensajeLista; }
    static auto& LblPrecioInsert(VentanaSuper auto& w) { return Retail(w).LblPrecioInsert; }
    static auto& LblArt(VentanaSuper auto& w) { return Retail(w).LblArt; }
    static auto& FrmFlete(VentanaSuper auto& w) { return Retail(w).FrmFlete; }
    // BusquedaCodigo1 is in the base and BusquedaCodigo2 in the retail window, so a test that
    // covers both searches needs one accessor from each struct.
    static auto& BusquedaCodigo2(VentanaSuper auto& w) { return Retail(w).BusquedaCodigo2; }
    static auto& cmdDesagrupar(VentanaSuper auto& w) { return Retail(w).cmdDesagrupar; }
    static auto& LblDescFlete(VentanaSuper auto& w) { return Retail(w).LblDescFlete; }
    static auto& lblClase(VentanaSuper auto& w) { return Retail(w).lblClase; }
    static auto& CodigoArtProveedorCargado(VentanaSuper auto& w) { return Retail(w).CodigoArtProveedorCargado; }
    static auto& UnidadCargada(VentanaSuper auto& w) { return Retail(w).UnidadCargada; }
    static auto& RubroCargado(VentanaSuper auto& w) { return Retail(w).RubroCargado; }
    static auto& CodigoBarraCargado(VentanaSuper auto& w) { return Retail(w).CodigoBarraCargado; }
    static auto& DescripcionCargada(VentanaSuper auto& w) { return Retail(w).DescripcionCargada; }
    static auto& MKBaseFamilia(VentanaSuper auto& w) { return Retail(w).MKBaseFamilia; }
    // Alone among the accessors of this struct it goes into valor_, like the five state values of
    // the base. The test gets the plain value and can set it, without the window's own code for
    // changing it being run.
    static auto& ListasCargadas(VentanaSuper auto& w) { return Retail(w).ListasCargadas.valor_; }
    static auto& EditandoListaVenta(VentanaSuper auto& w) { return Retail(w).EditandoListaVenta; }
    static auto& EditandoMkReal(VentanaSuper auto& w) { return Retail(w).EditandoMkReal; }
    static auto& RespetarMKUP(VentanaSuper auto& w) { return Retail(w).RespetarMKUP; }
    static auto& MkDesdePrecio(VentanaSuper auto& w) { return Retail(w).MkDesdePrecio; }
    static auto& ClasesVentas(VentanaSuper auto& w) { return Retail(w).ClasesVentas; }
    static auto& AjustesVentas(VentanaSuper auto& w) { return Retail(w).AjustesVentas; }
    // RsConsulta and RsPolitica are separate recordsets from the base's rcsArticulo. Opening or
    // moving one through its reference does not change which article row is current.
    static auto& RsConsulta(VentanaSuper auto& w) { return Retail(w).RsConsulta; }
    static auto& ClasePrecioCompulsa(VentanaSuper auto& w) { return Retail(w).ClasePrecioCompulsa; }
    static auto& ClasePrecioSugerido(VentanaSuper auto& w) { return Retail(w).ClasePrecioSugerido; }
    static auto& ClasePrecioOferta(VentanaSuper auto& w) { return Retail(w).ClasePrecioOferta; }
    static auto& NombreClaseVenta(VentanaSuper auto& w) { return Retail(w).NombreClaseVenta; }
    static auto& MarkUpBase(VentanaSuper auto& w) { return Retail(w).MarkUpBase; }
    static auto& RespetarVentaSobreMKUP(VentanaSuper auto& w) { return Retail(w).RespetarVentaSobreMKUP; }
    // This is a different count from the base's CantidadDecimales. ConDetalle sets the base's to 2
    // and leaves this one alone, so a test that depends on it has to set it or accept the value
    // the window has.
    static auto& CantidadDecimalesMarkup(VentanaSuper auto& w) { return Retail(w).CantidadDecimalesMarkup; }
    static auto& PorcIva(VentanaSuper auto& w) { return Retail(w).PorcIva; }
    // GrillaVentasActiva is a stored member, while GrillaVentas, in both structs, is a method
    // call. Assigning the member runs no code that would bring a grid into use.
    static auto& GrillaVentasActiva(VentanaSuper auto& w) { return Retail(w).GrillaVentasActiva; }
    static auto& lblOcultarCompulsa(VentanaSuper auto& w) { return Retail(w).lblOcultarCompulsa; }
    static auto& lblNumeroCompulsa(VentanaSuper auto& w) { return Retail(w).lblNumeroCompulsa; }
    static auto& lblFechaCargaCompulsa(VentanaSuper auto& w) { return Retail(w).lblFechaCargaCompulsa; }
    static auto& lblUsuarioCompulsa(VentanaSuper auto& w) { return Retail(w).lblUsuarioCompulsa; }
    static auto& lblCompetidor(VentanaSuper auto& w) { return Retail(w).lblCompetidor; }
    static auto& lblCompulsa(VentanaSuper auto& w) { return Retail(w).lblCompulsa; }
    static auto& LBLObservacionesCompulsa(VentanaSuper auto& w) { return Retail(w).LBLObservacionesCompulsa; }
    static auto& lblOfertDesde(VentanaSuper auto& w) { return Retail(w).lblOfertDesde; }
    static auto& lblOfertHasta(VentanaSuper auto& w) { return Retail(w).lblOfertHasta; }
    static auto& lblCaptionCompulsa(VentanaSuper auto& w) { return Retail(w).lblCaptionCompulsa; }

    // Routines.
    static decltype(auto) AcomodaPanelCompulsa(VentanaSuper auto& w, auto&&... a) {
        // The same forwarding as in InteriorBase, but the method is looked up from the retail
        // class. If the retail class declares an overload, it hides the base's overloads of that
        // name, so a signature that only the base has must be called through InteriorBase.
        return Retail(w).AcomodaPanelCompulsa(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) AjustesCadena(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).AjustesCadena(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) AnchoColumnasListasVentas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).AnchoColumnasListasVentas(std::forward<decltype(a)>(a)...);
    }
    // Compare the wrapper of the same name in InteriorBase. For a retail window this is the one
    // that sees the retail declaration, with its parameters and its default arguments.
    static decltype(auto) CadenaPreciosCampo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CadenaPreciosCampo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CadenaPreciosIntacta(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CadenaPreciosIntacta(std::forward<decltype(a)>(a)...);
    }
    // A refusal by a check can be read from InteriorBase::HayError(w): the flag is the base's and
    // this struct has no accessor for it. Clear it before the call, so that a true found
    // afterwards belongs to this check.
    static decltype(auto) CampoValida_Costo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_Costo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Descripcion(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_Descripcion(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_FhDtoDesde(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_FhDtoDesde(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_FhDtoHasta(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_FhDtoHasta(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_GrillaVentas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_GrillaVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_IDArticulo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_IDArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_IdTarifaFlete(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_IdTarifaFlete(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_InsumoIDArticulo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_InsumoIDArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_PoliticaPrecios(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_PoliticaPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_PorcSeguro(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_PorcSeguro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Precio(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_Precio(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_PuntoMaximo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_PuntoMaximo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_TasaIVA(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_TasaIVA(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CampoValida_Utilidad(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CampoValida_Utilidad(std::forward<decltype(a)>(a)...);
    }
    // CargaRetail shows the order. First rcsArticulo is opened on the code as stored, then the
    // typed code is put in txtFields[0], and only then is this called. The stored form is padded
    // on the left to 25 characters: K("101") gives 22 spaces and then 101. A query with the bare
    // 101 would be comparing a different text.
    static decltype(auto) CargarRegistro(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CargarRegistro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) CeldaVentasConfirmada(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CeldaVentasConfirmada(std::forward<decltype(a)>(a)...);
    }
    // CeldasGrilla and PonCeldasGrilla are a pair of names with a wrapper each. If the first
    // returns by value, editing its result leaves the grid as it was; keep the result in a
    // variable and hand it back only if that is what the test is about.
    static decltype(auto) CeldasGrilla(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).CeldasGrilla(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ChkFields_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ChkFields_Click(std::forward<decltype(a)>(a)...);
    }
    // The comparison can be no better than the remembered values it works from. Load an article,
    // or put the Cargado members by hand, before calling it; on a window fresh from Abre they hold
    // only what the start-up left in them.
    static decltype(auto) ComoCargado(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ComoCargado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ComparaBorrador(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ComparaBorrador(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaBotonesCodigo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConectaBotonesCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConectaPestanaPrecios(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConectaPestanaPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeEditorVentasYCompulsa(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyeEditorVentasYCompulsa(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeGeneralYCodigo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyeGeneralYCodigo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeGrillaVentas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyeGrillaVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeHistorialYFicha(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyeHistorialYFicha(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyeListasDelArticulo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyeListasDelArticulo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePanelCompulsa(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyePanelCompulsa(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePanelListasVenta(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyePanelListasVenta(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePestanaCosto(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyePestanaCosto(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePestanaMasDatos(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyePestanaMasDatos(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ConstruyePrecioNeto(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ConstruyePrecioNeto(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ContextoCalculo(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ContextoCalculo(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EditorVentas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).EditorVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) EsProveedorCompartido(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).EsProveedorCompartido(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) GrabaFilaListaVenta(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).GrabaFilaListaVenta(std::forward<decltype(a)>(a)...);
    }
    // GrabarListasPrecios exists in both windows but has no wrapper in InteriorBase, so shared
    // helpers must pick the struct by window. Here the arguments are forwarded as they come,
    // whereas InteriorEstandar spells out a QTreeWidget pointer.
    static decltype(auto) GrabarListasPrecios(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).GrabarListasPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) GrabarRegistro(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).GrabarRegistro(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) GrillaVentas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).GrillaVentas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) ImgToolTips_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).ImgToolTips_Click(std::forward<decltype(a)>(a)...);
    }
    // The retail grid has the seven handlers that MSFlexGrid5 has in the base, and RowColChange as
    // an eighth. As there, the wrapper moves nothing: the current cell must be chosen before the
    // call.
    static decltype(auto) MSFlexGrid6_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_DblClick(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_DblClick(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_EnterCell(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_EnterCell(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_GotFocus(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_KeyDown(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_KeyPress(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_KeyPress(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MSFlexGrid6_LeaveCell(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_LeaveCell(std::forward<decltype(a)>(a)...);
    }
    // Moving the grid's current cell and calling this wrapper are two separate acts. If the grid
    // already reports the move by itself, calling this as well runs the handler a second time for
    // one move.
    static decltype(auto) MSFlexGrid6_RowColChange(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MSFlexGrid6_RowColChange(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) MostrarCompulsaOferta(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).MostrarCompulsaOferta(std::forward<decltype(a)>(a)...);
    }
    // OlvidaLoCargado and RecuerdaLoCargado are called separately, and neither wrapper calls the
    // other. References to the Cargado members stay attached to the window through both calls, so
    // a test that wants the values from before must copy them with plain auto.
    static decltype(auto) OlvidaLoCargado(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).OlvidaLoCargado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) OrdenaPanelCosto(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).OrdenaPanelCosto(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PintaMensajeLista(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).PintaMensajeLista(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PonCeldasGrilla(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).PonCeldasGrilla(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PreciosComoGuardados(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).PreciosComoGuardados(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PreparaHistorialPrecios(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).PreparaHistorialPrecios(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) PreparaPestanaListas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).PreparaPestanaListas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RamasCampoValida(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RamasCampoValida(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RecalculaMargenes(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RecalculaMargenes(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RecalculaPrecios(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RecalculaPrecios(std::forward<decltype(a)>(a)...);
    }
    // RecalculaUtilidad, in the singular, is the retail window's. The standard window's method is
    // RecalculaUtilidades and is reached through InteriorEstandar, so the two can't be exchanged
    // in a test shared by both windows.
    static decltype(auto) RecalculaUtilidad(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RecalculaUtilidad(std::forward<decltype(a)>(a)...);
    }
    // For a retail window this and InteriorBase::RecalculoFinal differ in where the name is looked
    // up. Use this one when a parameter or an overload exists in the retail declaration only.
    static decltype(auto) RecalculoFinal(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RecalculoFinal(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RecuerdaLoCargado(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RecuerdaLoCargado(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) RedondeaPreciosListas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).RedondeaPreciosListas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) Reglas(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).Reglas(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) TablaCampoValida(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).TablaCampoValida(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdBuscaHuecos_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).cmdBuscaHuecos_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdDesagrupar_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).cmdDesagrupar_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdexcelprecios_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).cmdexcelprecios_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) cmdlibre_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).cmdlibre_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) lblOcultarCompulsa_Click(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).lblOcultarCompulsa_Click(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtEditV_GotFocus(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).txtEditV_GotFocus(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtEditV_KeyDown(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).txtEditV_KeyDown(std::forward<decltype(a)>(a)...);
    }
    static decltype(auto) txtEditV_KeyPress(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).txtEditV_KeyPress(std::forward<decltype(a)>(a)...);
    }
    // Put the text in the editor reached through txtEditV before calling, since the wrapper
    // supplies only the arguments it is given. An argument the handler changes must be a named
    // variable if the test is to see the new value.
    static decltype(auto) txtEditV_Validate(VentanaSuper auto& w, auto&&... a) {
        return Retail(w).txtEditV_Validate(std::forward<decltype(a)>(a)...);
    }
};

// The standard window, const or not.
template <class V>
concept VentanaEstandar = std::is_same_v<std::remove_const_t<V>, items::ventana::FrmMA_Articulos>;

// The controls are read straight from w, without a cast, because VentanaEstandar admits exactly
// FrmMA_Articulos, const or not. A subclass is refused there, unlike in the other two structs,
// which accept derived windows. Members inherited from the shared base are still read through
// InteriorBase on the same window.
struct InteriorEstandar {
    using W = items::ventana::FrmMA_Articulos;

    // Controls (const for a const window).
    static auto& SSTab3(VentanaEstandar auto& w) { return w.SSTab3; }
    // Each window has an lblClase of its own and the base struct has none, so this accessor is for
    // the standard window and InteriorRetail::lblClase for the other.
    static auto& lblClase(VentanaEstandar auto& w) { return w.lblClase; }
    static auto& LBLMONEDAPESOS(VentanaEstandar auto& w) { return w.LBLMONEDAPESOS; }
    static auto& ChkRespetaPorcentaje(VentanaEstandar auto& w) { return w.ChkRespetaPorcentaje; }
    static auto& ChkIVA0(VentanaEstandar auto& w) { return w.ChkIVA0; }
    static auto& lblPreciosIva(VentanaEstandar auto& w) { return w.lblPreciosIva; }
    static auto& lblNombreArticulo(VentanaEstandar auto& w) { return w.lblNombreArticulo; }
    static auto& Label7(VentanaEstandar auto& w) { return w.Label7; }
    static auto& LblDescuentos(VentanaEstandar auto& w) { return w.LblDescuentos; }
    static auto& cmdTalles(VentanaEstandar auto& w) { return w.cmdTalles; }
    // TxtCondicionMayor and TxtCondicionClase are followed by a second pair ending in 1. They are
    // four separate controls, and text put in one pair has to be put in the other too if the test
    // needs both filled.
    static auto& TxtCondicionMayor(VentanaEstandar auto& w) { return w.TxtCondicionMayor; }
    static auto& TxtCondicionClase(VentanaEstandar auto& w) { return w.TxtCondicionClase; }
    static auto& TxtCondicionMayor1(VentanaEstandar auto& w) { return w.TxtCondicionMayor1; }
    static auto& TxtCondicionClase1(VentanaEstandar auto& w) { return w.TxtCondicionClase1; }
    static auto& FrmPrecios(VentanaEstandar auto& w) { return w.FrmPrecios; }
    static auto& ListView1(VentanaEstandar auto& w) { return w.ListView1; }
    static auto& lblPrecioSinIVA(VentanaEstandar auto& w) { return w.lblPrecioSinIVA; }
    static auto& lblTipPrecioProv(VentanaEstandar auto& w) { return w.lblTipPrecioProv; }
    static auto& ToolbarCodigo(VentanaEstandar auto& w) { return w.ToolbarCodigo; }
    // Documentos is returned as the member was declared. Should it be a pointer, the test gets
    // that pointer and has to follow it itself, while InteriorRetail::FleteSeguro already does
    // that step.
    static auto& Documentos(VentanaEstandar auto& w) { return w.Documentos; }

    // Window state.
    static auto& PasadasPolitica(VentanaEstandar auto& w) { return w.PasadasPolitica; }
    // The members from here to CondicionBorradorGrabado are live references as well. A routine run
    // after one was taken shows its change through it; to compare before and after, copy the first
    // value with plain auto.
    static auto& CostoDesdeFormula(VentanaEstandar auto& w) { return w.CostoDesdeFormula; }
    static auto& ValidaFamilia(VentanaEstandar auto& w) { return w.ValidaFamilia; }
    static auto& UnidadOriginal(VentanaEstandar auto& w) { return w.UnidadOriginal; }
    static auto& DescripcionOriginal(VentanaEstandar auto& w) { return w.DescripcionOriginal; }
    // The base's MantenerValoresAlLimpiar and RestauraMantenerValores are called through
    // InteriorBase, so a test that follows this value through a clearing needs both structs.
    static auto& MantenerValores(VentanaEstandar auto& w) { return w.MantenerValores; }
    static auto& Sentencias(VentanaEstandar auto& w) { return w.Sentencias; }
    static auto& ScriptEjecutado(VentanaEstandar auto& w) { return w.ScriptEjecutado; }
    static auto& CondicionBorradorGrabado(VentanaEstandar auto& w) { return w.CondicionBorradorGrabado; }

    // Routines.
    static void ToolbarCodigo_ButtonClick(W& w, int Button) { w.ToolbarCodigo_ButtonClick(Button); }
    // These wrappers with a W& parameter are ordinary functions, not templates. The compiler
    // checks them whenever the header is included, so renaming the method or changing its
    // parameters in the window breaks each test file that includes this header, whether it uses
    // the wrapper or not. A const window can't be passed to them.
    static void cmdTalles_Click(W& w) { w.cmdTalles_Click(); }
    // Nothing is returned, so the number has to be looked for where the method leaves it: in the
    // window or in the database. Read the value beforehand too, if the test must show that it
    // changed.
    static void BuscaNumeroDisponible(W& w) { w.BuscaNumeroDisponible(); }
    // The method takes no arguments and gives no result: it works from what the window holds at
    // that moment. Put the cost, the prices and the settings in place first, then read the
    // controls after the call.
    static void RecalculaUtilidades(W& w) { w.RecalculaUtilidades(); }
    // The list to save is named by the caller, as a QTreeWidget pointer passed on unchanged, so
    // the same wrapper serves whichever of the window's lists is given. The bool is the only
    // result returned and doesn't say which rows were touched; the fixture's DeLista reads a
    // column of one price row back from the database.
    static bool GrabarListasPrecios(W& w, QTreeWidget* Lvw) { return w.GrabarListasPrecios(Lvw); }
    // Unlike its neighbours this one is a template and lets a const window in, which compiles only
    // if the method is const. Its bool result is handed back unchanged, so a test can check it
    // before it looks at any stored row.
    static bool GrabarBorradorPrecios(VentanaEstandar auto& w) { return w.GrabarBorradorPrecios(); }
    // It returns nothing and does not call GrabarBorradorPrecios itself. A test that needs the
    // draft saved beforehand must call that wrapper first and check its result, because this one
    // gives no sign of having found nothing to work on.
    static void ReplicaBorradorPrecios(W& w) { w.ReplicaBorradorPrecios(); }
};

}  // namespace itemstest
