// Free item-code search: the first free number in a gap of the numeric codes,
// put into the code field; the field check then treats it as a typed code.
// The scan is the base's; the standard window's two searches are here, the
// retail window's two buttons in retail/free_code.cpp.
#include <QElapsedTimer>

#include <optional>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/article_lookup.h"
#include "items/window/free_code_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/progress_notice.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// The field, the notice and pending events are refreshed this often while
// the scan runs (and on its first row); the clock is looked at once every
// kFilasPorVistazo rows.
constexpr qint64 kRefrescoMs = 50;
constexpr unsigned kFilasPorVistazo = 64;

// Whether an item uses the code (as typed; compared in its 25-character form).
bool CodigoEnUso(const std::string& codigo) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT IDARTICULO FROM Quendaril where idarticulo = " +
                          db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(codigo), 25)),
                      rs);
    const bool usado = !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    return usado;
}

// The greatest numeric item code, 0 when there is none.
long long MayorCodigoNumerico() {
    const ado::Value mayor =
        database::gDBPrincipal().BuscaUltimoCodigo("Quendaril", "IDARTICULO", ado::Value(8), kCodigosNumericos);
    return mayor.IsNull() || mayor.IsEmpty() ? 0 : static_cast<long long>(mayor.ToDouble());
}

}  // namespace

FrmArticulosBase::FinHuecos FrmArticulosBase::EscaneaHuecos(const PedidoHuecos& p, ado::Recordset& rs) {
    auto& db = database::gDBPrincipal();
    // Walked forward once: the codes are read as the scan moves.
    db.AbrirRecordsetAdelante(SentenciaHuecos(p.cota), rs);
    const bool hayFilas = !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
    EscaneoHuecos escaneo(p.soloLibres);
    std::string enCampo;  // the candidate the field shows
    const auto escribe = [&] {
        const auto c = escaneo.Candidato();
        if (c && *c != enCampo) {
            PonTextoControl(p.campo, *c);
            enCampo = *c;
        }
    };
    QElapsedTimer reloj;
    unsigned fila = 0;
    std::optional<ado::Field> columna;
    if (hayFilas) columna = rs("IDARTICULO");
    while (hayFilas && !rs.Eof()) {
        // The stored text read in place (no copy per row).
        const ado::Value& valor = columna->GetValue();
        const std::string* guardado = valor.StringPtr();
        const std::string convertido = guardado ? std::string() : valor.AsText();
        const std::string& codigo = guardado ? *guardado : convertido;
        if (!reloj.isValid() || (++fila % kFilasPorVistazo == 0 && reloj.elapsed() >= kRefrescoMs)) {
            escribe();
            if (p.conCartel) {
                // The notice pumps events itself.
                bool cancelado = false;
                session::gCartel().CartelMostrar(cancelado, ado::Value(Trim(escaneo.Anterior())),
                                                 ado::Value(Trim(codigo)));
                if (cancelado) {
                    session::gCartel().CartelCerrar();
                    return FinHuecos::Cancelado;
                }
            } else {
                platform::ui::DejaCorrerEventos();
            }
            reloj.start();
        }
        bool hueco = escaneo.Fila(codigo);
        if (hueco && p.minimo > 0)
            hueco = platform::suite::gUtilGeneral().ConvierteMoneda(*escaneo.Candidato()).ToDouble() >
                    static_cast<double>(p.minimo);
        if (hueco && p.soloLibres) hueco = !CodigoEnUso(*escaneo.Candidato());
        if (hueco) {
            escribe();
            return FinHuecos::Hueco;
        }
        rs.MoveNext();
    }
    if (p.respaldo) {
        PonTextoControl(p.campo, TextoNumero(std::max(MayorCodigoNumerico(), p.minimo) + 1));
    } else {
        escribe();
    }
    return FinHuecos::SinHueco;
}

void FrmArticulosBase::RellenaCodigo(QWidget* campo) {
    PonTextoControl(campo, CodigoAlAncho(TextoControl(campo), RellenarCodigo, AnchoCodigo));
}

void FrmMA_Articulos::cmdBuscaHuecos() {
    using namespace platform::ui;
    const int r = MsgBox(
        "Esta opcion busca el primer numero disponible para un Alta, no el ultimo. (hueco en la numeracion)\n"
        "Esta seguro de continuar...!",
        vbYesNo + vbQuestion + vbDefaultButton1, "Aviso al operador");
    if (r != vbYes) return;
    QWidget* campo = txtFields[0];
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] { EscaneaHuecos({.cota = "1", .campo = campo}, rs); },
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
            PonTextoControl(campo, TextoNumero(MayorCodigoNumerico() + 1));
        },
        [&] { database::gDBPrincipal().CierraRecordset(rs); },
        [&] { RellenaCodigo(campo); },
        [&] { campo->setFocus(); },
    });
}

void FrmArticulosBase::EscaneaHuecosConCartel(PedidoHuecos p, bool rellena) {
    p.campo = Campo("idarticulo");
    p.conCartel = true;
    ado::Recordset rs;
    FinHuecos fin = FinHuecos::SinHueco;
    vb::RunStepsResumeNext({
        [&] {
            session::gCartel().CartelInicio("Buscando Numero disponible", true);
            platform::ui::DejaCorrerEventos();
        },
        [&] { fin = EscaneaHuecos(p, rs); },
    });
    if (fin == FinHuecos::Cancelado) return;
    vb::RunStepsResumeNext({
        [&] { session::gCartel().CartelCerrar(); },
        [&] { database::gDBPrincipal().CierraRecordset(rs); },
        [&] {
            if (rellena) RellenaCodigo(p.campo);
        },
        [&] { p.campo->setFocus(); },
    });
}

void FrmMA_Articulos::BuscaNumeroDisponible() { EscaneaHuecosConCartel({}, false); }

}  // namespace items::ventana
