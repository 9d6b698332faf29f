// The standard window's side of its components tab and related documents:
// the window's routines of the tab's names, handed to it (what the tab reaches
// of the window is the base's).
#include "controls/commandbar/util_briv.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"

namespace items::ventana {

void FrmMA_Articulos::VerSiProduccion() { Insumos->VerSiProduccion(); }

void FrmMA_Articulos::ChkInsumosPorPorcentaje_Click() { Insumos->ChkInsumosPorPorcentaje_Click(); }

void FrmMA_Articulos::SumaPorcentajeInsumos() { Insumos->SumaPorcentajeInsumos(); }

void FrmMA_Articulos::CalculaCostoConInsumos() { Insumos->CalculaCostoConInsumos(); }

void FrmArticulosBase::InicializaGrids() { Insumos->InicializaGrids(); }

void FrmMA_Articulos::CargarComprobantesRelacionados() { Documentos->CargarComprobantesRelacionados(); }

}  // namespace items::ventana
