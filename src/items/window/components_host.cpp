// The standard window's side of its components tab and related documents:
// what the tab reaches of the window (VentanaInsumos), and the window's
// routines of the tab's names, handed to it.
#include "controls/commandbar/util_briv.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"

namespace items::ventana {

void FrmMA_Articulos::ValidaCampo(QWidget* control) { CampoValida(control); }

bool FrmMA_Articulos::ErrorDeValidacion() const { return HayError; }

bool FrmMA_Articulos::ValidaAlSalir(QWidget* control) {
    validandoAlSalir_ = true;
    CampoValida(control);
    validandoAlSalir_ = false;
    return HayError;
}

void FrmMA_Articulos::PonCampoActual(QWidget* control) { CampoActual = control; }

void FrmMA_Articulos::HabilitaConsulta(bool habilitada) { UtilBriv1->SetConsultaEnabled(habilitada); }

void FrmMA_Articulos::VistaPreviaTecla(int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); }

QWidget* FrmMA_Articulos::CampoEnlazado(const std::string& columna) const { return Campo(columna); }

std::string FrmMA_Articulos::CodigoArticulo() const { return TextoControl(txtFields[0]); }

long FrmMA_Articulos::DecimalesArticulo() const { return CantidadDecimales; }

std::string FrmMA_Articulos::ClaseListaProveedor() const { return ClasePrecioListaProv; }

void FrmMA_Articulos::VerSiProduccion() { Insumos->VerSiProduccion(); }

void FrmMA_Articulos::ChkInsumosPorPorcentaje_Click() { Insumos->ChkInsumosPorPorcentaje_Click(); }

void FrmMA_Articulos::SumaPorcentajeInsumos() { Insumos->SumaPorcentajeInsumos(); }

void FrmMA_Articulos::CalculaCostoConInsumos() { Insumos->CalculaCostoConInsumos(); }

void FrmMA_Articulos::InicializaGrids() { Insumos->InicializaGrids(); }

void FrmMA_Articulos::CargarComprobantesRelacionados() { Documentos->CargarComprobantesRelacionados(); }

}  // namespace items::ventana
