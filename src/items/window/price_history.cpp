// The price history of the article ("Historial Cambios de Precios"), laid
// out as each window's variant says, and the standard window's button that
// starts the global price increase program.
#include <QFontMetrics>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/forms/price_fields.h"
#include "items/window/price_history_rules.h"
#include "items/window/window_variant.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/launcher.h"

namespace items::ventana {

// Runs in three stages: titles and query, then a loop over the recordset, then the final column
// fit. Each step and each cell has its own resume-next, so an error costs only that piece. The
// flags hayFilas, leida and siguiente start false and turn true only when their step gets that
// far, which is how a failure ends the work.
void FrmArticulosBase::CmdPreciosHis_Click() {
    const DisenoHistorial& d = Variante().historial;
    const auto columnas = ColumnasHistorial(d);
    auto& g = *MSFlexGrid1;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    bool hayFilas = false;
    std::string codigo;
    vb::RunStepsResumeNext({
        [&] { g.Clear(); },
        [&] { g.SetRows(2); },
        [&] { g.SetCols(15); },
        [&] {
            const QFontMetrics medida(font());
            for (int c = 0; c < 15; ++c) {
                const auto& col = columnas[static_cast<size_t>(c)];
                vb::ResumeNext([&] {
                    // The width is that of a run of X letters in the window's font: caracteres 12
                    // gives the room of twelve X, turned from pixels into the twips the grid is
                    // given.
                    g.SetColWidth(c, static_cast<long>(platform::ui::PixelsToTwips(
                                         medida.horizontalAdvance(QString(col.caracteres, 'X')))));
                });
                vb::ResumeNext([&] { g.SetTextMatrix(0, c, col.titulo ? col.titulo : NOM_PCLASE(col.clase)); });
            }
        },
        [&] { g.update(); },
        [&] {
            codigo = platform::text::Trim(TextoControl(txtFields[0]));
            const bool sinMensajes = db.SinMensajes;
            if (!d.informaFallo) db.SinMensajes = true;
            db.AbrirRecordset(SentenciaHistorial(codigo, d), rs, std::nullopt, 0, 1, -1, true);
            db.SinMensajes = sinMensajes;
            // The state is tested first, so a recordset that did not open is not asked for its
            // end.
            hayFilas = rs.State() == ado::adStateOpen && !rs.Eof();
        },
    });
    // With no rows the grid keeps its titles and the one blank row that SetRows(2) gave it.
    if (!hayFilas) {
        vb::ResumeNext([&] { db.CierraRecordset(rs); });
        g.AnchosAlContenido();
        return;
    }
    // The earlier values of every row, read once.
    AnterioresHistorial anteriores;
    // If this read fails the map stays empty, Anterior finds nothing and the cells appear without
    // a variation.
    if (d.variaciones) vb::ResumeNext([&] { anteriores.Lee(codigo); });
    const char decimal = platform::RegionalEstacion().separadorDecimal;
    auto texto = [&](const ado::Value& v) {
        return platform::text::Trim(d.textoRegional ? platform::suite::TextoRegional(v, decimal) : v.AsText());
    };
    int fila = 0;
    for (;;) {
        bool leida = false;
        vb::ResumeNext([&] {
            if (rs.Eof()) return;
            ++fila;
            // Row 0 holds the titles and row 1 already exists, so the grid grows from the second
            // record on: fila 2 asks for 3 rows.
            if (fila > 1) g.SetRows(fila + 1);
            leida = true;
        });
        if (!leida) break;
        bool conLista = false;
        int64_t id = 0;
        // A list code that cannot be read leaves false, and the row is then laid out as one
        // without a list.
        vb::ResumeNext([&] { conLista = !platform::text::Trim(rs("idLista").GetValue().AsText()).empty(); });
        if (d.variaciones) vb::ResumeNext([&] { id = rs("id").GetValue().ToInt(); });
        for (int c = 0; c < 15; ++c)
            vb::ResumeNext([&] {
                const auto& col = columnas[static_cast<size_t>(c)];
                if (col.clase >= 0 && !MuestraValor(d, col.clase, conLista)) return;
                const ado::Value v = rs(col.columna).GetValue();
                // Amounts in the window's one form for them; the other columns as read.
                std::string t = EsImporteHistorial(col) ? TextoImporteGuardado(v, static_cast<int>(CantidadDecimales))
                                                        : texto(v);
                // The variation is worked out from the text just formed, so it matches the amount
                // as shown with the article decimals.
                if (col.clase >= 0 && d.variaciones) t += TextoVariacion(t, anteriores.Anterior(id, col.clase));
                g.SetTextMatrix(fila, c, t);
            });
        bool siguiente = false;
        vb::ResumeNext([&] {
            rs.MoveNext();
            siguiente = true;
        });
        // Without this exit a failing MoveNext would leave the same record current and the loop
        // would list it without end.
        if (!siguiente) break;
    }
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    // Each amount, title and remark whole.
    g.AnchosAlContenido();
}

// Column count and widths are left alone; CmdPreciosHis_Click sets them and the titles again on
// each run.
void FrmArticulosBase::VaciaHistorialPrecios() {
    MSFlexGrid1->Clear();
    MSFlexGrid1->SetRows(2);
}

void FrmArticulosBase::CmdAumentoGlobal_Click() {
    std::string destino = "shell:Ostrelma";
    std::string parametro;
    long tarea = 0;
    session::MenuExes(destino, parametro, tarea);
}

}  // namespace items::ventana
