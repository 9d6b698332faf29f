// FrmCargaLotesySeries: typing in the grid. The cell editor opens over the
// cell a key was typed on; a navigation key checks the value (CampoValida)
// and moves by the dialog's own rules; the toolbar fills or blanks the cells
// below the current one.
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/services/data_field.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr long kLlamadaInvalida = 5;
constexpr long kColumnaInvalida = 30010;

// The data layer's error box under the routine's name.
vb::ErrorHandler Manejador(const char* rutina) {
    return [rutina](const vb::ErrObject& e) -> vb::Resume {
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string(rutina));
    };
}

}  // namespace

void FrmCargaLotesySeries::Text_Propiedades(QLineEdit* texto, int col) {
    texto->setProperty("DataField", QString());
    texto->setMaxLength(25);
    texto->setProperty("Tag", QString());
    if (EsConsultaDeSerieLote && (col == 2 || col == 3)) {
        texto->setProperty("DataField", QStringLiteral("Cantidad"));
        texto->setMaxLength(32767);  // no limit
    }
}

void FrmCargaLotesySeries::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) {
    Text_Propiedades(Edt, MsFlexGrid->Col());
    // In stock consultation only the quantity is typed: the stock column is
    // read-only and the lot and serial columns name what is in stock.
    if (EsConsultaDeSerieLote && MsFlexGrid->Col() != 3) return;
    ui::AbreEditorEnCelda(*MsFlexGrid, *Edt, KeyAscii);
}

void FrmCargaLotesySeries::EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int /*Shift*/) {
    ui::FlexGrid& g = *MsFlexGrid;
    // Invalid calls and columns the grid lacks (columns 2 and 3 of an entry
    // grid) are passed over; any other error goes to the operator.
    const auto manejador = [](const vb::ErrObject& e) -> vb::Resume {
        if (e.Number == kLlamadaInvalida || e.Number == kColumnaInvalida) return vb::Resume::Next();
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("EditKeyCode"));
    };
    // The steps run after the switch: what they share lives as long as they do.
    int destino = 2;
    std::vector<vb::Step> pasos;
    switch (KeyCode) {
        case ui::vbKey::Return:
            pasos = {
                [&] {
                    ui::DevuelveFocoAGrilla(g);
                    ui::GuardaEditorEnCelda(g, *Edt);
                },
                [&] {
                    if (!IEquals(g.objectName().toStdString(), "msflexgrid1")) return;
                    if (EsSerieYLote) destino = 3;
                    if (EsConsultaDeSerieLote) destino = 3;
                    if (EsSerie) destino = 2;
                    if (g.Cols() == 2) destino = 1;
                    if (g.Col() == destino) {
                        if (g.Row() < g.Rows() - 1)
                            g.SetRow(g.Row() + 1);
                        else
                            g.SetCol(1);
                        vb::RunSteps({[&] { if (EsSerieYLote) g.SetCol(2); },
                                      [&] { if (EsConsultaDeSerieLote) g.SetCol(3); }},
                                     manejador);
                    } else {
                        vb::RunSteps({[&] { if (EsSerieYLote && g.Col() < g.Cols() - 1) g.SetCol(g.Col() + 1); },
                                      [&] { if (EsConsultaDeSerieLote) g.SetCol(3); }},
                                     manejador);
                    }
                },
            };
            break;
        case ui::vbKey::Escape:
            pasos = {[&] { ui::CancelaEditor(g, *Edt); }};
            break;
        case ui::vbKey::Up:
        case ui::vbKey::Down:
            pasos = {[&] {
                ui::MueveFilaConFlecha(g, KeyCode, 0);
                ui::GuardaEditorEnCelda(g, *Edt);
            }};
            break;
        default:
            break;
    }
    pasos.push_back([&] { ui::DesplazaSiCortada(g); });
    vb::RunSteps(pasos, manejador);
}

void FrmCargaLotesySeries::CampoValida(QLineEdit* texto) {
    auto& util = platform::suite::gUtilGeneral();
    ui::FlexGrid& g = *MSFlexGrid1;
    errorEnCampo_ = false;
    std::string mensaje;
    const auto fin = vb::RunSteps(
        {
            [&] {
                const std::string V = Trim(texto->text().toStdString());
                const std::string campo = Trim(items::DataFieldDe(texto));
                if (!IEquals(campo, "Cantidad")) {
                    if (g.Row() != 1) return;
                    g.SetTextMatrix(g.Row(), g.Col(), V);
                    CompletaTodoIgual();
                    return;
                }
                if (!EsConsultaDeSerieLote) return;
                const lotes::CantidadTecleada cantidad = lotes::LeeCantidad(V, true);
                if (!cantidad.valor) {
                    mensaje = cantidad.mensaje;
                    return;
                }
                const double v = *cantidad.valor;
                if (!Deposito.empty())
                    IdDeposito = Deposito;
                else if (Trim(IdDeposito).empty())
                    IdDeposito = "Ignorar";
                const int fila = g.Row();
                std::string L = g.TextMatrix(fila, 0);
                std::string S = g.TextMatrix(fila, 1);
                if (!EsSerieYLote) {
                    if (EsLote) S = "Ignorar";
                    if (EsSerie) L = "Ignorar";
                }
                const std::string supera = "La Cantidad supera a la cantidad disponible en Stock";
                if (v > util.ConvierteMoneda(g.TextMatrix(fila, 2)).ToDouble() && !L.empty() && IEquals(S, "ignorar")) {
                    mensaje = supera;
                    return;
                }
                // A serial row holds what its record holds, shown or not.
                const auto f = static_cast<size_t>(fila);
                if (f < stockDeSerie_.size() && stockDeSerie_[f] && v > *stockDeSerie_[f]) {
                    mensaje = supera;
                    return;
                }
                // The cell takes the quantity in one form, whatever was typed.
                if (!V.empty()) texto->setText(QString::fromStdString(cantidad.texto));
            },
            [&] {
                if (mensaje.empty()) return;
                errorEnCampo_ = true;
                ui::MsgBox(mensaje, ui::vbCritical, "Aviso al Operador");
            },
        },
        Manejador("CampoValida"));
    if (!fin.completed) errorEnCampo_ = true;
}

void FrmCargaLotesySeries::CompletaTodoIgual() {
    ui::FlexGrid& g = *MSFlexGrid1;
    std::string U;
    vb::RunStepsResumeNext({
        [&] { U = Trim(g.TextMatrix(1, 1)); },
        [&] {
            for (int r = 1; r < g.Rows(); ++r)
                vb::ResumeNext([&] {
                    if (Trim(g.TextMatrix(r, 1)).empty()) g.SetTextMatrix(r, 1, U);
                });
        },
    });
}

void FrmCargaLotesySeries::Toolbar1_ButtonClick(int indice) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const int col = g.Col();
    const std::string valor = indice == 1 ? Trim(g.TextMatrix(g.Row(), col)) : std::string();
    if (indice != 1 && indice != 2) return;
    for (int r = g.Row() + 1; r < g.Rows(); ++r) g.SetTextMatrix(r, col, valor);
}

}  // namespace vouchers
