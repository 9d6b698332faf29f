// Free item-code search of the standard window: the first free number in a
// gap of the numeric codes, put into the code field; the field check then
// treats it as a typed code.
#include <QApplication>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/window/free_code_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/window/window_logic.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/progress_notice.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// Runs the scan over the rows of `sql`, writing each candidate into `campo`.
// With `cartel`, the notice shows the previous and the current code and its
// cancel button ends the scan; returns false when it was cancelled.
bool Escanea(const std::string& sql, QWidget* campo, ado::Recordset& rs, bool cartel) {
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset(sql, rs);
    if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof()) return true;
    EscaneoHuecos escaneo;
    while (!rs.Eof()) {
        QApplication::processEvents();
        const std::string codigo = rs("IDARTICULO").GetValue().AsText();
        if (cartel) {
            bool cancelado = false;
            session::gCartel().CartelMostrar(cancelado, ado::Value(Trim(escaneo.Anterior())), ado::Value(Trim(codigo)));
            QApplication::processEvents();
            if (cancelado) {
                session::gCartel().CartelCerrar();
                return false;
            }
        }
        const bool para = escaneo.Fila(codigo);
        if (escaneo.Escribio()) PonTextoControl(campo, *escaneo.Candidato());
        if (para) break;
        rs.MoveNext();
    }
    return true;
}

}  // namespace

void FrmMA_Articulos::cmdBuscaHuecos() {
    using namespace platform::ui;
    const int r = MsgBox(
        "Esta opcion busca el primer numero disponible para un Alta, no el ultimo. (hueco en la numeracion)\n"
        "Esta seguro de continuar...!",
        vbYesNo + vbQuestion + vbDefaultButton1, "Aviso al operador");
    if (r != vbYes) return;
    QWidget* campo = txtFields[0];
    ado::Recordset rs;
    auto& db = database::gDBPrincipal();
    vb::RunStepsResumeNext({
        [&] { Escanea(SentenciaHuecos("1"), campo, rs, false); },
        [&] {
            // A candidate in use: one more than the greatest numeric code.
            std::string codigo = Trim(TextoControl(campo));
            if (codigo.empty()) return;
            ado::Recordset encontrado = ado::Recordset::Nothing();
            std::string descripcion, unidad, lote;
            bool directo = true;
            double cantidad = 0;
            ado::Currency importe;
            int aviso = 0;
            if (!items::ExisteArticulo(codigo, encontrado, true, directo, descripcion, "", unidad, "", cantidad,
                                       importe, lote, "", aviso))
                return;
            const ado::Value mayor = db.BuscaUltimoCodigo("Quendaril", "IDARTICULO", ado::Value(8), kCodigosNumericos);
            const double n = mayor.IsNull() || mayor.IsEmpty() ? 0.0 : mayor.ToDouble();
            PonTextoControl(campo, TextoNumero(static_cast<long long>(n) + 1));
        },
        [&] { db.CierraRecordset(rs); },
        [&] { PonTextoControl(campo, CodigoAlAncho(TextoControl(campo), RellenarCodigo, AnchoCodigo)); },
        [&] { campo->setFocus(); },
    });
}

void FrmMA_Articulos::BuscaNumeroDisponible() {
    QWidget* campo = Campo("idarticulo");
    ado::Recordset rs;
    bool sigue = true;
    vb::RunStepsResumeNext({
        [&] {
            session::gCartel().CartelInicio("Buscando Numero disponible", true);
            QApplication::processEvents();
        },
        [&] { sigue = Escanea(SentenciaHuecos(""), campo, rs, true); },
    });
    if (!sigue) return;
    vb::RunStepsResumeNext({
        [&] { session::gCartel().CartelCerrar(); },
        [&] { database::gDBPrincipal().CierraRecordset(rs); },
        [&] { campo->setFocus(); },
    });
}

}  // namespace items::ventana
