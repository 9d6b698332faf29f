// The price history of the article ("Historial Cambios de Precios") and the
// button that starts the global price increase program.
#include <QFontMetrics>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/launcher.h"

namespace items::ventana {

namespace {

struct ColumnaHistorial {
    const char* titulo;  // null: the class name of the window
    int caracteres;
    const char* columna;
};

const ColumnaHistorial kColumnas[15] = {
    {"Fecha/Hora", 20, "FechaHora"},  {"Costo", 12, "Costo"},        {"Impuestos", 12, "Impuestos"},
    {nullptr, 12, "precio1"},         {nullptr, 12, "precio2"},      {nullptr, 12, "precio3"},
    {nullptr, 12, "precio4"},         {nullptr, 12, "precio5"},      {nullptr, 12, "precio6"},
    {nullptr, 12, "precio7"},         {nullptr, 12, "precio8"},      {"Moneda", 12, "Moneda"},
    {"Usuario", 20, "Usuario"},       {"Observaciones", 20, "Observaciones"}, {"Lista", 20, "idLista"},
};

}  // namespace

void FrmMA_Articulos::CmdPreciosHis_Click() {
    auto& g = *MSFlexGrid1;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    bool hayFilas = false;
    vb::RunStepsResumeNext({
        [&] { g.Clear(); },
        [&] { g.SetRows(2); },
        [&] { g.SetCols(15); },
        [&] {
            const QFontMetrics medida(font());
            for (int c = 0; c < 15; ++c) {
                const auto& col = kColumnas[c];
                vb::ResumeNext([&] {
                    g.SetColWidth(c, static_cast<long>(platform::ui::PixelsToTwips(
                                         medida.horizontalAdvance(QString(col.caracteres, 'X')))));
                });
                vb::ResumeNext([&] { g.SetTextMatrix(0, c, col.titulo ? col.titulo : NOM_PCLASE(c - 2)); });
            }
        },
        [&] { g.update(); },
        [&] {
            const std::string codigo =
                platform::suite::gUtilGeneral().AnchoFijo(platform::text::Trim(TextoControl(txtFields[0])), 25);
            const bool sinMensajes = db.SinMensajes;
            db.SinMensajes = true;
            db.AbrirRecordset("SELECT * FROM V_MV_PRECIOSHIS WHERE IDARTICULO = " +
                                  db.SQLTexto(codigo) + " ORDER BY FECHAHORA DESC",
                              rs, std::nullopt, 0, 1, -1, true);
            db.SinMensajes = sinMensajes;
            hayFilas = rs.State() == ado::adStateOpen && !rs.Eof();
        },
    });
    if (!hayFilas) {
        vb::ResumeNext([&] { db.CierraRecordset(rs); });
        return;
    }
    int fila = 0;
    for (;;) {
        bool leida = false;
        vb::ResumeNext([&] {
            if (rs.Eof()) return;
            ++fila;
            if (fila > 1) g.SetRows(fila + 1);
            leida = true;
        });
        if (!leida) break;
        for (int c = 0; c < 15; ++c)
            vb::ResumeNext([&] {
                g.SetTextMatrix(fila, c, platform::text::Trim(rs(kColumnas[c].columna).GetValue().AsText()));
            });
        bool siguiente = false;
        vb::ResumeNext([&] {
            rs.MoveNext();
            siguiente = true;
        });
        if (!siguiente) break;
    }
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
}

void FrmMA_Articulos::VaciaHistorialPrecios() {
    MSFlexGrid1->Clear();
    MSFlexGrid1->SetRows(2);
}

void FrmMA_Articulos::CmdAumentoGlobal_Click() {
    std::string destino = "shell:Ostrelma";
    std::string parametro;
    long tarea = 0;
    session::MenuExes(destino, parametro, tarea);
}

}  // namespace items::ventana
